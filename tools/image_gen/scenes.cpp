// Review screenshots: the generated pictures drawn through the platform's own
// canvas the way the game places them (a room of each brick style, the
// title, the logo with its loading bar, the language choice, the editor).
#include "scenes.h"

#include "platform/headless/headless.h"
#include "platform/platform.h"

#include <string>

namespace {

// Set by DrawScenes before any picture is loaded; Load and every Pictures member build their paths
// from it, so it must be assigned before a Pictures is constructed.
std::string Dir;

Image Load(const std::string& name, int fw, int fh, int count) {
  return LoadImageStrip(Dir + "/Images/" + name, fw, fh, count);
}

// All members load in their initialisers, so constructing a Pictures reads every strip under Dir
// at once.
struct Pictures {
  Image back = Load("Back.png", 192, 96, 12), bricks = Load("Bricks.png", 48, 24, 21);
  Image items = Load("Items.png", 48, 48, 64), enemies = Load("Enemies.png", 48, 48, 30);
  Image player = Load("Player.png", 48, 72, 130), xdoor = Load("XDoor.png", 96, 96, 32);
  Image doors = Load("Doors.png", 48, 96, 30), statues = Load("Status.png", 96, 96, 24);
  Image scoreBar = Load("ScoreBar.png", 768, 24, 1), font = Load("Font.png", 16, 16, 95);
  Image fixed0 = Load("optAlpha.png", 16, 16, 59), fixed1 = Load("optAlpha2.png", 16, 16, 59);
  Image hdig = Load("HDigBlock.png", 24, 48, 36);
};

// Proportional text. Each character's frame is its code minus 32, so space is frame 0. After
// drawing, x advances by one past the glyph's rightmost column with nonzero alpha: a glyph whose
// last opaque pixel sits in column 9 advances 10. Space always advances 5, and a glyph with no
// opaque pixel advances 0.
void Text(const Image& font, const std::string& text, int x, int y) {
  for (char c : text) {
    int frame = static_cast<unsigned char>(c) - 32;
    DrawFrame(font, x, y, frame);
    int width = 0;
    Pixmap pm = LockFramePixels(font, frame);
    for (int yy = 0; yy < 16; ++yy)
      for (int xx = 0; xx < 16; ++xx)
        if ((PixelAt(pm, xx, yy) >> 24) != 0 && xx + 1 > width) width = xx + 1;
    x += c == ' ' ? 5 : width;
  }
}

// Lays out a sample room on 24-pixel cells inside a 768-wide area shifted 16 pixels right. It
// restores the offset and clip at the end so later drawing covers the whole 800x600 screen.
void Room(const Pictures& p, int style, int background) {
  SetDrawOffset(16, 0);
  SetClipRect(16, 0, 768, 600);
  SetDrawColour(60, 60, 100);
  FillRectangle(0, 0, 768, 576);
  SetDrawColour(255, 255, 255);
  TileFrame(p.back, 0, 0, background);
  SetDrawColour(200, 0, 0);
  // Drawn before the statue so that the statue frame lies over it.
  FillRectangle(20 * 24 + 21, 13 * 24 + 15, 60, 58);
  SetDrawColour(255, 255, 255);
  DrawFrame(p.statues, 20 * 24, 13 * 24, 2 * background);
  DrawFrame(p.doors, 2 * 24, 16 * 24 - 24, 26);   // an open walker's coffin
  // Each style owns three consecutive brick frames and code runs 1 to 3: style 2 with code 3 gives
  // frame 8.
  auto tile = [&](int code, int c, int r) { DrawFrame(p.bricks, c * 24, r * 24, 3 * style + code - 1); };
  // The floor on row 23 uses code 2 in columns 3, 10, 17, 24 and 31.
  for (int c = 0; c < 32; ++c) tile(c % 7 == 3 ? 2 : 1, c, 23);
  for (int c = 0; c < 16; ++c) tile(c < 6 ? 1 : 2, c, 17);
  for (int c = 17; c < 32; ++c) tile(1, c, 10);
  for (int r = 10; r < 17; ++r) tile(1, 0, r);
  for (int r = 10; r < 18; ++r) tile(3, 15, r);
  for (int r = 18; r < 23; ++r) tile(2, 25, r);
  for (int r = 18; r < 23; ++r) tile(2, 26, r);
  DrawFrame(p.hdig, 24 * 24, 21 * 24, 6 * style + 1);
  DrawFrame(p.xdoor, 26 * 24, 6 * 24, 5);
  // Seven items in a row: k = 4 lands at x = 216 with frame 33.
  for (int k = 0; k < 7; ++k) DrawFrame(p.items, (3 + 2 * k) * 24 - 48, 15 * 24, k * 8 + (k % 3));
  DrawFrame(p.items, 18 * 24, 21 * 24, 63);
  DrawFrame(p.doors, 21 * 24, 21 * 24 - 48, 4 * 3);
  DrawFrame(p.items, 12 * 24, 19 * 24, 57);
  DrawFrame(p.enemies, 6 * 24, 15 * 24, 22);
  DrawFrame(p.enemies, 20 * 24, 8 * 24, 8);
  DrawFrame(p.enemies, 8 * 24, 21 * 24, 12);
  DrawFrame(p.enemies, 28 * 24, 21 * 24, 15);
  // Player frames are 48x72, with the helmet in the top 24 rows above the 48x48 body box, and the
  // anchor's 24 matches that band.
  SetImageAnchor(p.player, 0, 24);
  // Frame 7 is the tool-less walk facing right in phase 2, the passing step; frame 9 below is the
  // tool-less climb in phase 1.
  DrawFrame(p.player, 10 * 24 + 6, 21 * 24, 7);
  DrawFrame(p.player, 14 * 24 + 12, 12 * 24, 9);
  DrawFrame(p.scoreBar, 0, 576, 0);
  Text(p.font, "12345", 385, 583);
  SetDrawOffset(0, 0);
  SetClipRect(0, 0, 800, 600);
}

// Monospaced text: "AB" at x = 200 puts A at 216 and B at 232.
void Fixed(const Image& font, const std::string& text, int x, int y) {
  // character i (from 1) goes to x + 16i, as the game places it
  for (std::size_t i = 0; i < text.size(); ++i) DrawFrame(font, x + 16 * int(i + 1), y, text[i] - 32);
}

}  // namespace

// Writes each screenshot in turn and returns false if any save failed. A failure does not stop the
// remaining scenes from being drawn and saved.
bool DrawScenes(const std::string& assetsDir, const std::string& outDir) {
  Dir = assetsDir;
  headless::Reset();
  RegisterBuiltInFiles();   // the system font
  SetTransparentColour(255, 0, 255);
  OpenScreen(800, 600, 0, 60);
  Pictures p;
  bool ok = true;
  for (int style = 0; style < 6; ++style) {
    ClearScreen();
    // Backgrounds for styles 0 to 5 are 0, 3, 4, 7, 8 and 11, all within the strip's 12 frames.
    Room(p, style, 2 * style + style % 2);
    SetDrawOffset(16, 0);
    Fixed(p.fixed1, "&&&& STYLE " + std::to_string(style + 1) + " &&&&", 200, 30);
    Fixed(p.fixed0, "LEVEL 12 # $", 200, 50);
    SetDrawOffset(0, 0);
    // The save call comes before "&& ok", so it still runs after an earlier failure.
    ok = headless::SaveScreenshot(outDir + "/room" + std::to_string(style + 1) + ".png") && ok;
  }
  ClearScreen();
  DrawFrame(LoadSingleImage(Dir + "/Images/Title.png"), 0, 0, 0);
  DrawFrame(LoadSingleImage(Dir + "/Images/Options1.png"), 258, 327, 0);
  DrawFrame(Load("Options2.png", 295, 44, 6), 258, 327 + 44 * 2, 2);
  DrawFrame(Load("Arrow.png", 32, 32, 10), 235, 332 + 44 * 2, 3);
  // A half-transparent blue band behind the credit line. Masked mode is restored before the text,
  // so later frames draw with the mask colour again.
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(0.5);
  SetDrawColour(0, 0, 255);
  FillRectangle(0, 584, 800, 20);
  SetBlendMode(BlendMasked);
  SetDrawColour(255, 255, 255);
  Text(p.font, "Quorvex 1.0  -  (c) 2026 Quorvex", 120, 585);
  DrawFrame(p.items, 420, 440, 62);
  ok = headless::SaveScreenshot(outDir + "/title.png") && ok;
  ClearScreen();
  DrawFrame(LoadSingleImage(Dir + "/Images/BigLogo.png"), 250, 150, 0);
  SetDrawColour(228, 140, 15);
  FillRectangle(298, 430, 110, 12);
  SetDrawColour(255, 255, 255);
  ok = headless::SaveScreenshot(outDir + "/logo.png") && ok;
  ClearScreen();
  DrawFrame(LoadSingleImage(Dir + "/Images/Flags.png"), 300, 275, 0);
  // Four segments frame the 48x48 square at (300, 275) around the first flag.
  DrawSegment(300, 275, 348, 275);
  DrawSegment(300, 323, 348, 323);
  DrawSegment(300, 275, 300, 323);
  DrawSegment(348, 275, 348, 323);
  ok = headless::SaveScreenshot(outDir + "/language.png") && ok;
  ClearScreen();
  Room(p, 2, 5);
  DrawFrame(LoadSingleImage(Dir + "/Images/Editor.png"), 641, 0, 0);
  DrawFrame(LoadSingleImage(Dir + "/Images/Editor2.png"), 0, 490, 0);
  DrawSystemText("crumbling floor", 473, 513);
  DrawSystemText("Level saved.", 90, 552);
  DrawSystemText("12", 760, 480);
  DrawSystemText("7", 760, 515);
  DrawSystemText("MyLevel", 650, 575);
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(0.7);
  DrawFrame(LoadSingleImage(Dir + "/Images/F1-Edit.png"), 250, 150, 0);
  SetBlendMode(BlendMasked);
  ok = headless::SaveScreenshot(outDir + "/editor.png") && ok;
  ClearScreen();
  Room(p, 4, 9);
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(0.7);
  DrawFrame(LoadSingleImage(Dir + "/Images/gr/F1.png"), 266, 150, 0);
  SetBlendMode(BlendMasked);
  DrawFrame(LoadSingleImage(Dir + "/Images/quit.png"), 300, 280, 0);
  ok = headless::SaveScreenshot(outDir + "/pause.png") && ok;
  // level selection: buttons over background 3, numbers in the fixed fonts
  ClearScreen();
  SetDrawOffset(16, 0);
  SetClipRect(16, 0, 768, 600);
  TileFrame(p.back, 0, 0, 3);
  Image buttons = Load("buttons.png", 75, 75, 3);
  // Seventy buttons in ten columns of 75 pixels: level 23 gives c = 2, r = 2, and sits at (160,
  // 190). Frame 2 overlays levels 1 to 11 and frame 0 overlays level 15, which is also numbered in
  // the other font. One-digit numbers start 15 pixels in, longer ones 7.
  for (int level = 1; level <= 70; ++level) {
    int c = (level - 1) % 10, r = (level - 1) / 10, x = 10 + 75 * c, y = 40 + 75 * r;
    DrawFrame(buttons, x, y, 1);
    if (level < 12) DrawFrame(buttons, x, y, 2);
    if (level == 15) DrawFrame(buttons, x, y, 0);
    std::string n = std::to_string(level);
    Fixed(level == 15 ? p.fixed1 : p.fixed0, n, x + (n.size() == 1 ? 15 : 7), y + 51);
  }
  SetDrawOffset(0, 0);
  SetClipRect(0, 0, 800, 600);
  ok = headless::SaveScreenshot(outDir + "/selection.png") && ok;
  return ok;
}
