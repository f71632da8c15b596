// What the tests of start-up, settings, text and music share: the game's
// globals back to program start, and fixture language files.
#pragma once
#include "game/game_reset.h"
#include "game/music.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "platform/platform.h"

#include <string>

// Every game global back to where the program starts, with no picture or
// sound loaded yet (start-up loads them); the single records made, the
// built-in files registered and magenta as the mask colour.
inline void FreshGame() {
  ResetGameState();
  CreateSingleRecords();
  ReleaseResources();
  RegisterBuiltInFiles();
  SetTransparentColour(255, 0, 255);
}

// A language file of `lines` lines reading "<tag> <n>".
inline std::string LangText(const std::string& tag, int lines = LangFileLines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += tag + " " + std::to_string(i) + "\n";
  return text;
}
