// The four creatures of the tombs, each with its own colour and outline so a
// player tells them apart at a glance: the walker (a bandaged mummy), the
// chaser (a black jackal guard), the roller (a carved stone wheel that also
// serves as a block) and the hopper (a green temple toad). Plus the puff of
// a killed creature and the cloud one appears from.
#include "art.h"

#include <cmath>

namespace {

struct Walk {
  int facing;   // -1 left, +1 right, 0 front, 2 climbing (back)
  int phase;    // 0 or 1
};

void Legs(const View& f, int cx, const Walk& w, Colour c) {
  if (w.facing == 2) {   // climbing: one leg up
    FillRect(f, cx - 8, w.phase ? 34 : 38, 6, w.phase ? 14 : 10, c);
    FillRect(f, cx + 2, w.phase ? 38 : 34, 6, w.phase ? 10 : 14, c);
    return;
  }
  int spread = w.facing == 0 ? 3 : (w.phase ? 8 : 3);
  ThickLine(f, cx - 3, 34, cx - 3 - spread, 45, 6, c);
  ThickLine(f, cx + 3, 34, cx + 3 + spread, 45, 6, c);
}

void Walker(const View& f, const Walk& w) {
  const Colour wrap = Rgb(222, 212, 180), shadow = Rgb(170, 158, 126);
  int cx = 24;
  Legs(f, cx, w, wrap);
  FillRect(f, cx - 9, 16, 18, 20, wrap);
  FillEllipse(f, cx - 8, 2, 16, 17, wrap);
  // arms reaching forward (or up on a ladder)
  if (w.facing == 2) {
    FillRect(f, cx - 14, w.phase ? 4 : 10, 5, 18, wrap);
    FillRect(f, cx + 9, w.phase ? 10 : 4, 5, 18, wrap);
  } else if (w.facing == 0) {
    FillRect(f, cx - 14, 18, 5, 16 + w.phase * 2, wrap);
    FillRect(f, cx + 9, 18, 5, 18 - w.phase * 2, wrap);
  } else {
    int dir = w.facing;
    FillRect(f, dir > 0 ? cx : cx - 20, 19 + w.phase, 20, 5, wrap);
    FillRect(f, dir > 0 ? cx : cx - 20, 25 - w.phase, 18, 4, shadow);
  }
  // the wrappings
  for (int y = 5; y < 46; y += 4)
    for (int x = 0; x < 48; ++x)
      if (f.Get(x, y) == wrap && (x + y) % 7 != 0) f.Put(x, y, shadow);
  if (w.facing != 2) {
    int ex = w.facing < 0 ? -3 : w.facing > 0 ? 3 : 0;
    FillRect(f, cx - 5 + ex, 9, 3, 3, Rgb(220, 30, 20));
    FillRect(f, cx + 2 + ex, 9, 3, 3, Rgb(220, 30, 20));
  }
  Outline(f, Ink);
}

void Chaser(const View& f, const Walk& w) {
  const Colour fur = Rgb(52, 50, 70), furLight = Rgb(92, 90, 120), gold = Rgb(236, 184, 50);
  int cx = 24;
  Legs(f, cx, w, fur);
  FillRect(f, cx - 9, 16, 18, 20, fur);
  FillRect(f, cx - 9, 16, 4, 20, furLight);
  FillRect(f, cx - 9, 30, 18, 4, Rgb(230, 224, 200));   // the kilt
  FillRect(f, cx - 10, 15, 20, 3, gold);                  // the collar
  // head: a jackal's snout to the facing side, tall ears
  int dir = w.facing == 1 ? 1 : w.facing == -1 ? -1 : 0;
  FillEllipse(f, cx - 7, 3, 14, 14, fur);
  if (dir != 0) FillPolygon(f, {{double(cx), 7}, {double(cx + dir * 15), 11}, {double(cx + dir * 14), 14}, {double(cx), 15}}, fur);
  FillPolygon(f, {{double(cx - 7), 7}, {double(cx - 6), 0}, {double(cx - 2), 4}}, fur);
  FillPolygon(f, {{double(cx + 7), 7}, {double(cx + 6), 0}, {double(cx + 2), 4}}, fur);
  if (w.facing == 2) {
    FillRect(f, cx - 14, w.phase ? 2 : 8, 5, 20, fur);
    FillRect(f, cx + 9, w.phase ? 8 : 2, 5, 20, fur);
  } else {
    FillRect(f, cx - 13, 18, 4, 14 + w.phase * 3, fur);
    FillRect(f, cx + 9, 18, 4, 17 - w.phase * 3, fur);
    // a spear of gold
    int sx = dir >= 0 ? cx + 11 : cx - 12;
    FillRect(f, sx, 2, 2, 44, gold);
    FillPolygon(f, {{double(sx - 2), 4}, {double(sx + 1), -2}, {double(sx + 4), 4}}, Rgb(220, 220, 230));
    int ex = dir * 3;
    FillRect(f, cx - 4 + ex, 8, 2, 2, Rgb(255, 236, 60));
    FillRect(f, cx + 2 + ex, 8, 2, 2, Rgb(255, 236, 60));
  }
  Outline(f, Ink);
}

// The roller: a rounded stone wheel with a carved spiral; `turn` rotates it.
void Roller(const View& f, double turn, bool sleeping) {
  const Colour stone = Rgb(168, 150, 120);
  for (int y = 1; y < 47; ++y)
    for (int x = 1; x < 47; ++x) {
      double nx = (x + 0.5 - 24) / 23, ny = (y + 0.5 - 24) / 23;
      if (nx * nx * nx * nx + ny * ny * ny * ny > 1) continue;
      double light = (-nx - ny) * 24;
      double a = std::atan2(ny, nx) - turn, r = std::sqrt(nx * nx + ny * ny);
      double spiral = std::fmod(a / (2 * 3.14159265) + r * 2.0 + 10.0, 1.0);
      Colour c = Shade(stone, int(light + (Hash01(x, y, 77) - 0.5) * 14));
      if (r < 0.85 && spiral < 0.16) c = Shade(stone, -52);
      f.Put(x, y, c);
    }
  // eyes in the centre, shut when at rest half the time
  Colour eye = sleeping ? Rgb(60, 40, 30) : Rgb(255, 120, 20);
  FillRect(f, 16, 20, 5, sleeping ? 2 : 5, eye);
  FillRect(f, 27, 20, 5, sleeping ? 2 : 5, eye);
  Outline(f, Ink);
}

// The hopper: a squat toad; `stretch` 0 crouched, 1 in the air. On a ladder
// it shows its back; otherwise it is seen from the side, head and eye to
// the facing side and the big hind leg behind, so its heading reads at once.
void HopperClimbing(const View& f, int phase) {
  const Colour skin = Rgb(86, 168, 66), spot = Rgb(224, 170, 40);
  FillEllipse(f, 6, 18, 36, 28, skin);
  FillEllipse(f, 0, 34, 14, 12, skin);
  FillEllipse(f, 34, 34, 14, 12, skin);
  FillRect(f, 4, phase ? 8 : 14, 6, 16, skin);
  FillRect(f, 38, phase ? 14 : 8, 6, 16, skin);
  for (auto [x, y] : {std::pair{14, 22}, {30, 24}, {22, 20}}) FillRect(f, x, y, 3, 3, spot);
  Outline(f, Ink);
}

void Hopper(const View& f, int facing, int stretch) {
  const Colour skin = Rgb(86, 168, 66), dark = Rgb(60, 128, 46), belly = Rgb(210, 220, 120), spot = Rgb(224, 170, 40);
  Picture one(48, 48);
  View t(one);   // drawn facing right, mirrored to face left
  int top = stretch ? 10 : 18;
  int bottom = stretch ? 40 : 46;
  FillEllipse(t, 4, top, 38, bottom - top, skin);                    // body, high at the head
  FillEllipse(t, 20, top + 10, 20, bottom - top - 12, belly);        // the pale throat and belly
  if (stretch) {   // pushing off: the hind leg kicked out behind, the front one reaching down
    ThickLine(t, 10, 34, 3, 42, 6, dark);
    ThickLine(t, 3, 42, 1, 47, 4, dark);
    ThickLine(t, 32, 34, 36, 46, 4, skin);
  } else {         // crouched: the folded thigh at the back, the short front leg
    FillEllipse(t, 2, 30, 20, 16, dark);
    FillRect(t, 8, 44, 14, 3, dark);
    FillRect(t, 32, 36, 4, 10, skin);
    FillRect(t, 32, 44, 8, 3, skin);
  }
  FillCircle(t, 30, top + 3, 6, skin);                              // the eye's bump
  FillRect(t, 29, top, 5, 5, Rgb(240, 200, 60));
  FillRect(t, 31, top + 1, 2, 3, Rgb(20, 20, 20));
  Line(t, 31, top + 11, 39, top + 9, Rgb(40, 80, 30));              // the wide mouth
  for (auto [x, y] : {std::pair{10, top + 6}, {18, top + 3}, {14, top + 12}}) FillRect(t, x, y, 3, 3, spot);
  Outline(t, Ink);
  Stamp(f, t, 0, 0, facing < 0);
}

void Puff(const View& f, int k) {
  // a burst of dust and bone chips
  Random r(900 + std::uint64_t(k));
  for (int i = 0; i < 14; ++i) {
    double a = r.Unit() * 6.283, d = 6 + r.Unit() * 14;
    FillCircle(f, 24 + std::cos(a) * d, 28 + std::sin(a) * d * 0.8, 3 + r.Unit() * 4,
               Mix(Rgb(236, 226, 200), Rgb(150, 130, 110), r.Unit()));
  }
  FillPolygon(f, {{24, 10}, {28, 24}, {42, 28}, {28, 32}, {24, 46}, {20, 32}, {6, 28}, {20, 24}},
              k == 0 ? Rgb(255, 240, 160) : Rgb(220, 210, 190));
  Outline(f, Ink);
}

void Cloud(const View& f, int k) {
  Random r(950 + std::uint64_t(k));
  for (int i = 0; i < 12; ++i) {
    double a = i * 0.52 + k * 0.26, d = 8 + (i % 3) * 5;
    FillCircle(f, 24 + std::cos(a) * d, 26 + std::sin(a) * d * 0.7, 5 + r.Unit() * 3,
               Mix(Rgb(120, 80, 170), Rgb(220, 190, 250), (i % 4) / 3.0));
  }
  FillCircle(f, 24, 26, 6, Rgb(250, 236, 255));
  Outline(f, Rgb(40, 16, 60));
}

}  // namespace

void DrawEnemies(Picture& p, int) {
  auto F = [&p](int i) { return FrameView(p, 48, 48, i); };
  for (int ph = 0; ph < 2; ++ph) {
    Walker(F(0 + ph), {-1, ph});
    Walker(F(2 + ph), {1, ph});
    Walker(F(4 + ph), {2, ph});
    Chaser(F(6 + ph), {-1, ph});
    Chaser(F(8 + ph), {1, ph});
    Chaser(F(10 + ph), {2, ph});
    Roller(F(12 + ph), ph * 0.785, false);
    HopperClimbing(F(18 + ph), ph);
    Puff(F(20 + ph), ph);
    Walker(F(22 + ph), {0, ph});
    Chaser(F(24 + ph), {0, ph});
    Roller(F(26 + ph), 0, ph == 1);
    Cloud(F(28 + ph), ph);
  }
  Hopper(F(14), -1, 0);
  Hopper(F(15), -1, 1);
  Hopper(F(16), 1, 1);
  Hopper(F(17), 1, 0);
}
