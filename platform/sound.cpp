// Sounds and channels: Ogg Vorbis decoding from memory, the conversion to
// 44.1 kHz stereo, and the channel operations the game calls. The mixer
// (sound_mixer.cpp) plays what is listed here.
#include "platform/sound_channels.h"

#include "platform/file_access.h"
#include "platform/sound_budget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

std::mutex ChannelListLock;
std::vector<ChannelPtr> LiveChannels;

namespace {

// Channels beyond this many give none: a runaway caller cannot grow the mix
// without bound.
constexpr std::size_t MaxChannels = 256;

// Ids count up for the whole run and are never handed out twice, so a stale
// handle never reaches a later channel.
std::uint64_t LastChannelId = 0;

// Reads of a corrupt stream that vorbisfile reports as recoverable holes
// before the decoder gives up.
constexpr int MaxHolesInARow = 64;

// The sample rates a sound file may have. Outside them the header is damaged
// or hostile: the converter would read rate / MixRate source frames for every
// frame it makes, so a claimed 4 GHz stalls the mix for good. Inside them it
// reads at most five.
constexpr long LowestSourceRate = 4000;
constexpr long HighestSourceRate = 192000;

bool IsPlayableRate(long rate) { return rate >= LowestSourceRate && rate <= HighestSourceRate; }

// Every part of a chained stream at one playable rate, with at least one
// channel. The converter runs at that rate throughout, so a chain that
// changes rate midway is refused like an unreadable file.
bool HasOneUsableFormat(OggVorbis_File& file, long& rate) {
  const long parts = ov_streams(&file);
  if (parts < 1) return false;
  for (long part = 0; part < parts; ++part) {
    const vorbis_info* info = ov_info(&file, static_cast<int>(part));
    if (!info || info->channels < 1 || !IsPlayableRate(info->rate)) return false;
    if (part > 0 && info->rate != rate) return false;
    rate = info->rate;
  }
  return true;
}

// vorbisfile reads a decoder's bytes in memory through these, as it would a file.
struct MemoryCallbacks {
  template <typename S>
  static std::size_t Read(void* into, std::size_t size, std::size_t count, void* data) {
    auto* source = static_cast<S*>(data);
    if (size == 0 || count == 0) return 0;
    const std::size_t total = source->bytes->size();
    const std::size_t left = total - std::min(source->position, total);
    const std::size_t items = std::min(count, left / size);
    std::memcpy(into, source->bytes->data() + source->position, items * size);
    source->position += items * size;
    return items;
  }
  template <typename S>
  static int Seek(void* data, ogg_int64_t offset, int whence) {
    auto* source = static_cast<S*>(data);
    const auto total = static_cast<ogg_int64_t>(source->bytes->size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(source->position);
    else if (whence == SEEK_END) base = total;
    else if (whence != SEEK_SET) return -1;
    if (offset < -base || offset > total - base) return -1;
    source->position = static_cast<std::size_t>(base + offset);
    return 0;
  }
  template <typename S>
  static long Tell(void* data) {
    return static_cast<long>(static_cast<S*>(data)->position);
  }
};

std::int16_t ToSample(float value) {
  const float scaled = value * 32768.0f;
  if (std::isnan(scaled)) return 0;   // a broken stream: silence
  if (scaled <= -32768.0f) return -32768;
  if (scaled >= 32767.0f) return 32767;
  return static_cast<std::int16_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f));   // rounded to nearest
}

}  // namespace

// ---------------------------------------------------------------- decoding

OggDecoder::~OggDecoder() {
  if (open_) ov_clear(&file_);
}

bool OggDecoder::Open(OggBytes bytes, bool loop) {
  if (open_ || !bytes || bytes->empty()) return false;
  source_.bytes = std::move(bytes);
  source_.position = 0;
  loop_ = loop;
  const ov_callbacks callbacks = {MemoryCallbacks::Read<Source>, MemoryCallbacks::Seek<Source>,
                                  nullptr, MemoryCallbacks::Tell<Source>};
  if (ov_open_callbacks(&source_, &file_, nullptr, 0, callbacks) != 0) return false;
  long rate = 0;
  const vorbis_info* info = ov_info(&file_, -1);
  if (!info || !HasOneUsableFormat(file_, rate)) {
    ov_clear(&file_);
    return false;
  }
  open_ = true;
  channels_ = info->channels;
  rate_ = rate;
  RestartConversion(0);
  return true;
}

bool OggDecoder::RefillSource() {
  int holes = 0;
  while (true) {
    int link = 0;
    const long got = ov_read_float(&file_, &pcm_, 4096, &link);
    if (got > 0) {
      // The rate was checked for every part at the opening; a block that
      // claims another ends the stream rather than change the converter's pace.
      const vorbis_info* info = ov_info(&file_, -1);
      if (!info || info->channels < 1 || info->rate != rate_) return false;
      channels_ = info->channels;
      have_ = got;
      next_ = 0;
      framesSinceStart_ += got;
      return true;
    }
    if (got == OV_HOLE && ++holes < MaxHolesInARow) continue;
    // The end: a looping stream starts over, unless a whole pass gave nothing.
    if (got != 0 || !loop_ || framesSinceStart_ == 0) return false;
    if (ov_pcm_seek(&file_, 0) != 0) return false;
    framesSinceStart_ = 0;
  }
}

bool OggDecoder::PeekFrame(float* frame) {
  if (next_ >= have_ && !RefillSource()) return false;
  frame[0] = pcm_[0][next_];
  frame[1] = pcm_[channels_ > 1 ? 1 : 0][next_];
  return true;
}

bool OggDecoder::PullFrame(float* frame) {
  if (!PeekFrame(frame)) return false;
  ++next_;
  return true;
}

void OggDecoder::RestartConversion(long fraction) {
  have_ = next_ = 0;
  started_ = false;
  ended_ = false;
  fraction_ = fraction;
}

int OggDecoder::Read(std::int16_t* out, int frames) {
  if (!open_) return 0;
  if (!started_) {
    started_ = true;
    ended_ = !PullFrame(current_);
  }
  int made = 0;
  while (made < frames && !ended_) {
    if (rate_ == MixRate && fraction_ == 0 && next_ < have_) {
      // The mix rate already: the decoded block goes out as it is.
      const long count = std::min<long>(frames - made, have_ - next_);
      const float* left = pcm_[0] + next_;
      const float* right = pcm_[channels_ > 1 ? 1 : 0] + next_;
      out[2 * made] = ToSample(current_[0]);
      out[2 * made + 1] = ToSample(current_[1]);
      for (long i = 1; i < count; ++i) {
        out[2 * (made + i)] = ToSample(left[i - 1]);
        out[2 * (made + i) + 1] = ToSample(right[i - 1]);
      }
      current_[0] = left[count - 1];
      current_[1] = right[count - 1];
      next_ += count;
      made += static_cast<int>(count);
      continue;
    }
    // Between the current source frame and the next (or the current again
    // after the last), fraction_ / MixRate of the way.
    float following[2] = {0, 0};
    if (!PeekFrame(following)) std::copy(current_, current_ + 2, following);
    const float w = static_cast<float>(fraction_) / MixRate;
    out[2 * made] = ToSample(current_[0] + (following[0] - current_[0]) * w);
    out[2 * made + 1] = ToSample(current_[1] + (following[1] - current_[1]) * w);
    ++made;
    // Step through the source at its own rate: rate_ / MixRate frames per output frame.
    fraction_ += rate_;
    while (fraction_ >= MixRate && !ended_) {
      fraction_ -= MixRate;
      ended_ = !PullFrame(current_);
    }
  }
  return made;
}

void OggDecoder::SeekToOutputFrame(std::int64_t frame) {
  if (!open_ || frame < 0) return;
  const ogg_int64_t total = ov_pcm_total(&file_, -1);
  if (total <= 0) return;
  const std::int64_t scaled = frame * rate_;
  const ogg_int64_t sourceFrame = (scaled / MixRate) % total;
  if (ov_pcm_seek(&file_, sourceFrame) != 0) {
    ended_ = true;
    return;
  }
  framesSinceStart_ = 0;
  RestartConversion(static_cast<long>(scaled % MixRate));
}

// ----------------------------------------------------------------- sounds

namespace {

// A sound the decoder is not given is named on standard error with the
// reason; the game goes on without it.
std::nullptr_t ReportRefusedSound(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "Quorvex: sound \"%s\" not loaded: %s\n", path.c_str(), why.c_str());
  return nullptr;
}

// The file's bytes, unless it is longer than a sound may be: then none of it
// is read.
bool ReadSoundFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  const Stream stream = OpenResource(path);
  if (!stream) return false;
  const std::int64_t length = BytesLeft(stream);
  if (length <= MaxSoundFileBytes) bytes = FetchAllBytes(stream);
  CloseByteStream(stream);
  // Checked again after the read, for a file that grew meanwhile.
  const auto longest = std::max<std::int64_t>(length, static_cast<std::int64_t>(bytes.size()));
  if (longest <= MaxSoundFileBytes) return true;
  ReportRefusedSound(path, OverLimit("a file", longest, "bytes", MaxSoundFileBytes));
  return false;
}

}  // namespace

Sound LoadSoundClip(const std::string& path, int loop) {
  std::vector<std::uint8_t> read;
  if (!ReadSoundFile(path, read)) return nullptr;
  const VorbisVerdict verdict = WeighVorbisStreams(read.data(), read.size());
  if (!verdict.affordable) return verdict.why.empty() ? nullptr : ReportRefusedSound(path, verdict.why);
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(read));
  OggDecoder decoder;
  if (!decoder.Open(bytes, loop != 0)) return nullptr;

  auto sound = std::make_shared<SoundData>();
  sound->loop = loop != 0;
  if (sound->loop) {
    // Music stays compressed; one frame proves that it decodes.
    std::int16_t first[2];
    if (decoder.Read(first, 1) != 1) return nullptr;
    sound->ogg = std::move(bytes);
    return sound;
  }
  constexpr int Chunk = 4096;
  while (true) {
    const std::size_t at = sound->samples.size();
    sound->samples.resize(at + 2 * Chunk);
    const int got = decoder.Read(sound->samples.data() + at, Chunk);
    sound->samples.resize(at + 2 * static_cast<std::size_t>(got));
    if (got < Chunk) break;
  }
  if (sound->samples.empty()) return nullptr;
  sound->samples.shrink_to_fit();
  return sound;
}

// --------------------------------------------------------------- channels

namespace {

// The live channel with this id, or null. Call with ChannelListLock held.
ChannelState* FindChannel(Channel channel) {
  if (!channel) return nullptr;
  for (const ChannelPtr& live : LiveChannels)
    if (live->id == channel.id) return live.get();
  return nullptr;
}

}  // namespace

Channel StartSound(const Sound& sound, Channel) {
  if (!sound) return Channel{};
  auto state = std::make_shared<ChannelState>();
  state->sound = sound;
  if (sound->loop) {
    // Each playing of a song decodes on its own over the shared bytes.
    state->decoder = std::make_unique<OggDecoder>();
    if (!state->decoder->Open(sound->ogg, true)) return Channel{};
  }
  std::lock_guard lock(ChannelListLock);
  if (LiveChannels.size() >= MaxChannels) return Channel{};
  state->id = ++LastChannelId;
  LiveChannels.push_back(state);
  return Channel{state->id};
}

void HaltChannel(Channel channel) {
  std::lock_guard lock(ChannelListLock);
  std::erase_if(LiveChannels, [&](const ChannelPtr& live) { return channel && live->id == channel.id; });
}

void HoldChannel(Channel channel) {
  std::lock_guard lock(ChannelListLock);
  if (ChannelState* state = FindChannel(channel)) state->paused = true;
}

void ContinueChannel(Channel channel) {
  std::lock_guard lock(ChannelListLock);
  if (ChannelState* state = FindChannel(channel)) state->paused = false;
}

int ChannelBusy(Channel channel) {
  std::lock_guard lock(ChannelListLock);
  const ChannelState* state = FindChannel(channel);
  return state && !state->paused ? 1 : 0;
}

void SetChannelLevel(Channel channel, double level) {
  if (!(level > 0.0)) level = 0.0;   // also NaN
  level = std::min(level, 1.0);
  std::lock_guard lock(ChannelListLock);
  if (ChannelState* state = FindChannel(channel)) state->gain = static_cast<int>(std::lround(level * 32768.0));
}

void ResetChannels() {
  std::vector<ChannelPtr> forgotten;
  {
    std::lock_guard lock(ChannelListLock);
    forgotten.swap(LiveChannels);
  }
  // The decoders close here, outside the lock.
}
