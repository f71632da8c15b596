// The explorer: 130 frames of 48x72. The body box is the lower 48x48; the
// helmet reaches into the cell above. Head, torso and pack stay in the same
// place in every walking, climbing and digging frame, so touching things
// does not depend on the step. Poses are drawn facing right and mirrored.
#include "art.h"

#include <cmath>

namespace {

const Colour Skin = Rgb(236, 184, 136), Shirt = Rgb(204, 170, 100), ShirtDark = Rgb(160, 126, 70);
const Colour Trousers = Rgb(112, 82, 52), TrousersFar = Rgb(86, 62, 40), Boots = Rgb(64, 42, 30);
const Colour Helmet = Rgb(238, 228, 192), HelmetDark = Rgb(190, 176, 136), Scarf = Rgb(200, 52, 40);
const Colour Pack = Rgb(134, 92, 52), Steel = Rgb(196, 206, 216), SteelDark = Rgb(110, 120, 136);
const Colour Wood = Rgb(150, 96, 48);

enum class Act { Walk, Climb, Drill, Hammer, Pick, Scoop, Jump, Dying, Dead };

struct Pose {
  Act act = Act::Walk;
  int tool = 0;    // tool carried: 0 none, 1 knife .. 6 scoop
  int phase = 0;   // 0-3
};

const int Cx = 24;   // the body's centre column

void Leg(const View& f, int hipX, int footX, int footY, Colour c) {
  ThickLine(f, hipX, 52, (hipX + footX) / 2, (52 + footY) / 2 + 1, 5, c);
  ThickLine(f, (hipX + footX) / 2, (52 + footY) / 2 + 1, footX, footY - 3, 5, c);
  FillRect(f, footX - 2, footY - 3, 7, 4, Boots);
}

void Head(const View& f, bool back) {
  FillRect(f, Cx - 2, 30, 6, 4, Skin);                       // neck
  FillEllipse(f, Cx - 5, 20, 12, 13, back ? Rgb(120, 70, 40) : Skin);
  if (!back) {
    FillRect(f, Cx + 6, 26, 2, 3, Skin);                      // nose
    FillRect(f, Cx + 3, 24, 2, 2, Rgb(40, 30, 30));           // eye
    FillRect(f, Cx + 2, 30, 4, 1, Rgb(170, 110, 80));         // mouth
  } else {
    FillRect(f, Cx - 6, 24, 2, 4, Skin);                      // ears
    FillRect(f, Cx + 6, 24, 2, 4, Skin);
  }
  FillEllipse(f, Cx - 7, 11, 16, 14, Helmet);                 // the helmet's dome
  FillRect(f, Cx - 7, 18, 16, 2, Scarf);                      // its band
  FillRect(f, Cx - 11, 21, 24, 2, HelmetDark);                // the brim
  FillRect(f, Cx - 4, 13, 4, 2, Rgb(255, 250, 230));          // light from the left
}

void Torso(const View& f, bool back) {
  // A broad field coat: its front edge reaches column 34 (13 facing left),
  // where a door or block 12 pixels ahead is touched.
  if (!back) FillRect(f, Cx - 14, 35, 6, 14, Pack);           // the pack on his back
  FillRect(f, Cx - 9, 33, 19, 19, Shirt);
  FillRect(f, Cx - 9, 33, 3, 19, Rgb(226, 196, 130));
  FillRect(f, Cx + 7, 33, 3, 19, ShirtDark);
  FillRect(f, Cx - 3, 32, 8, 3, Scarf);
  FillRect(f, Cx - 9, 49, 19, 3, Rgb(90, 56, 30));            // belt
  FillRect(f, Cx, 49, 3, 3, Rgb(230, 190, 60));
  if (back) {
    FillRect(f, Cx - 6, 35, 13, 13, Pack);
    FillRect(f, Cx - 6, 35, 13, 3, Rgb(170, 120, 70));
    FillRect(f, Cx - 1, 40, 3, 3, Rgb(230, 190, 60));
  }
}

void Arm(const View& f, int handX, int handY, Colour c) {
  ThickLine(f, Cx + 1, 36, handX, handY, 4, c);
  FillRect(f, handX - 1, handY - 1, 4, 4, Skin);
}

// A carried tool, held in the hand at (x, y). The long ones rest on the
// shoulder, handle slanting up and back, so their heads ride behind the
// helmet and the face stays in view.
void HeldTool(const View& f, int tool, int x, int y) {
  const int hx = x - 21, hy = y - 27;   // where a long tool's head sits
  if (tool >= 4) ThickLine(f, x + 2, y + 3, hx + 1, hy + 1, 3, Wood);
  switch (tool) {
    case 1:   // knife, blade up
      FillRect(f, x - 1, y - 2, 5, 2, Rgb(196, 124, 20));
      FillRect(f, x, y - 12, 3, 10, Steel);
      FillRect(f, x + 2, y - 12, 1, 10, SteelDark);
      break;
    case 2:   // boomerang
      FillPolygon(f, {{double(x - 2), double(y + 2)}, {double(x + 6), double(y - 10)}, {double(x + 14), double(y + 1)},
                      {double(x + 11), double(y + 3)}, {double(x + 6), double(y - 5)}, {double(x + 1), double(y + 3)}},
                  Rgb(210, 130, 60));
      break;
    case 3:   // drill, carried level
      FillRect(f, x - 4, y - 3, 11, 7, Rgb(170, 60, 40));
      FillPolygon(f, {{double(x + 7), double(y - 2)}, {double(x + 14), double(y + 1)}, {double(x + 7), double(y + 3)}}, Steel);
      break;
    case 4:   // hammer: a block across the handle's end
      FillPolygon(f, {{double(hx - 7), double(hy - 1)}, {double(hx + 1), double(hy - 7)}, {double(hx + 6), double(hy - 1)},
                      {double(hx - 2), double(hy + 5)}},
                  SteelDark);
      Line(f, hx - 6, hy - 1, hx + 1, hy - 6, Steel);
      break;
    case 5:   // pick: a curved bar with two points
      FillPolygon(f, {{double(hx - 6), double(hy + 9)}, {double(hx - 2), double(hy - 1)}, {double(hx + 6), double(hy - 8)},
                      {double(hx + 10), double(hy - 9)}, {double(hx + 2), double(hy + 1)}},
                  SteelDark);
      Line(f, hx - 3, hy + 1, hx + 5, hy - 6, Steel);
      break;
    case 6:   // scoop: the blade up behind the shoulder
      FillEllipse(f, hx - 6, hy - 7, 11, 13, SteelDark);
      FillRect(f, hx - 4, hy - 5, 3, 8, Steel);
      break;
    default: break;
  }
}

// Walking: step 0 is the pose at rest; 1 and 3 full strides; 2 passing.
void DrawWalk(const View& f, const Pose& p, int step) {
  static const int nearFoot[4] = {4, 9, 1, -6}, farFoot[4] = {-3, -7, -1, 8};
  static const int handSwing[4] = {2, -5, 0, 6};
  Leg(f, Cx - 2, Cx - 2 + farFoot[step], 71, TrousersFar);
  Leg(f, Cx + 2, Cx + 2 + nearFoot[step], step == 2 ? 68 : 71, Trousers);
  Torso(f, false);
  Head(f, false);
  int hx = Cx + 3 + handSwing[step], hy = 49;
  if (p.tool == 3) {   // the drill is held ahead with both hands
    hx = Cx + 8;
    hy = 45;
  } else if (p.tool >= 4) {   // a hand steadies the long tool on the shoulder
    hx = Cx + 4 + handSwing[step] / 3;
    hy = 46;
  }
  Arm(f, hx, hy, ShirtDark);
  HeldTool(f, p.tool, hx, hy);
}

// On a ladder the carried tool is strapped to the pack, its working end
// showing beside the right hip where the climbing arms leave room.
void ToolOnBack(const View& f, int tool) {
  const Colour strap = Rgb(90, 56, 30);
  switch (tool) {
    case 1:   // knife in its sheath at the hip
      FillRect(f, Cx + 10, 38, 4, 3, Rgb(196, 124, 20));
      FillRect(f, Cx + 10, 41, 4, 10, strap);
      FillRect(f, Cx + 11, 42, 1, 8, Rgb(130, 84, 44));
      break;
    case 2:   // boomerang tucked under the pack's flap
      FillPolygon(f, {{double(Cx - 10), 46}, {double(Cx + 1), 31}, {double(Cx + 13), 46},
                      {double(Cx + 9), 48}, {double(Cx + 1), 37}, {double(Cx - 6), 48}},
                  Rgb(210, 130, 60));
      break;
    case 3:   // drill slung across, bit down at the hip
      ThickLine(f, Cx - 8, 33, Cx + 11, 45, 2, strap);
      FillRect(f, Cx + 6, 40, 10, 6, Rgb(170, 60, 40));
      FillPolygon(f, {{double(Cx + 16), 40}, {double(Cx + 21), 43}, {double(Cx + 16), 46}}, Steel);
      break;
    default:
      if (tool < 4) break;
      // a long tool: handle across the pack, head out at the hip
      ThickLine(f, Cx - 10, 31, Cx + 13, 47, 3, Wood);
      if (tool == 4) {
        FillRect(f, Cx + 10, 42, 7, 10, SteelDark);
        FillRect(f, Cx + 10, 42, 2, 10, Steel);
      } else if (tool == 5) {
        FillPolygon(f, {{double(Cx + 6), 53}, {double(Cx + 12), 45}, {double(Cx + 21), 38}, {double(Cx + 14), 48}}, SteelDark);
        Line(f, Cx + 9, 50, Cx + 19, 40, Steel);
      } else {
        FillEllipse(f, Cx + 10, 42, 10, 11, SteelDark);
        FillRect(f, Cx + 12, 44, 2, 7, Steel);
      }
      break;
  }
}

void DrawClimb(const View& f, const Pose& p) {
  bool up = p.phase % 2 == 0;
  int lift = p.phase == 1 || p.phase == 3 ? 1 : 0;
  Leg(f, Cx - 4, Cx - 6, up ? 66 : 71, Trousers);
  Leg(f, Cx + 4, Cx + 6, up ? 71 : 66, Trousers);
  Torso(f, true);
  ToolOnBack(f, p.tool);
  Head(f, true);
  ThickLine(f, Cx - 6, 36, Cx - 10, up ? 20 + lift : 28, 4, ShirtDark);
  ThickLine(f, Cx + 7, 36, Cx + 11, up ? 28 : 20 + lift, 4, ShirtDark);
  FillRect(f, Cx - 12, up ? 18 + lift : 26, 4, 4, Skin);
  FillRect(f, Cx + 10, up ? 26 : 18 + lift, 4, 4, Skin);
}

void Standing(const View& f) {
  Leg(f, Cx - 3, Cx - 6, 71, TrousersFar);
  Leg(f, Cx + 3, Cx + 7, 71, Trousers);
  Torso(f, false);
  Head(f, false);
}

// Sideways drilling: the drill at body height, its tip at the frame's edge.
void DrawDrilling(const View& f, int phase) {
  Standing(f);
  int shake = phase % 2;
  FillRect(f, 28, 42 + shake, 12, 9, Rgb(170, 60, 40));
  FillRect(f, 28, 42 + shake, 12, 2, Rgb(220, 110, 80));
  FillPolygon(f, {{40, double(43 + shake)}, {47.9, double(46 + shake)}, {40, double(50 + shake)}}, Steel);
  for (int x = 41 + phase % 3; x < 47; x += 3) Line(f, x, 44 + shake, x + 1, 49 + shake, SteelDark);
  Arm(f, 30, 47 + shake, ShirtDark);
  if (phase % 2 == 0)
    for (int k = 0; k < 3; ++k) FillRect(f, 44 - k * 3, 53 + k * 2, 2, 2, Rgb(200, 190, 170));
}

// Swinging a long tool: the head of the tool travels along `arc` (4 points).
void DrawSwing(const View& f, int phase, const int arc[4][2], int tool) {
  Standing(f);
  int hx = arc[phase][0], hy = arc[phase][1];
  // hands on the handle half way from the shoulder to the tool's head
  int gx = (Cx + 2 + hx) / 2, gy = (38 + hy) / 2;
  Arm(f, gx, gy, ShirtDark);
  ThickLine(f, gx, gy, hx, hy, 3, Wood);
  if (tool == 4) {
    FillRect(f, hx - 5, hy - 5, 11, 11, SteelDark);
    FillRect(f, hx - 5, hy - 5, 11, 3, Steel);
  } else if (tool == 5) {
    FillPolygon(f, {{double(hx - 7), double(hy - 4)}, {double(hx), double(hy - 2)}, {double(hx + 7), double(hy + 5)},
                    {double(hx), double(hy + 2)}},
                SteelDark);
    FillRect(f, hx - 1, hy - 2, 3, 3, Steel);
  } else {
    FillEllipse(f, hx - 5, hy - 5, 11, 11, SteelDark);
    FillRect(f, hx - 3, hy - 3, 3, 6, Steel);
  }
}

// Mid-leap, seen from the side: the leading knee drawn up, the trailing leg
// stretched back, the near arm reaching ahead under the chin.
void DrawJump(const View& f) {
  ThickLine(f, Cx - 2, 52, Cx - 9, 59, 5, TrousersFar);   // trailing leg
  ThickLine(f, Cx - 9, 59, Cx - 16, 63, 5, TrousersFar);
  FillRect(f, Cx - 21, 61, 6, 5, Boots);
  Torso(f, false);
  ThickLine(f, Cx + 3, 51, Cx + 13, 53, 5, Trousers);      // leading knee up
  ThickLine(f, Cx + 13, 53, Cx + 11, 62, 5, Trousers);
  FillRect(f, Cx + 10, 62, 8, 4, Boots);
  Head(f, false);
  ThickLine(f, Cx + 1, 37, Cx + 15, 33, 4, ShirtDark);     // reaching ahead
  FillRect(f, Cx + 15, 31, 4, 4, Skin);
}

void DrawDying(const View& f, int phase) {
  if (phase < 2) {
    Standing(f);
    // arms thrown up, the helmet jumping off the head
    Arm(f, Cx + 12, 22 - phase * 2, ShirtDark);
    ThickLine(f, Cx - 4, 36, Cx - 13, 22 - phase * 2, 4, ShirtDark);
    FillRect(f, Cx - 15, 20 - phase * 2, 4, 4, Skin);
    FillRect(f, Cx + 1, 26, 3, 3, Rgb(40, 30, 30));
    return;
  }
  int drop = phase == 2 ? 10 : 18;
  // sinking to the knees, then toppling
  FillRect(f, Cx - 8, 62, 18, 9, Trousers);
  FillRect(f, Cx + 6, 67, 8, 4, Boots);
  Picture top(48, 72);
  View t(top);
  Torso(t, false);
  Head(t, false);
  Stamp(f, t.Sub(0, 0, 48, 52), phase == 2 ? 0 : -4, drop - (phase == 2 ? 0 : 2));
}

void DrawDead(const View& f) {
  // lying flat on the floor, the helmet beside him
  FillRect(f, 6, 63, 10, 6, Boots);
  FillRect(f, 14, 62, 12, 8, Trousers);
  FillRect(f, 25, 60, 12, 10, Shirt);
  FillRect(f, 27, 60, 4, 10, Scarf);
  FillEllipse(f, 36, 59, 10, 11, Skin);
  FillRect(f, 40, 61, 2, 2, Rgb(40, 30, 30));
  FillEllipse(f, 2, 56, 12, 8, Helmet);
  FillRect(f, 0, 62, 16, 2, HelmetDark);
}

void DrawPose(const View& f, const Pose& p) {
  switch (p.act) {
    case Act::Walk: break;
    case Act::Climb: DrawClimb(f, p); return;
    case Act::Drill: DrawDrilling(f, p.phase); return;
    case Act::Hammer: {
      static const int arc[4][2] = {{12, 12}, {30, 10}, {42, 34}, {44, 46}};
      DrawSwing(f, p.phase, arc, 4);
      return;
    }
    case Act::Pick: {
      static const int arc[4][2] = {{12, 12}, {30, 12}, {42, 50}, {43, 65}};
      DrawSwing(f, p.phase, arc, 5);
      return;
    }
    case Act::Scoop: {
      static const int arc[4][2] = {{40, 62}, {43, 66}, {38, 58}, {30, 52}};
      DrawSwing(f, p.phase, arc, 6);
      return;
    }
    case Act::Jump: DrawJump(f); return;
    case Act::Dying: DrawDying(f, p.phase); return;
    case Act::Dead: DrawDead(f); return;
  }
  DrawWalk(f, p, p.phase);
}

// Draws the pose facing right, or mirrored to face left, then outlines it.
void Frame(Picture& sheet, int index, const Pose& p, bool left) {
  Picture one(48, 72);
  View v(one);
  DrawPose(v, p);
  Outline(v, Ink);
  Stamp(FrameView(sheet, 48, 72, index), v, 0, 0, left);
}

}  // namespace

void DrawPlayer(Picture& p, int) {
  for (int tool = 0; tool <= 6; ++tool)
    for (int ph = 0; ph < 4; ++ph) {
      int base = tool * 12;
      // Facing left the step at rest is phase 0, facing right it is phase 1.
      Frame(p, base + ph, {Act::Walk, tool, ph}, true);
      Frame(p, base + 4 + ph, {Act::Walk, tool, (ph + 3) % 4}, false);
      Frame(p, base + 8 + ph, {Act::Climb, tool, ph}, false);
    }
  const Act digs[4] = {Act::Drill, Act::Hammer, Act::Pick, Act::Scoop};
  for (int d = 0; d < 4; ++d)
    for (int ph = 0; ph < 4; ++ph) {
      Frame(p, 84 + d * 8 + ph, {digs[d], 0, ph}, true);
      Frame(p, 88 + d * 8 + ph, {digs[d], 0, ph}, false);
    }
  // 116-122 are reached only when a pause interrupts a dig: more digging poses.
  for (int i = 116; i <= 122; ++i) Frame(p, i, {Act::Scoop, 0, i % 4}, i < 119);
  Frame(p, 123, {Act::Dead, 0, 0}, false);
  Frame(p, 124, {Act::Jump, 0, 0}, true);
  Frame(p, 125, {Act::Jump, 0, 0}, false);
  for (int ph = 0; ph < 4; ++ph) Frame(p, 126 + ph, {Act::Dying, 0, ph}, false);
}
