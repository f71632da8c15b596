// The title menu's pictures against the strip the title lays over the bottom
// of the screen: every row, lit or plain, is laid out alike, and the last one
// keeps every pixel above the strip, in every language.
#include "platform/headless/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The title draws the rows 44 apart from row 327 and the credit strip from
// row 584 down, so a row's pictures may use its first 37 rows.
constexpr int MenuTop = 327;
constexpr int MenuRowHeight = 44;
constexpr int MenuRows = 6;
constexpr int MenuWidth = 295;
constexpr int CreditStripTop = 584;
constexpr int RowsAboveTheStrip = CreditStripTop - (MenuTop + (MenuRows - 1) * MenuRowHeight);

class TitleMenuPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    RegisterBuiltInFiles();
    SetTransparentColour(255, 0, 255);
  }
};

// The lowest row of any pixel drawn in any of the picture's six rows, or -1.
int LowestDrawnRow(const std::string& name) {
  Image rows = LoadImageStrip("incbin::Images/" + name, MenuWidth, MenuRowHeight, MenuRows, ImageMasked | ImageReadable);
  EXPECT_NE(rows, nullptr);
  if (!rows) return MenuRowHeight;
  int lowest = -1;
  for (int frame = 0; frame < MenuRows; ++frame) {
    Pixmap pm = LockFramePixels(rows, frame);
    for (int y = 0; y < MenuRowHeight; ++y)
      for (int x = 0; x < MenuWidth; ++x)
        if ((PixelAt(pm, x, y) >> 24) != 0) lowest = std::max(lowest, y);
    UnlockFramePixels(rows, frame);
  }
  return lowest;
}

TEST_F(TitleMenuPictures, TheLastRowStaysAboveTheCreditStrip) {
  for (std::string dir : {"", "fr/", "gr/", "it/"}) {
    for (const char* name : {"Options1.png", "Options2.png"}) {
      SCOPED_TRACE(dir + name);
      const int lowest = LowestDrawnRow(dir + name);
      EXPECT_GE(lowest, 0) << "the picture draws something";
      EXPECT_LT(lowest, RowsAboveTheStrip);
    }
  }
}

}  // namespace
