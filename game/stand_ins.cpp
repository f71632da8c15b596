// Stand-ins for the screens and actors still to come. Each screen hands over
// to the next state so the program runs from start-up to the title and can be
// ended there; each actor stands still and shows nothing. A real routine
// replaces its stand-in here.
#include "game/enemies.h"
#include "game/fireworks.h"
#include "game/function_keys.h"
#include "game/help.h"
#include "game/level_flow.h"
#include "game/options.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/text.h"
#include "game/title.h"
#include "platform/platform.h"

// Fireworks: none yet.
int SpawnFragments(int, int, int, int) { return 0; }
int UpdateFragments() { return 0; }

// Help and options: a blank frame until Esc, then back to the title menu.
namespace {
void WaitForEsc() {
  while (KeyPresses(VkEscape) == 0) {
    ClearScreen();
    DrawFixedTextCentred("ESC", 384, 280, 1);
    PresentScreen(-1);
    DrawSideBars();
    WaitMilliseconds(DelayTime);
  }
  ClearKeyboard(1);
}
}  // namespace

void HelpScreen() { WaitForEsc(); }
void OptionsScreen() { WaitForEsc(); }

// Enemies: none move or show yet.
void UpdateEnemies() {}
void DrawEnemies() {}

// The play-time keys and the minimap: none yet.
void PlayFunctionKeys(int) {}
void DrawMinimap() {}

