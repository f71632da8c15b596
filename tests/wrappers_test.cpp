// The older command set: the box's outline and fill, the box overlap that
// counts touching edges, null channels, checked float positions.
#include "game/wrappers.h"
#include "image_fixtures.h"
#include "screen_fixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A cleared screen and white draw colour make WhitePixels count exactly what a wrapper drew in
// white.
class WrappersTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ClearScreen();
    SetDrawColour(255, 255, 255);
  }
  // The white pixels of the canvas inside (0, 0)-(63, 63), as (x, y) pairs.
  static std::vector<std::pair<int, int>> WhitePixels() {
    // Scanned row by row, so front() is the top-left white pixel and back() the bottom-right one.
    std::vector<std::pair<int, int>> white;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (headless::PixelOf(x, y) == Rgb(255, 255, 255)) white.emplace_back(x, y);
    return white;
  }
};

TEST_F(WrappersTest, ABoxOutlineCoversOneMorePixelEachWayThanItsFill) {
  // The outline of width 20 and height 5 spans x 10 to 30 and y 10 to 15, i.e. 21 columns by 6
  // rows. That makes 2 * 21 pixels on top and bottom plus 2 * 4 on the sides between them, 50 in
  // all; the fill covers 20 * 5 = 100 pixels ending at (29, 14).
  LegacyBox(10, 10, 20, 5, 0);
  auto outline = WhitePixels();
  EXPECT_EQ(outline.front(), std::make_pair(10, 10));
  EXPECT_EQ(outline.back(), std::make_pair(30, 15));
  EXPECT_EQ(outline.size(), std::size_t(2 * 21 + 2 * 4));
  ClearScreen();
  LegacyBox(10, 10, 20, 5, 1);
  auto fill = WhitePixels();
  EXPECT_EQ(fill.size(), std::size_t(20 * 5));
  EXPECT_EQ(fill.back(), std::make_pair(29, 14));
}

TEST_F(WrappersTest, BoxesOverlapWhenTheyTouchAndAnchorsAreIgnored) {
  const Image a = SolidImage(48, 48, Rgb(1, 2, 3));
  const Image b = SolidImage(48, 48, Rgb(1, 2, 3));
  struct Case {
    int bx, by, expected;
  };
  // For two 48-pixel boxes, b at 48 shares an edge and counts as overlap, while b at 49 leaves a
  // gap. At (-48, -48) only the corners touch, and that still counts.
  for (const Case& c : std::vector<Case>{{48, 0, 1}, {49, 0, 0}, {0, 48, 1}, {0, -49, 0}, {-48, -48, 1}}) {
    SCOPED_TRACE(testing::Message() << c.bx << "," << c.by);
    EXPECT_EQ(LegacyImageBoxesOverlap(a, 0, 0, b, c.bx, c.by), c.expected);
  }
  // Moving b's anchor does not shift its box for the legacy test: 49 across still gives 0.
  SetImageAnchor(b, 0, 24);
  EXPECT_EQ(LegacyImageBoxesOverlap(a, 0, 0, b, 49, 0), 0);
  EXPECT_FALSE(FramePixelsOverlap(a, 0, 0, 0, b, 48, 24, 0)) << "the pixel test does not count touching";
}

TEST_F(WrappersTest, ChannelWrappersLeaveANullChannelAloneAndTheQueryAnswersZero) {
  EXPECT_EQ(LegacyHaltChannel(Channel{}), 0);
  EXPECT_EQ(LegacyHoldChannel(Channel{}), 0);
  EXPECT_EQ(LegacySetChannelLevel(Channel{}, 0.5f), 0);
  EXPECT_EQ(LegacyQueryChannel(Channel{}), 0);
  CacheSong();
  const Channel channel = PlayMusic("Music/Song1.ogg");
  ASSERT_EQ(ChannelBusy(channel), 1);
  // The query answers 0 even for a channel that is playing.
  EXPECT_EQ(LegacyQueryChannel(channel), 0);
  LegacySetChannelLevel(channel, std::numeric_limits<float>::quiet_NaN());
  LegacyHoldChannel(channel);
  EXPECT_EQ(ChannelBusy(channel), 0);
  LegacyHaltChannel(channel);
  // Continuing a halted channel does not restart it.
  ContinueChannel(channel);
  EXPECT_EQ(ChannelBusy(channel), 0) << "halted stays halted";
}

TEST_F(WrappersTest, FloatPositionsAreConvertedWithChecks) {
  struct Case {
    float value;
    int expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Values truncate toward zero (2.9 to 2, -2.9 to -2), NaN becomes 0, and out-of-range values
  // clamp to plus or minus 1 << 30.
  for (const Case& c : std::vector<Case>{{2.9f, 2}, {-2.9f, -2}, {nan, 0}, {1e12f, 1 << 30}, {-inf, -(1 << 30)}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CheckedFloatToInt(c.value), c.expected);
  }
  const Image tile = SolidImage(8, 8, Rgb(255, 255, 255));
  // Both positions go through the checked conversion; the tile must still reach (5, 5).
  LegacyTileFrameA(tile, nan, 1e12f, 0);
  EXPECT_EQ(headless::PixelOf(5, 5), Rgb(255, 255, 255));
}

TEST_F(WrappersTest, SmallWrappersPassTheirValuesOn) {
  EXPECT_EQ(LegacyIdentity(-17), -17);
  EXPECT_EQ(LegacyNoOp5(), 0);
  EXPECT_FALSE(LegacyNull2());
  LegacySetColour(1, 2, 3);
  int r, g, b;
  GetDrawColour(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({1, 2, 3}));
  // The frame is drawn untinted even though the colour is (1, 2, 3), and the colour is read back
  // afterwards.
  LegacyDrawFrameB(SolidImage(4, 4, Rgb(0, 0, 255)), 2, 2, 0);
  EXPECT_EQ(headless::PixelOf(3, 3), Rgb(0, 0, 255)) << "drawn in white, not tinted";
  GetDrawColour(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({1, 2, 3})) << "the colour comes back";
  // The height is 16 whatever the text.
  EXPECT_EQ(LegacyTextHeight("anything"), 16);
  LegacySetOffset(5, 6);
  int x, y;
  GetDrawOffset(x, y);
  EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({5, 6}));
}

}  // namespace
