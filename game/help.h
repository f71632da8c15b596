// The help screen, reached from the title menu: a legend of the game's
// pictures and two pages of text, all wording from the language file.
#pragma once
#include <array>
#include <string>

constexpr int HelpPages = 3;
extern std::array<std::string, 31> HelpLines;   // the text page shown: its heading, then its lines

// Runs until Esc, starting at the legend on every call.
void HelpScreen();
