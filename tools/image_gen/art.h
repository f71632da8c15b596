// Every picture the generator writes: its file, size, frame layout and the
// routine that draws it. A drawer gets the fresh picture (all transparent)
// and the language index (0 English, 1 French, 2 German, 3 Italian) for the
// pictures that exist once per language.
#pragma once
#include "picture.h"

#include <string>
#include <vector>

using Drawer = void (*)(Picture&, int language);

struct PictureEntry {
  std::string path;       // under assets/, e.g. "Images/fr/Options1.png"
  int width, height;      // the whole picture
  int frameWidth, frameHeight, frames;
  bool ownAlpha;
  Drawer draw;
  int language;
};

std::vector<PictureEntry> Catalogue();


// fonts.cpp
void DrawFont(Picture& p, int);
void DrawOptAlpha(Picture& p, int);
void DrawOptAlpha2(Picture& p, int);
void DrawSystemFont(Picture& p, int);

// The picture at `path` of the catalogue, drawn once and kept: lets one
// picture be built from another (editor buttons from items, minimap tiles
// from bricks).
Picture& DrawnPicture(const std::string& path);

// One brick style's colours. Six styles, each with two room backgrounds.
struct Theme {
  Colour brick, mortar;        // brick cannot be dug
  Colour stone, crack;         // stone can
  Colour wood;                 // ladders
  Colour backA, backB;         // the two room backgrounds, dark and calm
  Colour statue;               // statues of the A background; B's are gilded
};
const Theme& ThemeOf(int style);
constexpr Colour Ink = 0xFF140C0A;   // the dark outline of every sprite

// Tiles of a style, drawn with their top-left at (x, y).
void DrawBrickTile(const View& v, int style, int x, int y);   // 24x24
void DrawStoneTile(const View& v, int style, int x, int y);   // 24x24
void DrawLadder(const View& v, int style, int x, int y, bool vanishing);   // 48x24

// world.cpp
void DrawBricks(Picture& p, int);
void DrawBack(Picture& p, int);
void DrawHDigBlock(Picture& p, int);
void DrawVDigBlock(Picture& p, int);
void DrawStatus(Picture& p, int);
void DrawMap(Picture& p, int);
void DrawMap2(Picture& p, int);

// items.cpp, enemies.cpp, player.cpp
void DrawItems(Picture& p, int);
void DrawEnemies(Picture& p, int);
void DrawPlayer(Picture& p, int);

// doors.cpp
void DrawXDoor(Picture& p, int);
void DrawDoors(Picture& p, int);

// screens.cpp
void DrawFlags(Picture& p, int);
void DrawBigLogo(Picture& p, int);
void DrawTitle(Picture& p, int);
void DrawOptions1(Picture& p, int language);
void DrawOptions2(Picture& p, int language);
void DrawScoreBar(Picture& p, int language);
void DrawButtons(Picture& p, int);
void DrawArrow(Picture& p, int);
void DrawQuit(Picture& p, int);
void DrawF1(Picture& p, int language);
void DrawF1Edit(Picture& p, int language);
void DrawEditor(Picture& p, int);
void DrawEditor2(Picture& p, int);
