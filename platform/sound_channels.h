// What the sound operations and the mixer share: the decoder that turns Ogg
// Vorbis bytes into 44.1 kHz stereo, a loaded sound, and the list of live
// channels with the lock that guards it.
//
// Two locks keep the game thread from waiting on decoding: ChannelListLock
// guards the list and each channel's pause state and level, and is held only
// for a look-up or a copy of the list; the mixer holds its own lock while it
// renders, and only it touches a channel's position and decoder.
#pragma once
#include "platform/platform.h"
#include "platform/sound_mixer.h"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

using OggBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// Reads Ogg Vorbis from bytes in memory and gives 44.1 kHz stereo frames:
// mono is doubled, channels past the second are dropped, and other rates are
// converted by linear interpolation. A looping decoder goes on from the end
// to the start without a gap, so it ends only when the stream is broken.
class OggDecoder {
 public:
  OggDecoder() = default;
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;
  ~OggDecoder();

  bool Open(OggBytes bytes, bool loop);        // false when the bytes are no Ogg Vorbis
  int Read(std::int16_t* out, int frames);     // interleaved; fewer than asked only at the end
  void SeekToOutputFrame(std::int64_t frame);  // a looping decoder: the position within the song

 private:
  struct Source {
    OggBytes bytes;
    std::size_t position = 0;
  };
  bool PeekFrame(float* frame);   // the next source frame as left, right
  bool PullFrame(float* frame);   // the same, taken
  bool RefillSource();
  void RestartConversion(long fraction);

  Source source_;
  OggVorbis_File file_{};
  bool open_ = false;
  bool loop_ = false;
  float** pcm_ = nullptr;   // the block ov_read_float gave last
  long have_ = 0;           // frames in it
  long next_ = 0;           // the next one to take
  int channels_ = 0;
  long rate_ = MixRate;
  long framesSinceStart_ = 0;   // source frames since the start or the last wrap
  // Linear conversion: output lies between the current source frame and the
  // next one, fraction_ / MixRate of the way.
  float current_[2] = {0, 0};
  bool started_ = false;
  bool ended_ = false;
  long fraction_ = 0;
};

struct SoundData {
  bool loop = false;
  std::vector<std::int16_t> samples;   // a one-shot sound, decoded whole, interleaved stereo
  OggBytes ogg;                        // a looping sound, kept compressed
};

struct ChannelState {
  std::uint64_t id = 0;
  Sound sound;
  // Under ChannelListLock.
  bool paused = false;
  int gain = 32768;   // the level in 1/32768 steps
  // Only the mixer touches these, under its own lock.
  std::int64_t position = 0;   // frames played
  std::unique_ptr<OggDecoder> decoder;   // looping sounds
  bool decoderBehind = false;            // frames skipped without decoding; seek before the next read
  std::vector<std::int16_t> buffer;      // frames decoded ahead
  std::size_t bufferNext = 0;            // the next frame of buffer to play
  std::size_t bufferFrames = 0;
};

using ChannelPtr = std::shared_ptr<ChannelState>;

extern std::mutex ChannelListLock;
extern std::vector<ChannelPtr> LiveChannels;   // playing and paused channels, oldest first
