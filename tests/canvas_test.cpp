// The canvas: which pixels each drawing operation touches under clip, offset
// and anchors; exact colours of tinting and blending; and the canvas keeping
// its picture across presents so a capture sees what was shown.
#include "image_fixtures.h"
#include "test_support.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

namespace {

// Half-open rectangle: Contains takes x up to but not including x + w, and the same for y. So {10,
// 20, 3, 2} holds columns 10 to 12 of rows 20 and 21, and a width or height of zero or less holds
// nothing.
struct Rect {
  int x, y, w, h;
  bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class CanvasTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Every test starts on a fresh 800 by 600 screen. StateReadsBackAndOpeningStartsAfresh shows
    // what opening gives: a white colour, a clip over the whole screen, a zero offset and a black
    // canvas.
    OpenScreen(800, 600, 0, 60);
  }
};

// Every pixel whose value differs from the snapshot.
std::set<std::pair<int, int>> ChangedSince(const Pixels& before) {
  // The snapshot is row-major with stride CanvasWidth, the layout Snapshot makes. The index is
  // widened to size_t before multiplying. The set orders pixels by (x, y).
  std::set<std::pair<int, int>> changed;
  for (int y = 0; y < CanvasHeight; ++y)
    for (int x = 0; x < CanvasWidth; ++x)
      if (CanvasAt(x, y) != before[static_cast<std::size_t>(y) * CanvasWidth + x]) changed.insert({x, y});
  return changed;
}

// Copies the whole canvas as one contiguous row-major block. A pixel redrawn in the colour it
// already had counts as unchanged, so cases must draw in a colour that differs from what lies
// under them.
Pixels Snapshot() { return Pixels(CanvasPixels(), CanvasPixels() + CanvasWidth * CanvasHeight); }

// Compares the changed pixels with the union of the expected rectangles and
// reports the first few differences.
void ExpectChangedExactly(const Pixels& before, const std::vector<Rect>& expected) {
  // Builds a mask of the wanted pixels. Each rectangle is first clamped to the canvas, so a
  // rectangle partly off the screen marks only its visible part. A zero or negative size marks
  // nothing, because its loop never runs.
  std::vector<bool> wanted(static_cast<std::size_t>(CanvasWidth) * CanvasHeight, false);
  for (const Rect& r : expected)
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, CanvasHeight); ++y)
      for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, CanvasWidth); ++x)
        wanted[static_cast<std::size_t>(y) * CanvasWidth + x] = true;
  // Stops both loops after five mismatches to keep the output short. ADD_FAILURE is non-fatal, so
  // the test still fails and goes on to its next case. "drawn" means changed but not wanted; "not
  // drawn" means wanted but unchanged.
  int reported = 0;
  for (int y = 0; y < CanvasHeight && reported < 5; ++y)
    for (int x = 0; x < CanvasWidth && reported < 5; ++x) {
      bool want = wanted[static_cast<std::size_t>(y) * CanvasWidth + x];
      bool changed = CanvasAt(x, y) != before[static_cast<std::size_t>(y) * CanvasWidth + x];
      if (want != changed) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << (want ? "not drawn" : "drawn");
        ++reported;
      }
    }
}

// One 1x1 rectangle at (i, i) for each row. On an 800 by 600 canvas that is (0, 0) to (599, 599):
// the line y = x leaves the screen through its bottom edge before it reaches column 600.
std::vector<Rect> DiagonalOfTheScreen() {
  std::vector<Rect> pixels;
  for (int i = 0; i < CanvasHeight; ++i) pixels.push_back({i, i, 1, 1});
  return pixels;
}

// A named drawing action, and the rectangles whose union must be exactly the pixels it changes.
struct GeometryCase {
  const char* name;
  std::function<void()> draw;
  std::vector<Rect> changed;
};

TEST_F(CanvasTest, DrawingTouchesExactlyItsPixels) {
  Image square = SolidImage(4, 4, Rgb(10, 20, 30));
  Image anchored = SolidImage(4, 4, Rgb(10, 20, 30));
  // The anchor is subtracted from the drawing position, so a frame drawn at y 40 lands at y 16.
  SetImageAnchor(anchored, 0, 24);
  Pixels ringPixels(3 * 3, Rgb(200, 200, 200));
  // Index 4 is the centre of the 3x3 ring. With alpha 0 it is skipped in masked drawing, so every
  // ring case expects a hole there.
  ringPixels[4] = Argb(0, 200, 200, 200);
  Image ring = MakeImage(ringPixels, 3, 3);
  auto viewport = [] {
    // The clip leaves columns 16 to 783, and drawing coordinates are shifted right by 16.
    SetClipRect(16, 0, 768, 600);
    SetDrawOffset(16, 0);
  };
  for (const auto& c : std::vector<GeometryCase>{
           {"fill is half-open", [] { FillRectangle(10, 20, 3, 2); }, {{10, 20, 3, 2}}},
           {"fill of width 0", [] { FillRectangle(10, 20, 0, 5); }, {}},
           {"fill of negative height", [] { FillRectangle(10, 20, 5, -3); }, {}},
           {"offset moves a fill",
            [] {
              // The offset is added to drawing coordinates, so a fill at (0, 0) lands at screen
              // (16, 0).
              SetDrawOffset(16, 0);
              FillRectangle(0, 0, 10, 10);
            },
            {{16, 0, 10, 10}}},
           {"clip is in screen coordinates",
            [&] {
              viewport();
              // Shifted by the offset to 16..816, then cut by the clip, which is in screen
              // coordinates, to 16..783.
              FillRectangle(0, 0, 800, 600);
            },
            {{16, 0, 768, 600}}},
           {"clip partly off the screen",
            [] {
              // The clip itself is clamped to the canvas: -10..19 becomes 0..19, so a 20 by 20
              // square is filled.
              SetClipRect(-10, -10, 30, 30);
              FillRectangle(-50, -50, 900, 900);
            },
            {{0, 0, 20, 20}}},
           {"side bars under the viewport",
            [&] {
              viewport();
              // Reads the viewport back, opens the clip to the whole screen and fills in drawing
              // coordinates minus the offset. With cx 16 and ox 16, the first bar starts at x -16
              // and lands on screen 0..15. The second starts at 784 - 16 = 768 and lands on
              // 784..799. The clip is then restored.
              int cx, cy, cw, ch, ox, oy;
              GetClipRect(cx, cy, cw, ch);
              GetDrawOffset(ox, oy);
              SetClipRect(0, 0, ScreenWidth(), ScreenHeight());
              FillRectangle(-ox, 0, cx, ScreenHeight());
              FillRectangle(cx + cw - ox, 0, ScreenWidth() - (cx + cw), ScreenHeight());
              SetClipRect(cx, cy, cw, ch);
            },
            {{0, 0, 16, 600}, {784, 0, 16, 600}}},
           {"horizontal segment, both ends", [] { DrawSegment(9, 5, 5, 5); }, {{5, 5, 5, 1}}},
           {"vertical segment, both ends", [] { DrawSegment(3, 2, 3, 6); }, {{3, 2, 1, 5}}},
           {"segment of one point", [] { DrawSegment(4, 4, 4, 4); }, {{4, 4, 1, 1}}},
           {"diagonal segment",
            [] { DrawSegment(3, 3, 0, 0); },
            {{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 2, 1, 1}, {3, 3, 1, 1}}},
           {"shallow segment, one pixel a column",
            [] { DrawSegment(6, 1, 0, 4); },
            {{0, 4, 1, 1}, {1, 4, 1, 1}, {2, 3, 1, 1}, {3, 3, 1, 1}, {4, 2, 1, 1}, {5, 2, 1, 1}, {6, 1, 1, 1}}},
           {"steep segment, one pixel a row",
            [] { DrawSegment(1, 0, 3, 4); },
            {{1, 0, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}, {3, 3, 1, 1}, {3, 4, 1, 1}}},
           {"slanted segment from far away",
            [] { DrawSegment(-2000000000, -2000000000, 2000000000, 2000000000); }, DiagonalOfTheScreen()},
           {"huge ellipse covers the screen",
            [] { FillEllipse(-1000000000, -1000000000, 2000000000, 2000000000); }, {{0, 0, 800, 600}}},
           {"segment clipped under the viewport",
            [&] {
              viewport();
              // Both endpoints are drawn, so the row runs from -4 to 1016 on screen before the
              // clip keeps 16..783, which is 768 pixels.
              DrawSegment(-20, 7, 1000, 7);
            },
            {{16, 7, 768, 1}}},
           {"frame at its position", [&] { DrawFrame(square, 10, 40, 0); }, {{10, 40, 4, 4}}},
           {"anchor (0, 24) lifts the frame", [&] { DrawFrame(anchored, 10, 40, 0); }, {{10, 16, 4, 4}}},
           {"frame with offset and clip",
            [&] {
              viewport();
              // The offset moves x -2 to screen 14..17, and the clip keeps only columns 16 and 17.
              DrawFrame(square, -2, 0, 0);
            },
            {{16, 0, 2, 4}}},
           {"ring keeps its hole under a clip",
            [&] {
              // The clip cuts away column 10, and the clear centre (11, 11) leaves only (12, 11)
              // in the middle row.
              SetClipRect(11, 10, 10, 10);
              DrawFrame(ring, 10, 10, 0);
            },
            {{11, 10, 2, 1}, {12, 11, 1, 1}, {11, 12, 2, 1}}},
           {"untinted ring under a clip",
            [&] {
              SetClipRect(11, 10, 10, 10);
              // The colour test shows a white tint is the identity. This case checks that drawing
              // untinted still keeps the hole and the clip.
              SetDrawColour(255, 255, 255);
              DrawFrame(ring, 10, 10, 0);
            },
            {{11, 10, 2, 1}, {12, 11, 1, 1}, {11, 12, 2, 1}}},
           {"untinted frame partly off the left",
            [&] {
              SetDrawColour(255, 255, 255);
              // Column -1 is off the canvas, and the clear centre now falls at (0, 1).
              DrawFrame(ring, -1, 0, 0);
            },
            {{0, 0, 2, 1}, {1, 1, 1, 1}, {0, 2, 2, 1}}},
           {"frame far off the screen", [&] { DrawFrame(square, -2000000000, 2000000000, 0); }, {}},
           {"out-of-range frames",
            [&] {
              // The square's only frame is 0, so frames 1 and -1 draw nothing.
              DrawFrame(square, 0, 0, 1);
              DrawFrame(square, 0, 0, -1);
            },
            {}},
           {"none image",
            [] {
              // A null image draws nothing through either call.
              DrawFrame(nullptr, 0, 0, 0);
              TileFrame(nullptr, 0, 0, 0);
            },
            {}},
           {"tiles cover the clip only",
            [&] {
              SetClipRect(100, 50, 30, 20);
              // The square is solid, so any alignment covers the clip completely and nothing
              // outside it.
              TileFrame(square, 7, 3, 0);
            },
            {{100, 50, 30, 20}}},
           {"ellipse of 4x4 leaves its corners",
            [] { FillEllipse(2, 2, 4, 4); },
            {{3, 2, 2, 1}, {2, 3, 4, 2}, {3, 5, 2, 1}}},
           {"ellipse of 1x1", [] { FillEllipse(7, 7, 1, 1); }, {{7, 7, 1, 1}}},
           {"ellipse of width 0", [] { FillEllipse(7, 7, 0, 9); }, {}},
       }) {
    SCOPED_TRACE(c.name);
    CanvasReset();
    // The snapshot is taken after the reset and the colour are set, so only the case's own drawing
    // counts as changed.
    SetDrawColour(200, 40, 40);
    Pixels before = Snapshot();
    c.draw();
    ExpectChangedExactly(before, c.changed);
  }
}

TEST_F(CanvasTest, EllipseStaysInsideItsRectangleAndIsSymmetric) {
  for (Rect r :
       std::vector<Rect>{{310, 368, 53, 45}, {392, 368, 53, 45}, {20, 30, 8, 3}, {100, 100, 6, 40}}) {
    // The cases mix odd and even widths and heights, and both wide and tall shapes.
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
    CanvasReset();
    Pixels before = Snapshot();
    FillEllipse(r.x, r.y, r.w, r.h);
    auto changed = ChangedSince(before);
    // The starting values lose to any pixel. If the ellipse drew nothing, minX stays at 1 << 30
    // and the side checks below fail.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    for (auto [x, y] : changed) {
      ASSERT_TRUE(r.Contains(x, y)) << x << "," << y;
      // The mirror of column x in the rectangle is 2 * r.x + r.w - 1 - x. For r.x 20 and width 8,
      // x 20 mirrors to 27.
      EXPECT_TRUE(changed.count({2 * r.x + r.w - 1 - x, y})) << "mirror left-right of " << x << "," << y;
      EXPECT_TRUE(changed.count({x, 2 * r.y + r.h - 1 - y})) << "mirror top-bottom of " << x << "," << y;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // It reaches all four sides of its rectangle.
    EXPECT_EQ(minX, r.x);
    EXPECT_EQ(maxX, r.x + r.w - 1);
    EXPECT_EQ(minY, r.y);
    EXPECT_EQ(maxY, r.y + r.h - 1);
  }
}

// Each tile pixel tells where in the frame it comes from: red = column,
// green = row.
TEST_F(CanvasTest, TilesCoverTheWholeClipAlignedToTheirPoint) {
  // Each pixel's red channel is its frame column and its green channel is its row. Both sizes fit
  // in a channel, so any wrong source pixel shows.
  constexpr int fw = 192, fh = 96;
  Pixels pixels(fw * fh);
  for (int y = 0; y < fh; ++y)
    for (int x = 0; x < fw; ++x) pixels[y * fw + x] = Rgb(x, y, 7);
  Image tile = MakeImage(pixels, fw, fh);
  struct TileCase {
    const char* name;
    int offsetX, alignX, alignY;
  };
  // With an offset of 16, the alignment point 175 lands at screen 191. Both cases therefore expect
  // the same picture.
  for (const auto& c : std::vector<TileCase>{{"no offset", 0, 191, 95}, {"offset 16", 16, 175, 95}}) {
    SCOPED_TRACE(c.name);
    CanvasReset();
    SetClipRect(16, 0, 768, 576);
    SetDrawOffset(c.offsetX, 0);
    TileFrame(tile, c.alignX, c.alignY, 0);
    for (int y = 0; y < CanvasHeight; ++y)
      for (int x = 0; x < CanvasWidth; ++x) {
        // Inside the clip, columns 16..783 of rows 0..575. Outside it the canvas must still be
        // black.
        bool inside = x >= 16 && x < 784 && y < 576;
        // Screen (191, 95) shows the frame's corner (0, 0).
        std::uint32_t want =
            inside ? Rgb(((x - 191) % fw + fw) % fw, ((y - 95) % fh + fh) % fh, 7) : Rgb(0, 0, 0);
        if (CanvasAt(x, y) != want) {
          // FAIL returns from the test body at the first wrong pixel, so one bad tile doesn't
          // flood the output; later cases are skipped.
          FAIL() << "pixel (" << x << ", " << y << ") is " << std::hex << CanvasAt(x, y) << " not " << want;
        }
      }
  }
}

struct ColourCase {
  const char* name;
  std::function<void()> draw;
  std::uint32_t expected;  // the canvas pixel at (5, 5)
};

TEST_F(CanvasTest, TintAndBlendGiveExactColours) {
  Image plain = SolidImage(8, 8, Rgb(200, 100, 50));
  Image identity = SolidImage(8, 8, Rgb(10, 200, 30));
  Image halfBlue = SolidImage(8, 8, Argb(128, 0, 0, 255));
  auto image = [](const Image& i) { return [i] { DrawFrame(i, 0, 0, 0); }; };
  // Wraps an action so that it runs in alpha blending at the given draw alpha.
  auto alpha = [](double a, std::function<void()> then) {
    return [a, then] {
      SetBlendMode(BlendAlpha);
      SetDrawAlpha(a);
      then();
    };
  };
  auto redFill = [] {
    SetDrawColour(255, 0, 0);
    FillRectangle(0, 0, 10, 10);
  };
  // Background (100, 150, 200) throughout.
  for (const auto& c : std::vector<ColourCase>{
           {"white tint is the identity", image(identity), Rgb(10, 200, 30)},
           {"grey tint halves",
            [&] {
              SetDrawColour(128, 128, 128);
              DrawFrame(plain, 0, 0, 0);
            },
            Rgb(100, 50, 25)},
           {"fill at alpha 0.5", alpha(0.5, redFill), Rgb(178, 75, 100)},
           {"fill at alpha 0.3", alpha(0.3, redFill), Rgb(147, 105, 140)},
           {"fill at alpha 0", alpha(0.0, redFill), Rgb(100, 150, 200)},
           {"alpha above 1 is 1", alpha(7.0, redFill), Rgb(255, 0, 0)},
           {"masked mode ignores the alpha",
            [&] {
              // No blend mode is set, so the fill stays masked and the 0.5 alpha has no effect.
              SetDrawAlpha(0.5);
              redFill();
            },
            Rgb(255, 0, 0)},
           {"own alpha 128 at alpha 0.7", alpha(0.7, image(halfBlue)), Rgb(65, 97, 219)},
           {"own alpha 128 in masked mode is opaque", image(halfBlue), Rgb(0, 0, 255)},
           {"ellipse at alpha 0.5",
            alpha(0.5,
                  [] {
                    SetDrawColour(255, 0, 0);
                    FillEllipse(0, 0, 11, 11);
                  }),
            Rgb(178, 75, 100)},
           {"segment at alpha 0.5",
            alpha(0.5,
                  [] {
                    SetDrawColour(255, 0, 0);
                    DrawSegment(0, 5, 9, 5);
                  }),
            Rgb(178, 75, 100)},
       }) {
    SCOPED_TRACE(c.name);
    CanvasReset();
    // Every case draws over a 100, 150, 200 square. Worked example, fill at alpha 0.5: ea =
    // lround(127.5) = 128. Red is (255 * 128 + 100 * 127 + 127) / 255 = 178, green is (150 * 127 +
    // 127) / 255 = 75 and blue is 100. For halfBlue at 0.7, ea = lround(128 * 0.7) = 90.
    SetDrawColour(100, 150, 200);
    FillRectangle(0, 0, 20, 20);
    // The colour is reset to white after the background, so image cases draw untinted unless they
    // set their own tint.
    SetDrawColour(255, 255, 255);
    c.draw();
    EXPECT_EQ(CanvasAt(5, 5), c.expected) << std::hex << CanvasAt(5, 5);
  }
}

// A blended picture row with runs of opaque (R), half (H) and clear (C)
// pixels, long and short: opaque runs are copied in one piece only when
// nothing would change them (white tint, full strength), and the pixels
// around a run still blend or stay.
TEST_F(CanvasTest, OpaqueRunsInBlendedPicturesMatchThePixelRule) {
  // R, H and C stand for alpha 255, 128 and 0. The runs of R are both long and short, and some are
  // one pixel.
  const std::string row = "RRHCRRRRRRRRRRRHRRRCRRRRRRRR";
  std::vector<std::uint32_t> pixels;
  for (char kind : row)
    pixels.push_back(kind == 'R' ? Argb(255, 200, 10, 10) : kind == 'H' ? Argb(128, 0, 0, 255) : Argb(0, 9, 9, 9));
  const Image picture = MakeImage(pixels, static_cast<int>(row.size()), 1);
  const std::uint32_t background = Rgb(100, 150, 200);
  struct Case {
    const char* name;
    double alpha;
    int grey;                      // the tint, on every channel
    std::uint32_t opaque, half;    // what R and H give over the background
  };
  // Untinted at full strength, H over the background has ea 128. Blue is then (255 * 128 + 200 *
  // 127 + 127) / 255 = 228.
  for (const Case& c : std::vector<Case>{
           {"untinted at full strength", 1.0, 255, Rgb(200, 10, 10), Rgb(50, 75, 228)},
           {"at half strength nothing is copied", 0.5, 255, Rgb(150, 80, 105), Rgb(75, 112, 214)},
           {"a grey tint is no copy either", 1.0, 128, Rgb(100, 5, 5), Rgb(50, 75, 164)},
       }) {
    SCOPED_TRACE(c.name);
    CanvasReset();
    SetDrawColour(100, 150, 200);
    FillRectangle(0, 0, 40, 2);
    SetBlendMode(BlendAlpha);
    SetDrawAlpha(c.alpha);
    SetDrawColour(c.grey, c.grey, c.grey);
    DrawFrame(picture, 0, 0, 0);
    for (std::size_t x = 0; x < row.size(); ++x) {
      const std::uint32_t expected = row[x] == 'R' ? c.opaque : row[x] == 'H' ? c.half : background;
      EXPECT_EQ(CanvasAt(static_cast<int>(x), 0), expected) << "x " << x;
    }
    // The pixel just past the picture's last column must keep the background, so no run is written
    // beyond the row.
    EXPECT_EQ(CanvasAt(static_cast<int>(row.size()), 0), background);
  }
}

// Pictures drawn run by run against the pixel rule worked out one pixel at a
// time, over a canvas whose every pixel differs, in both modes, at several
// strengths and tints, placed across the clip, the canvas edges and an
// anchor: a picture mixing clear, half-clear and opaque pixels in runs of
// every length, an opaque block on a clear field as the wall tiles are, and
// pictures that only nearly are one. Any pixel a run or a block is wrongly
// cut at, skipped or copied shows.
constexpr int PatternWidth = 40, PatternHeight = 6;
// Only this 120 by 40 top-left region is compared, and every picture placement fits inside it.
constexpr int PaintedWidth = 120, PaintedHeight = 40;   // the canvas corner the cases draw in

// A picture of the pattern's size with the given alpha at each pixel.
template <typename Alpha>
Pixels PatternWithAlpha(Alpha alpha) {
  // The colour channels vary with x and y, so neighbouring pixels differ. A pixel taken from the
  // wrong column or row changes the result.
  Pixels pixels;
  for (int y = 0; y < PatternHeight; ++y)
    for (int x = 0; x < PatternWidth; ++x)
      pixels.push_back(Argb(alpha(x, y), (x * 37 + y) & 255, (x * 11 + 70 * y) & 255, (200 - 3 * x) & 255));
  return pixels;
}

Pixels MixedAlphaPattern() {
  // A 23-entry alpha table indexed by x + 5y. Its runs of 255 have several lengths and sit between
  // clear and part-clear values, and they shift from row to row.
  static const int alphas[] = {0, 255, 255, 255, 1, 127, 128, 200, 254, 255, 0, 0, 255, 255, 255, 255, 255,
                               255, 255, 255, 255, 255, 64};
  return PatternWithAlpha([](int x, int y) { return alphas[(x + 5 * y) % std::size(alphas)]; });
}

// Opaque in columns 3 to 26 of rows 1 to 4, clear elsewhere, but for `odd`.
template <typename Odd>
Pixels BlockPattern(Odd odd) {
  return PatternWithAlpha([odd](int x, int y) {
    // A 24 by 4 opaque block, columns 3..26 of rows 1..4. The odd callback may then change any one
    // pixel's alpha.
    const int alpha = x >= 3 && x < 27 && y >= 1 && y < 5 ? 255 : 0;
    return odd(x, y, alpha);
  });
}

// The corner of the canvas the cases draw in, row by row.
Pixels Corner() {
  // Packs the corner's rows with stride PaintedWidth, the layout the expected pixels are built in.
  Pixels pixels;
  for (int y = 0; y < PaintedHeight; ++y) {
    const std::uint32_t* row = CanvasPixels() + static_cast<std::size_t>(y) * CanvasWidth;
    pixels.insert(pixels.end(), row, row + PaintedWidth);
  }
  return pixels;
}

// A fresh canvas with the backdrop in the corner.
void PaintCorner(const Image& backdrop) {
  CanvasReset();
  // The backdrop is opaque and differs in every pixel, so a pixel left out or wrongly blended
  // cannot match by chance.
  DrawFrame(backdrop, 0, 0, 0);
}

// A picture of the corner's size, a different colour in every pixel.
Image Backdrop() {
  Pixels pixels;
  for (int y = 0; y < PaintedHeight; ++y)
    for (int x = 0; x < PaintedWidth; ++x) pixels.push_back(Rgb((x * 5 + y) & 255, (x + 9 * y) & 255, (x * y) & 255));
  return MakeImage(pixels, PaintedWidth, PaintedHeight);
}

// One frame pixel over one canvas pixel by the documented rule.
std::uint32_t PixelRule(std::uint32_t src, std::uint32_t dst, bool blending, double alpha, int tint) {
  // The expected result for one pixel. Masked mode keeps the canvas pixel below alpha 128 and
  // otherwise takes the tinted source whole (ea 255). Blending uses ea = lround(a * alpha).
  const int a = static_cast<int>(src >> 24);
  if (!blending && a < 128) return dst;
  const int ea = blending ? static_cast<int>(std::lround(a * alpha)) : 255;
  // The result's alpha byte is always set to 0xFF, whatever the source alpha.
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    // The tint is 0xRRGGBB, so the same shift picks the matching channel from tint, source and
    // canvas.
    const int k = (tint >> shift) & 255;
    // The tint is applied first, with rounding. For example, grey 128 on a source value of 200
    // gives (200 * 128 + 127) / 255 = 100.
    const int s = ((static_cast<int>(src >> shift) & 255) * k + 127) / 255;
    const int d = static_cast<int>(dst >> shift) & 255;
    out |= static_cast<std::uint32_t>((s * ea + d * (255 - ea) + 127) / 255) << shift;
  }
  return out;
}

TEST_F(CanvasTest, PicturesFollowThePixelRuleUnderEveryMode) {
  struct PictureCase {
    const char* name;
    Pixels pixels;
  };
  const auto same = [](int, int, int alpha) { return alpha; };
  // Together with the loops below this gives 7 pictures x 5 placements x 2 modes x 6 alphas x 3
  // tints = 1260 draws.
  const std::vector<PictureCase> pictures = {
      {"mixed runs", MixedAlphaPattern()},
      {"an opaque block", BlockPattern(same)},
      {"a block with a shorter row", BlockPattern([](int x, int y, int a) { return y == 2 && x == 26 ? 0 : a; })},
      {"a block with a hole", BlockPattern([](int x, int y, int a) { return y == 3 && x == 9 ? 0 : a; })},
      {"a block cut by a clear row", BlockPattern([](int, int y, int a) { return y == 2 ? 0 : a; })},
      {"a block with a half-clear pixel", BlockPattern([](int x, int y, int a) { return y == 4 && x == 3 ? 128 : a; })},
      {"a block and a pixel beside it", BlockPattern([](int x, int y, int a) { return y == 0 && x == 39 ? 255 : a; })},
  };
  struct Placement {
    const char* name;
    int clipX, clipY, clipW, clipH, offsetX, offsetY, anchorX, anchorY, x, y;
  };
  const std::vector<Placement> placements = {
      {"whole, inside", 0, 0, 800, 600, 0, 0, 0, 0, 30, 10},
      {"cut by the clip on every side", 37, 11, 21, 3, 0, 0, 0, 0, 30, 10},
      {"cut one pixel into a run", 42, 0, 9, 600, 0, 0, 0, 0, 30, 10},
      {"off the canvas's top-left corner", 0, 0, 800, 600, 5, 3, 0, 0, -12, -5},
      {"anchored, with an offset", 0, 0, 800, 600, 20, 4, 7, 2, 9, 9},
  };
  const Image backdrop = Backdrop();
  PaintCorner(backdrop);
  // Read once. Each draw repaints the same backdrop first, so this corner is the start of every
  // combination.
  const Pixels before = Corner();
  for (const PictureCase& picture : pictures) {
    const Image image = MakeImage(picture.pixels, PatternWidth, PatternHeight);
    for (const Placement& p : placements)
      for (bool blending : {false, true})
        for (double alpha : {1.0, 0.999, 0.5, 0.1, 0.006, 0.0})
          for (int tint : {0xFFFFFF, 0x808080, 0xFF005A}) {
            // "mode 3" only labels the blending case in the trace.
            SCOPED_TRACE(testing::Message() << picture.name << ", " << p.name << (blending ? ", mode 3" : ", masked")
                                            << ", alpha " << alpha << ", tint " << std::hex << tint);
            PaintCorner(backdrop);
            SetClipRect(p.clipX, p.clipY, p.clipW, p.clipH);
            SetDrawOffset(p.offsetX, p.offsetY);
            SetImageAnchor(image, p.anchorX, p.anchorY);
            SetBlendMode(blending ? BlendAlpha : BlendMasked);
            SetDrawAlpha(alpha);
            SetDrawColour(tint >> 16, (tint >> 8) & 255, tint & 255);
            DrawFrame(image, p.x, p.y, 0);
            // The picture's top-left corner on screen. In the anchored case this is 9 + 20 - 7 =
            // 22 and 9 + 4 - 2 = 11. In the off-corner case it is -7 and -2, and those columns and
            // rows fall outside the loops below.
            const int left = p.x + p.offsetX - p.anchorX, top = p.y + p.offsetY - p.anchorY;
            const Rect clip{p.clipX, p.clipY, p.clipW, p.clipH};
            Pixels want = before;
            for (int y = 0; y < PaintedHeight; ++y)
              for (int x = 0; x < PaintedWidth; ++x)
                if (clip.Contains(x, y) && Rect{left, top, PatternWidth, PatternHeight}.Contains(x, y)) {
                  std::uint32_t& pixel = want[static_cast<std::size_t>(y) * PaintedWidth + x];
                  pixel = PixelRule(picture.pixels[static_cast<std::size_t>(y - top) * PatternWidth + (x - left)],
                                    pixel, blending, alpha, tint);
                }
            const Pixels drawn = Corner();
            // The index of the first differing pixel. When it equals the size, the two corners are
            // identical; otherwise it is reported as (x, y) within the corner.
            const auto differ = std::mismatch(drawn.begin(), drawn.end(), want.begin()).first - drawn.begin();
            ASSERT_EQ(differ, static_cast<std::ptrdiff_t>(drawn.size()))
                << "pixel (" << differ % PaintedWidth << ", " << differ / PaintedWidth << ")";
          }
  }
}

// A fill under tiles leaves out only what the tiles then replace: followed by
// the tiles it must give the canvas that the whole fill followed by them
// gives, whatever shows through, in either mode, at any strength, where the
// clip, the offset, the anchor and the tiles' alignment cut the rectangle.
TEST_F(CanvasTest, FillUnderTilesGivesTheWholeFillsPicture) {
  const Pixels strip = MixedAlphaPattern();
  const Image tiles = MakeStrip(strip, PatternWidth, PatternHeight, PatternWidth / 2, PatternHeight / 2, 4);
  const Image backdrop = Backdrop();
  struct FillCase {
    const char* name;
    int clipX, clipY, clipW, clipH, offsetX, anchorX, fillX, fillY, fillW, fillH, tileX, tileY, frame;
  };
  constexpr int W = PaintedWidth, H = PaintedHeight;
  for (const FillCase& c : std::vector<FillCase>{
           {"the clip filled, tiles aligned to it", 0, 0, W, H, 0, 0, 0, 0, W, H, 0, 0, 1},
           {"tiles aligned left of and above the fill", 0, 0, W, H, 0, 0, 3, 2, 77, 31, -7, 13, 2},
           {"fill cut by the clip, with offset and anchor", 10, 5, 90, 20, 16, 3, -30, -4, 200, 50, 5, 1, 3},
           {"a fill inside a single run", 0, 0, W, H, 0, 0, 23, 1, 2, 1, 20, 0, 1},
           {"no such frame: the whole fill stays", 0, 0, W, H, 0, 0, 0, 0, 50, 20, 0, 0, 9},
       })
    for (bool blending : {false, true})
      for (double alpha : {1.0, 0.999, 0.5}) {
        SCOPED_TRACE(testing::Message() << c.name << (blending ? ", mode 3" : ", masked") << ", alpha " << alpha);
        // Draws the same scene twice from the same state, once with the full fill and once with
        // the fill left out under the tiles. The tiles go on top both times, and the two corners
        // must match pixel for pixel.
        auto draw = [&](bool underTiles) {
          PaintCorner(backdrop);
          SetClipRect(c.clipX, c.clipY, c.clipW, c.clipH);
          SetDrawOffset(c.offsetX, 0);
          SetImageAnchor(tiles, c.anchorX, 0);
          SetBlendMode(blending ? BlendAlpha : BlendMasked);
          SetDrawAlpha(alpha);
          SetDrawColour(40, 250, 90);
          if (underTiles)
            FillRectangleUnderTiles(c.fillX, c.fillY, c.fillW, c.fillH, tiles, c.tileX, c.tileY, c.frame);
          else
            FillRectangle(c.fillX, c.fillY, c.fillW, c.fillH);
          // White leaves the tiles untinted, while the fill colour differs from both the tiles and
          // the backdrop.
          SetDrawColour(255, 255, 255);
          TileFrame(tiles, c.tileX, c.tileY, c.frame);
          return Corner();
        };
        const Pixels whole = draw(false);
        const Pixels under = draw(true);
        const auto differ = std::mismatch(under.begin(), under.end(), whole.begin()).first - under.begin();
        ASSERT_EQ(differ, static_cast<std::ptrdiff_t>(under.size()))
            << "pixel (" << differ % PaintedWidth << ", " << differ / PaintedWidth << ")";
      }
}

// Wide fills are blended several pixels at a time: every channel value under
// every column position must still follow the rounding rule exactly.
TEST_F(CanvasTest, WideBlendedFillsFollowTheRoundingRule) {
  // The blending rule with a white tint. At ea 0 it gives (d * 255 + 127) / 255 = d exactly,
  // because 127 is less than 255.
  auto expected = [](int src, int dst, int ea) { return (src * ea + dst * (255 - ea) + 127) / 255; };
  for (double alpha : {0.1, 0.5, 0.7, 0.99}) {
    SCOPED_TRACE(alpha);
    CanvasReset();
    // Row y holds background values that differ per column and channel.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 256; ++x) {
        // Red runs through every value from 0 to 255 across a row. Green and blue change with the
        // row too, so every channel value is met at many column positions.
        SetDrawColour(x, (x * 7 + y) & 255, (255 - x + 3 * y) & 255);
        FillRectangle(x, y, 1, 1);
      }
    SetBlendMode(BlendAlpha);
    SetDrawAlpha(alpha);
    SetDrawColour(250, 3, 128);
    // Columns 253..255 are left out, which checks that a wide blend doesn't spill past the end of
    // the fill.
    FillRectangle(0, 0, 253, 4);  // the last columns are left as they were
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 256; ++x) {
        // Left-out columns use ea 0, which gives back the background. At alpha 0.5, ea is
        // lround(127.5) = 128.
        int ea = x < 253 ? static_cast<int>(std::lround(255 * alpha)) : 0;
        std::uint32_t want = Rgb(expected(250, x, ea), expected(3, (x * 7 + y) & 255, ea),
                                 expected(128, (255 - x + 3 * y) & 255, ea));
        ASSERT_EQ(CanvasAt(x, y), want) << x << "," << y;
      }
  }
}

TEST_F(CanvasTest, MaskedDrawingUsesTheAlphaThreshold) {
  // A fresh screen draws masked: alpha 127 is skipped and alpha 128 is drawn.
  Image image =
      MakeImage({Argb(0, 9, 9, 9), Argb(127, 9, 9, 9), Argb(128, 1, 2, 3), Argb(255, 4, 5, 6)}, 4, 1);
  DrawFrame(image, 0, 0, 0);
  EXPECT_EQ(CanvasAt(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(CanvasAt(1, 0), Rgb(0, 0, 0));
  EXPECT_EQ(CanvasAt(2, 0), Rgb(1, 2, 3));
  EXPECT_EQ(CanvasAt(3, 0), Rgb(4, 5, 6));
}

TEST_F(CanvasTest, SegmentsSharingACornerBlendItTwice) {
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(0.5);
  // The default colour is white over a black canvas, and at alpha 0.5, ea is 128. One pass gives
  // (255 * 128 + 127) / 255 = 128. The shared corner (20, 10) is blended twice: (255 * 128 + 128 *
  // 127 + 127) / 255 = 192.
  DrawSegment(10, 10, 20, 10);
  DrawSegment(20, 10, 20, 20);
  EXPECT_EQ(CanvasAt(15, 10), Rgb(128, 128, 128));
  EXPECT_EQ(CanvasAt(20, 15), Rgb(128, 128, 128));
  EXPECT_EQ(CanvasAt(20, 10), Rgb(192, 192, 192));
}

TEST_F(CanvasTest, StateReadsBackAndOpeningStartsAfresh) {
  SetDrawColour(1, 2, 3);
  SetClipRect(16, 0, 768, 600);
  SetDrawOffset(-16, 5);
  int r, g, b, x, y, w, h;
  GetDrawColour(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({1, 2, 3}));
  GetClipRect(x, y, w, h);
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({16, 0, 768, 600}));
  GetDrawOffset(x, y);
  EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({-16, 5}));

  // With offset -16 this lands at screen columns 84..88 and rows 100..104, inside the clip, so
  // (86, 100) is drawn before the screen is opened again.
  FillRectangle(100, 100, 5, 5);
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(0.2);
  // Opening again resets the colour, clip and offset and clears the canvas. The fill's pixels must
  // be black afterwards.
  OpenScreen(800, 600, 0, 60);
  GetDrawColour(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 255, 255}));
  GetClipRect(x, y, w, h);
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, 800, 600}));
  GetDrawOffset(x, y);
  EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({0, 0}));
  EXPECT_EQ(CanvasAt(86, 105), Rgb(0, 0, 0));
  // Full white here shows that the blend mode and alpha were also reset.
  FillRectangle(0, 0, 1, 1);  // masked and alpha 1 again
  EXPECT_EQ(CanvasAt(0, 0), Rgb(255, 255, 255));
  EXPECT_EQ(ScreenWidth(), 800);
  EXPECT_EQ(ScreenHeight(), 600);
}

TEST_F(CanvasTest, ClearIgnoresClipAndOffset) {
  FillRectangle(0, 0, 800, 600);
  SetClipRect(10, 10, 5, 5);
  SetDrawOffset(3, 3);
  // Every canvas pixel is cleared, including corners outside the clip.
  ClearScreen();
  EXPECT_EQ(CanvasAt(0, 0), Rgb(0, 0, 0));
  EXPECT_EQ(CanvasAt(799, 599), Rgb(0, 0, 0));
}

TEST_F(CanvasTest, PresentKeepsThePictureForCapture) {
  SetDrawColour(255, 0, 0);
  FillRectangle(10, 10, 20, 20);
  PresentScreen(-1);
  // The presented picture is read back through the headless layer.
  EXPECT_EQ(headless::PixelOf(15, 15), Rgb(255, 0, 0));
  // Drawn after the present: the next capture includes it too, like a
  // progress bar that grows one block per present.
  SetDrawColour(0, 255, 0);
  FillRectangle(40, 10, 20, 20);
  // The canvas keeps its contents across a present, so this present shows both squares.
  PresentScreen(-1);

  Image snapshot = CreateBlankImage(CanvasWidth, CanvasHeight, 1);
  SetDrawOffset(16, 0);
  SetClipRect(16, 0, 768, 600);
  // Snapshot pixel (15, 15) is red and (45, 15) is green. Column 15 lies outside the clip, and
  // with the offset applied the capture would read columns 31 and 61 instead. The capture takes
  // canvas pixels directly.
  CaptureToFrame(snapshot, 0, 0, 0);
  EXPECT_EQ(PixelAt(LockFramePixels(snapshot, 0), 15, 15), Rgb(255, 0, 0));
  EXPECT_EQ(PixelAt(LockFramePixels(snapshot, 0), 45, 15), Rgb(0, 255, 0));

  // Drawn back at (-16, 0) under offset 16 it lands where it was taken.
  Pixels before = Snapshot();
  // before holds the picture prior to clearing. Drawing the capture back at -16 under offset 16
  // puts it at screen 0, so the canvas must come back unchanged.
  ClearScreen();
  SetClipRect(0, 0, 800, 600);
  SetDrawColour(255, 255, 255);
  DrawFrame(snapshot, -16, 0, 0);
  ExpectChangedExactly(before, {});
}

TEST_F(CanvasTest, CaptureMasksTheMaskColourOnlyInMaskedImages) {
  SetTransparentColour(255, 0, 255);
  SetDrawColour(255, 0, 255);
  // (0, 0) is exactly the transparent colour, (1, 0) is close to it but different, and (2, 0)
  // stays black.
  FillRectangle(0, 0, 1, 1);
  SetDrawColour(255, 100, 255);
  FillRectangle(1, 0, 1, 1);
  struct CaptureCase {
    const char* name;
    int flags, sx;
    std::vector<std::uint32_t> expected;
  };
  for (const auto& c : std::vector<CaptureCase>{
           {"masked",
            ImageMasked | ImageDynamic,
            0,
            {Argb(0, 255, 0, 255), Rgb(255, 100, 255), Rgb(0, 0, 0)}},
           {"not masked", 0, 0, {Rgb(255, 0, 255), Rgb(255, 100, 255), Rgb(0, 0, 0)}},
           {"partly off the canvas", ImageMasked, -1, {0, Argb(0, 255, 0, 255), Rgb(255, 100, 255)}},
       }) {
    SCOPED_TRACE(c.name);
    Image image = CreateBlankImage(3, 1, 1, c.flags);
    // With source column -1 the image's first pixel comes from off the canvas and reads back as
    // the value 0. The other two are shifted one place along.
    CaptureToFrame(image, 0, c.sx, 0);
    Pixmap pixmap = LockFramePixels(image, 0);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(pixmap, x, 0), c.expected[x]) << "x " << x;
    UnlockFramePixels(image, 0);
  }
}

TEST_F(CanvasTest, SystemTextDrawsInsideItsCells) {
  RegisterBuiltInFiles();
  // Four bytes, one of them \xe9, measure 32 pixels, 8 per character.
  EXPECT_EQ(SystemTextWidth("abc\xe9"), 32);
  EXPECT_EQ(SystemTextHeight(), 16);
  struct TextCase {
    const char* name;
    std::string text;
    bool blend;
    bool drawsSomething;
    std::uint32_t ink;
  };
  for (const auto& c : std::vector<TextCase>{{"letters", "Aq\xe9", false, true, Rgb(255, 255, 0)},
                                             {"blended", "W", true, true, Rgb(128, 128, 0)},
                                             {"spaces", "   ", false, false, 0}}) {
    SCOPED_TRACE(c.name);
    CanvasReset();
    SetDrawColour(255, 255, 0);
    SetDrawOffset(16, 0);
    if (c.blend) {
      SetBlendMode(BlendAlpha);
      SetDrawAlpha(0.5);
    }
    Pixels before = Snapshot();
    DrawSystemText(c.text, 100, 50);
    auto changed = ChangedSince(before);
    EXPECT_EQ(!changed.empty(), c.drawsSomething);
    // The offset moves x 100 to 116. Every changed pixel must lie in the text's cells and be
    // exactly the ink colour. Blended at 0.5 over black, yellow gives (128, 128, 0).
    Rect cells{116, 50, SystemTextWidth(c.text), 16};
    for (auto [x, y] : changed) {
      ASSERT_TRUE(cells.Contains(x, y)) << x << "," << y;
      ASSERT_EQ(CanvasAt(x, y), c.ink) << x << "," << y;
    }
  }
  // Text far off the screen, or running past the largest position, draws nothing.
  CanvasReset();
  Pixels before = Snapshot();
  // The first call starts 20 pixels below the largest int, so stepping 8 per character runs past
  // it within three characters.
  DrawSystemText("far away", INT_MAX - 20, 50);
  DrawSystemText("far away", 100, -2000000000);
  DrawSystemText("far away", 100, 2000000000);
  ExpectChangedExactly(before, {});
}

}  // namespace
