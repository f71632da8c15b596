// What the built-in screen pictures must leave room for: the title's menu
// stands inside the dark entrance, the score's digits sit in the middle of
// their field, and the help sheet laid over play hides as much of the room
// as the game's own translucency allows.
#include "platform/headless/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

class ScreenArt : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    RegisterBuiltInFiles();
    SetTransparentColour(255, 0, 255);
  }
};

Image Picture(const std::string& name, int fw, int fh, int count) {
  return LoadImageStrip("incbin::Images/" + name, fw, fh, count, ImageMasked | ImageReadable);
}

int LumaOf(std::uint32_t c) { return int((((c >> 16) & 255) * 299 + ((c >> 8) & 255) * 587 + (c & 255) * 114) / 1000); }

// The menu's six captions are drawn at (258, 327), 295 wide and 44 apart, so
// the last one ends at row 590: the title picture is dark behind all of it,
// and the entrance's frame (columns 235 and 564) runs on beside it to its
// last row.
TEST_F(ScreenArt, TitleMenuStandsInsideTheDarkEntrance) {
  constexpr int MenuTop = 327, MenuBottom = 327 + 6 * 44 - 1, TorchGlowBottom = 380;
  Image title = Picture("Title.png", 800, 600, 1);
  ASSERT_NE(title, nullptr);
  Pixmap pm = LockFramePixels(title, 0);
  int brightest = 0, brightestY = 0;
  for (int y = MenuTop; y < MenuBottom; ++y)
    for (int x = 258; x < 258 + 295; ++x)
      if (LumaOf(PixelAt(pm, x, y)) > brightest) brightest = LumaOf(PixelAt(pm, x, y)), brightestY = y;
  for (int x : {235, 564}) {
    int breaks = 0;
    // below the torches' glow, which tints the frame's upper part
    for (int y = TorchGlowBottom; y < MenuBottom; ++y) breaks += PixelAt(pm, x, y) != PixelAt(pm, x, TorchGlowBottom);
    EXPECT_EQ(breaks, 0) << "frame column " << x;
  }
  UnlockFramePixels(title, 0);
  EXPECT_LE(brightest, 60) << "at row " << brightestY;
}

// The game writes the score with the variable font at 7 rows into the bar:
// the field's plain inside has as many rows above the digits as below them
// (one more at most), in every language.
TEST_F(ScreenArt, ScoreDigitsSitInTheMiddleOfTheirField) {
  Image font = Picture("Font.png", 16, 16, 95);
  ASSERT_NE(font, nullptr);
  int inkTop = 16, inkBottom = -1;
  for (char digit = '0'; digit <= '9'; ++digit) {
    Pixmap pm = LockFramePixels(font, digit - ' ');
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if ((PixelAt(pm, x, y) >> 24) != 0) inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
    UnlockFramePixels(font, digit - ' ');
  }
  constexpr int DigitsRow = 583 - 576;
  inkTop += DigitsRow;
  inkBottom += DigitsRow;
  for (std::string dir : {"", "fr/", "gr/", "it/"}) {
    SCOPED_TRACE(dir + "ScoreBar.png");
    Image bar = Picture(dir + "ScoreBar.png", 768, 24, 1);
    ASSERT_NE(bar, nullptr);
    Pixmap pm = LockFramePixels(bar, 0);
    // the field's plain colour, taken beside the digits, and its rows there
    const std::uint32_t plain = PixelAt(pm, 470, (inkTop + inkBottom) / 2);
    int top = (inkTop + inkBottom) / 2, bottom = top;
    while (top > 0 && PixelAt(pm, 470, top - 1) == plain) --top;
    while (bottom < 23 && PixelAt(pm, 470, bottom + 1) == plain) ++bottom;
    UnlockFramePixels(bar, 0);
    const int above = inkTop - top, below = bottom - inkBottom;
    EXPECT_GE(above, 1);
    EXPECT_GE(below, 1);
    EXPECT_LE(std::abs(above - below), 1) << above << " rows above the digits, " << below << " below";
  }
}

// The game lays the help picture over the room at 70%: a picture of its own
// translucency would let the room's lines show through more than that.
TEST_F(ScreenArt, PlayHelpSheetIsOpaque) {
  for (std::string dir : {"", "fr/", "gr/", "it/"}) {
    SCOPED_TRACE(dir + "F1.png");
    Image sheet = LoadImageStrip("incbin::Images/" + dir + "F1.png", 300, 300, 1, ImageReadable);
    ASSERT_NE(sheet, nullptr);
    Pixmap pm = LockFramePixels(sheet, 0);
    int seeThrough = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 300; ++x) seeThrough += (PixelAt(pm, x, y) >> 24) != 255;
    UnlockFramePixels(sheet, 0);
    EXPECT_EQ(seeThrough, 0);
  }
}

}  // namespace
