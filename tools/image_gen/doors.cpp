// Doors: the exit gate with its gold counter and exit animation, the
// crumbling floor, the sliding and one-way doors, and the two coffins.
#include "art.h"
#include "text.h"

#include <algorithm>
#include <string>

namespace {

const Colour GateStone = Rgb(176, 150, 108), GateDark = Rgb(104, 84, 58);
const Colour Leaf = Rgb(120, 76, 40), LeafLight = Rgb(160, 108, 60);
const Colour GoldC = Rgb(250, 204, 60), GoldShade = Rgb(180, 112, 20);
const Colour Doorway = Rgb(18, 12, 14);

void StoneFace(const View& f, int x, int y, int w, int h, Colour face, int seed) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) f.Put(xx, yy, Shade(face, int((Hash01(xx, yy, seed) - 0.5) * 16)));
  Bevel(f, x, y, w, h, Shade(face, 40), Shade(face, -50));
}

// The gate's frame: two pillars, the lintel with its plaque, the steps.
void GateFrame(const View& f) {
  StoneFace(f, 2, 22, 20, 74, GateStone, 501);
  StoneFace(f, 74, 22, 20, 74, GateStone, 502);
  for (int y = 30; y < 90; y += 12) {
    FillRect(f, 3, y, 18, 1, GateDark);
    FillRect(f, 75, y, 18, 1, GateDark);
  }
  StoneFace(f, 0, 4, 96, 20, GateStone, 503);
  FillRect(f, 0, 4, 96, 2, Shade(GateStone, 50));
  FillPolygon(f, {{10, 4}, {48, -4}, {86, 4}}, GateStone);   // the pediment
  Box(f, 33, 7, 30, 15, GateDark);
  FillRect(f, 34, 8, 28, 13, Rgb(60, 40, 26));
}

void Plaque(const View& f, int count) {
  TextStyle s{Face::SansBold, 13, GoldC, 0, Rgb(40, 20, 0), true, 0};
  if (count > 0) DrawTextCentred(f, s, 48, 19, std::to_string(count));
}

// The two door leaves closed to `gap` pixels at the middle (0: shut).
void Leaves(const View& f, int gap) {
  FillRect(f, 22, 26, 52, 70, Doorway);
  int half = (52 - gap) / 2;
  for (int side = 0; side < 2; ++side) {
    int x = side == 0 ? 22 : 74 - half;
    if (half <= 0) continue;
    FillRect(f, x, 26, half, 70, Leaf);
    for (int k = 0; k < half; k += 6) FillRect(f, x + k, 26, 1, 70, Rgb(90, 54, 26));
    FillRect(f, x, 26, half, 2, LeafLight);
    for (int y : {36, 60, 84})
      for (int k = 3; k < half - 1; k += 8) FillRect(f, x + k, y, 2, 2, GoldC);
  }
  if (gap == 0) FillRect(f, 47, 26, 2, 70, Rgb(60, 34, 18));
}

void OpenDoorway(const View& f) {
  // a dark passage with steps going down into it, opaque everywhere
  FillRect(f, 22, 26, 52, 70, Doorway);
  for (int k = 0; k < 5; ++k) FillRect(f, 24 + k * 2, 86 - k * 8, 48 - k * 4, 2, Rgb(44 - k * 5, 34 - k * 4, 30 - k * 3));
  FillRect(f, 22, 26, 3, 70, Rgb(50, 36, 30));
}

void XDoorFrame(const View& f, int frame, Picture& player) {
  GateFrame(f);
  if (frame == 0) {
    OpenDoorway(f);
    // a golden glow over the lintel says the way out is open
    FillRect(f, 34, 8, 28, 13, Rgb(255, 220, 110));
    FillCircle(f, 48, 14, 4, Rgb(255, 255, 220));
    return;
  }
  if (frame <= 16) {
    Leaves(f, 0);
    Plaque(f, frame);
    return;
  }
  // The exit: the explorer walks into the dark (frames 17-22), the leaves
  // swing shut (23-28), the seal glows (29-30).
  int k = frame - 17;
  if (k < 6) {
    OpenDoorway(f);
    View body = FrameView(player, 48, 72, 8);   // seen from behind
    Picture shrunk(48, 72);
    int h = 72 - k * 6, w = 48 - k * 4;
    StampScaled(View(shrunk), body, 0, 0, w, h);
    View s(shrunk);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!s.Empty(x, y)) s.Put(x, y, Mix(s.Get(x, y), Doorway, k / 6.5));
    Stamp(f, s.Sub(0, 0, w, h), 48 - w / 2, 96 - h - k * 3);
  } else if (k < 12) {
    Leaves(f, std::max(0, 52 - (k - 5) * 9));
  } else {
    Leaves(f, 0);
    FillRect(f, 34, 8, 28, 13, k == 12 ? Rgb(255, 220, 110) : Rgb(255, 250, 200));
    FillCircle(f, 48, 60, k == 12 ? 6 : 10, Rgb(255, 230, 120));
    FillCircle(f, 48, 60, k == 12 ? 3 : 5, Rgb(255, 255, 240));
  }
  if (k >= 6) Plaque(f, 0);
}

void CrumblingFloor(const View& f) {
  View slab = f.Sub(0, 24, 96, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 96; ++x) slab.Put(x, y, Shade(Rgb(150, 132, 104), int((Hash01(x, y, 531) - 0.5) * 24)));
  FillRect(slab, 0, 0, 96, 2, Rgb(196, 178, 146));
  FillRect(slab, 0, 22, 96, 2, Rgb(80, 66, 50));
  Random r(532);
  for (int c = 0; c < 7; ++c) {
    int x = 6 + c * 13 + r.Below(5), y = 0;
    while (y < 24) {
      slab.Put(x, y, Rgb(50, 38, 28));
      x += r.Below(3) - 1;
      ++y;
    }
  }
  for (int k = 0; k < 10; ++k) slab.Put(r.Below(96), 20 + r.Below(4), Magenta);
  for (int x = 0; x < 96; x += 24) FillRect(slab, x, 0, 1, 24, Rgb(70, 56, 42));
}

// A door piece filling `w` x `h` at x: a slab with iron bands (sliding) or a
// bronze grille (one-way).
void SlidingSlab(const View& f, int x, int h) {
  StoneFace(f, x, 0, 24, h, Rgb(128, 120, 112), 560);
  for (int y = 10; y < h; y += 24) FillRect(f, x + 1, y, 22, 3, Rgb(70, 70, 80));
  FillRect(f, x + 10, h / 2 - 2, 4, 4, Rgb(40, 40, 46));
  Box(f, x, 0, 24, h, Ink);
}

void Grille(const View& f, int x, int w, int h) {
  FillRect(f, x, 0, w, h, Rgb(60, 40, 20));
  for (int xx = x + 2; xx < x + w - 1; xx += 5) FillRect(f, xx, 0, 2, h, GoldC);
  for (int y = 4; y < h; y += 12) FillRect(f, x, y, w, 2, GoldShade);
  Box(f, x, 0, w, h, Ink);
}

void DoorFrame(const View& f, int frame) {
  int c = frame / 4 % 3 + 3;   // door height in cells (its solid column is c - 1 cells)
  int h = (c - 1) * 24;
  int k = frame % 4;
  if (frame < 12) {
    // sliding: right column (k 0) moving left to the left column (k 3)
    SlidingSlab(f, 24 - k * 8, h);
    return;
  }
  if (k == 0 || k == 3) {
    Grille(f, k == 0 ? 24 : 0, 24, h);
    return;
  }
  // open one-way door: the gate swung round, a dark arch behind it; covers
  // both columns since either may be the solid one
  FillRect(f, 0, 0, 48, h, Rgb(30, 22, 20));
  Box(f, 0, 0, 48, h, Ink);
  FillRect(f, 1, 0, 4, h, Rgb(110, 90, 60));
  FillRect(f, 43, 0, 4, h, Rgb(110, 90, 60));
  int w = k == 1 ? 14 : 6;
  Grille(f, 24 - w / 2, w, h);
}

// A coffin: closed (0), lid pushed half aside (1) or open with its dark inside
// (2). The walker's is painted blue and gold, the chaser's black and red.
void Coffin(const View& f, int stage, bool chaser) {
  Colour body = chaser ? Rgb(50, 40, 52) : Rgb(60, 100, 170), trim = chaser ? Rgb(200, 50, 40) : GoldC;
  auto shape = [&](const View& v, int dx, Colour fill) {
    FillPolygon(v, {{double(6 + dx), 4}, {double(12 + dx), 0}, {double(36 + dx), 0}, {double(42 + dx), 4},
                    {double(44 + dx), 30}, {double(40 + dx), 71}, {double(8 + dx), 71}, {double(4 + dx), 30}},
                fill);
  };
  shape(f, 0, trim);
  FillPolygon(f, {{10, 6}, {38, 6}, {40, 30}, {36, 68}, {12, 68}, {8, 30}}, Rgb(20, 14, 16));   // the inside
  if (stage < 2) {
    Picture lid(48, 72);
    View l(lid);
    shape(l, 0, body);
    FillEllipse(l, 14, 6, 20, 22, chaser ? Rgb(30, 26, 30) : Rgb(236, 196, 140));   // the painted face
    FillRect(l, 18, 14, 4, 2, Ink);
    FillRect(l, 26, 14, 4, 2, Ink);
    for (int y = 34; y < 68; y += 6) FillRect(l, 10, y, 28, 2, trim);
    FillRect(l, 14, 28, 20, 4, trim);
    Outline(l, Ink);
    Stamp(f, l.Sub(0, 0, 48, 72), stage == 1 ? 14 : 0, 0);
  }
  Outline(f, Ink);
}

}  // namespace

void DrawXDoor(Picture& p, int) {
  Picture& player = DrawnPicture("Images/Player.png");
  for (int i = 0; i < 31; ++i) {
    View f = FrameView(p, 96, 96, i);
    XDoorFrame(f, i, player);
    Outline(f, Ink);
  }
  CrumblingFloor(FrameView(p, 96, 96, 31));
}

void DrawDoors(Picture& p, int) {
  for (int i = 0; i < 24; ++i) DoorFrame(FrameView(p, 48, 96, i), i);
  for (int stage = 0; stage < 3; ++stage) {
    Coffin(FrameView(p, 48, 96, 24 + stage).Sub(0, 0, 48, 72), stage, false);   // the floor row stays clear
    Coffin(FrameView(p, 48, 96, 27 + stage).Sub(0, 0, 48, 72), stage, true);
  }
}
