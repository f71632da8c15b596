// The virtual clock: pacing of presents, waits, the 150 Hz ticker, and chance.
#include "test_support.h"

#include <cmath>

namespace {

using TimingTest = PlatformTest;

// The clock starts at 10000 ms. Waits of zero or less leave it where it is, and positive waits
// move it by exactly their length.
TEST_F(TimingTest, ClockStartsAboveZeroAndWaitsMoveIt) {
  EXPECT_EQ(timeGetTime(), 10000u);
  struct Case { int wait; double moved; };
  for (const Case& c : std::vector<Case>{{0, 0}, {-5, 0}, {5, 5}, {200, 200}}) {
    SCOPED_TRACE(c.wait);
    const double before = headless::NowMs();
    WaitMilliseconds(c.wait);
    EXPECT_DOUBLE_EQ(headless::NowMs() - before, c.moved);
  }
  // The waits add up to 205 ms, so the clock stands at 10205.75 ms, and timeGetTime drops the
  // fraction.
  headless::AdvanceMs(0.75);
  EXPECT_EQ(timeGetTime(), 10205u) << "whole milliseconds, rounded down";
}

// Presents are paced to the rate given to OpenScreen: never more than that
// many a second, and a late present does not make the next ones hurry.
TEST_F(TimingTest, PresentsArePacedToTheRate) {
  // Each rate is tried on a screen opened with a different third argument, so the pacing is
  // checked for both.
  for (const int rate : {60, 85}) {
    SCOPED_TRACE(rate);
    headless::Reset();
    OpenScreen(800, 600, rate == 60 ? 0 : 32, rate);
    const double start = headless::NowMs();
    // Every present, the first included, waits a full period after the one before, so rate
    // presents take exactly one second.
    for (int i = 0; i < rate; ++i) PresentScreen(-1);
    EXPECT_NEAR(headless::NowMs() - start, 1000.0, 1e-6);

    WaitMilliseconds(50);   // a slow frame
    const double late = headless::NowMs();
    PresentScreen(-1);
    EXPECT_DOUBLE_EQ(headless::NowMs(), late) << "a late present goes out at once";
    PresentScreen(-1);
    // The 50 ms delay is not made up: pacing starts again from the late present, one period later.
    EXPECT_NEAR(headless::NowMs() - late, 1000.0 / rate, 1e-6);

    WaitMilliseconds(5);   // a short wait overlaps the wait for the next present
    PresentScreen(-1);
    // The 5 ms wait falls inside the next period, so the third present still lands two periods
    // after the late one. At 60 Hz that is 33.33 ms, not 38.33 ms.
    EXPECT_NEAR(headless::NowMs() - late, 2000.0 / rate, 1e-6);
  }
}

// The presents are counted against the whole-millisecond clock over an inclusive 1000 ms window.
// The clock is checked before each present, so the count may run one over the rate.
TEST_F(TimingTest, PresentsCountedPerSecondOfTheMillisecondClock) {
  struct Case { int rate; int most; };
  for (const Case& c : std::vector<Case>{{60, 61}, {85, 86}}) {
    SCOPED_TRACE(c.rate);
    headless::Reset();
    OpenScreen(800, 600, 0, c.rate);
    PresentScreen(-1);
    // The present just before this line sets the pacing, so the window starts on a present
    // boundary.
    const std::uint32_t end = timeGetTime() + 1000;
    int count = 0;
    while (timeGetTime() <= end) {
      PresentScreen(-1);
      ++count;
    }
    EXPECT_GE(count, c.rate);
    EXPECT_LE(count, c.most);
  }
}

// Ticks fall on start + k * 1000/150 ms; ticks that passed are counted at once.
TEST_F(TimingTest, AwaitTickFollowsThe150HzGrid) {
  // One period is about 6.667 ms.
  const double period = 1000.0 / 150;
  const double start = headless::NowMs();
  const Ticker ticker = StartTicker(150);
  struct Step { const char* name; double workMs; int returned; double clockInPeriods; };
  // In the third step the clock moves from 2 to 5.5 periods. Ticks 3, 4 and 5 have passed, so 3
  // comes back at once and the clock is not moved. In the fifth step work of exactly one period
  // ends on tick 7, which counts without a sleep.
  const std::vector<Step> steps = {
      {"first wait sleeps to tick 1", 0, 1, 1},
      {"work shorter than a period", 2, 1, 2},
      {"three ticks passed during work", 3.5 * period, 3, 5.5},
      {"then the next tick", 0, 1, 6},
      {"work of exactly a period", period, 1, 7},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    headless::AdvanceMs(s.workMs);
    EXPECT_EQ(AwaitTick(ticker), s.returned);
    EXPECT_NEAR(headless::NowMs() - start, s.clockInPeriods * period, 1e-6);
  }
  // A zero handle gives zero ticks, and a zero rate gives no ticker.
  EXPECT_EQ(AwaitTick(0), 0) << "no ticker";
  EXPECT_EQ(StartTicker(0), 0);
}

TEST_F(TimingTest, RandomBetweenStaysInItsBounds) {
  struct Case { double a, b; };
  // The cases include reversed bounds and a range that crosses zero. Either order gives the same
  // half-open range.
  for (const Case& c : std::vector<Case>{{1000, 0}, {0, 359}, {0, 50}, {1, 51}, {-3, 2}}) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    const double lo = std::min(c.a, c.b);
    const double hi = std::max(c.a, c.b);
    // The extremes start at the opposite ends, so the first draw replaces both.
    double least = hi, most = lo;
    for (int i = 0; i < 100000; ++i) {
      const double value = RandomBetween(c.a, c.b);
      ASSERT_GE(value, lo);
      ASSERT_LT(value, hi);
      least = std::min(least, value);
      most = std::max(most, value);
    }
    // The smallest and largest draws must each come within 1% of their bound.
    EXPECT_LT(least - lo, (hi - lo) * 0.01) << "the whole range is used";
    EXPECT_LT(hi - most, (hi - lo) * 0.01);
  }
  // Equal bounds give the bound itself.
  EXPECT_EQ(RandomBetween(7, 7), 7);
}

TEST_F(TimingTest, SeedReproducesTheSequence) {
  auto draw = [] {
    std::vector<double> values;
    for (int i = 0; i < 8; ++i) values.push_back(RandomBetween(0, 1000));
    return values;
  };
  const std::vector<double> first = draw();
  headless::Reset();
  // Reset goes back to the default seed, so the same eight draws come again.
  EXPECT_EQ(draw(), first) << "a fresh run starts from the same seed";
  headless::SetRandomSeed(99);
  const std::vector<double> seeded = draw();
  // A different seed gives a different sequence, and setting the same seed again repeats it.
  EXPECT_NE(seeded, first);
  headless::SetRandomSeed(99);
  EXPECT_EQ(draw(), seeded);
}

}  // namespace
