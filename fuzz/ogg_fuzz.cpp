// A sound file through the platform: weighed before decoding, loaded as an
// effect (decoded whole) and as a song (decoded as it plays), both started,
// and the mixer pulled in the blocks the sound card asks for. The mutator
// keeps page checksums right; the corpus holds setup headers with codebooks
// just past what the decoder is given and a stream of one channel more than
// a sound may have, so mutations probe both sides of each limit.
#include "checksums.h"
#include "fuzz_game.h"
#include "platform/sound_mixer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PreparePlatformOnce();
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int) {
  return fuzz::MutateKeepingChecksums(data, size, maxSize, fuzz::FixOggChecksums);
}

namespace {

constexpr int DeviceBlock = 1024;   // frames the sound card asks for at a time
constexpr int BlocksPulled = 24;    // about half a second of sound

void PlayFor(const Sound& sound) {
  const Channel channel = StartSound(sound);
  SetChannelLevel(channel, 0.8);
  std::int16_t block[2 * DeviceBlock];
  for (int i = 0; i < BlocksPulled && ChannelBusy(channel); ++i) MixAudio(block, DeviceBlock);
  HaltChannel(channel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("fuzz.ogg", data, size);
  fuzz::MustNotExit([] {
    const Sound effect = LoadSoundClip("fuzz.ogg", 0);
    const Sound song = LoadSoundClip("fuzz.ogg", 1);
    PlayFor(effect);
    PlayFor(song);
    // Two playings of a song at once decode over the same bytes.
    const Channel first = StartSound(song), second = StartSound(song);
    std::int16_t block[2 * DeviceBlock];
    MixAudio(block, DeviceBlock);
    HaltChannel(first);
    HaltChannel(second);
  });
  ResetChannels();
  return 0;
}
