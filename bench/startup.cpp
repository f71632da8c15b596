// Start-up from its first line to the title state on the headless backend,
// with the real built-in pictures and sounds and the music folder of the
// assets; the logo's ticker and the frame-rate probe run on the virtual
// clock, so what is measured is the loading. The baseline in the same run
// loads every built-in picture and sound once, straight through the platform.
// After the runs the fastest start-up is printed in milliseconds and as a
// ratio to the baseline, with the peak resident memory.
#include "game/game_reset.h"
#include "game/music.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/startup.h"
#include "platform/builtin_table.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A program folder with both settings chosen (a window, the first language),
// the language texts and the songs of the assets.
const std::string& ProgramFolder() {
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "quorvex-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    const fs::path root = pattern;
    const fs::path assets = fs::path(QV_SOURCE_DIR) / "assets";
    for (const char* sub : {"Langs", "Music"})
      if (fs::exists(assets / sub)) fs::copy(assets / sub, root / sub, fs::copy_options::recursive);
    for (const char* name : {"Prefs.ini", "Country.ini"}) {
      std::FILE* file = std::fopen((root / name).c_str(), "wb");
      std::fputc(1, file);
      std::fclose(file);
    }
    return pattern;
  }();
  return folder;
}

void FreshRun() {
  headless::Reset();
  SetWorkingFolder(ProgramFolder());
  ResetGameState();
  ReleaseResources();
}

void BM_StartUpToTitle(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshRun();
    state.ResumeTiming();
    RunStartUp();
    benchmark::DoNotOptimize(Game->State);
  }
}

void BM_LoadEveryBuiltInFile(benchmark::State& state) {
  RegisterBuiltInFiles();
  for (auto _ : state) {
    for (const BuiltInFileEntry* entry = BuiltInFileTable(); entry->name; ++entry) {
      const std::string name = std::string("incbin::") + entry->name;
      if (name.ends_with(".png"))
        benchmark::DoNotOptimize(LoadSingleImage(name));
      else if (name.ends_with(".ogg"))
        benchmark::DoNotOptimize(LoadSoundClip(name, 0));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterRepeated("StartUpToTitle", BM_StartUpToTitle);
  RegisterRepeated("LoadEveryBuiltInFile", BM_LoadEveryBuiltInFile);
  FastestTimeReporter reporter;
  if (!RunRegisteredBenchmarks(argc, argv, reporter)) return 1;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double startUp = reporter.Nanoseconds("StartUpToTitle");
  const double baseline = reporter.Nanoseconds("LoadEveryBuiltInFile");
  std::printf("\nstart-up to the title: %.1f ms (at most 150), %.2f times loading every built-in file once\n",
              startUp / 1e6, baseline > 0 ? startUp / baseline : 0.0);
  std::printf("peak resident memory: %.1f MB (at most 120)\n", usage.ru_maxrss / 1024.0);
  fs::remove_all(ProgramFolder());
  return 0;
}
