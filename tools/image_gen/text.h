// Letters for the artwork: DejaVu faces rasterised through FreeType, either
// hard-edged (for masked pictures and the bitmap fonts) or smoothed over an
// opaque background, plus a tiny built-in digit set for frame numbers.
#pragma once
#include "picture.h"

#include <string>
#include <vector>

enum class Face { Sans, SansBold, SansCondensedBold, Mono, MonoBold, SerifBold };

struct Glyph {
  int width = 0, height = 0;   // of the bitmap
  int left = 0, top = 0;       // bitmap offset from the pen: left bearing, rows above the baseline
  int advance = 0;             // pen advance in pixels
  std::vector<unsigned char> coverage;   // 0..255 per pixel (0 or 255 when hard-edged)
};

Glyph RenderGlyph(Face face, int pixelSize, unsigned code, bool hard);

struct TextStyle {
  Face face = Face::SansBold;
  int size = 16;
  Colour colour = Rgb(255, 255, 255);
  Colour outline = 0;          // 0: none; otherwise a one-pixel outline around the strokes
  Colour shadow = 0;           // 0: none; otherwise a shadow one pixel right and down
  bool hard = false;           // hard edges (required where the text meets magenta)
  int spacing = 0;             // extra pixels between letters
};

int TextWidth(const TextStyle& style, const std::string& text);
// Draws text with its baseline at y; x is the left edge. Returns the width.
int DrawText(const View& v, const TextStyle& style, int x, int baseline, const std::string& text);
// Centred on cx.
void DrawTextCentred(const View& v, const TextStyle& style, int cx, int baseline, const std::string& text);
// Pictures every language shares carry no words. While words are closed,
// text other than the game's name, the editor's key letters A and B, digits
// and signs stops the generator with the offending text.
void AllowWords(bool allowed);
// The largest size up to `size` at which text fits in maxWidth.
int FitSize(TextStyle style, const std::string& text, int maxWidth);

// A 3x5 digit set for frame numbers on placeholders and contact sheets.
void DrawSmallNumber(const View& v, int x, int y, int number, Colour c, int scale = 1);
