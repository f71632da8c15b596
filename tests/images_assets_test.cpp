// The built-in pictures as the game loads them: every file at its size with
// alpha only where the game expects it, frames that must be empty or solid,
// the fonts' measurable glyphs, and the pixel contacts that play depends on.
#include "platform/builtin_table.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/png_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class ImageAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    RegisterBuiltInFiles();
    SetTransparentColour(255, 0, 255);
  }
};

const BuiltInFileEntry* FindBuiltIn(const std::string& name) {
  for (const BuiltInFileEntry* e = BuiltInFileTable(); e->name != nullptr; ++e)
    if (name == e->name) return e;
  return nullptr;
}

Image Strip(const std::string& name, int fw, int fh, int count) {
  return LoadImageStrip("incbin::Images/" + name, fw, fh, count, ImageMasked | ImageReadable);
}

// Opaque pixels (alpha >= 128, as contact counts them) in a rectangle of a frame.
int OpaqueIn(const Image& image, int frame, int x, int y, int w, int h) {
  Pixmap pm = LockFramePixels(image, frame);
  int n = 0;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) n += (PixelAt(pm, xx, yy) >> 24) >= 128;
  UnlockFramePixels(image, frame);
  return n;
}

// How many different colours a rectangle of a frame holds.
int DistinctColours(const Image& image, int frame, int x, int y, int w, int h) {
  Pixmap pm = LockFramePixels(image, frame);
  std::set<std::uint32_t> seen;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) seen.insert(PixelAt(pm, xx, yy));
  UnlockFramePixels(image, frame);
  return int(seen.size());
}

struct Manifest {
  std::string name;
  int width, height;
  bool ownAlpha;
};

std::vector<Manifest> AllPictures() {
  std::vector<Manifest> all = {
      {"Font.png", 256, 96, false},     {"Flags.png", 192, 48, false},    {"Back.png", 1152, 192, true},
      {"optAlpha.png", 944, 16, false}, {"optAlpha2.png", 944, 16, false}, {"Items.png", 384, 384, false},
      {"BigLogo.png", 300, 300, false}, {"Editor.png", 159, 600, false},  {"Editor2.png", 641, 110, false},
      {"quit.png", 155, 139, false},    {"buttons.png", 225, 75, true},   {"map.png", 96, 384, false},
      {"map2.png", 128, 64, false},     {"Player.png", 6240, 72, false},  {"Bricks.png", 144, 168, false},
      {"Enemies.png", 480, 144, false}, {"HDigBlock.png", 288, 144, false}, {"VDigBlock.png", 288, 72, false},
      {"XDoor.png", 1536, 192, false},  {"Doors.png", 720, 192, false},   {"Status.png", 1152, 192, false},
      {"Arrow.png", 320, 32, false},    {"Title.png", 800, 600, false},
  };
  for (std::string dir : {"", "fr/", "gr/", "it/"}) {
    bool small = dir == "fr/" || dir == "gr/";
    all.push_back({dir + "Options1.png", 295, 265, false});
    all.push_back({dir + "Options2.png", 295, 265, false});
    all.push_back({dir + "ScoreBar.png", 768, 24, false});
    all.push_back({dir + "F1.png", 300, 300, true});
    all.push_back({dir + "F1-Edit.png", small ? 200 : 300, small ? 250 : 300, !small});
  }
  return all;
}

TEST_F(ImageAssets, EveryPictureIsBuiltInAtItsSizeWithAlphaOnlyWhereExpected) {
  std::vector<Manifest> all = AllPictures();
  ASSERT_EQ(all.size(), 43u);
  int builtInPictures = 0;
  for (const BuiltInFileEntry* e = BuiltInFileTable(); e->name != nullptr; ++e)
    builtInPictures += std::strncmp(e->name, "Images/", 7) == 0;
  EXPECT_EQ(builtInPictures, 43);
  for (const Manifest& m : all) {
    SCOPED_TRACE(m.name);
    const BuiltInFileEntry* e = FindBuiltIn("Images/" + m.name);
    ASSERT_NE(e, nullptr);
    PngPicture png;
    ASSERT_TRUE(DecodePng(e->begin, std::size_t(e->end - e->begin), png));
    EXPECT_EQ(png.width, m.width);
    EXPECT_EQ(png.height, m.height);
    EXPECT_EQ(png.hasAlpha, m.ownAlpha);
    Image single = LoadSingleImage("incbin::Images/" + m.name);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(FrameWidth(single), m.width);
  }
  PngPicture system;
  const BuiltInFileEntry* font = FindBuiltIn("Fonts/System.png");
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(DecodePng(font->begin, std::size_t(font->end - font->begin), system));
  EXPECT_EQ(system.width, 128);
  EXPECT_EQ(system.height, 256);
}

struct Region {
  const char* what;
  std::string file;
  int fw, fh, count;
  std::vector<int> frames;
  int x, y, w, h;
  enum { Empty, Solid, Inked, Flat } expect;   // Flat: one colour, for the game's text
};

std::vector<int> Range(int from, int to, int step = 1) {
  std::vector<int> r;
  for (int i = from; i <= to; i += step) r.push_back(i);
  return r;
}

TEST_F(ImageAssets, FramesAreEmptySolidOrInkedWhereTheGameNeedsIt) {
  std::vector<Region> cases = {
      {"wall builder and spare tile", "Bricks.png", 48, 24, 21, {19, 20}, 0, 0, 48, 24, Region::Empty},
      {"brick and stone: right half clear", "Bricks.png", 48, 24, 21, {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16}, 24, 0, 24, 24, Region::Empty},
      {"brick and stone: left half solid", "Bricks.png", 48, 24, 21, {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16}, 0, 0, 24, 24, Region::Solid},
      {"ladders: left half", "Bricks.png", 48, 24, 21, {2, 5, 8, 11, 14, 17, 18}, 0, 0, 24, 24, Region::Inked},
      {"ladders: right half", "Bricks.png", 48, 24, 21, {2, 5, 8, 11, 14, 17, 18}, 24, 0, 24, 24, Region::Inked},
      {"crumbling floor above its slab", "XDoor.png", 96, 96, 32, {31}, 0, 0, 96, 24, Region::Empty},
      {"crumbling floor below its slab", "XDoor.png", 96, 96, 32, {31}, 0, 48, 96, 48, Region::Empty},
      {"crumbling floor slab", "XDoor.png", 96, 96, 32, {31}, 0, 24, 96, 24, Region::Inked},
      {"open exit doorway", "XDoor.png", 96, 96, 32, {0}, 24, 48, 48, 48, Region::Solid},
      // The overview draws its pieces 16 px apart: a tile fills only the
      // top-left 16x16, a ladder the top 32x16, a door piece one top quarter.
      {"small tiles: right half", "map.png", 32, 32, 36, {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16}, 16, 0, 16, 32, Region::Empty},
      {"small tiles and ladders: lower half", "map.png", 32, 32, 36, Range(0, 22), 0, 16, 32, 16, Region::Empty},
      {"small doors in the right column", "map.png", 32, 32, 36, {19, 21}, 0, 0, 16, 16, Region::Empty},
      {"small doors in the left column", "map.png", 32, 32, 36, {20, 22}, 16, 0, 16, 16, Region::Empty},
      {"small crumbling floor above", "map2.png", 64, 64, 2, {1}, 0, 0, 64, 16, Region::Empty},
      {"small crumbling floor below", "map2.png", 64, 64, 2, {1}, 0, 32, 64, 32, Region::Empty},
      {"coffins leave the floor row", "Doors.png", 48, 96, 30, Range(24, 29), 0, 72, 48, 24, Region::Empty},
      {"space of the variable font", "Font.png", 16, 16, 95, {0}, 0, 0, 16, 16, Region::Empty},
      {"space of the fixed fonts", "optAlpha.png", 16, 16, 59, {0}, 0, 0, 16, 16, Region::Empty},
      {"space of the fixed fonts", "optAlpha2.png", 16, 16, 59, {0}, 0, 0, 16, 16, Region::Empty},
      {"stone block", "Items.png", 48, 48, 64, {63}, 0, 0, 48, 48, Region::Solid},
      {"pointer tip", "Items.png", 48, 48, 64, {62}, 0, 0, 1, 1, Region::Solid},
      {"items", "Items.png", 48, 48, 64, Range(0, 62), 0, 0, 48, 48, Region::Inked},
      {"player", "Player.png", 48, 72, 130, Range(0, 129), 0, 0, 48, 72, Region::Inked},
      {"enemies", "Enemies.png", 48, 48, 30, Range(0, 29), 0, 0, 48, 48, Region::Inked},
      {"exit door", "XDoor.png", 96, 96, 32, Range(0, 30), 0, 0, 96, 96, Region::Inked},
      {"doors and coffins", "Doors.png", 48, 96, 30, Range(0, 29), 0, 0, 48, 96, Region::Inked},
      {"statues", "Status.png", 96, 96, 24, Range(0, 23), 0, 0, 96, 96, Region::Inked},
      {"dig pictures sideways", "HDigBlock.png", 24, 48, 36, Range(0, 35), 0, 0, 24, 48, Region::Inked},
      {"dig pictures down", "VDigBlock.png", 48, 24, 18, Range(0, 17), 0, 0, 48, 24, Region::Inked},
      {"minimap", "map.png", 32, 32, 36, Range(0, 35), 0, 0, 32, 32, Region::Inked},
      {"arrow", "Arrow.png", 32, 32, 10, Range(0, 9), 0, 0, 32, 32, Region::Inked},
      // The language flags: nothing strays outside their borders and shadows.
      {"above the flags", "Flags.png", 192, 48, 1, {0}, 0, 0, 192, 8, Region::Empty},
      {"below the flags' shadows", "Flags.png", 192, 48, 1, {0}, 0, 42, 192, 6, Region::Empty},
      {"left of the first shadow", "Flags.png", 192, 48, 1, {0}, 0, 40, 1, 2, Region::Empty},
      {"title: nothing shows through", "Title.png", 800, 600, 1, {0}, 0, 0, 800, 600, Region::Solid},
      {"side panel", "Editor.png", 159, 600, 1, {0}, 0, 0, 159, 600, Region::Solid},
      {"bottom panel", "Editor2.png", 641, 110, 1, {0}, 0, 0, 641, 110, Region::Solid},
      {"level buttons", "buttons.png", 75, 75, 3, {0, 1, 2}, 0, 0, 75, 75, Region::Inked},
      {"small exit door", "map2.png", 64, 64, 2, {0}, 0, 0, 64, 64, Region::Inked},
      // Plain fields under the numbers and words the game writes over the pictures.
      {"tool name (20 characters)", "Editor2.png", 641, 110, 1, {0}, 473, 23, 160, 16, Region::Flat},
      {"message line (68 characters)", "Editor2.png", 641, 110, 1, {0}, 90, 62, 544, 16, Region::Flat},
      {"cursor readout X", "Editor.png", 159, 600, 1, {0}, 119, 480, 32, 16, Region::Flat},
      {"cursor readout Y", "Editor.png", 159, 600, 1, {0}, 119, 515, 32, 16, Region::Flat},
      {"level name", "Editor.png", 159, 600, 1, {0}, 9, 575, 146, 16, Region::Flat},
      {"loading bar trough", "BigLogo.png", 300, 300, 1, {0}, 48, 280, 174, 12, Region::Flat},
      {"button numbers", "buttons.png", 75, 75, 3, {0, 1}, 21, 51, 35, 16, Region::Flat},
      {"completed mark clear of the number", "buttons.png", 75, 75, 3, {2}, 21, 51, 35, 16, Region::Empty},
  };
  // The score bar hides the room under it and leaves the score's digits a plain field.
  for (const char* dir : {"", "fr/", "gr/", "it/"}) {
    cases.push_back({"score bar", std::string(dir) + "ScoreBar.png", 768, 24, 1, {0}, 0, 0, 768, 24, Region::Solid});
    cases.push_back({"score digits", std::string(dir) + "ScoreBar.png", 768, 24, 1, {0}, 385, 7, 75, 15, Region::Flat});
  }
  // The side panel picks a tool by the columns 1-60, 61-112 and 113-158, but
  // frames buttons 52 pixels wide from x 2: the slivers of a button that
  // click as its left neighbour (x 59-60 and 111-112) show no picture.
  for (int row = 0; row < 9; ++row)
    for (int x : {59, 111})
      cases.push_back({"tool button edge that picks the neighbour", "Editor.png", 159, 600, 1, {0}, x, 52 * row + 8, 2, 40,
                       Region::Flat});
  // Doors of heights c = 3 to 5: the solid column, c - 1 cells tall, is
  // covered at rest (sliding and one-way alike) and while a one-way door lets
  // the player through (its cells stay solid); nothing shows below it, where
  // the floor is drawn first.
  for (int c = 3; c <= 5; ++c) {
    int tall = (c - 1) * 24, sliding = 4 * c - 12, oneWay = 4 * c;
    cases.push_back({"door resting right", "Doors.png", 48, 96, 30, {sliding, oneWay}, 24, 0, 24, tall, Region::Solid});
    cases.push_back({"door resting left", "Doors.png", 48, 96, 30, {sliding + 3, oneWay + 3}, 0, 0, 24, tall, Region::Solid});
    cases.push_back({"one-way door passing", "Doors.png", 48, 96, 30, {oneWay + 1, oneWay + 2}, 0, 0, 48, tall, Region::Solid});
    if (tall < 96)
      cases.push_back({"below a door", "Doors.png", 48, 96, 30, {sliding, sliding + 1, sliding + 2, sliding + 3, oneWay,
                       oneWay + 1, oneWay + 2, oneWay + 3}, 0, tall, 48, 96 - tall, Region::Empty});
  }
  for (const Region& c : cases) {
    Image image = Strip(c.file, c.fw, c.fh, c.count);
    ASSERT_NE(image, nullptr) << c.file;
    for (int frame : c.frames) {
      SCOPED_TRACE(std::string(c.what) + ", frame " + std::to_string(frame));
      int opaque = OpaqueIn(image, frame, c.x, c.y, c.w, c.h);
      switch (c.expect) {
        case Region::Empty: EXPECT_EQ(opaque, 0); break;
        case Region::Solid: EXPECT_EQ(opaque, c.w * c.h); break;
        case Region::Inked: EXPECT_GT(opaque, 0); break;
        case Region::Flat: EXPECT_EQ(DistinctColours(image, frame, c.x, c.y, c.w, c.h), 1); break;
      }
    }
  }
}

TEST_F(ImageAssets, FontGlyphsMeasureAndShow) {
  Image font = Strip("Font.png", 16, 16, 95);
  for (int code = 33; code <= 126; ++code) {
    SCOPED_TRACE("Font.png code " + std::to_string(code));
    int width = 0;
    for (int x = 0; x < 16; ++x)
      if (OpaqueIn(font, code - 32, x, 0, 1, 16) > 0) width = x + 1;
    EXPECT_GE(width, 1);
    EXPECT_LE(width, 8);
  }
  for (const char* name : {"optAlpha.png", "optAlpha2.png"}) {
    Image fixed = Strip(name, 16, 16, 59);
    for (int code = 33; code <= 90; ++code) {
      SCOPED_TRACE(std::string(name) + " code " + std::to_string(code));
      EXPECT_GT(OpaqueIn(fixed, code - 32, 0, 0, 16, 16), 0);
    }
    // "#" (up) and "$" (down) are arrows: one is not the other.
    Pixmap up = LockFramePixels(fixed, 3), down = LockFramePixels(fixed, 4);
    int differ = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) differ += PixelAt(up, x, y) != PixelAt(down, x, y);
    EXPECT_GT(differ, 20) << name;
  }
}

// Luminance (0-255) of each pixel of a frame's rectangle, -1 where it is transparent.
std::vector<int> Luma(const Image& image, int frame, int x, int y, int w, int h) {
  Pixmap pm = LockFramePixels(image, frame);
  std::vector<int> luma;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      std::uint32_t c = PixelAt(pm, xx, yy);
      luma.push_back((c >> 24) < 128 ? -1 : int((((c >> 16) & 255) * 299 + ((c >> 8) & 255) * 587 + (c & 255) * 114) / 1000));
    }
  UnlockFramePixels(image, frame);
  return luma;
}

// The relief of a picture whatever its colours: each pixel +1 where it is
// lighter than the median by more than `lighter`, -1 where darker by more
// than `darker`, else 0 (and 2 where transparent). A recoloured copy of a
// pattern has the same relief.
std::vector<int> Relief(const std::vector<int>& luma, int lighter, int darker) {
  std::vector<int> shown;
  for (int v : luma)
    if (v >= 0) shown.push_back(v);
  std::nth_element(shown.begin(), shown.begin() + shown.size() / 2, shown.end());
  const int median = shown.empty() ? 0 : shown[shown.size() / 2];
  std::vector<int> relief;
  for (int v : luma) relief.push_back(v < 0 ? 2 : v - median > lighter ? 1 : median - v > darker ? -1 : 0);
  return relief;
}

double ShareDiffering(const std::vector<int>& a, const std::vector<int>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return a.empty() ? 0.0 : double(n) / double(a.size());
}

// How far a frame is from its own mirror image: the share of its opaque
// pixels whose mirrored place is empty (or the other way round). A front
// view is near zero; a figure seen from the side is far from it.
double Asymmetry(const Image& image, int frame, int w, int h) {
  std::vector<int> luma = Luma(image, frame, 0, 0, w, h);
  int opaque = 0, unmatched = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool here = luma[std::size_t(y * w + x)] >= 0, mirrored = luma[std::size_t(y * w + w - 1 - x)] >= 0;
      opaque += here;
      unmatched += here != mirrored;
    }
  return opaque ? double(unmatched) / opaque : 0.0;
}

// The luminance of a 16x16 glyph cell, -1 where it is transparent or outside.
struct GlyphCell {
  std::vector<int> luma;
  int At(int x, int y) const { return x < 0 || y < 0 || x > 15 || y > 15 ? -1 : luma[std::size_t(y * 16 + x)]; }
};

// Every glyph of the two fixed fonts, named by font and code.
std::vector<std::pair<std::string, GlyphCell>> FixedGlyphs() {
  std::vector<std::pair<std::string, GlyphCell>> glyphs;
  for (const char* name : {"optAlpha.png", "optAlpha2.png"}) {
    Image fixed = Strip(name, 16, 16, 59);
    for (int code = 33; code <= 90; ++code)
      glyphs.push_back({std::string(name) + " code " + std::to_string(code), {Luma(fixed, code - 32, 0, 0, 16, 16)}});
  }
  return glyphs;
}

// The fixed fonts' glyphs keep a dark rim wherever they meet the room
// behind, thickened by a shadow to the lower right, so a caption reads over
// walls of its own colour.
TEST_F(ImageAssets, FixedFontGlyphsKeepADarkRimAndShadow) {
  // Named references rather than a structured binding: lambdas below capture
  // the glyph, which clang accepts for a binding only from version 16.
  for (const auto& entry : FixedGlyphs()) {
    const GlyphCell& glyph = entry.second;
    SCOPED_TRACE(entry.first);
    auto at = [&glyph](int x, int y) { return glyph.At(x, y); };
    int lightOnTheEdge = 0, unshadowed = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        int v = at(x, y);
        bool edge = v >= 0 && (at(x - 1, y) < 0 || at(x + 1, y) < 0 || at(x, y - 1) < 0 || at(x, y + 1) < 0);
        lightOnTheEdge += edge && v >= 60;
        unshadowed += v >= 100 && (at(x + 1, y) < 0 || at(x, y + 1) < 0 || at(x + 1, y + 1) < 0);
      }
    EXPECT_EQ(lightOnTheEdge, 0);
    EXPECT_EQ(unshadowed, 0);
  }
}

// The variable font's M, H, N and W are drawn seven pixels wide, room for a
// gap between the stems where each shows its own inner strokes; cropped to
// six they ran into four near-identical blocks.
TEST_F(ImageAssets, VariableFontCapitalsMHNWStayApart) {
  Image font = Strip("Font.png", 16, 16, 95);
  const char letters[] = "MHNW";
  std::vector<std::vector<bool>> strokes;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(std::string(1, letters[i]));
    std::vector<int> l = Luma(font, letters[i] - 32, 0, 0, 16, 16);
    std::vector<bool> light;
    int left = 16, right = -1;
    for (std::size_t p = 0; p < l.size(); ++p) {
      light.push_back(l[p] >= 100);   // the strokes, not their dark shadow
      if (light.back()) left = std::min(left, int(p % 16)), right = std::max(right, int(p % 16));
    }
    EXPECT_EQ(right - left + 1, 7);
    strokes.push_back(light);
  }
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      SCOPED_TRACE(std::string(1, letters[a]) + " and " + letters[b]);
      int pixels = 0, rows = 0;
      for (int y = 0; y < 16; ++y) {
        int inRow = 0;
        for (int x = 0; x < 16; ++x) inRow += strokes[a][std::size_t(y * 16 + x)] != strokes[b][std::size_t(y * 16 + x)];
        pixels += inRow;
        rows += inRow > 0;
      }
      EXPECT_GE(pixels, 5);
      EXPECT_GE(rows, 3);
    }
}

// The fixed fonts' glyphs, the ornament "&" and the arrows "#" and "$"
// among them, are drawn shapes: a chequer of pixels that each stand out
// from all four neighbours reads as a dithering test, not as a sign.
TEST_F(ImageAssets, FixedFontGlyphsAreShapesNotChequers) {
  // Named references rather than a structured binding: lambdas below capture
  // the glyph, which clang accepts for a binding only from version 16.
  for (const auto& entry : FixedGlyphs()) {
    const GlyphCell& glyph = entry.second;
    SCOPED_TRACE(entry.first);
    auto standsOut = [&glyph](int x, int y, int nx, int ny) {
      return glyph.At(nx, ny) >= 0 && std::abs(glyph.At(nx, ny) - glyph.At(x, y)) >= 40;
    };
    int speckles = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        speckles += glyph.At(x, y) >= 0 && standsOut(x, y, x - 1, y) && standsOut(x, y, x + 1, y) &&
                    standsOut(x, y, x, y - 1) && standsOut(x, y, x, y + 1);
    EXPECT_LE(speckles, 6);
  }
}

// The most pixels of one opening: transparent pixels joined side by side or
// corner to corner.
int LargestOpening(const std::vector<int>& luma, int w, int h) {
  std::vector<bool> seen(luma.size());
  int largest = 0;
  for (std::size_t start = 0; start < luma.size(); ++start) {
    if (luma[start] >= 0 || seen[start]) continue;
    std::vector<std::size_t> todo{start};
    seen[start] = true;
    int size = 0;
    while (!todo.empty()) {
      const int at = int(todo.back());
      todo.pop_back();
      ++size;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = at % w + dx, y = at / w + dy;
          const std::size_t next = std::size_t(y * w + x);
          if (x < 0 || y < 0 || x >= w || y >= h || luma[next] >= 0 || seen[next]) continue;
          seen[next] = true;
          todo.push_back(next);
        }
    }
    largest = std::max(largest, size);
  }
  return largest;
}

// The wall's pixels with -1 where the colour behind shows through (alpha
// below 255), else their brightness when that colour is at its brightest,
// the yellow (255, 255, 100) of the cycling fill.
std::vector<int> OverBrightestFill(const Image& image, int frame, int w, int h, int& brightestOpening) {
  Pixmap pm = LockFramePixels(image, frame);
  std::vector<int> luma;
  brightestOpening = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = PixelAt(pm, x, y);
      const int a = int(c >> 24);
      auto over = [a](int src, int fill) { return (src * a + fill * (255 - a) + 127) / 255; };
      const int shown = (over(int((c >> 16) & 255), 255) * 299 + over(int((c >> 8) & 255), 255) * 587 +
                         over(int(c & 255), 100) * 114) / 1000;
      if (a < 255) brightestOpening = std::max(brightestOpening, shown);
      luma.push_back(a < 255 ? -1 : shown);
    }
  UnlockFramePixels(image, frame);
  return luma;
}

// Twelve backgrounds, each its own motif rather than another's recoloured,
// and each with a scattering of small openings: some in every frame, yet few
// and none bigger than a lamp's flame, so the wall stays a wall. The
// openings are dark and let the cycling fill through only faintly: even
// when it is bright yellow they read as depth, not as lights that blink.
TEST_F(ImageAssets, BackgroundsHaveTheirOwnMotifsAndAScatteringOfOpenings) {
  constexpr int Width = 192, Height = 96;
  Image back = Strip("Back.png", Width, Height, 12);
  std::vector<std::vector<int>> reliefs;
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE("background " + std::to_string(frame));
    int brightestOpening = 0;
    const std::vector<int> luma = OverBrightestFill(back, frame, Width, Height, brightestOpening);
    EXPECT_LE(brightestOpening, 60) << "an opening over the yellow fill stays dark";
    const int open = int(std::count(luma.begin(), luma.end(), -1));
    EXPECT_GE(open, Width * Height / 200) << "glints enough for the fill to show";
    EXPECT_LE(open, Width * Height * 3 / 100) << "a few openings, not holes in the wall";
    EXPECT_LE(LargestOpening(luma, Width, Height), 12) << "small openings";
    reliefs.push_back(Relief(luma, 6, 6));
  }
  for (int a = 0; a < 12; ++a)
    for (int b = a + 1; b < 12; ++b) EXPECT_GT(ShareDiffering(reliefs[a], reliefs[b]), 0.12) << a << " and " << b;
}

// Each brick style's stone has its own joints and each ladder its own shape,
// not one pattern in six tints.
TEST_F(ImageAssets, BrickStylesHaveTheirOwnStoneAndLadder) {
  Image bricks = Strip("Bricks.png", 48, 24, 21);
  std::vector<std::vector<int>> joints, ladders;
  for (int style = 0; style < 6; ++style) {
    joints.push_back(Relief(Luma(bricks, 3 * style + 1, 0, 0, 24, 24), 255, 15));
    ladders.push_back(Relief(Luma(bricks, 3 * style + 2, 0, 0, 48, 24), 6, 6));
  }
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b) {
      SCOPED_TRACE("styles " + std::to_string(a) + " and " + std::to_string(b));
      EXPECT_GT(ShareDiffering(joints[a], joints[b]), 0.12) << "stone";
      EXPECT_GT(ShareDiffering(ladders[a], ladders[b]), 0.04) << "ladder";
    }
}

TEST_F(ImageAssets, PlayerShowsHisFaceHisToolAndWhereHeFaces) {
  Image player = Strip("Player.png", 48, 72, 130);
  // Walking with any tool, the face below the helmet's brim is drawn as it
  // is with empty hands: the tool is carried clear of it.
  for (int tool = 1; tool <= 6; ++tool)
    for (int step = 0; step < 8; ++step) {
      SCOPED_TRACE("tool " + std::to_string(tool) + ", walking frame " + std::to_string(step));
      int faceX = step < 4 ? 15 : 22;   // the frames facing left are mirrored
      EXPECT_EQ(Luma(player, tool * 12 + step, faceX, 23, 11, 10), Luma(player, step, faceX, 23, 11, 10));
    }
  // On a ladder each tool shows on his back, at every step of the climb.
  for (int step = 0; step < 4; ++step)
    for (int a = 0; a <= 6; ++a)
      for (int b = a + 1; b <= 6; ++b) {
        SCOPED_TRACE("climbing step " + std::to_string(step) + " with tools " + std::to_string(a) + " and " +
                     std::to_string(b));
        EXPECT_GT(ShareDiffering(Luma(player, a * 12 + 8 + step, 0, 0, 48, 72), Luma(player, b * 12 + 8 + step, 0, 0, 48, 72)),
                  0.01);
      }
  // The jump is seen from the side, reaching the way he goes.
  for (int frame : {124, 125}) EXPECT_GT(Asymmetry(player, frame, 48, 72), 0.4) << "jump frame " << frame;
  // So is the hopper on the ground and in the air.
  Image enemies = Strip("Enemies.png", 48, 48, 30);
  for (int frame : {14, 15, 16, 17}) EXPECT_GT(Asymmetry(enemies, frame, 48, 48), 0.2) << "hopper frame " << frame;
}

// The highlighted caption is drawn over the plain one: where the plain one
// shows, the highlight must too, or both would be seen at once.
TEST_F(ImageAssets, HighlightedCaptionsCoverThePlainOnes) {
  for (std::string dir : {"", "fr/", "gr/", "it/"}) {
    Image plain = Strip(dir + "Options1.png", 295, 265, 1);
    Image lit = Strip(dir + "Options2.png", 295, 44, 6);
    Pixmap all = LockFramePixels(plain, 0);
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(dir + "Options2.png frame " + std::to_string(k));
      Pixmap band = LockFramePixels(lit, k);
      int uncovered = 0, inked = 0;
      for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 295; ++x) {
          bool shown = (PixelAt(all, x, 44 * k + y) >> 24) >= 128;
          inked += shown;
          uncovered += shown && (PixelAt(band, x, y) >> 24) < 128;
        }
      EXPECT_GT(inked, 0);
      EXPECT_EQ(uncovered, 0);
    }
  }
}

// The title draws the menu's rows 44 apart from row 327 and its credit strip
// from row 584 down: every row, lit or plain, is laid out alike, so the last
// one keeps every pixel above the strip only when no row uses more than its
// first 37 rows.
TEST_F(ImageAssets, TitleMenuRowsStayAboveTheCreditStrip) {
  constexpr int MenuTop = 327, MenuRowHeight = 44, MenuRows = 6, MenuWidth = 295, CreditStripTop = 584;
  constexpr int RowsAboveTheStrip = CreditStripTop - (MenuTop + (MenuRows - 1) * MenuRowHeight);
  for (std::string dir : {"", "fr/", "gr/", "it/"}) {
    for (const char* name : {"Options1.png", "Options2.png"}) {
      SCOPED_TRACE(dir + name);
      Image rows = Strip(dir + name, MenuWidth, MenuRowHeight, MenuRows);
      ASSERT_NE(rows, nullptr);
      int lowest = -1;
      for (int frame = 0; frame < MenuRows; ++frame)
        for (int y = 0; y < MenuRowHeight; ++y)
          if (OpaqueIn(rows, frame, 0, y, MenuWidth, 1) > 0) lowest = std::max(lowest, y);
      EXPECT_GE(lowest, 0) << "the picture draws something";
      EXPECT_LT(lowest, RowsAboveTheStrip);
    }
  }
}

// An animation whose next picture is a copy of the last one stands still on
// screen. Walking, climbing, digging, spinning and the enemies change at
// every step; a lying item's glint may rest between flashes but must flash.
TEST_F(ImageAssets, AnimationCyclesMove) {
  struct Cycles { const char* file; int fw, fh, count, first, blocks, length; bool everyStep; };
  const Cycles cycles[] = {
      {"Player.png", 48, 72, 130, 0, 29, 4, true},    // walk and climb per tool, then the digging poses
      {"Player.png", 48, 72, 130, 126, 1, 4, true},   // dying
      {"Items.png", 48, 48, 64, 0, 7, 8, false},      // items lying in the level
      {"Items.png", 48, 48, 64, 56, 2, 3, true},      // weapons spinning in flight
      {"Enemies.png", 48, 48, 30, 0, 15, 2, true},    // every two-phase pose
      {"Doors.png", 48, 96, 30, 24, 2, 3, true},      // coffins opening
      {"Arrow.png", 32, 32, 10, 0, 1, 10, true},
  };
  for (const Cycles& c : cycles) {
    Image image = Strip(c.file, c.fw, c.fh, c.count);
    for (int b = 0; b < c.blocks; ++b) {
      int base = c.first + b * c.length, steps = c.length == 2 ? 1 : c.length, moving = 0;
      SCOPED_TRACE(std::string(c.file) + " cycle from frame " + std::to_string(base));
      for (int k = 0; k < steps; ++k) {
        int frame = base + k, next = base + (k + 1) % c.length;
        Pixmap a = LockFramePixels(image, frame), n = LockFramePixels(image, next);
        bool differ = false;
        for (int y = 0; y < c.fh && !differ; ++y)
          for (int x = 0; x < c.fw && !differ; ++x) differ = PixelAt(a, x, y) != PixelAt(n, x, y);
        UnlockFramePixels(image, frame);
        UnlockFramePixels(image, next);
        moving += differ;
        EXPECT_TRUE(differ || !c.everyStep) << "frame " << frame << " to " << next;
      }
      EXPECT_GT(moving, 0);
    }
  }
}

TEST_F(ImageAssets, PlayerTouchesWhatPlayExpects) {
  Image player = Strip("Player.png", 48, 72, 130);
  SetImageAnchor(player, 0, 24);
  Image items = Strip("Items.png", 48, 48, 64);
  Image xdoor = Strip("XDoor.png", 96, 96, 32);
  Image doors = Strip("Doors.png", 48, 96, 30);
  // Inside the open doorway: the body 22-26 px right of the door's edge and
  // more than 44 px below its top, the window in which the door is entered.
  for (int frame : {0, 4, 5, 7, 8, 124, 125})
    for (int dx : {22, 24, 26})
      for (int dy : {45, 48}) {
        SCOPED_TRACE("player frame " + std::to_string(frame) + " in the doorway at " + std::to_string(dx) + ", " +
                     std::to_string(dy));
        EXPECT_TRUE(FramePixelsOverlap(player, dx, dy, frame, xdoor, 0, 0, 0));
      }
  // Item frame 0 is the pickup shape of every item. Every pose the player
  // can stand, walk, climb or dig in touches it on the same floor, at its
  // cell or half a cell to either side.
  std::vector<int> poses = Range(0, 122);
  poses.push_back(124);
  poses.push_back(125);
  for (int frame : poses)
    for (int dx : {-12, 0, 12}) {
      SCOPED_TRACE("player frame " + std::to_string(frame) + " at item offset " + std::to_string(dx));
      EXPECT_TRUE(FramePixelsOverlap(player, 100 + dx, 200, frame, items, 100, 200, 0));
    }
  // A flying or falling knife or boomerang (any spin phase) that reaches the
  // player at body height is caught: it moves 9 px a frame, so half a cell
  // to either side must already touch.
  for (int weapon : {56, 57, 58, 59, 60, 61})
    for (int frame : {0, 4, 124, 125})
      for (int dx : {-12, 0, 12}) {
        SCOPED_TRACE("weapon " + std::to_string(weapon) + " on player frame " + std::to_string(frame) + " at " +
                     std::to_string(dx));
        EXPECT_TRUE(FramePixelsOverlap(player, 100, 200, frame, items, 100 + dx, 200, weapon));
      }
  // Walked into a block or a resting door: the leading edge 3 px into its
  // column, the picture shifted 12 px ahead.
  struct Push { const char* what; const Image* image; int frame; int column; };
  const Push pushes[] = {{"block", &items, 63, 0}, {"sliding door, right column", &doors, 0, 24},
                         {"sliding door, left column", &doors, 3, 0}, {"one-way door, right column", &doors, 12, 24},
                         {"one-way door, left column", &doors, 15, 0}, {"tall door", &doors, 11, 0}};
  for (const Push& p : pushes)
    for (int stance : {4, 5, 6, 7, 0, 1, 2, 3}) {
      bool right = stance >= 4;
      int wall = 240 + p.column;   // the solid column's left edge
      int x = right ? wall - 45 + 12 : wall + 24 - 3 - 12;
      SCOPED_TRACE(std::string(p.what) + ", stance " + std::to_string(stance));
      EXPECT_TRUE(FramePixelsOverlap(player, x, 96, stance, *p.image, 240, 96, p.frame));
    }
}

TEST_F(ImageAssets, WeaponsAndPointerHitWhatTheyCover) {
  Image items = Strip("Items.png", 48, 48, 64);
  Image enemies = Strip("Enemies.png", 48, 48, 30);
  Image statues = Strip("Status.png", 96, 96, 24);
  for (int weapon : {56, 57, 58, 59, 60, 61})
    for (int enemy : {0, 2, 4, 6, 8, 10, 12, 14, 15, 16, 17, 18, 22, 24, 26}) {
      SCOPED_TRACE("weapon " + std::to_string(weapon) + " on enemy " + std::to_string(enemy));
      EXPECT_TRUE(FramePixelsOverlap(items, 300, 120, weapon, enemies, 300, 120, enemy));
    }
  // The pointer's tip on the corner of a cell the object covers deletes it.
  struct Probe { const char* what; const Image* image; int frame; int cornerX, cornerY; };
  std::vector<Probe> probes;
  for (int kind = 0; kind < 7; ++kind) probes.push_back({"item", &items, kind * 8, 24, 24});
  for (int enemy : {14, 22, 24, 26}) probes.push_back({"enemy", &enemies, enemy, 24, 24});
  for (int enemy : {22, 24, 26}) probes.push_back({"enemy, upper cell", &enemies, enemy, 24, 0});
  for (int statue : {0, 1}) {
    probes.push_back({"statue", &statues, statue, 48, 48});
    probes.push_back({"statue, upper cell", &statues, statue, 48, 24});
  }
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::string(p.what) + " frame " + std::to_string(p.frame));
    EXPECT_TRUE(FramePixelsOverlap(items, 480 + p.cornerX, 240 + p.cornerY, 62, *p.image, 480, 240, p.frame));
  }
  // Deleting tests statue frames 0 and 1 whatever the background, so every
  // background's statue keeps the shape of its variant there.
  for (int frame = 2; frame < 24; ++frame) {
    SCOPED_TRACE("statue frame " + std::to_string(frame));
    Pixmap shown = LockFramePixels(statues, frame), probed = LockFramePixels(statues, frame % 2);
    int differ = 0;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) differ += (PixelAt(shown, x, y) >> 24 >= 128) != (PixelAt(probed, x, y) >> 24 >= 128);
    UnlockFramePixels(statues, frame);
    UnlockFramePixels(statues, frame % 2);
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
