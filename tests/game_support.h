// What the tests of start-up, settings, text and music share: the game's
// globals back to program start, and fixture language files.
#pragma once
#include "game/music.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "platform/platform.h"

#include <string>

// Every global of start-up back to where the program starts; the built-in
// files registered and magenta as the mask colour.
inline void FreshGame() {
  ResetSettingsState();
  ResetStartUpState();
  ResetMusicState();
  CreateRecordLists();
  CreateSingleRecords();
  InEditor = 0;
  LevelSource = LevelSourceStandard;
  Difficulty = 0;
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
