// The mixer: every playing channel summed at its level into 44.1 kHz stereo,
// saturated to 16 bits. One-shot sounds play from their decoded samples and
// leave the list when used up; songs decode a little ahead as they play.
#include "platform/sound_mixer.h"

#include "platform/sound_channels.h"

#include <algorithm>

namespace {

// Frames a song decodes ahead of the mix.
constexpr std::size_t SongBufferFrames = 2048;

// Held for a whole mix, so that only one mix touches the channels' positions
// and decoders at a time; the game's operations never take it.
std::mutex MixLock;

// Kept between mixes so that the audio thread does not allocate once warm.
struct MixScratch {
  std::vector<std::pair<ChannelPtr, int>> playing;   // channel and gain, copied from the list
  std::vector<ChannelState*> ended;
  std::vector<std::int32_t> sum;
};
MixScratch Scratch;

void AddScaled(std::int32_t* sum, const std::int16_t* samples, std::size_t frames, int gain) {
  if (!sum || gain == 0) return;
  if (gain >= 32768) {
    for (std::size_t i = 0; i < 2 * frames; ++i) sum[i] += samples[i];
    return;
  }
  // Both factors fit 16 bits, which lets the compiler use its 16-bit multiplies.
  const auto factor = static_cast<std::int16_t>(gain);
  for (std::size_t i = 0; i < 2 * frames; ++i) sum[i] += (samples[i] * factor) >> 15;
}

// A one-shot sound: false once its last frame is played.
bool PlayDecoded(ChannelState& channel, int gain, std::int32_t* sum, int frames) {
  const auto& samples = channel.sound->samples;
  const auto length = static_cast<std::int64_t>(samples.size() / 2);
  const std::int64_t count = std::min<std::int64_t>(frames, length - channel.position);
  AddScaled(sum, samples.data() + 2 * channel.position, static_cast<std::size_t>(count), gain);
  channel.position += count;
  return channel.position < length;
}

// A song: decodes into the channel's buffer as it goes. Without output (the
// headless clock) it only counts, and seeks to where it should be the next
// time it is heard. False only when the stream breaks.
bool PlaySong(ChannelState& channel, int gain, std::int32_t* sum, int frames) {
  if (!sum) {
    channel.position += frames;
    channel.decoderBehind = true;
    return true;
  }
  if (channel.decoderBehind) {
    channel.decoder->SeekToOutputFrame(channel.position);
    channel.bufferNext = channel.bufferFrames = 0;
    channel.decoderBehind = false;
  }
  if (channel.buffer.empty()) channel.buffer.resize(2 * SongBufferFrames);
  auto left = static_cast<std::size_t>(frames);
  while (left > 0) {
    if (channel.bufferNext == channel.bufferFrames) {
      const int got = channel.decoder->Read(channel.buffer.data(), static_cast<int>(SongBufferFrames));
      if (got <= 0) return false;
      channel.bufferNext = 0;
      channel.bufferFrames = static_cast<std::size_t>(got);
    }
    const std::size_t count = std::min(left, channel.bufferFrames - channel.bufferNext);
    AddScaled(sum, channel.buffer.data() + 2 * channel.bufferNext, count, gain);
    channel.bufferNext += count;
    channel.position += static_cast<std::int64_t>(count);
    sum += 2 * count;
    left -= count;
  }
  return true;
}

// Moves every playing channel on by `frames`, adding into sum when it is not
// null. Channels that end are taken off the list.
void Mix(std::int32_t* sum, int frames) {
  auto& playing = Scratch.playing;
  {
    std::lock_guard lock(ChannelListLock);
    for (const ChannelPtr& channel : LiveChannels)
      if (!channel->paused) playing.emplace_back(channel, channel->gain);
  }
  for (auto& [channel, gain] : playing) {
    const bool goesOn = channel->decoder ? PlaySong(*channel, gain, sum, frames)
                                         : PlayDecoded(*channel, gain, sum, frames);
    if (!goesOn) Scratch.ended.push_back(channel.get());
  }
  if (!Scratch.ended.empty()) {
    std::lock_guard lock(ChannelListLock);
    std::erase_if(LiveChannels, [](const ChannelPtr& channel) {
      return std::find(Scratch.ended.begin(), Scratch.ended.end(), channel.get()) != Scratch.ended.end();
    });
  }
  Scratch.ended.clear();
  playing.clear();   // a channel halted meanwhile is released here
}

}  // namespace

void MixAudio(std::int16_t* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard lock(MixLock);
  auto& sum = Scratch.sum;
  sum.assign(2 * static_cast<std::size_t>(frames), 0);
  Mix(sum.data(), frames);
  for (std::size_t i = 0; i < sum.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

void AdvanceMixer(int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(MixLock);
  Mix(nullptr, frames);
}
