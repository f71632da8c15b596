// The bitmap-font text routines, the framed box and the side bars: where
// glyphs land, what a character without a glyph does, and the colour and
// clip left behind.
#include "game/resources.h"
#include "game/text.h"
#include "game_support.h"
#include "test_support.h"

#include <functional>
#include <vector>

namespace {

// The grey FillScreen paints, 0x40 on each channel; a pixel nothing was drawn on reads this.
constexpr std::uint32_t Grey = 0x404040;

// Fonts made here, so positions can be read off the canvas: every glyph has
// one white pixel at its cell's top-left corner, and a variable-width glyph
// of width w also a pixel in row 15 of column w - 1 ("A" is 4 wide, "B" 6).
class TextTest : public PlatformTest {
 protected:
  // MeasureGlyphWidths runs after the made font replaces FontImage, so GlyphWidths follow it:
  // frame 0 (the space) is empty, A is 4 wide, B is 6 and the rest are 8. OptAlphaImage gets 59
  // glyphs of width 1 with frame 0 empty.
  void SetUp() override {
    PlatformTest::SetUp();
    FreshGame();
    OpenScreen(800, 600, 0, 60);
    FontImage = MakeFont(GlyphCount, [](int frame) {
      if (frame == 'A' - 32) return 4;
      if (frame == 'B' - 32) return 6;
      return frame == 0 ? 0 : 8;
    });
    OptAlphaImage = MakeFont(59, [](int frame) { return frame == 0 ? 0 : 1; });
    OptAlpha2Image = OptAlphaImage;
    MeasureGlyphWidths();
    FillScreen();
  }

  // Each frame is drawn in the screen's top-left 16 by 16 over magenta, which the mask drops, and
  // is then captured. A width of 0 leaves it with no opaque pixel.
  template <class Width>
  static Image MakeFont(int frames, Width width) {
    Image font = CreateBlankImage(16, 16, frames, ImageMasked | ImageReadable);
    for (int f = 0; f < frames; ++f) {
      SetDrawColour(255, 0, 255);
      FillRectangle(0, 0, 16, 16);
      SetDrawColour(255, 255, 255);
      const int w = width(f);
      if (w > 0) {
        FillRectangle(0, 0, 1, 1);
        FillRectangle(w - 1, 15, 1, 1);
      }
      CaptureToFrame(font, f, 0, 0);
    }
    return font;
  }

  // Draw colour 1, 2, 3 is left as a marker: ExpectColour(1, 2, 3) then shows a routine put the
  // colour back.
  static void FillScreen() {
    SetDrawColour(0x40, 0x40, 0x40);
    FillRectangle(0, 0, 800, 600);
    SetDrawColour(1, 2, 3);
  }

  // The x of every white pixel in row y: the glyph origins drawn there.
  static std::vector<int> WhiteInRow(int y) {
    std::vector<int> xs;
    for (int x = 0; x < 800; ++x)
      if ((headless::PixelOf(x, y) & 0xFFFFFF) == 0xFFFFFF) xs.push_back(x);
    return xs;
  }

  static void ExpectColour(int r, int g, int b) {
    int cr, cg, cb;
    GetDrawColour(cr, cg, cb);
    EXPECT_EQ((std::vector<int>{cr, cg, cb}), (std::vector<int>{r, g, b}));
  }
};

}  // namespace

TEST_F(TextTest, GlyphPositions) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::vector<int> origins;   // in row 100
  };
  const std::string fortyEight(48, 'A');
  std::vector<int> everyCell;
  for (int i = 0; i < 48; ++i) everyCell.push_back(16 * i);
  // Fixed text puts character i at x + 16 (i + 1), glyph or not: AB at 100 gives 116 and 132.
  // Centred fixed text starts at 384 - 8n, so AB gives 368, and 48 characters start at 0. Variable
  // text advances by glyph width, 5 for a space and 0 without a glyph: "A A" gives 10 and 10 + 4 +
  // 5 = 19. AB is 10 wide, so centred on 100 it starts at 95; raised A at 108 puts its top in row
  // 100.
  const std::vector<Case> cases = {
      {"fixed AB at 100", [] { DrawFixedText("AB", 100, 100, 0); }, {116, 132}},
      {"fixed, no glyph still advances", [] { DrawFixedText("A~\x01" "B", 100, 100, 1); },
       {116, 164}},
      {"fixed lower case has no glyph", [] { DrawFixedText("aB", 0, 100, 0); }, {32}},
      {"fixed Z is the last glyph", [] { DrawFixedText("Z[Z", 100, 100, 0); }, {116, 148}},
      {"centred 48 fill the room", [&] { DrawFixedTextCentred(fortyEight, 99, 100, 0); },
       everyCell},
      {"centred empty", [] { DrawFixedTextCentred("", 0, 100, 0); }, {}},
      {"centred AB", [] { DrawFixedTextCentred("AB", 0, 100, 1); }, {368, 384}},
      {"aligned centre as centred", [] { DrawFixedTextAligned("AB", 5, 100, 1, 0); }, {368, 384}},
      {"variable widths", [] { DrawFontText("AB", 10, 100); }, {10, 14}},
      {"space advances 5", [] { DrawFontText("A A", 10, 100); }, {10, 19}},
      {"no glyph keeps the pen", [] { DrawFontText("A\xE9\tB", 10, 100); }, {10, 14}},
      {"at the margin", [] { DrawFontTextAtMargin("B", 100); }, {6}},
      {"aligned, centred on x", [] { DrawFontTextAligned("AB", 100, 100, 1, 0); }, {95, 99}},
      {"aligned, raised", [] { DrawFontTextAligned("A", 50, 108, 0, 1); }, {50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillScreen();
    c.draw();
    EXPECT_EQ(WhiteInRow(100), c.origins);
    ExpectColour(1, 2, 3);
  }
  EXPECT_EQ(FontTextWidth("AB A"), 4 + 6 + 5 + 4);
  EXPECT_EQ(FontTextWidth(""), 0);
}

TEST_F(TextTest, PlayOffsetCentresOnTheScreen) {
  // An offset of 16 moves centred text 16 right, 368 + 16 = 384, so the centre of the 768-wide
  // play area meets the screen centre at 400.
  SetDrawOffset(16, 0);
  SetClipRect(16, 0, 768, 600);
  DrawFixedTextCentred("AB", 0, 100, 0);
  EXPECT_EQ(WhiteInRow(100), (std::vector<int>{384, 400}));
}

TEST_F(TextTest, BlinkingHidesTheLastCountsOfAPeriod) {
  struct Case {
    int period;
    std::vector<bool> shown;   // frame by frame
  };
  for (const Case& c : std::vector<Case>{{28, {true, true, false, false}},
                                         {27, {true, false}},
                                         {0, {false, false}},
                                         {-3, {false}}}) {
    SCOPED_TRACE(c.period);
    // With BlinkCounter zeroed, period 28 shows the text for two calls and then hides it for two,
    // 27 shows it for one then hides it for one, and a period of 0 or below hides it from the
    // start.
    BlinkCounter = 0;
    for (bool expected : c.shown) {
      FillScreen();
      DrawBlinkingFixedText("ab", c.period, 0, 100, 0, 0);
      EXPECT_EQ(!WhiteInRow(100).empty(), expected);
    }
  }
}

TEST_F(TextTest, FramedBox) {
  // The samples find black inside the box, the white frame at x 6 and 282 and y 6 and 26, and grey
  // still at 5, 283 and 27. The draw colour is left white, not restored.
  DrawFramedBox(8, 8, 272, 16);
  ExpectColour(255, 255, 255);
  struct Case {
    int x, y;
    std::uint32_t colour;
  };
  for (const Case& c : std::vector<Case>{{7, 7, 0x000000}, {280, 24, 0x000000}, {100, 15, 0x000000},
                                         {6, 6, 0xFFFFFF}, {282, 26, 0xFFFFFF}, {6, 26, 0xFFFFFF},
                                         {282, 6, 0xFFFFFF}, {150, 6, 0xFFFFFF}, {5, 5, Grey},
                                         {283, 27, Grey}, {150, 27, Grey}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(headless::PixelOf(c.x, c.y) & 0xFFFFFF, c.colour);
  }
}

TEST_F(TextTest, SideBars) {
  struct Case {
    const char* name;
    int clipX, clipW, offsetX;
    std::vector<std::pair<int, std::uint32_t>> columns;
  };
  const std::vector<Case> cases = {
      {"play viewport", 16, 768, 16,
       {{0, 0}, {15, 0}, {16, Grey}, {783, Grey}, {784, 0}, {799, 0}}},
      {"full screen", 0, 800, 0, {{0, Grey}, {799, Grey}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The offset and clip are cleared first so the grey covers the whole screen.
    SetDrawOffset(0, 0);
    SetClipRect(0, 0, 800, 600);
    FillScreen();
    SetDrawOffset(c.offsetX, 0);
    SetClipRect(c.clipX, 0, c.clipW, 600);
    // In the play viewport columns 0 to 15 and 784 to 799 turn black while the play area stays
    // grey; with the full-screen clip nothing changes. Clip, offset and colour come back as they
    // were.
    DrawSideBars();
    for (const auto& [x, colour] : c.columns)
      for (int y : {0, 300, 599}) EXPECT_EQ(headless::PixelOf(x, y) & 0xFFFFFF, colour) << x << "," << y;
    int cx, cy, cw, ch, ox, oy;
    GetClipRect(cx, cy, cw, ch);
    GetDrawOffset(ox, oy);
    EXPECT_EQ((std::vector<int>{cx, cy, cw, ch, ox}), (std::vector<int>{c.clipX, 0, c.clipW, 600, c.offsetX}));
    ExpectColour(1, 2, 3);
  }
}

TEST(TextCase, AsciiLettersOnly) {
  // Only ASCII letters change case; the byte 0xE9 passes through unchanged.
  EXPECT_EQ(ToUpperCase("Game over! \xE9z"), "GAME OVER! \xE9Z");
  EXPECT_EQ(ToLowerCase("Music/TITLE.OGG"), "music/title.ogg");
}
