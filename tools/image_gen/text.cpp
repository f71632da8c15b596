/*
 * Rasterises DejaVu glyphs through FreeType and draws text into views. One FreeType library and
 * one face per Face value are opened on first use and kept for the whole run. RenderGlyph turns a
 * character into a coverage grid, and DrawText lays glyphs along a pen, painting the shadow, then
 * the outline, then the letters. TextWidth and FitSize measure with the same glyph advances, so
 * centring and fitting agree with what is drawn. AllowWords sets a flag that DrawText checks
 * before drawing anything.
 */
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

const char* FaceFile(Face face) {
  switch (face) {
    case Face::Sans: return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case Face::SansBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Face::SansCondensedBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
    case Face::Mono: return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    case Face::MonoBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
    case Face::SerifBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
  }
  return "";
}

// The static is initialised once, on the first call; if FreeType fails to start the program exits
// with status 1, so callers never receive an unstarted library.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      std::fprintf(stderr, "image_gen: FreeType does not start\n");
      std::exit(1);
    }
    return l;
  }();
  return library;
}

// Opened faces are cached by Face for the life of the program and never closed; if a font file
// cannot be opened, its path is printed and the program exits.
FT_Face OpenFace(Face face) {
  static std::map<Face, FT_Face> faces;
  auto found = faces.find(face);
  if (found != faces.end()) return found->second;
  FT_Face f = nullptr;
  if (FT_New_Face(Library(), FaceFile(face), 0, &f) != 0) {
    std::fprintf(stderr, "image_gen: cannot open %s (install fonts-dejavu-core)\n", FaceFile(face));
    std::exit(1);
  }
  faces[face] = f;
  return f;
}

}  // namespace

Glyph RenderGlyph(Face face, int pixelSize, unsigned code, bool hard) {
  FT_Face f = OpenFace(face);
  Glyph g;
  // The size is set on every call because one cached face serves all sizes; skipping it would
  // render at whatever size the previous call left behind.
  FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixelSize));
  FT_Int32 flags = FT_LOAD_RENDER | (hard ? (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) : FT_LOAD_TARGET_NORMAL);
  // A character FreeType cannot load yields an empty Glyph with zero advance, so it adds no width
  // and draws nothing.
  if (FT_Load_Char(f, code, flags) != 0) return g;
  FT_GlyphSlot slot = f->glyph;
  const FT_Bitmap& b = slot->bitmap;
  g.width = int(b.width);
  g.height = int(b.rows);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  // advance.x is in 1/64 pixel; adding 32 before the shift rounds to the nearest pixel, e.g. 600
  // (9.375 px) gives 632 >> 6 = 9.
  g.advance = int((slot->advance.x + 32) >> 6);
  g.coverage.assign(std::size_t(g.width) * std::size_t(g.height), 0);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const unsigned char* row = b.buffer + y * b.pitch;
      // In mono mode each byte packs eight pixels, most significant bit first: x = 10 reads byte
      // 1, bit 5. A set bit becomes 255, so hard and smooth glyphs share one 0..255 scale.
      unsigned char value = b.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                                                               : row[x];
      g.coverage[std::size_t(y) * std::size_t(g.width) + std::size_t(x)] = value;
    }
  return g;
}

namespace {

// The text's code points: UTF-8 where it is valid, otherwise Latin-1 bytes.
std::vector<unsigned> Codes(const std::string& text) {
  std::vector<unsigned> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Only two-byte sequences with lead bytes C2 to DF are decoded, e.g. C3 A9 gives (3 << 6) |
    // 0x29 = 0xE9; every other byte, including the parts of longer sequences, passes through as
    // its own code.
    if (c >= 0xC2 && c <= 0xDF && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      out.push_back(((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu));
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void PutGlyph(const View& v, const Glyph& g, int x, int y, Colour c, bool hard) {
  for (int gy = 0; gy < g.height; ++gy)
    for (int gx = 0; gx < g.width; ++gx) {
      int a = g.coverage[std::size_t(gy) * std::size_t(g.width) + std::size_t(gx)];
      if (a == 0) continue;
      // Hard text keeps only pixels with coverage of 128 or more and writes them in the full
      // colour, so no in-between colours appear at the edges.
      if (hard) {
        if (a >= 128) v.Put(x + gx, y + gy, c);
      } else {
        v.Blend(x + gx, y + gy, c, a / 255.0);
      }
    }
}

// Uses the same 128 threshold as hard text and writes full colour, offset by (dx, dy), whether or
// not the text itself is hard.
void PutGlyphOutline(const View& v, const Glyph& g, int x, int y, Colour c, int dx, int dy) {
  for (int gy = 0; gy < g.height; ++gy)
    for (int gx = 0; gx < g.width; ++gx)
      if (g.coverage[std::size_t(gy) * std::size_t(g.width) + std::size_t(gx)] >= 128) v.Put(x + gx + dx, y + gy + dy, c);
}

bool WordsAllowed = true;   // false while a picture every language shares is drawn

// The text a shared picture may carry: the game's name, the editor's
// background keys, and numbers and signs.
bool Wordless(const std::string& text) {
  if (text == "Quorvex" || text == "A" || text == "B") return true;
  return std::none_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void AllowWords(bool allowed) { WordsAllowed = allowed; }

int TextWidth(const TextStyle& style, const std::string& text) {
  int w = 0;
  // Each glyph is rendered just to read its advance, and spacing is added after every letter and
  // then removed once: three letters of advance 10 with spacing 2 give 36 - 2 = 34.
  for (unsigned code : Codes(text)) w += RenderGlyph(style.face, style.size, code, style.hard).advance + style.spacing;
  return w - (text.empty() ? 0 : style.spacing);
}

int DrawText(const View& v, const TextStyle& style, int x, int baseline, const std::string& text) {
  // The check runs before anything is drawn, so a rejected text leaves no partial letters behind.
  if (!WordsAllowed && !Wordless(text)) {
    std::fprintf(stderr, "image_gen: \"%s\" is a word in a picture every language shares\n", text.c_str());
    std::exit(1);
  }
  std::vector<std::pair<Glyph, int>> placed;
  int pen = x;
  for (unsigned code : Codes(text)) {
    Glyph g = RenderGlyph(style.face, style.size, code, style.hard);
    placed.push_back({g, pen});
    pen += g.advance + style.spacing;
  }
  // The shadow goes down first, then the eight outline offsets, then the fill, so each later layer
  // covers the earlier ones.
  if (style.shadow != 0)
    for (auto& [g, px] : placed) PutGlyphOutline(v, g, px + g.left, baseline - g.top, style.shadow, 1, 1);
  if (style.outline != 0)
    for (auto& [g, px] : placed)
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}})
        PutGlyphOutline(v, g, px + g.left, baseline - g.top, style.outline, dx, dy);
  for (auto& [g, px] : placed) PutGlyph(v, g, px + g.left, baseline - g.top, style.colour, style.hard);
  // The returned width still includes the spacing after the last letter, so it exceeds TextWidth
  // by style.spacing.
  return pen - x;
}

void DrawTextCentred(const View& v, const TextStyle& style, int cx, int baseline, const std::string& text) {
  // Halving the width rounds down, so with an odd width the extra pixel falls to the right of cx.
  DrawText(v, style, cx - TextWidth(style, text) / 2, baseline, text);
}

int FitSize(TextStyle style, const std::string& text, int maxWidth) {
  while (style.size > 6 && TextWidth(style, text) > maxWidth) --style.size;
  // Sizes shrink one step at a time, never below 6; at 6 that size is returned even if the text is
  // still too wide.
  return style.size;
}

void DrawSmallNumber(const View& v, int x, int y, int number, Colour c, int scale) {
  static const char* digits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                   "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                   "111101111101111", "111101111001111"};
  std::string text = std::to_string(number);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each entry is 15 characters: five rows of three columns, where '1' fills a scale-by-scale
    // square. Digits sit 4 * scale apart, leaving one blank column between them.
    const char* d = digits[text[i] - '0'];
    for (int r = 0; r < 5; ++r)
      for (int col = 0; col < 3; ++col)
        if (d[r * 3 + col] == '1')
          FillRect(v, x + int(i) * 4 * scale + col * scale, y + r * scale, scale, scale, c);
  }
}
