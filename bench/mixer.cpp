// The mixer's cost for one audio callback (1024 frames), printed beside each
// time as a ratio to a memcpy, measured in the same run, of the samples that
// eight channels give to one callback: the least any mix of eight must read.
#include "platform/builtin_table.h"
#include "platform/platform.h"
#include "platform/sound_mixer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int CallbackFrames = 1024;

// The first `count` built-in sound effects, loaded with `loop`.
std::vector<Sound> BuiltInSounds(std::size_t count, int loop) {
  RegisterBuiltInFiles();
  std::vector<Sound> sounds;
  for (const BuiltInFileEntry* entry = BuiltInFileTable(); entry->name && sounds.size() < count; ++entry) {
    if (std::string(entry->name).rfind("Sfx/", 0) != 0) continue;
    if (Sound sound = LoadSoundClip(std::string("incbin::") + entry->name, loop)) sounds.push_back(sound);
  }
  return sounds;
}

void Memcpy(benchmark::State& state) {
  std::vector<std::int16_t> from(8 * 2 * CallbackFrames, 1000), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(std::int16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

// Eight one-shot effects at once, each started again as soon as it ends, at
// the level in percent given (full level skips the multiply).
void MixEightEffects(benchmark::State& state) {
  const std::vector<Sound> sounds = BuiltInSounds(8, 0);
  if (sounds.size() < 8) {
    state.SkipWithError("fewer than 8 built-in sounds");
    return;
  }
  std::vector<Channel> channels(sounds.size());
  std::vector<std::int16_t> out(2 * CallbackFrames);
  for (auto _ : state) {
    for (std::size_t i = 0; i < sounds.size(); ++i)
      if (!ChannelBusy(channels[i])) {
        channels[i] = StartSound(sounds[i]);
        SetChannelLevel(channels[i], static_cast<double>(state.range(0)) / 100);
      }
    MixAudio(out.data(), CallbackFrames);
    benchmark::DoNotOptimize(out.data());
  }
  ResetChannels();
}

// Eight looping channels, each decoding while it plays (the worst case of music).
void MixEightLooping(benchmark::State& state) {
  const std::vector<Sound> sounds = BuiltInSounds(8, 1);
  if (sounds.size() < 8) {
    state.SkipWithError("fewer than 8 built-in sounds");
    return;
  }
  for (const Sound& sound : sounds) StartSound(sound);
  std::vector<std::int16_t> out(2 * CallbackFrames);
  for (auto _ : state) {
    MixAudio(out.data(), CallbackFrames);
    benchmark::DoNotOptimize(out.data());
  }
  ResetChannels();
}

BENCHMARK(Memcpy);
BENCHMARK(MixEightEffects)->Arg(100)->Arg(30);
BENCHMARK(MixEightLooping);

// Prints each result's ratio to the memcpy baseline after the usual line.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const double time = run.GetAdjustedRealTime();
      if (run.benchmark_name() == "Memcpy") baseline_ = time;
      else if (baseline_ > 0) std::printf("%-24s %8.1f memcpys\n", run.benchmark_name().c_str(), time / baseline_);
    }
    std::fflush(stdout);
  }

 private:
  double baseline_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
