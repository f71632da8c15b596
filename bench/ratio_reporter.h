// What the benchmarks that report ratios share: every benchmark repeated and
// its fastest repetition kept (other work on the machine only ever slows a
// run down), so times can be related to a baseline measured in the same run.
#pragma once
#include "platform/backend.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// The baseline: one memcpy of the whole 800x600 canvas.
inline void CanvasCopy(benchmark::State& state) {
  std::vector<std::uint32_t> copy(static_cast<std::size_t>(CanvasWidth) * CanvasHeight);
  for (auto _ : state) {
    std::memcpy(copy.data(), CanvasPixels(), copy.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}

inline double FastestRepetition(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

inline void RegisterRepeated(const char* name, void (*function)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, function)
      ->Repetitions(7)
      ->ComputeStatistics("min", FastestRepetition)
      ->DisplayAggregatesOnly(true);
}

// The console report, remembering the fastest repetition of each benchmark.
class FastestTimeReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
        nanoseconds_[run.run_name.function_name] =
            run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }

  // Nanoseconds per iteration, 0 when the benchmark did not run.
  double Nanoseconds(const std::string& name) const {
    auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

// Reads the benchmark flags and runs every registered benchmark into the
// reporter; false when the command line had flags it does not know.
inline bool RunRegisteredBenchmarks(int argc, char** argv, FastestTimeReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}
