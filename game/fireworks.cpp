// The ending's fireworks: fragments that fly out from a point, slow down,
// fall and fade from white through yellow and red to black.
#include "game/fireworks.h"

#include "game/records.h"
#include "platform/platform.h"

#include <cmath>

namespace {

constexpr float SpeedFactor = 0.1f;
constexpr float Damping = 0.99f;
constexpr float Gravity = 0.06f;
constexpr int FragmentSize = 2;
constexpr int AreaRight = 800;    // a fragment at x 800 or beyond is gone, as below x 0
constexpr int AreaBottom = 600;   // and at y 600 or beyond; above the top it may fall back
constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
constexpr int BurstChance = 850;    // a draw below 1000 above this starts a burst: about 15 frames in 100
constexpr int BurstSpeed = 50;      // plus 0 or 1
constexpr int BurstFragments = 80;  // plus 0 to 499

// One fade step: blue first, then green, then red; false once it is black.
bool Fade(bbFrag& fragment) {
  if (fragment.b > 10) fragment.b -= 7;
  else if (fragment.g > 10) fragment.g -= 4;
  else if (fragment.r > 0) {
    fragment.r -= 2;
    return fragment.r > 0;
  }
  return true;
}

}  // namespace

int SpawnFragments(int x, int y, int speed, int count) {
  for (int i = 0; i < count; ++i) {
    auto fragment = bbFrag::New();
    fragment->x = float(x);
    fragment->y = float(y);
    const double angle = int(RandomBetween(0, 359)) * DegreesToRadians;
    fragment->xs = float(RandomBetween(speed - 50, speed) * std::cos(angle) * SpeedFactor);
    fragment->ys = float(RandomBetween(speed - 50, speed) * std::sin(angle) * SpeedFactor);
    fragment->r = fragment->g = fragment->b = 255;
  }
  return 0;
}

// Each fragment is drawn in the colour it had when the update began, then
// faded or removed.
int UpdateFragments() {
  for (const auto& fragment : *FragList) {
    fragment->xs *= Damping;
    fragment->x += fragment->xs;
    fragment->y += fragment->ys * Damping;
    fragment->ys = fragment->ys * Damping + Gravity;
    SetDrawColour(fragment->r, fragment->g, fragment->b);
    FillRectangle(int(fragment->x), int(fragment->y), FragmentSize, FragmentSize);
    const bool outside = fragment->x >= AreaRight || fragment->x < 0 || fragment->y >= AreaBottom;
    if (outside || !Fade(*fragment)) fragment->Remove();
  }
  return 0;
}

// The draws come in a fixed order, the burst's size first and its place
// last, so that a seeded run gives the same fireworks.
void FireworksStep() {
  if (RandomBetween(1000, 0) > BurstChance) {
    const int count = int(RandomBetween(500, 0));
    const int speed = int(RandomBetween(2, 0));
    const int y = int(RandomBetween(AreaBottom, 0));
    const int x = int(RandomBetween(AreaRight, 0));
    SpawnFragments(x, y, speed + BurstSpeed, count + BurstFragments);
  }
  UpdateFragments();
  UpdateFragments();
}
