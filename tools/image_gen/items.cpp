// Things to pick up and throw: the six tools and weapons, gold, the weapons
// in flight, the mouse pointer and the pushable stone block.
#include "art.h"

#include <cmath>

namespace {

const Colour Steel = Rgb(196, 206, 216), SteelDark = Rgb(110, 120, 136);
const Colour Wood = Rgb(150, 96, 48), WoodDark = Rgb(96, 58, 28);
const Colour Gold = Rgb(250, 204, 60), GoldDark = Rgb(196, 124, 20), GoldLight = Rgb(255, 246, 170);

// Each tool lying on the floor, its lowest row at y 46. Drawn without the
// outline, which the caller adds.
void Knife(const View& f) {
  // a broad blade and a bound grip: compact, since every item is picked up by this shape
  FillPolygon(f, {{19, 37}, {40, 37}, {44, 41}, {40, 45}, {19, 45}}, Steel);
  FillRect(f, 19, 37, 21, 2, Rgb(236, 240, 246));
  FillRect(f, 19, 43, 22, 2, SteelDark);
  FillRect(f, 16, 35, 3, 12, GoldDark);
  FillRect(f, 5, 38, 11, 7, Wood);
  for (int x = 6; x < 16; x += 3) FillRect(f, x, 38, 1, 7, WoodDark);
}

void Boomerang(const View& f) {
  FillPolygon(f, {{6, 44}, {22, 30}, {42, 44}, {36, 46}, {22, 37}, {11, 46}}, Rgb(196, 120, 56));
  FillPolygon(f, {{8, 43}, {22, 31}, {24, 33}, {11, 44}}, Rgb(232, 168, 96));
  for (int x : {14, 30}) FillRect(f, x, 38, 2, 2, Rgb(90, 40, 20));
}

void Drill(const View& f) {
  // a hand-cranked rock drill: body, crank, spiral bit
  FillRect(f, 8, 34, 18, 12, Rgb(170, 60, 40));
  FillRect(f, 8, 34, 18, 3, Rgb(220, 110, 80));
  FillRect(f, 26, 37, 4, 6, SteelDark);
  FillPolygon(f, {{30, 36}, {44, 40}, {30, 44}}, Steel);
  for (int x = 32; x < 44; x += 3) Line(f, x, 37 + (x - 30) / 4, x + 1, 43 - (x - 30) / 4, SteelDark);
  FillRect(f, 12, 28, 2, 6, SteelDark);
  FillRect(f, 12, 27, 8, 2, SteelDark);
  FillRect(f, 18, 25, 3, 4, Wood);
}

// A long wooden handle lying on the floor, lit along its top.
void Handle(const View& f, int y, int length) {
  FillRect(f, 6, y, length, 4, Wood);
  FillRect(f, 6, y, length, 1, Rgb(196, 140, 80));
}

void Hammer(const View& f) {
  Handle(f, 40, 28);
  FillRect(f, 30, 30, 12, 16, SteelDark);
  FillRect(f, 30, 30, 12, 3, Steel);
  FillRect(f, 30, 30, 2, 16, Steel);
}

void Pick(const View& f) {
  Handle(f, 41, 30);
  FillPolygon(f, {{22, 40}, {34, 30}, {44, 34}, {36, 36}, {24, 44}}, SteelDark);
  FillPolygon(f, {{34, 30}, {44, 34}, {40, 34}, {34, 32}}, Steel);
  FillPolygon(f, {{36, 42}, {42, 47}, {38, 47}, {34, 44}}, SteelDark);
}

void Scoop(const View& f) {
  FillRect(f, 4, 41, 24, 3, Wood);
  FillRect(f, 4, 39, 4, 7, WoodDark);
  FillPolygon(f, {{26, 36}, {40, 34}, {45, 40}, {40, 46}, {26, 45}}, SteelDark);
  FillPolygon(f, {{27, 37}, {39, 35}, {42, 38}, {28, 39}}, Steel);
}

void GoldPile(const View& f) {
  // a heap of coins with a bar on top
  for (auto [x, y] : {std::pair{8, 40}, {16, 41}, {26, 41}, {34, 40}, {12, 36}, {22, 36}, {30, 36}, {18, 32}})
  {
    FillEllipse(f, x, y, 10, 7, GoldDark);
    FillEllipse(f, x + 1, y, 8, 5, Gold);
    FillRect(f, x + 3, y + 1, 3, 1, GoldLight);
  }
  FillPolygon(f, {{14, 28}, {32, 28}, {35, 33}, {11, 33}}, Gold);
  FillRect(f, 15, 28, 16, 2, GoldLight);
  FillRect(f, 11, 32, 24, 1, GoldDark);
}

// A four-pointed glint travelling over the item: step k of 8.
void Glint(const View& f, int k, int x0, int x1, int y) {
  if (k >= 6) return;   // a pause between glints
  int x = x0 + (x1 - x0) * k / 5;
  int arm = k == 2 || k == 3 ? 3 : 2;
  for (int i = -arm; i <= arm; ++i) {
    if (!f.Empty(x + i, y)) f.Put(x + i, y, Rgb(255, 255, 255));
    if (!f.Empty(x, y + i)) f.Put(x, y + i, Rgb(255, 255, 255));
  }
}

using ItemDrawer = void (*)(const View&);

// A weapon in flight, rotated by `angle` around the frame centre at hand height.
void Rotated(const View& f, ItemDrawer draw, double angle, double cy) {
  Picture flat(48, 48);
  View src(flat);
  draw(src);
  double c = std::cos(angle), s = std::sin(angle);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      double dx = x + 0.5 - 24, dy = y + 0.5 - cy;
      int sx = int(std::floor(c * dx + s * dy + 24)), sy = int(std::floor(-s * dx + c * dy + 40));
      if (!src.Empty(sx, sy)) f.Put(x, y, src.Get(sx, sy));
    }
}

void Pointer(const View& f) {
  FillPolygon(f, {{0, 0}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12}, {12, 12}}, Ink);
  FillPolygon(f, {{1, 2}, {1, 14}, {4, 11}, {7, 18}, {8, 18}, {5, 11}, {9, 11}}, Rgb(255, 236, 170));
  f.Put(0, 0, Ink);
}

void StoneBlock(const View& f) {
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      Colour c = Shade(Rgb(150, 140, 124), int((Hash01(x, y, 63) - 0.5) * 22));
      f.Put(x, y, c);
    }
  Bevel(f, 0, 0, 48, 48, Rgb(204, 196, 180), Rgb(70, 62, 54));
  Bevel(f, 1, 1, 46, 46, Rgb(184, 176, 160), Rgb(96, 88, 78));
  Box(f, 6, 6, 36, 36, Rgb(110, 102, 92));
  Bevel(f, 7, 7, 34, 34, Rgb(120, 112, 100), Rgb(180, 172, 156));
  // a carved sun on the face
  RingEllipse(f, 16, 16, 16, 16, 2, Rgb(104, 96, 86));
  FillRect(f, 22, 22, 4, 4, Rgb(104, 96, 86));
  Box(f, 0, 0, 48, 48, Ink);
}

}  // namespace

void DrawItems(Picture& p, int) {
  const ItemDrawer kinds[7] = {Knife, Boomerang, Drill, Hammer, Pick, Scoop, GoldPile};
  const int glintRow[7] = {40, 38, 38, 33, 33, 38, 30};
  for (int kind = 0; kind < 7; ++kind)
    for (int k = 0; k < 8; ++k) {
      View f = FrameView(p, 48, 48, kind * 8 + k);
      kinds[kind](f);
      Outline(f, Ink);
      Glint(f, k, 12, 36, glintRow[kind]);
    }
  // In flight: three spin phases each, centred at hand height (row 24).
  for (int k = 0; k < 3; ++k) {
    View knife = FrameView(p, 48, 48, 56 + k);
    Rotated(knife, Knife, k * 3.14159265 / 3, 24);
    Outline(knife, Ink);
    View boomerang = FrameView(p, 48, 48, 59 + k);
    Rotated(boomerang, Boomerang, k * 2.0943951 + 0.3, 24);
    Outline(boomerang, Ink);
  }
  Pointer(FrameView(p, 48, 48, 62));
  StoneBlock(FrameView(p, 48, 48, 63));
}
