// The top-level loop and the game-over screen.
#include "game/states.h"

#include "editor/editor.h"
#include "game/game_reset.h"
#include "game/lang_lines.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/play_loop.h"
#include "game/records.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/text.h"
#include "game/title.h"
#include "platform/platform.h"

int InEditor = 0;
int LevelSource = LevelSourceStandard;
int Difficulty = 0;
int Controls = ControlsKeyboard;

namespace {
void ResetStates() {
  InEditor = 0;
  LevelSource = LevelSourceStandard;
  Difficulty = 0;
  Controls = ControlsKeyboard;
}
const GameStateReset statesReset(ResetStates);
}  // namespace

void GameMain() {
  InitListBaseFile();
  RunStartUp();
  for (;;) DispatchGameState();
}

// No routine writes a state outside the table; should one appear, the title
// takes over instead of the loop spinning on it.
void DispatchGameState() {
  switch (Game->State) {
    case GameStateTitle:
      TitleScreen();
      break;
    case GameStatePlaying:
      PlayLoop();
      break;
    case GameStateStartLevel:
      InEditor = 0;
      NextLevel();
      break;
    case GameStateGameOver:
      GameOverScreen();
      break;
    case GameStateEditor:
      InEditor = 1;
      RunLevelEditor();
      break;
    default:
      Game->State = GameStateTitle;
      break;
  }
}

// A press made before the screen began ends it at its first frame. The
// keyboard is cleared on the way out, so the Space that ends this screen does
// not also act on the title.
void GameOverScreen() {
  if (MusicChannel) HaltChannel(MusicChannel);
  for (;;) {
    const int escape = KeyPresses(VkEscape);
    const int space = KeyPresses(VkSpace);
    if (escape > 0 || space > 0) break;
    ClearScreen();
    DrawFixedTextCentred(ToUpperCase(Lang[LangGameOver]), 384, 300, 1);
    PresentScreen(-1);
    DrawSideBars();
    WaitMilliseconds(DelayTime);
  }
  ClearKeyboard(1);
  LevelSource = LevelSourceStandard;
  Game->State = GameStateTitle;
  if (SoundChannel) HaltChannel(SoundChannel);
}
