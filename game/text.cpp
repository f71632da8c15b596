// The bitmap-font text routines and the two small screen routines.
#include "game/text.h"

#include "game/game_reset.h"
#include "game/resources.h"
#include "platform/platform.h"

#include <algorithm>
#include <iterator>

int GlyphWidths[GlyphCount] = {};
int BlinkCounter = 0;

namespace {
// The glyph widths are measured again from the font by whoever loads it.
void ResetTextState() {
  std::fill(std::begin(GlyphWidths), std::end(GlyphWidths), 0);
  BlinkCounter = 0;
}
const GameStateReset textReset(ResetTextState);

constexpr int FooterBlinkPeriod = 1000;
constexpr int FooterShown = 974;   // the footer shows while the counter is 0 to 974
}  // namespace

namespace {

constexpr int FixedAdvance = 16;
constexpr int FirstCode = 32;
constexpr int LastFontCode = 126;
constexpr int LastFixedCode = 90;
constexpr int RoomCentreX = 384;

const Image& FixedFont(int font) { return font == 0 ? OptAlphaImage : OptAlpha2Image; }

// The frame of a fixed-font character, or -1 when the font has no glyph for it.
int FixedFrame(unsigned char c) {
  return (c < FirstCode || c > LastFixedCode) ? -1 : c - FirstCode;
}

}  // namespace

namespace {

// Pictures are drawn in white so that they show their own colours; the
// colour that rectangles and lines rely on is put back afterwards.
template <typename Draw>
void InWhite(Draw draw) {
  int r, g, b;
  GetDrawColour(r, g, b);
  SetDrawColour(255, 255, 255);
  draw();
  SetDrawColour(r, g, b);
}

}  // namespace

void DrawInWhite(const Image& image, int x, int y, int frame) {
  InWhite([&] { DrawFrame(image, x, y, frame); });
}

void TileInWhite(const Image& image, int x, int y, int frame) {
  InWhite([&] { TileFrame(image, x, y, frame); });
}

// The width is one more than the rightmost column holding a pixel that is not
// fully transparent; an empty glyph is 0 wide. The space gets a fixed width.
void MeasureGlyphWidths() {
  for (int f = 1; f < GlyphCount; ++f) {
    Pixmap pixels = LockFramePixels(FontImage, f);
    int width = 0;
    for (int x = 15; x >= 0 && width == 0; --x)
      for (int y = 0; y < 16; ++y)
        if ((PixelAt(pixels, x, y) >> 24) != 0) {
          width = x + 1;
          break;
        }
    UnlockFramePixels(FontImage, f);
    GlyphWidths[f] = width;
  }
  GlyphWidths[0] = 5;
}

void DrawFontText(const std::string& text, int x, int y) {
  int pen = x;
  for (unsigned char c : text) {
    if (c < FirstCode || c > LastFontCode) continue;
    DrawInWhite(FontImage, pen, y, c - FirstCode);
    pen += GlyphWidths[c - FirstCode];
  }
}

void DrawFontTextAtMargin(const std::string& text, int y) { DrawFontText(text, 6, y); }

// Draws the characters one cell apart with the first at firstX.
static void DrawFixedRun(const std::string& text, int firstX, int y, int font) {
  const Image& image = FixedFont(font);
  int cellX = firstX;
  for (unsigned char c : text) {
    const int frame = FixedFrame(c);
    if (frame >= 0) DrawInWhite(image, cellX, y, frame);
    cellX += FixedAdvance;
  }
}

void DrawFixedText(const std::string& text, int x, int y, int font) {
  DrawFixedRun(text, x + FixedAdvance, y, font);
}

void DrawFixedTextCentred(const std::string& text, int, int y, int font) {
  DrawFixedRun(text, RoomCentreX - 8 * static_cast<int>(text.size()), y, font);
}

void DrawFramedBox(int x, int y, int w, int h) {
  SetDrawColour(0, 0, 0);
  FillRectangle(x - 1, y - 1, w + 2, h + 2);
  SetDrawColour(255, 255, 255);
  DrawOutline(x - 2, y - 2, x + w + 2, y + h + 2);
}

void DrawOutline(int left, int top, int right, int bottom) {
  DrawSegment(left, top, right, top);
  DrawSegment(left, top, left, bottom);
  DrawSegment(right, top, right, bottom);
  DrawSegment(left, bottom, right, bottom);
}

// The right bar mirrors the left one, which fits a viewport centred on the
// screen; a clip rectangle starting at x = 0 gives bars of no width.
void DrawSideBars() {
  int ox, oy, r, g, b, cx, cy, cw, ch;
  GetDrawOffset(ox, oy);
  GetDrawColour(r, g, b);
  GetClipRect(cx, cy, cw, ch);
  SetClipRect(0, 0, ScreenWidth(), ScreenHeight());
  SetDrawColour(0, 0, 0);
  FillRectangle(-ox, 0, cx, ScreenHeight());
  FillRectangle(ScreenWidth() - cx - ox, 0, cx, ScreenHeight());
  SetDrawColour(r, g, b);
  SetClipRect(cx, cy, cw, ch);
}

int FontTextWidth(const std::string& text) {
  int width = 0;
  for (unsigned char c : text)
    if (c >= FirstCode && c <= LastFontCode) width += GlyphWidths[c - FirstCode];
  return width;
}

void DrawFontTextAligned(const std::string& text, int x, int y, int centre, int raise) {
  if (centre != 0 && !text.empty()) x -= FontTextWidth(text) / 2;
  if (raise != 0) y -= 8;
  DrawFontText(text, x, y);
}

void DrawFixedTextAligned(const std::string& text, int x, int y, int centre, int font) {
  if (centre != 0) x = (46 - static_cast<int>(text.size())) * 8;
  DrawFixedText(text, x, y, font);
}

// The text is hidden for the last 25 counts of every period; a period of 0
// or less hides it for good.
void DrawBlinkingFixedText(const std::string& text, int period, int x, int y, int centre,
                           int font) {
  if (period <= 0) return;
  BlinkCounter = (BlinkCounter + 1) % period;
  if (BlinkCounter >= period - 25) return;
  DrawFixedTextAligned(ToUpperCase(text), x, y, centre, font);
}

int LegacyTextWidth(const std::string& text) { return SystemTextWidth(text); }

std::string ToUpperCase(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string ToLowerCase(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

void DrawBlinkingFooter(const std::string& line) {
  BlinkCounter = (BlinkCounter + 1) % FooterBlinkPeriod;
  if (BlinkCounter <= FooterShown) DrawFixedTextCentred(ToUpperCase(line), 384, 580, 0);
}
