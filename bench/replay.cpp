// Every shipped solution replayed on the headless backend from its level's
// start (the tutorial for a lesson, F8 for a standard level) to the exit, as
// the tests replay them. The level is entered outside the timing; what is
// timed is the play itself, with nothing drawn (a replay that checks a
// solution needs no pictures), and for a few solutions also drawn as the game
// draws it. Each solution's time is printed beside the game time it stands
// for (frames at 60 a second) as a ratio to real time.
#include "bench/ratio_reporter.h"
#include "tools/solution_maker/solution_play.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double FramesPerSecond = 60;
constexpr double LeastRatioToRealTime = 1000;
const std::set<std::string> DrawnReplays = {"Tut1", "Level 1", "Level 70"};

struct Replay {
  std::string level;   // the shipped level, "Tut1" or "Level <n>"
  std::string solution;
  int frames = 0;      // frames from the level's start to the end of play
};

const std::string& ProgramFolder() {
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "quorvex-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    const fs::path assets = fs::path(QV_SOURCE_DIR) / "assets";
    fs::copy(assets / "Levels", fs::path(pattern) / "Levels", fs::copy_options::recursive);
    fs::copy(assets / "Langs", fs::path(pattern) / "Langs", fs::copy_options::recursive);
    return pattern;
  }();
  return folder;
}

std::vector<Replay> ShippedReplays() {
  std::vector<Replay> replays;
  for (const auto& entry : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "assets" / "Levels")) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with(".sol")) continue;
    const std::string base = file.substr(0, file.size() - 4);
    replays.push_back({base.rfind("TUT", 0) == 0 ? "Tut" + base.substr(3) : base, file});
  }
  std::sort(replays.begin(), replays.end(), [](const Replay& a, const Replay& b) { return a.level < b.level; });
  return replays;
}

// The level entered with its solution playing, ready for its first frame.
void Enter(const Replay& replay) {
  solutions::PrepareGame(ProgramFolder());
  solutions::Enter(*solutions::ParseLevelName(replay.level));
  if (PlaybackMode != 1 || Game->State != GameStatePlaying) std::abort();
}

void ReplayToTheExit(benchmark::State& state, Replay* replay, bool drawn) {
  for (auto _ : state) {
    state.PauseTiming();
    Enter(*replay);
    headless::SkipDrawing(!drawn);
    state.ResumeTiming();
    const solutions::Outcome outcome = solutions::PlayToEnd({}, 100000);
    if (!outcome.completed) state.SkipWithError("the solution did not reach the exit");
    replay->frames = outcome.frames;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Replay> replays = ShippedReplays();
  // Entering a level loads every picture and sound (outside the timing but
  // not outside the run), so each repetition plays a fixed few times. With
  // seventy levels and eleven lessons, every solution is timed with nothing
  // drawn, and drawn only those of the first lesson and of the first and
  // last standard levels, which are enough to show what the pictures cost.
  for (Replay& replay : replays) {
    for (const bool drawn : {false, true}) {
      if (drawn && !DrawnReplays.contains(replay.level)) continue;
      benchmark::RegisterBenchmark((std::string(drawn ? "ReplayDrawn/" : "Replay/") + replay.level).c_str(),
                                   [&replay, drawn](benchmark::State& state) { ReplayToTheExit(state, &replay, drawn); })
          ->Iterations(drawn ? 1 : 2)
          ->Repetitions(3)
          ->ComputeStatistics("min", FastestRepetition)
          ->DisplayAggregatesOnly(true);
    }
  }
  FastestTimeReporter reporter;
  if (!RunRegisteredBenchmarks(argc, argv, reporter)) return 1;

  std::printf("\n%-10s %7s %9s %10s %14s %12s %14s\n", "solution", "frames", "game s", "replay ms", "x real time",
              "drawn ms", "x real time");
  bool allMet = true;
  for (const Replay& replay : replays) {
    const double nanoseconds = reporter.Nanoseconds("Replay/" + replay.level);
    const double drawn = reporter.Nanoseconds("ReplayDrawn/" + replay.level);
    if (nanoseconds <= 0) continue;
    const double gameSeconds = replay.frames / FramesPerSecond;
    const double ratio = gameSeconds * 1e9 / nanoseconds;
    allMet = allMet && ratio >= LeastRatioToRealTime;
    std::printf("%-10s %7d %9.1f %10.2f %14.0f", replay.level.c_str(), replay.frames, gameSeconds, nanoseconds / 1e6,
                ratio);
    if (drawn > 0) std::printf(" %12.2f %14.0f\n", drawn / 1e6, gameSeconds * 1e9 / drawn);
    else std::printf(" %12s %14s\n", "-", "-");
  }
  std::printf("every solution, nothing drawn, at least %.0f times real time: %s\n", LeastRatioToRealTime, allMet ? "met" : "NOT MET");
  fs::remove_all(ProgramFolder());
  return 0;
}
