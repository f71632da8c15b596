// The title screen: the hub of the game, with its menu of six items, the
// animated cursor and the credit line along the bottom.
#pragma once

enum TitleItem { ItemStart = 0, ItemHelp = 1, ItemTutorial = 2, ItemEditor = 3, ItemOptions = 4, ItemQuit = 5 };

// One visit of the title screen; reset on every entry, kept while the help
// and the options screen run inside it (the options share the cursor's
// animation and keep their background scroll here).
struct TitleVisit {
  int item = ItemStart;     // the selected menu item
  int cursorY = 327;        // 327 + 44 * item
  int creditX = 801;
  int arrowTick = 0;        // 0..5
  int arrowFrame = 0;       // 0..9
  int optionsScrollX = 0;   // 0..191
  int optionsScrollY = 0;   // 0..95
};
extern TitleVisit TitleMenu;

// Runs for Game.State 31 until an item sets 27 (a game or the tutorial) or
// 32 (the editor); quitting ends the program in the quit dialog.
void TitleScreen();
// The menu's arrow, one animation step a call, at (x, y); the options screen
// draws it too.
void AnimateArrow(int x, int y);
// One frame of the menu, from drawing the picture to the flip.
void TitleFrame();
