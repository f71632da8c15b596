/*
 * Keeps the words of the four languages in one fixed table and returns a const reference to one
 * entry chosen by an index that is first clamped into range. Callers read the menu labels, the
 * score and short key labels, the headings and the two key-help lists from that entry. Nothing
 * here writes to the table after it is initialised.
 */
#include "words.h"

#include <algorithm>

namespace {

// Entries follow the header's language order: English, French, German, Italian. Each one is
// aggregate-initialised in the member order of Words: six menu labels, the score word, four short
// key labels, the help heading, the play keys, the editor heading, then the editor keys. Each key
// pair gives the key first and its meaning second. Every language has eleven play pairs and twelve
// editor pairs, so the lists line up entry by entry across languages.
const Words All[4] = {
    {{"PLAY", "HELP", "TUTORIAL", "LEVEL EDITOR", "OPTIONS", "QUIT"},
     "SCORE", "Help", "Map", "Retry", "Solution",
     "HOW TO PLAY",
     {{"Arrows", "walk and climb"}, {"Space", "jump, throw, dig"}, {"F1", "this help"}, {"F2", "pause"},
      {"F3", "level map"}, {"F4", "minimap (easy)"}, {"F5", "give up a life"}, {"F6", "music on / off"},
      {"F7", "sound on / off"}, {"F8", "watch the solution"}, {"Esc", "quit"}},
     "LEVEL EDITOR",
     {{"Space", "show / hide panels"}, {"Left", "place, paint"}, {"Right", "delete, erase"},
      {"F1 / F2", "help / statistics"}, {"F3 / F4", "clear room / all"}, {"F5 / F6", "load / save"},
      {"F7", "save as"}, {"F8", "test the level"}, {"F9 / F10", "border rings"}, {"1 - 6", "brick style"},
      {"A / B", "background"}, {"Esc", "leave"}}},
    {{"JOUER", "AIDE", "TUTORIEL", "EDITEUR", "OPTIONS", "QUITTER"},
     "SCORE", "Aide", "Plan", "Rejouer", "Solution",
     "COMMENT JOUER",
     {{"Fleches", "marcher, grimper"}, {"Espace", "sauter, lancer, creuser"}, {"F1", "cette aide"},
      {"F2", "pause"}, {"F3", "plan du niveau"}, {"F4", "mini-carte (facile)"}, {"F5", "perdre une vie"},
      {"F6", "musique"}, {"F7", "bruitages"}, {"F8", "voir la solution"}, {"Echap", "quitter"}},
     "EDITEUR",
     {{"Espace", "panneaux"}, {"Gauche", "poser, peindre"}, {"Droit", "effacer"}, {"F1 / F2", "aide / statistiques"},
      {"F3 / F4", "vider salle / tout"}, {"F5 / F6", "charger / sauver"}, {"F7", "sauver sous"},
      {"F8", "essayer"}, {"F9 / F10", "bordures"}, {"1 - 6", "style"}, {"A / B", "fond"}, {"Echap", "sortir"}}},
    {{"SPIELEN", "HILFE", "LEKTIONEN", "LEVEL-EDITOR", "OPTIONEN", "BEENDEN"},
     "PUNKTE", "Hilfe", "Karte", "Neu", "Lösung",
     "SPIELHILFE",
     {{"Pfeile", "gehen, klettern"}, {"Leertaste", "springen, werfen, graben"}, {"F1", "diese Hilfe"},
      {"F2", "Pause"}, {"F3", "Levelkarte"}, {"F4", "Minikarte (leicht)"}, {"F5", "ein Leben aufgeben"},
      {"F6", "Musik an / aus"}, {"F7", "Geräusche an / aus"}, {"F8", "Lösung ansehen"}, {"Esc", "beenden"}},
     "EDITOR",
     {{"Leertaste", "Leisten"}, {"Links", "setzen, malen"}, {"Rechts", "löschen"}, {"F1 / F2", "Hilfe / Statistik"},
      {"F3 / F4", "Raum / alles leer"}, {"F5 / F6", "laden / speichern"}, {"F7", "speichern unter"},
      {"F8", "testen"}, {"F9 / F10", "Rand"}, {"1 - 6", "Stil"}, {"A / B", "Hintergrund"}, {"Esc", "verlassen"}}},
    {{"GIOCA", "AIUTO", "TUTORIAL", "EDITOR", "OPZIONI", "ESCI"},
     "PUNTI", "Aiuto", "Mappa", "Riprova", "Soluzione",
     "COME SI GIOCA",
     {{"Frecce", "camminare, salire"}, {"Spazio", "saltare, lanciare, scavare"}, {"F1", "questo aiuto"},
      {"F2", "pausa"}, {"F3", "mappa del livello"}, {"F4", "minimappa (facile)"}, {"F5", "perdi una vita"},
      {"F6", "musica sì / no"}, {"F7", "suoni sì / no"}, {"F8", "guarda la soluzione"}, {"Esc", "esci"}},
     "EDITOR DI LIVELLI",
     {{"Spazio", "mostra / nascondi pannelli"}, {"Sinistro", "metti, dipingi"}, {"Destro", "cancella"},
      {"F1 / F2", "aiuto / statistiche"}, {"F3 / F4", "svuota stanza / tutto"}, {"F5 / F6", "carica / salva"},
      {"F7", "salva come"}, {"F8", "prova il livello"}, {"F9 / F10", "bordi"}, {"1 - 6", "stile dei mattoni"},
      {"A / B", "sfondo"}, {"Esc", "esci"}}},
};

}  // namespace

// std::clamp turns any int into a valid index. For example, -1 gives English (0) and 7 gives
// Italian (3). The returned reference points into a namespace-scope array, so it stays valid for
// the whole run.
const Words& WordsOf(int language) { return All[std::clamp(language, 0, 3)]; }
