// The three bitmap fonts of the game and the platform's 8x16 system font,
// rasterised hard-edged from DejaVu faces.
#include "art.h"
#include "text.h"

#include <algorithm>

namespace {

// The glyph's inked pixels as a hard-edged mask, cropped to its ink box.
struct Ink {
  int width = 0, height = 0, top = 0;   // top: rows above the baseline
  std::vector<unsigned char> on;
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && on[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
};

Ink InkOf(Face face, int size, unsigned code) {
  Glyph g = RenderGlyph(face, size, code, true);
  Ink ink;
  int minX = g.width, maxX = -1;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.coverage[std::size_t(y) * std::size_t(g.width) + std::size_t(x)]) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
  if (maxX < 0) return ink;
  ink.width = maxX - minX + 1;
  ink.height = g.height;
  ink.top = g.top;
  ink.on.assign(std::size_t(ink.width) * std::size_t(ink.height), 0);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < ink.width; ++x)
      ink.on[std::size_t(y) * std::size_t(ink.width) + std::size_t(x)] =
          g.coverage[std::size_t(y) * std::size_t(g.width) + std::size_t(x + minX)] != 0;
  return ink;
}

// Capitals too wide for the variable font's 7 columns, drawn by hand so that
// M, H, N and W stay apart instead of being cropped into one another: eight
// rows standing on the baseline, like the other capitals.
const char* const WideCapitals[4][9] = {
    {"M", "##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##", "##...##"},
    {"H", "##...##", "##...##", "##...##", "#######", "##...##", "##...##", "##...##", "##...##"},
    {"N", "##...##", "###..##", "###..##", "##.#.##", "##.#.##", "##..###", "##..###", "##...##"},
    {"W", "##...##", "##...##", "##...##", "##.#.##", "##.#.##", "#######", "###.###", "##...##"},
};

Ink HandDrawn(unsigned code) {
  Ink ink;
  for (const auto& glyph : WideCapitals)
    if (unsigned(glyph[0][0]) == code) {
      ink.width = 7;
      ink.height = 8;
      ink.top = 8;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 7; ++x) ink.on.push_back(glyph[y + 1][x] == '#');
    }
  return ink;
}

// The variable font: light strokes at most 7 wide, a dark shadow one pixel to
// the right and below. The shadow column is what keeps letters apart, since
// the game advances by the measured width alone.
void DrawVariableGlyph(const View& cell, unsigned code) {
  Ink ink = HandDrawn(code);
  if (ink.width == 0) ink = InkOf(Face::MonoBold, 11, code);
  if (ink.width == 0) return;
  const int baseline = 12;
  int w = std::min(ink.width, 7);
  int shift = (ink.width - w + 1) / 2;   // crop a too-wide glyph evenly
  Colour top = Rgb(255, 246, 214), bottom = Rgb(236, 196, 120), shadow = Rgb(40, 24, 16);
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < w; ++x)
      if (ink.At(x + shift, y)) {
        int cy = baseline - ink.top + y;
        if (cell.Empty(x + 1, cy + 1) || cell.Get(x + 1, cy + 1) == shadow) cell.Put(x + 1, cy + 1, shadow);
        if (cell.Empty(x + 1, cy)) cell.Put(x + 1, cy, shadow);
      }
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < w; ++x)
      if (ink.At(x + shift, y)) {
        int cy = baseline - ink.top + y;
        cell.Put(x, cy, Mix(top, bottom, std::clamp((cy - 3) / 10.0, 0.0, 1.0)));
      }
}

// A 16x16 capital of a fixed font: a two-tone body with a dark outline.
struct FixedPalette {
  Colour light, dark, edge;
};

// "#" and "$": an arrow up or down shaped like a stepped pyramid on its
// shaft, with a notch of light down its middle.
void DrawArrow(const View& cell, bool up, Colour body, Colour light) {
  for (int r = 0; r < 7; ++r) {
    int y = up ? 1 + r : 14 - r;
    int half = 1 + r + (r >= 2) + (r >= 5);   // steps at the pyramid's courses
    FillRect(cell, 8 - std::min(half, 7), y, 2 * std::min(half, 7), 1, body);
  }
  FillRect(cell, 5, up ? 8 : 2, 6, 6, body);
  FillRect(cell, 7, up ? 3 : 4, 2, 9, light);
}

// "&": an ornament for rows of decoration, a lotus bud between two leaves
// above a bar.
void DrawOrnament(const View& cell, Colour body, Colour light) {
  FillPolygon(cell, {{8, 1}, {11, 5}, {10, 9}, {8, 10}, {6, 9}, {5, 5}}, body);      // the bud
  FillPolygon(cell, {{1, 5}, {5, 8}, {7, 11}, {3, 10}}, body);                       // leaves
  FillPolygon(cell, {{15, 5}, {11, 8}, {9, 11}, {13, 10}}, body);
  FillRect(cell, 1, 12, 14, 2, body);                                                // the bar
  FillRect(cell, 7, 3, 2, 5, light);
}

// A dark edge to the lower right under the outline: a caption stays legible
// over walls of its own colour.
void DropShadow(const View& cell, Colour shadow) {
  for (int y = 15; y >= 0; --y)
    for (int x = 15; x >= 0; --x)
      if (cell.Empty(x, y) && ((!cell.Empty(x - 1, y - 1) && cell.Get(x - 1, y - 1) != shadow) ||
                               (!cell.Empty(x - 1, y) && cell.Get(x - 1, y) != shadow) ||
                               (!cell.Empty(x, y - 1) && cell.Get(x, y - 1) != shadow)))
        cell.Put(x, y, shadow);
}

void DrawFixedGlyph(const View& cell, unsigned code, const FixedPalette& pal) {
  const Colour marker = Rgb(1, 2, 3), lightMarker = Rgb(3, 2, 1);
  if (code == '#') {
    DrawArrow(cell, true, marker, lightMarker);
  } else if (code == '$') {
    DrawArrow(cell, false, marker, lightMarker);
  } else if (code == '&') {
    DrawOrnament(cell, marker, lightMarker);
  } else {
    Ink ink = InkOf(Face::SansBold, 14, code);
    if (ink.width == 0) return;
    int w = std::min(ink.width, 14);
    int x0 = (16 - w) / 2, shift = (ink.width - w) / 2;
    const int baseline = 13;
    // a descender (the J's hook) is lifted so the outline fits under it
    int lastRow = -1;
    for (int y = 0; y < ink.height; ++y)
      for (int x = 0; x < ink.width; ++x)
        if (ink.At(x, y)) lastRow = y;
    int top = std::min(baseline - ink.top, 14 - lastRow);
    for (int y = 0; y < ink.height; ++y)
      for (int x = 0; x < w; ++x)
        if (ink.At(x + shift, y)) cell.Put(x0 + x, top + y, marker);
  }
  // Colour the body top to bottom, then wrap it in the dark edge.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (cell.Get(x, y) == marker) cell.Put(x, y, Mix(pal.light, pal.dark, std::clamp((y - 2) / 11.0, 0.0, 1.0)));
      else if (cell.Get(x, y) == lightMarker) cell.Put(x, y, Shade(pal.light, 30));
    }
  Outline(cell, pal.edge);
  DropShadow(cell, Rgb(8, 4, 4));
}

void DrawFixedFont(Picture& p, const FixedPalette& pal) {
  for (unsigned code = 33; code <= 90; ++code) DrawFixedGlyph(FrameView(p, 16, 16, int(code - 32)), code, pal);
}

}  // namespace

void DrawFont(Picture& p, int) {
  for (unsigned code = 33; code <= 126; ++code) DrawVariableGlyph(FrameView(p, 16, 16, int(code - 32)), code);
}

void DrawOptAlpha(Picture& p, int) {
  DrawFixedFont(p, {Rgb(255, 214, 110), Rgb(228, 120, 10), Rgb(60, 22, 0)});
}

void DrawOptAlpha2(Picture& p, int) {
  DrawFixedFont(p, {Rgb(214, 244, 255), Rgb(100, 182, 250), Rgb(8, 28, 70)});
}

void DrawSystemFont(Picture& p, int) {
  for (unsigned code = 33; code <= 255; ++code) {
    if (code >= 127 && code <= 160) continue;
    View cell = FrameView(p, 8, 16, int(code));
    Glyph g = RenderGlyph(Face::Mono, 13, code, true);
    const int baseline = 12;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.coverage[std::size_t(y) * std::size_t(g.width) + std::size_t(x)]) {
          int cx = std::clamp(g.left, 0, std::max(0, 8 - g.width)) + x;
          cell.Put(cx, baseline - g.top + y, Rgb(255, 255, 255));
        }
  }
}
