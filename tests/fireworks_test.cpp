// The fireworks' fragments: how a burst is made, how a fragment moves, fades
// and leaves, and what each update draws; and the ending's step that starts
// the bursts.
#include "game/fireworks.h"
#include "image_fixtures.h"
#include "screen_fixture.h"

#include <cmath>
#include <vector>

namespace {

class FireworksTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    headless::SetRandomSeed(7);
  }
  static std::shared_ptr<bbFrag> Fragment(float x, float y, float xs, float ys) {
    auto fragment = bbFrag::New();
    fragment->x = x;
    fragment->y = y;
    fragment->xs = xs;
    fragment->ys = ys;
    fragment->r = fragment->g = fragment->b = 255;
    return fragment;
  }
};

TEST_F(FireworksTest, ABurstHasItsCountOfWhiteFragmentsAtItsPoint) {
  for (int count : {0, -3}) {
    SpawnFragments(100, 50, 50, count);
    EXPECT_EQ(FragList->Count(), 0);
  }
  SpawnFragments(100, 50, 50, 3);
  ASSERT_EQ(FragList->Count(), 3);
  for (const auto& fragment : *FragList) {
    EXPECT_EQ(std::vector<float>({fragment->x, fragment->y}), std::vector<float>({100, 50}));
    EXPECT_EQ(std::vector<int>({fragment->r, fragment->g, fragment->b}), std::vector<int>({255, 255, 255}));
    EXPECT_LT(std::hypot(fragment->xs, fragment->ys), 5 * std::sqrt(2.0f));
  }
}

// Per fragment: the direction, then the x speed, then the y speed, each a
// draw of its own; a replay from the same seed gives the same burst.
TEST_F(FireworksTest, EachFragmentDrawsDirectionThenTwoSpeeds) {
  headless::SetRandomSeed(42);
  const double d = int(RandomBetween(0, 359)) * 3.14159265358979323846 / 180.0;
  const float xs = float(RandomBetween(1, 51) * std::cos(d) * 0.1f);
  const float ys = float(RandomBetween(1, 51) * std::sin(d) * 0.1f);
  headless::SetRandomSeed(42);
  SpawnFragments(0, 0, 51, 1);
  ASSERT_EQ(FragList->Count(), 1);
  const auto fragment = std::static_pointer_cast<bbFrag>(FragList->First());
  EXPECT_FLOAT_EQ(fragment->xs, xs);
  EXPECT_FLOAT_EQ(fragment->ys, ys);
}

TEST_F(FireworksTest, OneUpdateDampsThenMovesThenFalls) {
  auto fragment = Fragment(100, 100, 1, 1);
  UpdateFragments();
  EXPECT_FLOAT_EQ(fragment->x, 100.99f);
  EXPECT_FLOAT_EQ(fragment->y, 100.99f);
  EXPECT_FLOAT_EQ(fragment->ys, 1.05f);
  EXPECT_EQ(headless::PixelOf(100, 100), Rgb(255, 255, 255)) << "2 x 2 at the truncated position";
  EXPECT_EQ(headless::PixelOf(101, 101), Rgb(255, 255, 255));
  EXPECT_EQ(headless::PixelOf(102, 100), Rgb(0, 0, 0));
}

// The colour drawn in each update is the one the fragment had when it began:
// white for 35 updates, then green fades, then red; gone after the 225th.
TEST_F(FireworksTest, AFragmentFadesThroughYellowAndRed) {
  auto fragment = Fragment(400, -30000, 0, 0);   // high above: it stays in the area
  std::vector<std::vector<int>> drawn;
  int updates = 0;
  while (FragList->Count() > 0 && updates < 300) {
    drawn.push_back({fragment->r, fragment->g, fragment->b});
    UpdateFragments();
    ++updates;
  }
  EXPECT_EQ(updates, 225);
  EXPECT_EQ(drawn[34], std::vector<int>({255, 255, 17}));
  EXPECT_EQ(drawn[35], std::vector<int>({255, 255, 10}));
  EXPECT_EQ(drawn[36], std::vector<int>({255, 251, 10}));
  EXPECT_EQ(drawn[97], std::vector<int>({255, 7, 10}));
  EXPECT_EQ(drawn[224], std::vector<int>({1, 7, 10}));
}

TEST_F(FireworksTest, LeavingTheAreaIsDrawnOnceMoreThenRemoved) {
  struct Case {
    const char* name;
    float x, y, xs, ys;
    bool kept;
  };
  const std::vector<Case> cases = {{"right edge", 799.5f, 300, 1, 0, false},
                                   {"left edge", 0.5f, 300, -1, 0, false},
                                   {"bottom", 300, 599.5f, 0, 1, false},
                                   {"above the top", 300, 0.5f, 0, -2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FragList->Clear();
    ClearScreen();
    auto fragment = Fragment(c.x, c.y, c.xs, c.ys);
    UpdateFragments();
    EXPECT_EQ(FragList->Count(), c.kept ? 1 : 0);
    const int px = int(fragment->x), py = int(fragment->y);
    if (px >= 0 && px < 800 && py >= 0 && py < 600) {
      EXPECT_EQ(headless::PixelOf(px, py), Rgb(255, 255, 255)) << "drawn at its new place";
    }
  }
}

// A frame of the ending: a draw above 850 of 1000 starts a burst whose size,
// speed, row and column are drawn in that order; every frame then updates
// the fragments twice (each has faded two steps of blue).
TEST_F(FireworksTest, TheEndingStepBurstsNowAndThenAndUpdatesTwice) {
  int bursts = 0, quiet = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    headless::SetRandomSeed(seed);
    const bool burst = RandomBetween(1000, 0) > 850;
    const int count = int(RandomBetween(500, 0)) + 80;
    RandomBetween(2, 0);
    const int y = int(RandomBetween(600, 0));
    const int x = int(RandomBetween(800, 0));
    FragList->Clear();
    headless::SetRandomSeed(seed);
    FireworksStep();
    if (!burst) {
      ++quiet;
      EXPECT_EQ(FragList->Count(), 0);
      continue;
    }
    // Two updates move a fragment by at most about 10 pixels: well inside
    // the area, none is lost.
    if (x < 20 || x >= 780 || y >= 580) continue;
    ++bursts;
    EXPECT_EQ(FragList->Count(), count);
    for (const auto& fragment : *FragList) {
      ASSERT_LT(std::hypot(fragment->x - x, fragment->y - y), 11.0f);
      ASSERT_EQ(fragment->b, 255 - 2 * 7);
    }
  }
  EXPECT_GT(bursts, 0);
  EXPECT_GT(quiet, 0);
}

}  // namespace
