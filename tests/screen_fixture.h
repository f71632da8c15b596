// A screen outside play (the options, the help, the ending, the key screen)
// ready on the headless backend: the game reset, its pictures and sounds
// loaded, the whole canvas drawn without offset, and language lines that
// read "line <n>".
#pragma once
#include "game/game_reset.h"
#include "play_fixture.h"

#include <string>

class ScreenTest : public PlayTest {
 protected:
  void SetUp() override {
    ResetGameState();
    PlayTest::SetUp();
    SetClipRect(0, 0, ScreenPixelWidth, ScreenPixelHeight);
    SetDrawOffset(0, 0);
    for (int i = 0; i < LangLineCount; ++i) Lang[i] = "line " + std::to_string(i);
  }
};
