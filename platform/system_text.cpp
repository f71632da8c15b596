// The built-in 8x16 system text: Latin-1, one cell per character code in the
// built-in picture "Fonts/System.png" (a 16x16 grid, magenta background). The
// glyphs are 1-bit and drawn in the current colour.
#include "platform/canvas_internal.h"
#include "platform/platform.h"

#include <climits>
#include <cstdint>

namespace {

constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 16;
constexpr int GlyphCount = 256;
constexpr std::int64_t FontBackground = 0xFF00FF;  // magenta, whatever the game's mask colour

// The glyphs, loaded on first use. While the picture is not there (the
// built-in files are not registered yet) each call looks again.
const Image& SystemGlyphs() {
  static Image glyphs;
  if (!glyphs)
    glyphs = LoadPictureFile("incbin::Fonts/System.png", GlyphWidth, GlyphHeight, GlyphCount, ImageMasked,
                             FontBackground);
  return glyphs;
}

// Without the font picture each visible character is a hollow box, so text
// still shows where it is and nothing fails.
void DrawPlaceholderGlyph(int x, int y) {
  constexpr int left = 1;
  constexpr int top = 2;
  constexpr int width = 6;
  constexpr int height = 12;
  FillRectangle(x + left, y + top, width, 1);
  FillRectangle(x + left, y + top + height - 1, width, 1);
  FillRectangle(x + left, y + top + 1, 1, height - 2);
  FillRectangle(x + left + width - 1, y + top + 1, 1, height - 2);
}

}  // namespace

struct TextFontData {};

void DrawSystemText(const std::string& text, int x, int y) {
  const Image& glyphs = SystemGlyphs();
  for (std::size_t i = 0; i < text.size(); ++i) {
    int code = static_cast<unsigned char>(text[i]);
    const std::int64_t cell = std::int64_t{x} + static_cast<std::int64_t>(i) * GlyphWidth;
    if (cell > INT_MAX - GlyphWidth) break;   // the rest lies past any screen
    const int cellX = static_cast<int>(cell);
    if (glyphs)
      DrawFrameShape(*glyphs, cellX, y, code);
    else if (code != ' ')
      DrawPlaceholderGlyph(cellX, y);
  }
}

int SystemTextWidth(const std::string& text) { return static_cast<int>(text.size()) * GlyphWidth; }

int SystemTextHeight(const std::string&) { return GlyphHeight; }

// Other fonts are never selected by the game; asking for one gives none, and
// the built-in font stays in use whatever is selected.
TextFont LoadTextFont(const std::string&, int, int) { return nullptr; }

void SelectTextFont(const TextFont&) {}
