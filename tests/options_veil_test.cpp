// The blue veil over the options' background pulses between 0.1 and about
// 0.5, a hundredth every ten frames, turning at each bound (the steps add up
// in 32-bit floats, so the top is passed by one step before the turn).
#include "game/options.h"
#include "screen_fixture.h"

#include <algorithm>
#include <vector>

namespace {

using OptionsVeilTest = ScreenTest;

TEST_F(OptionsVeilTest, PulsesBetweenItsBounds) {
  struct Case {
    const char* name;
    float alpha, step;
    float turnsAt;   // the lowest or highest strength reached
    float after;     // the strength after 150 frames, on the way back
  };
  for (const Case& c : std::vector<Case>{{"fading down to the lower bound", 0.15f, -0.01f, 0.1f, 0.2f},
                                         {"rising up to the upper bound", 0.45f, 0.01f, 0.51f, 0.42f}}) {
    SCOPED_TRACE(c.name);
    EnterOptions();
    OptionsMenu.veilAlpha = c.alpha;
    OptionsMenu.veilStep = c.step;
    float lowest = c.alpha, highest = c.alpha;
    for (int frame = 0; frame < 150; ++frame) {
      OptionsFrame();
      lowest = std::min(lowest, OptionsMenu.veilAlpha);
      highest = std::max(highest, OptionsMenu.veilAlpha);
    }
    EXPECT_NEAR(c.step < 0 ? lowest : highest, c.turnsAt, 0.002f);
    EXPECT_EQ(OptionsMenu.veilStep, -c.step);
    EXPECT_NEAR(OptionsMenu.veilAlpha, c.after, 0.002f);
  }
}

}  // namespace
