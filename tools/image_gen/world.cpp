// The rooms: six brick styles (brick, stone, ladder), their dig pictures and
// minimap tiles, the twelve backgrounds and the statues that stand on them.
// Light falls from the upper left everywhere.
#include "art.h"
#include "text.h"

#include <algorithm>
#include <cmath>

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

void DrawStoneTile(const View& v, int style, int x, int y) {
  const Theme& t = ThemeOf(style);
  FillRect(v, x, y, 24, 24, t.crack);
  DrawCobble(v, x, y, 13, 10, t.stone, 40 + style);
  DrawCobble(v, x + 14, y, 10, 12, Shade(t.stone, -10), 40 + style);
  DrawCobble(v, x, y + 11, 9, 13, Shade(t.stone, -6), 40 + style);
  DrawCobble(v, x + 10, y + 13, 14, 11, Shade(t.stone, 6), 40 + style);
  // A hairline crack says this wall gives way to tools.
  Line(v, x + 4, y + 3, x + 8, y + 7, t.crack);
  Line(v, x + 16, y + 16, x + 20, y + 18, t.crack);
}

void DrawLadder(const View& v, int style, int x, int y, bool vanishing) {
  Colour wood = vanishing ? Rgb(170, 190, 200) : ThemeOf(style).wood;
  Colour edge = vanishing ? Rgb(60, 80, 100) : Ink;
  View cell = v.Sub(x, y, 48, 24);
  for (int rail : {7, 37}) {
    FillRect(cell, rail, 0, 1, 24, edge);
    FillRect(cell, rail + 1, 0, 2, 24, Shade(wood, 30));
    FillRect(cell, rail + 3, 0, 1, 24, Shade(wood, -30));
    FillRect(cell, rail + 4, 0, 1, 24, edge);
  }
  for (int rung : {4, 16}) {
    int gap = vanishing ? 1 : 0;   // the vanishing ladder's rungs are cracked
    FillRect(cell, 12, rung - 1, 25, 1, edge);
    FillRect(cell, 12, rung, 25, 2, wood);
    FillRect(cell, 12, rung + 2, 25, 1, edge);
    if (gap) {
      FillRect(cell, 23, rung - 1, 2, 4, cell.Background());
      cell.Put(22, rung + 1, edge);
      cell.Put(25, rung, edge);
    }
  }
  if (vanishing)
    for (int yy = 0; yy < 24; yy += 3) cell.Put(9, yy + 1, Rgb(230, 240, 250));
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

}  // namespace

void DrawBack(Picture& p, int) {
  for (int b = 0; b < 12; ++b) {
    View f = FrameView(p, 192, 96, b);
    const Theme& t = ThemeOf(b / 2);
    if (b % 2 == 0) DrawBackA(f, t.backA, 100 + b);
    else DrawBackB(f, t.backB, 100 + b);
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
