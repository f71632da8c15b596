// A sound effect plays at the effects' volume, not at full strength.
#include "game/music.h"
#include "platform/sound_mixer.h"
#include "test_support.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using EffectVolumeTest = PlatformTest;

// Mixes the given number of frames into a fresh buffer of two interleaved samples per frame.
std::vector<std::int16_t> Mixed(int frames) {
  std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
  MixAudio(out.data(), frames);
  return out;
}

TEST_F(EffectVolumeTest, EffectsPlayAtTheEffectsVolume) {
  RegisterBuiltInFiles();
  const Sound jump = LoadSoundClip("incbin::Sfx/Jump.ogg", 0);
  ASSERT_TRUE(jump);
  constexpr int frames = 2000;
  // The clip started with StartSound gives the full-strength reference that the scaled mixes are
  // compared with.
  const Channel reference = StartSound(jump);
  const auto full = Mixed(frames);
  HaltChannel(reference);
  // The reference must be loud somewhere, otherwise an all-zero mix would pass every comparison.
  ASSERT_GT(*std::max_element(full.begin(), full.end()), 1000);
  for (const auto& [volume, gain] : std::vector<std::pair<double, int>>{{0.5, 16384}, {0.0, 0}}) {
    SCOPED_TRACE(volume);
    SoundVolume = volume;
    PlayEffect(jump);
    const auto out = Mixed(frames);
    // Gain 16384 is half of 32768, so a reference sample of 1000 must come out as 1000 × 16384 >>
    // 15 = 500, and volume 0 must give silence.
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], (full[i] * gain) >> 15) << "sample " << i;
    // Halting the effect's channel keeps this mix from running into the next volume's.
    HaltChannel(SoundChannel);
  }
}

}  // namespace
