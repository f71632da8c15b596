// The rooms: six brick styles (brick, stone, ladder), their dig pictures and
// minimap tiles, the twelve backgrounds and the statues that stand on them.
// Light falls from the upper left everywhere.
#include "art.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

const Theme Themes[6] = {
    // sandstone tomb
    {Rgb(198, 150, 86), Rgb(74, 48, 26), Rgb(156, 140, 112), Rgb(58, 48, 38), Rgb(150, 98, 48), Rgb(62, 46, 32),
     Rgb(52, 42, 46), Rgb(184, 164, 128)},
    // granite temple
    {Rgb(126, 134, 150), Rgb(40, 42, 54), Rgb(150, 128, 104), Rgb(54, 42, 34), Rgb(132, 92, 56), Rgb(40, 44, 56),
     Rgb(46, 40, 52), Rgb(150, 156, 170)},
    // terracotta
    {Rgb(178, 86, 54), Rgb(64, 26, 20), Rgb(150, 124, 100), Rgb(56, 40, 32), Rgb(120, 84, 52), Rgb(60, 32, 28),
     Rgb(44, 36, 40), Rgb(196, 120, 84)},
    // jade
    {Rgb(70, 146, 108), Rgb(20, 50, 40), Rgb(132, 126, 92), Rgb(48, 46, 32), Rgb(140, 100, 58), Rgb(28, 52, 46),
     Rgb(40, 48, 42), Rgb(120, 180, 150)},
    // basalt
    {Rgb(108, 84, 134), Rgb(34, 24, 46), Rgb(130, 122, 130), Rgb(44, 38, 48), Rgb(128, 88, 60), Rgb(40, 32, 54),
     Rgb(30, 34, 50), Rgb(150, 126, 176)},
    // lapis
    {Rgb(66, 98, 168), Rgb(20, 28, 60), Rgb(164, 156, 136), Rgb(60, 54, 44), Rgb(156, 112, 60), Rgb(30, 40, 70),
     Rgb(52, 44, 36), Rgb(120, 148, 210)},
};

Colour Textured(Colour base, int x, int y, int seed, int amount) {
  return Shade(base, int(std::lround((Hash01(x, y, seed) - 0.5) * amount)));
}

// One brick of a wall: face, light top and left edge, dark bottom and right.
void DrawBrick(const View& v, int x, int y, int w, int h, Colour face, int seed) {
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      Colour c = Textured(face, x + xx, y + yy, seed, 18);
      if (yy == 0 || xx == 0) c = Shade(face, 34);
      else if (yy == h - 1 || xx == w - 1) c = Shade(face, -40);
      v.Put(x + xx, y + yy, c);
    }
}

// A rounded cobble of rubble stone.
void DrawCobble(const View& v, int x, int y, int w, int h, Colour face, int seed) {
  View cobble = v.Sub(x, y, w, h);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      double nx = (xx + 0.5 - w / 2.0) / (w / 2.0), ny = (yy + 0.5 - h / 2.0) / (h / 2.0);
      double d = nx * nx * nx * nx + ny * ny * ny * ny;   // a rounded square
      if (d > 1.0) continue;
      int light = int(std::lround((-nx - ny) * 22));
      Colour c = Shade(Textured(face, x + xx, y + yy, seed, 26), light);
      if (Hash01(x + xx, y + yy, seed + 7) > 0.93) c = Shade(c, 30);
      cobble.Put(xx, yy, c);
    }
}

}  // namespace

const Theme& ThemeOf(int style) { return Themes[std::clamp(style, 0, 5)]; }

void DrawBrickTile(const View& v, int style, int x, int y) {
  const Theme& t = ThemeOf(style);
  FillRect(v, x, y, 24, 24, t.mortar);
  // Two courses of bricks, the lower one half a brick along, so walls bond.
  DrawBrick(v, x, y, 11, 11, t.brick, style);
  DrawBrick(v, x + 12, y, 12, 11, Shade(t.brick, -8), style);
  DrawBrick(v, x, y + 12, 5, 11, Shade(t.brick, -4), style);
  DrawBrick(v, x + 6, y + 12, 11, 11, Shade(t.brick, 6), style);
  DrawBrick(v, x + 18, y + 12, 6, 11, t.brick, style);
}

namespace {

// Stone that tools can cut, one kind per brick style. Each fills its whole
// cell and shows a hairline crack: the sign that this wall gives way.
void RubbleStone(const View& c, const Theme& t, int seed) {
  DrawCobble(c, 0, 0, 13, 10, t.stone, seed);
  DrawCobble(c, 14, 0, 10, 12, Shade(t.stone, -10), seed);
  DrawCobble(c, 0, 11, 9, 13, Shade(t.stone, -6), seed);
  DrawCobble(c, 10, 13, 14, 11, Shade(t.stone, 6), seed);
}

// Squared blocks {x, y, w, h} in the stone's colour, each a little lighter
// or darker, lit on the top and left edges; `tooled` adds chisel strokes.
void SquaredBlocks(const View& c, const Theme& t, int seed, const std::vector<std::array<int, 4>>& blocks, bool tooled) {
  for (const auto& b : blocks) {
    Colour face = Shade(t.stone, int((Hash01(b[0], b[1], seed) - 0.5) * 16));
    for (int yy = 0; yy < b[3]; ++yy)
      for (int xx = 0; xx < b[2]; ++xx) {
        int px = b[0] + xx, py = b[1] + yy;
        Colour col = Textured(face, px, py, seed, tooled ? 14 : 12);
        if (tooled && (px + py * 2) % 5 == 0) col = Shade(col, -14);
        if (yy == 0 || xx == 0) col = Shade(face, tooled ? 26 : 22);
        else if (yy == b[3] - 1 || xx == b[2] - 1) col = Shade(face, tooled ? -30 : -26);
        c.Put(px, py, col);
      }
  }
}

// Split granite blocks, dressed with diagonal chisel strokes and speckled
// with the grain of the granite: black mica and white quartz.
void AshlarStone(const View& c, const Theme& t, int seed) {
  const std::vector<std::array<int, 4>> blocks = {{0, 0, 15, 11}, {16, 0, 8, 11}, {0, 12, 24, 12}};
  SquaredBlocks(c, t, seed, blocks, true);
  const Colour mica = Mix(t.stone, Rgb(50, 46, 50), 0.55), quartz = Mix(t.stone, Rgb(240, 236, 228), 0.6);
  for (const auto& b : blocks)
    for (int py = b[1] + 1; py < b[1] + b[3] - 1; ++py)
      for (int px = b[0] + 1; px < b[0] + b[2] - 1; ++px) {
        double grain = Hash01(px, py, seed + 3);
        if (grain < 0.06) c.Put(px, py, mica);
        else if (grain > 0.96) c.Put(px, py, quartz);
      }
}

// Rammed clay full of pebbles.
void PackedEarth(const View& c, const Theme& t, int seed) {
  for (int yy = 0; yy < 24; ++yy)
    for (int xx = 0; xx < 24; ++xx) {
      Colour col = Textured(t.stone, xx, yy, seed, 20);
      if (yy % 6 == 5) col = Shade(col, -16);   // the layers it was rammed in
      c.Put(xx, yy, col);
    }
  Random r(std::uint64_t(seed) * 7 + 3);
  for (int k = 0; k < 9; ++k) {
    int px = r.Below(21), py = r.Below(21), w = 2 + r.Below(2);
    Colour pebble = Shade(Mix(t.stone, Rgb(230, 220, 200), 0.4), r.Below(20) - 10);
    FillEllipse(c, px, py, w + 1, w, pebble);
    c.Put(px + 1, py, Shade(pebble, 40));
    c.Put(px + w, py + w - 1, Shade(pebble, -40));
  }
}

// Cobbles overgrown with moss in their joints.
void MossyStone(const View& c, const Theme& t, int seed) {
  RubbleStone(c, t, seed);
  const Colour moss = Rgb(74, 120, 50);
  for (int yy = 0; yy < 24; ++yy)
    for (int xx = 0; xx < 24; ++xx)
      if ((c.Get(xx, yy) == t.crack && Hash01(xx, yy, seed) < 0.8) || (yy < 4 && Hash01(xx, yy, seed + 1) < 0.3))
        c.Put(xx, yy, Shade(moss, int((Hash01(xx, yy, seed + 2) - 0.5) * 40)));
}

// The tops of basalt columns: six-sided cells, lit on their upper edges.
void BasaltColumns(const View& c, const Theme& t, int seed) {
  const double centres[6][2] = {{4, 4}, {16, 2}, {10, 12}, {22, 12}, {3, 20}, {16, 22}};
  for (int yy = 0; yy < 24; ++yy)
    for (int xx = 0; xx < 24; ++xx) {
      // nearest and second nearest centre, on a 24 px repeat so cells join up
      double best = 1e9, second = 1e9;
      int which = 0;
      for (int k = 0; k < 6; ++k)
        for (int oy = -24; oy <= 24; oy += 24)
          for (int ox = -24; ox <= 24; ox += 24) {
            double dx = xx + 0.5 - centres[k][0] - ox, dy = yy + 0.5 - centres[k][1] - oy;
            double d = std::max(std::fabs(dx) * 0.87 + std::fabs(dy) * 0.5, std::fabs(dy));
            if (d < best) { second = best; best = d; which = k; }
            else if (d < second) second = d;
          }
      Colour face = Shade(t.stone, int((Hash01(which, 0, seed) - 0.5) * 22));
      Colour col = Textured(face, xx, yy, seed, 10);
      if (second - best < 1.0) col = t.crack;
      else if (second - best < 2.0) col = Shade(face, yy % 2 ? -26 : 20);
      c.Put(xx, yy, col);
    }
}

// Veined blue stone flecked with golden pyrite.
void VeinedStone(const View& c, const Theme& t, int seed) {
  // a tall block beside two stacked ones
  SquaredBlocks(c, t, seed, {{0, 0, 10, 24}, {11, 0, 13, 6}, {11, 7, 13, 17}}, false);
  Colour vein = Mix(t.stone, Rgb(60, 90, 170), 0.55);
  for (int xx = 0; xx < 24; ++xx) {
    int yy = 6 + int(std::lround(std::sin(xx * 0.5 + seed) * 2 + xx * 0.4));
    if (yy < 24 && c.Get(xx, yy) != t.crack) c.Put(xx, yy, vein);
    if (yy + 1 < 24 && xx % 3 == 0) c.Put(xx, yy + 1, Shade(vein, -20));
  }
  Random r(std::uint64_t(seed) * 13 + 5);
  for (int k = 0; k < 7; ++k) c.Put(1 + r.Below(22), 1 + r.Below(22), Rgb(236, 200, 90));
}

}  // namespace

void DrawStoneTile(const View& v, int style, int x, int y) {
  const Theme& t = ThemeOf(style);
  View c = v.Sub(x, y, 24, 24);
  Fill(c, t.crack);
  int seed = 40 + style;
  switch (std::clamp(style, 0, 5)) {
    case 0: RubbleStone(c, t, seed); break;
    case 1: AshlarStone(c, t, seed); break;
    case 2: PackedEarth(c, t, seed); break;
    case 3: MossyStone(c, t, seed); break;
    case 4: BasaltColumns(c, t, seed); break;
    default: VeinedStone(c, t, seed); break;
  }
  Line(c, 4, 3, 8, 7, t.crack);
  Line(c, 16, 16, 20, 18, t.crack);
}

namespace {

struct LadderLook {
  Colour rail, rung, edge;
  int railWidth;   // 3 to 5 between the outlines
};

// Two rails and two rungs in the cell's own materials, before any dressing.
void LadderFrame(const View& cell, const LadderLook& l) {
  for (int rail : {7, 37}) {
    int right = rail + l.railWidth + 1;
    FillRect(cell, rail, 0, 1, 24, l.edge);
    FillRect(cell, rail + 1, 0, l.railWidth, 24, l.rail);
    FillRect(cell, rail + 1, 0, 1, 24, Shade(l.rail, 34));
    FillRect(cell, right - 1, 0, 1, 24, Shade(l.rail, -34));
    FillRect(cell, right, 0, 1, 24, l.edge);
  }
  for (int rung : {4, 16}) {
    FillRect(cell, 8 + l.railWidth + 1, rung - 1, 29 - l.railWidth - 1, 1, l.edge);
    FillRect(cell, 8 + l.railWidth + 1, rung, 29 - l.railWidth - 1, 2, l.rung);
    FillRect(cell, 8 + l.railWidth + 1, rung, 29 - l.railWidth - 1, 1, Shade(l.rung, 30));
    FillRect(cell, 8 + l.railWidth + 1, rung + 2, 29 - l.railWidth - 1, 1, l.edge);
  }
}

void VanishingLadder(const View& cell) {
  const Colour wood = Rgb(170, 190, 200), edge = Rgb(60, 80, 100);
  LadderFrame(cell, {wood, wood, edge, 3});
  // the rungs are cracked through the middle
  for (int rung : {4, 16}) {
    FillRect(cell, 23, rung - 1, 2, 4, cell.Background());
    cell.Put(22, rung + 1, edge);
    cell.Put(25, rung, edge);
  }
  for (int yy = 0; yy < 24; yy += 3) cell.Put(9, yy + 1, Rgb(230, 240, 250));
}

}  // namespace

void DrawLadder(const View& v, int style, int x, int y, bool vanishing) {
  View cell = v.Sub(x, y, 48, 24);
  if (vanishing) {
    VanishingLadder(cell);
    return;
  }
  const Theme& t = ThemeOf(style);
  switch (std::clamp(style, 0, 5)) {
    case 0:   // wooden poles, the rungs lashed on with cord
      LadderFrame(cell, {t.wood, t.wood, Ink, 3});
      for (int rung : {4, 16})
        for (int rail : {7, 37})
          for (int k = 0; k < 3; ++k) cell.Put(rail + 1 + k, rung - 1 + k, Rgb(214, 196, 150));
      break;
    case 1:   // iron: thin rails, round bars and a rivet at every joint
      LadderFrame(cell, {Rgb(104, 110, 122), Rgb(150, 156, 168), Rgb(20, 22, 30), 2});
      for (int rung : {4, 16})
        for (int rx : {11, 35}) {
          FillRect(cell, rx, rung - 1, 2, 4, Rgb(70, 74, 86));
          cell.Put(rx, rung - 1, Rgb(200, 206, 216));
        }
      break;
    case 2:   // rope rails, their strands twisted, with clay-red wooden rungs
      LadderFrame(cell, {Rgb(196, 160, 104), t.wood, Ink, 3});
      for (int rail : {7, 37})
        for (int yy = 0; yy < 24; yy += 4) {
          cell.Put(rail + 1, yy, Rgb(130, 100, 60));
          cell.Put(rail + 2, yy + 1, Rgb(130, 100, 60));
          cell.Put(rail + 3, yy + 2, Rgb(130, 100, 60));
        }
      break;
    case 3:   // bamboo with ringed nodes
      LadderFrame(cell, {Rgb(176, 170, 82), Rgb(150, 150, 70), Ink, 4});
      for (int rail : {7, 37})
        for (int node : {10, 22}) {
          FillRect(cell, rail + 1, node, 4, 1, Rgb(96, 100, 40));
          FillRect(cell, rail, node, 6, 1, Ink);
        }
      break;
    case 4:   // bone: pale rails knobbed at the joints
      LadderFrame(cell, {Rgb(214, 204, 180), Rgb(196, 186, 160), Rgb(40, 30, 36), 3});
      for (int rung : {4, 16})
        for (int rail : {7, 37}) {
          FillRect(cell, rail - 1, rung - 2, 7, 6, Rgb(40, 30, 36));
          FillRect(cell, rail, rung - 1, 5, 4, Rgb(226, 218, 196));
        }
      break;
    default:   // gilded bronze, a lapis stud on each rail and a boss on each rung
      LadderFrame(cell, {Rgb(200, 156, 60), Rgb(220, 180, 80), Rgb(50, 30, 10), 3});
      for (int rail : {7, 37})
        for (int stud : {9, 21}) {
          FillRect(cell, rail + 1, stud, 3, 2, Rgb(50, 80, 170));
          cell.Put(rail + 1, stud, Rgb(140, 170, 240));
        }
      for (int rung : {4, 16}) {
        FillPolygon(cell, {{24, double(rung - 4)}, {29, double(rung + 1)}, {24, double(rung + 6)}, {19, double(rung + 1)}},
                    Rgb(50, 30, 10));
        FillPolygon(cell, {{24, double(rung - 3)}, {28, double(rung + 1)}, {24, double(rung + 5)}, {20, double(rung + 1)}},
                    Rgb(50, 80, 170));
        cell.Put(23, rung, Rgb(140, 170, 240));
      }
      break;
  }
}

void DrawBricks(Picture& p, int) {
  for (int s = 0; s < 6; ++s) {
    DrawBrickTile(FrameView(p, 48, 24, 3 * s), s, 0, 0);
    DrawStoneTile(FrameView(p, 48, 24, 3 * s + 1), s, 0, 0);
    DrawLadder(FrameView(p, 48, 24, 3 * s + 2), s, 0, 0, false);
  }
  DrawLadder(FrameView(p, 48, 24, 18), 0, 0, 0, true);
  // Frames 19 and 20 stay empty: the wall builder is never seen.
}

namespace {

// Background A: big dressed blocks, barely lit. Background B: a carved frieze
// of small signs between pilasters. Both repeat exactly every 192x96.
void DrawBackA(const View& f, Colour base, int seed) {
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) {
      int row = y / 24;
      int shifted = (x + (row % 2) * 32) % 192;
      int bx = shifted % 64, by = y % 24;
      int block = shifted / 64 + row * 3;
      Colour face = Shade(base, int((Hash01(block, 0, seed) - 0.5) * 12));
      Colour c = Textured(face, x, y, seed, 8);
      if (by == 23 || bx == 63) c = Shade(base, -22);
      else if (by == 0 || bx == 0) c = Shade(base, 10);
      f.Put(x, y, c);
    }
}

void DrawSign(const View& f, int x, int y, int kind, Colour c) {
  switch (kind % 6) {
    case 0:   // an eye
      FillEllipse(f, x, y + 2, 9, 5, c);
      FillRect(f, x + 3, y + 3, 3, 3, Shade(c, -30));
      Line(f, x + 4, y + 7, x + 2, y + 10, c);
      break;
    case 1:   // a loop cross
      RingEllipse(f, x + 2, y, 6, 5, 1, c);
      FillRect(f, x + 4, y + 5, 2, 6, c);
      FillRect(f, x + 1, y + 6, 8, 1, c);
      break;
    case 2:   // a bird
      FillEllipse(f, x + 1, y + 3, 7, 5, c);
      FillRect(f, x + 6, y + 1, 3, 3, c);
      Line(f, x + 3, y + 8, x + 2, y + 10, c);
      Line(f, x + 5, y + 8, x + 6, y + 10, c);
      break;
    case 3:   // water
      for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 9; ++i) f.Put(x + i, y + 2 + 3 * k + (i % 2), c);
      break;
    case 4:   // a reed
      FillRect(f, x + 4, y + 2, 1, 9, c);
      FillEllipse(f, x + 2, y, 5, 4, c);
      break;
    default:   // the sun
      RingEllipse(f, x + 1, y + 1, 8, 8, 1, c);
      FillRect(f, x + 4, y + 4, 2, 2, c);
      break;
  }
}

void DrawBackB(const View& f, Colour base, int seed) {
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) f.Put(x, y, Textured(base, x, y, seed, 8));
  // Pilasters every 96 px with a bevel, bands at the top of each course.
  for (int px : {0, 96}) {
    FillRect(f, px, 0, 14, 96, Shade(base, 8));
    FillRect(f, px, 0, 1, 96, Shade(base, 20));
    FillRect(f, px + 13, 0, 1, 96, Shade(base, -20));
  }
  for (int by : {0, 48}) {
    FillRect(f, 0, by, 192, 2, Shade(base, -14));
    FillRect(f, 0, by + 2, 192, 1, Shade(base, 10));
  }
  Random r{std::uint64_t(seed)};
  for (int band = 0; band < 2; ++band)
    for (int col = 0; col < 2; ++col)
      for (int i = 0; i < 6; ++i) {
        int x = col * 96 + 18 + (i % 3) * 25, y = band * 48 + 8 + (i / 3) * 19;
        int kind = r.Below(6);
        DrawSign(f, x + 1, y + 1, kind, Shade(base, 16));
        DrawSign(f, x, y, kind, Shade(base, -18));
      }
}


// Every background repeats exactly every 192x96, and each is a motif of its
// own. A few pixels of each are left open (cracks, a lamp in a niche, the
// stars of a ceiling): the colour that glows behind the walls shows there.

// Bricks laid slanting, the slant turning every 24 px: a herringbone.
void Herringbone(const View& f, Colour base, int seed) {
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) {
      int column = x / 24, along = x % 24;
      int slant = column % 2 == 0 ? along : 23 - along;
      int course = ((y + slant / 2) % 96 + 96) % 96;
      int brick = course / 8 + column * 13;
      Colour face = Shade(base, int((Hash01(brick, 1, seed) - 0.5) * 14));
      Colour c = Textured(face, x, y, seed, 8);
      if (course % 8 == 7 || along == 23) c = Shade(base, -24);
      else if (course % 8 == 0 || along == 0) c = Shade(base, 12);
      f.Put(x, y, c);
    }
}

// Two rows of arched niches, a small lamp burning in each.
void Niches(const View& f, Colour base, int seed) {
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) f.Put(x, y, Textured(base, x, y, seed, 8));
  for (int row = 0; row < 2; ++row) {
    FillRect(f, 0, row * 48 + 44, 192, 4, Shade(base, 10));   // the ledge under the niches
    FillRect(f, 0, row * 48 + 47, 192, 1, Shade(base, -26));
    for (int k = 0; k < 6; ++k) {
      int cx = k * 32 + 16, top = row * 48 + 16;
      FillCircle(f, cx, top, 9.5, Shade(base, 16));
      FillRect(f, cx - 9, top, 19, 26, Shade(base, 16));
      FillCircle(f, cx, top, 8, Shade(base, -30));
      FillRect(f, cx - 8, top, 17, 26, Shade(base, -30));
      FillRect(f, cx - 8, top + 24, 17, 2, Shade(base, -12));
      // a lamp: a clay dish, and its flame left open, a tongue over a bulb
      FillRect(f, cx - 3, top + 21, 7, 3, Shade(base, 30));
      FillRect(f, cx, top + 16, 1, 5, f.Background());
      FillRect(f, cx - 1, top + 18, 3, 2, f.Background());
    }
  }
}

// Rough rubble walling: irregular stones in a web of mortar.
void Rubble(const View& f, Colour base, int seed) {
  std::vector<std::pair<double, double>> centres;
  Random r{std::uint64_t(seed)};
  for (int gy = 0; gy < 6; ++gy)
    for (int gx = 0; gx < 10; ++gx) centres.push_back({gx * 19.2 + r.Unit() * 15, gy * 16.0 + r.Unit() * 12});
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) {
      double best = 1e9, second = 1e9;
      int which = 0;
      for (std::size_t k = 0; k < centres.size(); ++k)
        for (int oy : {-96, 0, 96})
          for (int ox : {-192, 0, 192}) {
            double dx = x + 0.5 - centres[k].first - ox, dy = (y + 0.5 - centres[k].second - oy) * 1.3;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d < best) { second = best; best = d; which = int(k); }
            else if (d < second) second = d;
          }
      Colour face = Shade(base, int((Hash01(which, 2, seed) - 0.5) * 20));
      Colour c = Textured(face, x, y, seed, 10);
      double gap = second - best;
      if (gap < 1.6) c = Shade(base, -30);
      else if (gap < 3.0) c = Shade(face, 10);
      f.Put(x, y, c);
    }
}

// Painted bands: a zigzag between rows of rosettes.
void PaintedBands(const View& f, Colour base, int seed) {
  Colour paintA = Mix(base, Rgb(170, 120, 60), 0.3), paintB = Mix(base, Rgb(40, 90, 110), 0.35);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) {
      int band = y % 48;
      Colour c = Textured(base, x, y, seed, 8);
      if (band >= 4 && band < 20) {
        int zig = band - 4 + std::abs(x % 16 - 8);
        if (zig % 8 < 3) c = Textured(zig % 16 < 8 ? paintA : paintB, x, y, seed, 6);
      }
      if (band == 2 || band == 21 || band == 46) c = Shade(base, -20);
      if (band == 3 || band == 22) c = Shade(base, 12);
      f.Put(x, y, c);
    }
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 8; ++k) {
      int cx = k * 24 + 12, cy = row * 48 + 34;
      RingEllipse(f, cx - 6, cy - 6, 13, 13, 1, paintA);
      for (int petal = 0; petal < 4; ++petal) {
        double a = petal * 3.14159265 / 2 + 0.785;
        FillCircle(f, cx + std::cos(a) * 3, cy + std::sin(a) * 3, 1.6, paintB);
      }
    }
}

// Overlapping scale tiles, each row lapping over the one below.
void Scales(const View& f, Colour base, int seed) {
  Fill(f, Shade(base, -20));
  for (int row = 15; row >= -1; --row)   // row -1 is row 15 again, over row 0
    for (int k = -1; k < 13; ++k) {
      int cx = k * 16 + 8 + (row % 2 != 0 ? 8 : 0), cy = row * 6;
      for (int y = cy; y <= cy + 8; ++y)
        for (int x = cx - 8; x <= cx + 8; ++x) {
          double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
          if (d > 8 || (row < 0 && y < 0)) continue;
          Colour face = Shade(base, int((Hash01(k & 15, row & 15, seed) - 0.5) * 12) + int((cy + 8 - y) * 1.5) - 4);
          Colour c = d > 7 ? Shade(base, -26) : Textured(face, x, y, seed, 6);
          f.Put(((x % 192) + 192) % 192, ((y % 96) + 96) % 96, c);
        }
    }
}

// Woven reed matting: squares of three strands, turning each square.
void Matting(const View& f, Colour base, int seed) {
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) {
      bool across = ((x / 24) + (y / 24)) % 2 == 0;
      int along = across ? x % 24 : y % 24, over = across ? y % 24 : x % 24;
      int strand = over % 8;
      Colour c = Shade(base, int(std::lround(std::sin(3.14159265 * (strand + 0.5) / 8) * 14)) - 4);
      c = Textured(c, x, y, seed, 6);
      if (strand == 7 || along == 23) c = Shade(base, -24);
      else if (along % 6 == 0) c = Shade(c, -6);
      f.Put(x, y, c);
    }
}

// Fluted drums of columns, their joints staggered.
void Flutes(const View& f, Colour base, int seed) {
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) {
      int flute = x % 12, column = x / 12;
      int joint = (y + (column % 3) * 16) % 48;
      double round = std::cos(3.14159265 * (flute - 5.5) / 12.0);
      Colour c = Textured(Shade(base, int(std::lround(round * 22)) - 10), x, y, seed, 6);
      if (flute == 0) c = Shade(base, -28);
      if (joint == 0) c = Shade(base, -22);
      else if (joint == 1) c = Shade(base, 8);
      f.Put(x, y, c);
    }
}

// A painted tomb ceiling: gold stars on the night, their hearts open, and
// small stars between them pricked right through.
void StarCeiling(const View& f, Colour base, int seed) {
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) f.Put(x, y, Textured(base, x, y, seed, 6));
  FillRect(f, 0, 0, 192, 3, Mix(base, Rgb(200, 160, 70), 0.35));   // a painted border
  FillRect(f, 0, 3, 192, 1, Shade(base, -16));
  const Colour gold = Mix(base, Rgb(230, 190, 90), 0.6);
  Random r{std::uint64_t(seed)};
  for (int gy = 0; gy < 3; ++gy)
    for (int gx = 0; gx < 6; ++gx) {
      int cx = gx * 32 + 8 + r.Below(16) + (gy % 2) * 8, cy = gy * 32 + 12 + r.Below(12);
      cx %= 192;
      for (int x : {cx - 192, cx, cx + 192}) {   // a star on one edge goes on at the other
        for (int arm = 0; arm < 5; ++arm) {
          double a = arm * 2 * 3.14159265 / 5 - 3.14159265 / 2;
          Line(f, x, cy, x + int(std::lround(std::cos(a) * 4)), cy + int(std::lround(std::sin(a) * 4)), gold);
        }
        FillRect(f, x - 1, cy, 3, 1, f.Background());
        FillRect(f, x, cy - 1, 1, 3, f.Background());
      }
    }
  for (int k = 0; k < 100; ++k) {   // below the border
    int x = r.Below(192), y = 5 + r.Below(91);
    if (f.Get(x, y) != gold) f.Put(x, y, f.Background());
  }
}

// Great square slabs, each carved with a lozenge.
void Slabs(const View& f, Colour base, int seed) {
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) {
      int sx = x % 48, sy = y % 48;
      Colour face = Shade(base, int((Hash01(x / 48, y / 48, seed) - 0.5) * 10));
      Colour c = Textured(face, x, y, seed, 8);
      int diamond = std::abs(sx - 24) + std::abs(sy - 24);
      if (diamond == 12) c = Shade(face, -24);
      else if (diamond == 13) c = Shade(face, 14);
      else if (diamond < 4) c = Shade(face, 10);
      if (sx == 47 || sy == 47) c = Shade(base, -28);
      else if (sx == 0 || sy == 0) c = Shade(base, 14);
      f.Put(x, y, c);
    }
}

// Plain courses under a band of running key pattern.
void KeyBand(const View& f, Colour base, int seed) {
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x) {
      Colour c = Textured(base, x, y, seed, 8);
      int course = y % 48;
      if (course == 47 || (course > 20 && (x + (course / 24) * 32) % 64 == 63)) c = Shade(base, -22);
      f.Put(x, y, c);
    }
  const Colour key = Shade(base, 20), keyDark = Shade(base, -20);
  for (int row = 0; row < 2; ++row) {
    int top = row * 48 + 3;
    FillRect(f, 0, top - 2, 192, 1, keyDark);
    FillRect(f, 0, top + 16, 192, 1, keyDark);
    for (int k = 0; k < 12; ++k) {
      int x = k * 16;
      // one turn of the key: up, across, down, back, and in
      FillRect(f, x, top + 13, 16, 2, key);
      FillRect(f, x, top, 2, 15, key);
      FillRect(f, x, top, 12, 2, key);
      FillRect(f, x + 10, top, 2, 10, key);
      FillRect(f, x + 5, top + 8, 7, 2, key);
      FillRect(f, x + 5, top + 5, 2, 5, key);
    }
  }
}

// The pixels of each background left open, where the colour that glows
// behind the walls shows through: one in a hundred, a scattering of glints
// that leaves the wall a wall.
constexpr int BackWidth = 192, BackHeight = 96;
constexpr int BackOpenPixels = BackWidth * BackHeight / 100;
// An opening is the dark of the gap behind the wall, nearly opaque: the
// colour that cycles behind the walls through bright yellow tints it only
// faintly, so the cracks read as depth instead of a blinking light.
constexpr int OpeningAlpha = 224;
constexpr double OpeningDarkness = 0.8;

// Opens short cracks of two to five pixels in the wall's joints (pixels of
// one of the `joints` colours), each a few pixels clear of the others, until
// `target` pixels of the frame are open. Cracks run on across the edges as
// the wall repeats.
void Cracks(const View& f, const std::vector<Colour>& joints, int target, int seed) {
  auto at = [](int x, int y) {
    return std::pair{(x % BackWidth + BackWidth) % BackWidth, (y % BackHeight + BackHeight) % BackHeight};
  };
  auto open = [&](int x, int y) {
    auto [wx, wy] = at(x, y);
    return f.Empty(wx, wy);
  };
  auto inJoint = [&](int x, int y) {
    auto [wx, wy] = at(x, y);
    return std::find(joints.begin(), joints.end(), f.Get(wx, wy)) != joints.end();
  };
  // No open pixel within `reach`, leaving out the one at (skipX, skipY).
  auto clear = [&](int x, int y, int reach, int skipX, int skipY) {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if ((x + dx != skipX || y + dy != skipY) && open(x + dx, y + dy)) return false;
    return true;
  };
  int opened = 0;
  for (int y = 0; y < BackHeight; ++y)
    for (int x = 0; x < BackWidth; ++x) opened += f.Empty(x, y);
  Random r(std::uint64_t(seed) * 977 + 1);
  // A wall with too few joints for the target stops after enough misses.
  for (int tries = 0; opened < target && tries < 50000; ++tries) {
    int x = r.Below(BackWidth), y = r.Below(BackHeight);
    if (!inJoint(x, y) || !clear(x, y, 4, x, y)) continue;
    int length = 2 + r.Below(4), dx = 0, dy = 0;
    for (int i = 0; i < length && opened < target; ++i) {
      auto [wx, wy] = at(x, y);
      f.Put(wx, wy, f.Background());
      ++opened;
      // On along the joint, the way the crack has been running when it can.
      std::vector<std::pair<int, int>> ways;
      for (int ny = -1; ny <= 1; ++ny)
        for (int nx = -1; nx <= 1; ++nx)
          if ((nx || ny) && inJoint(x + nx, y + ny) && clear(x + nx, y + ny, 1, x, y)) ways.push_back({nx, ny});
      if (ways.empty()) break;
      std::pair<int, int> way = ways[std::size_t(r.Below(int(ways.size())))];
      if (std::find(ways.begin(), ways.end(), std::pair{dx, dy}) != ways.end() && r.Below(4) != 0) way = {dx, dy};
      std::tie(dx, dy) = way;
      x += dx;
      y += dy;
    }
  }
}

}  // namespace

void DrawBack(Picture& p, int) {
  using Motif = void (*)(const View&, Colour, int);
  struct Background {
    Motif motif;
    std::vector<int> joints;   // how much darker than the base its joints are: cracks run there
  };
  // Per brick style, its A background (dark) and its B background.
  const Background backgrounds[12] = {
      {DrawBackA, {-22}},   {DrawBackB, {-14, -20}}, {Herringbone, {-24}}, {Niches, {-26}},
      {Rubble, {-30}},      {PaintedBands, {-20}},   {Scales, {-20, -26}}, {Matting, {-24}},
      {Flutes, {-22, -28}}, {StarCeiling, {-16}},    {Slabs, {-28}},       {KeyBand, {-20, -22}}};
  for (int b = 0; b < 12; ++b) {
    View f = FrameView(p, BackWidth, BackHeight, b);
    const Theme& t = ThemeOf(b / 2);
    Colour base = b % 2 == 0 ? t.backA : t.backB;
    backgrounds[b].motif(f, base, 100 + b);
    std::vector<Colour> joints;
    for (int dark : backgrounds[b].joints) joints.push_back(Shade(base, dark));
    Cracks(f, joints, BackOpenPixels, 100 + b);
    const Colour gap = Mix(base, Rgb(0, 0, 0), OpeningDarkness);
    for (int y = 0; y < BackHeight; ++y)
      for (int x = 0; x < BackWidth; ++x)
        if (f.Empty(x, y)) f.Put(x, y, (gap & 0x00FFFFFF) | (Colour(OpeningAlpha) << 24));
  }
}

namespace {

// A dig picture at stage 0-2: the stone tiles crumble away from the side (or
// top) the digger works from, with loose rubble left behind.
void Crumble(const View& v, int stage, int side, int style, int seed) {
  // side: 0 eat from the right edge, 1 from the left, 2 from the top
  const Theme& t = ThemeOf(style);
  int depthMax = side == 2 ? v.h : v.w;
  int depth = stage == 0 ? 0 : stage == 1 ? depthMax / 3 : depthMax * 2 / 3;
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      int along = side == 0 ? v.w - 1 - x : side == 1 ? x : y;
      int other = side == 2 ? x : y;
      int edge = depth + int((Hash01(other / 3, stage, seed) - 0.5) * 6);
      if (depth > 0 && along < edge) v.Put(x, y, v.Background());
      else if (depth > 0 && along < edge + 2 && !v.Empty(x, y)) v.Put(x, y, t.crack);
    }
  // Cracks spreading from the worked face.
  Random r(std::uint64_t(seed * 31 + stage));
  for (int k = 0; k < 2 + stage * 2; ++k) {
    int a = r.Below(side == 2 ? v.w : v.h);
    int len = 4 + r.Below(6);
    for (int i = 0; i < len; ++i) {
      int along = depth + i, wobble = a + (r.Below(3) - 1);
      int x = side == 0 ? v.w - 1 - along : side == 1 ? along : wobble;
      int y = side == 2 ? along : wobble;
      if (!v.Empty(x, y)) v.Put(x, y, t.crack);
    }
  }
  // Loose rubble on the floor of the cut.
  if (depth > 0)
    for (int k = 0; k < stage * 3; ++k) {
      int x = side == 0 ? v.w - 1 - r.Below(depth) : side == 1 ? r.Below(depth) : r.Below(v.w);
      int y = side == 2 ? depth - 3 + r.Below(3) : v.h - 3 - r.Below(3);
      FillRect(v, x, y, 2, 2, Shade(t.stone, -20));
    }
}

}  // namespace

void DrawHDigBlock(Picture& p, int) {
  for (int s = 0; s < 6; ++s)
    for (int k = 0; k < 6; ++k) {
      View f = FrameView(p, 24, 48, 6 * s + k);
      DrawStoneTile(f, s, 0, 0);
      DrawStoneTile(f, s, 0, 24);
      // Digging to the left the player stands right of the column.
      Crumble(f, k % 3, k < 3 ? 0 : 1, s, 200 + s);
    }
}

void DrawVDigBlock(Picture& p, int) {
  for (int s = 0; s < 6; ++s)
    for (int k = 0; k < 3; ++k) {
      View f = FrameView(p, 48, 24, 3 * s + k);
      DrawStoneTile(f, s, 0, 0);
      DrawStoneTile(f, s, 24, 0);
      Crumble(f, k, 2, s, 300 + s);
    }
}

namespace {

// A seated idol on a plinth. Variant 0 wears a striped headcloth, variant 1 a
// tall crown and holds a staff; both share one silhouette so any statue is
// hit where the first is. The eyes are open to the red glow behind.
void DrawStatue(const View& f, Colour stone, int variant, int seed) {
  Colour light = Shade(stone, 36), dark = Shade(stone, -46);
  auto shaded = [&](int x, int y, int w, int h) {
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx) {
        double t = double(xx - x) / std::max(1, w - 1);
        f.Put(xx, yy, Textured(Mix(light, dark, t), xx, yy, seed, 10));
      }
  };
  // the throne's back fills the niche, so the glow shows only through the eyes
  FillRect(f, 18, 14, 66, 64, dark);
  for (int y = 16; y < 76; y += 6) FillRect(f, 19, y, 64, 1, Shade(stone, -60));
  // plinth
  shaded(12, 78, 72, 18);
  FillRect(f, 12, 78, 72, 2, light);
  FillRect(f, 16, 86, 64, 1, dark);
  // body and lap
  shaded(28, 44, 40, 34);
  shaded(22, 62, 52, 16);
  // arms on the knees
  shaded(20, 48, 10, 22);
  shaded(66, 48, 10, 22);
  // head with the headcloth falling to the shoulders
  shaded(30, 16, 36, 30);
  if (variant == 0) {
    FillPolygon(f, {{24, 20}, {72, 20}, {78, 50}, {18, 50}}, Mix(stone, Rgb(40, 60, 140), 0.35));
    for (int y = 22; y < 50; y += 4) FillRect(f, 20, y, 56, 1, Shade(stone, -20));
    shaded(34, 18, 28, 28);
    FillRect(f, 22, 10, 52, 10, Shade(stone, 20));
  } else {
    FillPolygon(f, {{32, 18}, {64, 18}, {58, 2}, {38, 2}}, Shade(stone, 24));
    FillRect(f, 38, 2, 20, 2, light);
    shaded(34, 18, 28, 28);
    FillRect(f, 24, 20, 10, 30, Shade(stone, -10));
    FillRect(f, 62, 20, 10, 30, Shade(stone, -10));
    // the staff in the right hand
    FillRect(f, 74, 20, 4, 58, Shade(stone, -30));
    FillCircle(f, 76, 19, 5, Shade(stone, 30));
  }
  // eyes (magenta: the glow shows through) and mouth
  FillRect(f, 38, 28, 7, 4, f.Background());
  FillRect(f, 51, 28, 7, 4, f.Background());
  FillRect(f, 42, 39, 12, 2, dark);
  FillRect(f, 46, 32, 4, 6, Shade(stone, 14));
  // a seam between plinth and body, and the beard
  FillRect(f, 44, 44, 8, 10, Shade(stone, -18));
  Outline(f, Ink);
}

}  // namespace

void DrawStatus(Picture& p, int) {
  for (int b = 0; b < 12; ++b)
    for (int variant = 0; variant < 2; ++variant) {
      const Theme& t = ThemeOf(b / 2);
      Colour stone = b % 2 == 0 ? t.statue : Mix(t.statue, Rgb(214, 168, 60), 0.6);
      DrawStatue(FrameView(p, 96, 96, 2 * b + variant), stone, variant, 400 + b);
    }
}

void DrawMap(Picture& p, int) {
  Picture& bricks = DrawnPicture("Images/Bricks.png");
  for (int s = 0; s < 6; ++s) {
    StampScaled(FrameView(p, 32, 32, 3 * s), FrameView(bricks, 48, 24, 3 * s).Sub(0, 0, 24, 24), 0, 0, 16, 16);
    StampScaled(FrameView(p, 32, 32, 3 * s + 1), FrameView(bricks, 48, 24, 3 * s + 1).Sub(0, 0, 24, 24), 0, 0, 16, 16);
    StampScaled(FrameView(p, 32, 32, 3 * s + 2), FrameView(bricks, 48, 24, 3 * s + 2), 0, 0, 32, 16);
  }
  StampScaled(FrameView(p, 32, 32, 18), FrameView(bricks, 48, 24, 18), 0, 0, 32, 16);
  // Door pieces: sliding doors wooden, one-way doors bronze; right or left half.
  for (int k = 0; k < 4; ++k) {
    View f = FrameView(p, 32, 32, 19 + k);
    int x = k % 2 == 0 ? 16 : 0;
    Colour face = k < 2 ? Rgb(150, 96, 50) : Rgb(200, 150, 60);
    FillRect(f, x, 0, 16, 16, Ink);
    FillRect(f, x + 1, 0, 14, 16, face);
    FillRect(f, x + 1, 0, 2, 16, Shade(face, 30));
    FillRect(f, x + 7, 0, 1, 16, Shade(face, -40));
  }
  Picture& enemies = DrawnPicture("Images/Enemies.png");
  const int enemyFrames[4] = {22, 24, 26, 14};
  for (int k = 0; k < 4; ++k) StampScaled(FrameView(p, 32, 32, 23 + k), FrameView(enemies, 48, 48, enemyFrames[k]), 0, 0, 32, 32);
  Picture& items = DrawnPicture("Images/Items.png");
  for (int k = 0; k < 7; ++k) StampScaled(FrameView(p, 32, 32, 27 + k), FrameView(items, 48, 48, 8 * k + 1), 0, 0, 32, 32);
  StampScaled(FrameView(p, 32, 32, 34), FrameView(items, 48, 48, 63), 0, 0, 32, 32);
  Picture& player = DrawnPicture("Images/Player.png");
  StampScaled(FrameView(p, 32, 32, 35), FrameView(player, 48, 72, 7), 5, 0, 22, 32);
}

void DrawMap2(Picture& p, int) {
  StampScaled(FrameView(p, 64, 64, 0), FrameView(DrawnPicture("Images/XDoor.png"), 96, 96, 0), 0, 0, 64, 64);
  View slab = FrameView(p, 64, 64, 1);
  StampScaled(slab, FrameView(DrawnPicture("Images/XDoor.png"), 96, 96, 31).Sub(0, 24, 96, 24), 0, 16, 64, 16);
}
