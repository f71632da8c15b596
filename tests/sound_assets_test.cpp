// The shipped sound effects and songs, measured as a player would meet them:
// every file decodes, each effect fits the moment it plays in, starts and
// ends at rest and carries over the music; each song loops without a seam,
// and the songs play equally loud. Start-up loads them all.
#include "game/music.h"
#include "game/resources.h"
#include "game_support.h"
#include "platform/sound_mixer.h"
#include "test_support.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Pcm {
  long rate = 0;
  int channels = 0;
  std::vector<float> left, right;
  double Seconds() const { return rate ? static_cast<double>(left.size()) / rate : 0.0; }
};

struct MemoryFile {
  const Bytes* bytes;
  size_t pos;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto* file = static_cast<MemoryFile*>(source);
  const size_t n = std::min(size * count, file->bytes->size() - file->pos);
  std::memcpy(out, file->bytes->data() + file->pos, n);
  file->pos += n;
  return size ? n / size : 0;
}

// Decodes Ogg Vorbis bytes with vorbisfile itself, for measuring.
bool Decode(const Bytes& bytes, Pcm& pcm) {
  MemoryFile file{&bytes, 0};
  OggVorbis_File vf;
  const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  pcm.rate = info->rate;
  pcm.channels = info->channels;
  float** samples;
  int section;
  long n;
  while ((n = ov_read_float(&vf, &samples, 4096, &section)) > 0) {
    pcm.left.insert(pcm.left.end(), samples[0], samples[0] + n);
    pcm.right.insert(pcm.right.end(), samples[pcm.channels > 1 ? 1 : 0], samples[pcm.channels > 1 ? 1 : 0] + n);
  }
  ov_clear(&vf);
  return n == 0 && !pcm.left.empty();
}

double Peak(const Pcm& pcm) {
  double peak = 0;
  for (size_t i = 0; i < pcm.left.size(); ++i)
    peak = std::max({peak, std::fabs(double(pcm.left[i])), std::fabs(double(pcm.right[i]))});
  return peak;
}

// RMS of both channels over [from, from + count).
double Rms(const Pcm& pcm, size_t from, size_t count) {
  count = std::min(count, pcm.left.size() - from);
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += pcm.left[i] * pcm.left[i] + pcm.right[i] * pcm.right[i];
  return count ? std::sqrt(sum / (2.0 * count)) : 0.0;
}

double Rms(const Pcm& pcm) { return Rms(pcm, 0, pcm.left.size()); }

// The loudness of a sound where it is loudest: the RMS of its loudest 50 ms.
double LoudestRms(const Pcm& pcm) {
  const size_t window = pcm.rate / 20;
  double best = Rms(pcm, 0, window);
  for (size_t i = 0; i + window <= pcm.left.size(); i += window / 4) best = std::max(best, Rms(pcm, i, window));
  return best;
}

// The mean sample of both channels: a constant offset that thumps when the
// sound starts or stops.
double Offset(const Pcm& pcm) {
  double sum = 0;
  for (size_t i = 0; i < pcm.left.size(); ++i) sum += pcm.left[i] + pcm.right[i];
  return pcm.left.empty() ? 0.0 : sum / (2.0 * pcm.left.size());
}

// The loudness of a song's loud passages: the 90th percentile of the RMS of
// its 50 ms windows.
double LoudPassagesRms(const Pcm& pcm) {
  const size_t window = pcm.rate / 20;
  std::vector<double> levels;
  for (size_t i = 0; i + window <= pcm.left.size(); i += window) levels.push_back(Rms(pcm, i, window));
  if (levels.empty()) return 0.0;
  std::nth_element(levels.begin(), levels.begin() + levels.size() * 9 / 10, levels.end());
  return levels[levels.size() * 9 / 10];
}

// The share of a sound's energy (offset removed) at or above `hz`, from its
// spectrum over the whole sound.
double ShareAbove(const Pcm& pcm, double hz) {
  size_t n = 1;
  while (n < pcm.left.size()) n <<= 1;
  const double mean = Offset(pcm);
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < pcm.left.size(); ++i) a[i] = 0.5 * (pcm.left[i] + pcm.right[i]) - mean;
  for (size_t i = 1, j = 0; i < n; ++i) {   // an in-place radix-2 transform
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        const auto x = a[i + k], y = a[i + k + len / 2] * w;
        a[i + k] = x + y;
        a[i + k + len / 2] = x - y;
      }
    }
  }
  double above = 0, total = 0;
  for (size_t k = 1; k < n / 2; ++k) {
    const double power = std::norm(a[k]);
    total += power;
    if (double(k) * double(pcm.rate) / double(n) >= hz) above += power;
  }
  return total > 0 ? above / total : 0.0;
}

// The typical size of one step from a sample to the next (RMS over the sound).
double StepRms(const std::vector<float>& samples) {
  double sum = 0;
  for (size_t i = 1; i < samples.size(); ++i) sum += (samples[i] - samples[i - 1]) * (samples[i] - samples[i - 1]);
  return std::sqrt(sum / samples.size());
}

struct EffectCase {
  const char* file;
  double maxSeconds;   // what the moment it plays in allows
  bool softAttack;     // started on several frames in a row
};

const EffectCase Effects[] = {
    {"Gold.ogg", 1.0, false},      {"AllGold.ogg", 2.5, false},  {"Item.ogg", 0.5, false},
    {"Options.ogg", 0.1, false},   {"Jump.ogg", 0.6, false},     {"HitFloor.ogg", 0.3, false},
    {"Fall.ogg", 1.5, false},      {"Drill.ogg", 0.75, false},   {"Hammer.ogg", 0.75, false},
    {"Pick.ogg", 0.75, false},     {"Scoop.ogg", 0.75, false},   {"Knife.ogg", 0.4, false},
    {"Boome.ogg", 1.0, false},     {"Ladder.ogg", 1.0, false},   {"Floor.ogg", 1.2, false},
    {"CrtWall.ogg", 0.68, false},  {"CloseCof.ogg", 1.0, false}, {"Killed.ogg", 2.5, false},
    {"KillEnmy.ogg", 0.4, false},  {"Pony.ogg", 0.25, true},     {"CrtPony.ogg", 2.3, false},
    {"RLDoor.ogg", 0.6, false},    {"PushSton.ogg", 0.5, false}, {"RollStop.ogg", 0.4, false},
    {"Exiting.ogg", 5.0, false},
};

const char* const SongFiles[] = {"Title.ogg", "Song1.ogg", "Song2.ogg", "Song3.ogg"};

constexpr double FullScale = 0.98;   // decoded peaks stay clear of clipping

// The songs decoded once for the whole program, as two tests measure them; a
// song that does not decode whole is left empty.
const Pcm& DecodedSong(size_t index) {
  static const std::vector<Pcm> songs = [] {
    std::vector<Pcm> decoded(std::size(SongFiles));
    for (size_t i = 0; i < decoded.size(); ++i)
      if (!Decode(ReadBytes(std::string(QV_SOURCE_DIR "/assets/Music/") + SongFiles[i]), decoded[i])) decoded[i] = {};
    return decoded;
  }();
  return songs[index];
}

class SoundAssetsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    FreshGame();
  }
};

}  // namespace

TEST_F(SoundAssetsTest, EffectsFitTheirMomentAndCarryOverTheMusic) {
  // The music's loud passages as heard at the music's level at start.
  double loudPassages = 0;
  for (size_t i = 0; i < std::size(SongFiles); ++i)
    loudPassages = std::max(loudPassages, LoudPassagesRms(DecodedSong(i)));
  loudPassages *= MusicVolume;
  ASSERT_GT(loudPassages, 0.0);

  for (const auto& effect : Effects) {
    SCOPED_TRACE(effect.file);
    const std::string name = std::string("incbin::Sfx/") + effect.file;
    EXPECT_TRUE(LoadSoundClip(name, 0)) << "the platform decodes it";
    Stream stream = OpenBuiltInFile(name);
    ASSERT_TRUE(stream);
    const Bytes bytes = FetchAllBytes(stream);
    CloseByteStream(stream);
    Pcm pcm;
    ASSERT_TRUE(Decode(bytes, pcm));
    EXPECT_EQ(pcm.rate, MixRate);
    EXPECT_GE(pcm.Seconds(), 0.03);
    EXPECT_LE(pcm.Seconds(), effect.maxSeconds);
    EXPECT_LT(Peak(pcm), FullScale);
    // At rest at both ends, so starting or cutting it never clicks.
    for (const auto* channel : {&pcm.left, &pcm.right}) {
      EXPECT_LT(std::fabs(channel->front()), 0.02);
      EXPECT_LT(std::fabs(channel->back()), 0.02);
    }
    // Heard at the effects' level at start over the music's loud passages: at least 3 dB above them.
    EXPECT_GE(20 * std::log10(LoudestRms(pcm) * SoundVolume / loudPassages), 3.0);
    // No offset, which would thump on a speaker as the sound starts and stops.
    EXPECT_LT(std::fabs(Offset(pcm)), 0.005);
    // Heard on small speakers too: a quarter of the energy or more above 200 Hz.
    EXPECT_GE(ShareAbove(pcm, 200), 0.25);
    // Dies away on its own: its last 10 ms are 30 dB or more under its loudest.
    Pcm tail = pcm;
    tail.left.erase(tail.left.begin(), tail.left.end() - pcm.rate / 100);
    tail.right.erase(tail.right.begin(), tail.right.end() - pcm.rate / 100);
    EXPECT_LE(Rms(tail), LoudestRms(pcm) * std::pow(10.0, -30 / 20.0)) << "stops before it has faded";
    if (effect.softAttack) {
      Pcm head = pcm;
      head.left.resize(pcm.rate / 100);
      head.right.resize(pcm.rate / 100);
      EXPECT_LT(Peak(head), 0.5 * Peak(pcm)) << "three starts a frame apart must not stutter";
    }
  }
}

TEST_F(SoundAssetsTest, SongsLoopWithoutASeamAndPlayEquallyLoud) {
  std::vector<double> levels;
  for (size_t i = 0; i < std::size(SongFiles); ++i) {
    SCOPED_TRACE(SongFiles[i]);
    const Pcm& pcm = DecodedSong(i);
    ASSERT_FALSE(pcm.left.empty()) << "decodes whole";
    EXPECT_EQ(pcm.rate, MixRate);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_GE(pcm.Seconds(), 60.0);
    EXPECT_LE(pcm.Seconds(), 180.0);
    EXPECT_LT(Peak(pcm), FullScale);
    const double rms = Rms(pcm);
    EXPECT_GT(rms, 0.02) << "not silent";
    EXPECT_LT(std::fabs(Offset(pcm)), 0.005);
    levels.push_back(rms);
    // The join from the last sample to the first is an ordinary step...
    for (const auto* channel : {&pcm.left, &pcm.right})
      EXPECT_LE(std::fabs(channel->back() - channel->front()), 2.0 * StepRms(*channel));
    // ...and neither end is a gap of silence.
    const size_t tenth = pcm.rate / 10;
    EXPECT_GT(Rms(pcm, 0, tenth), 0.15 * rms);
    EXPECT_GT(Rms(pcm, pcm.left.size() - tenth, tenth), 0.15 * rms);
  }
  const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LE(20 * std::log10(*loudest / *quietest), 3.0);
}

// Start-up with the shipped language file and songs beside the program loads
// every effect and song, and the title's song plays.
TEST_F(SoundAssetsTest, StartUpLoadsEverySoundAndTheTitleSongPlays) {
  folder.Write("Country.ini", Bytes{1});
  folder.Write("Prefs.ini", Bytes{1});
  folder.Write("Langs/Lang.txt", ReadBytes(std::string(QV_SOURCE_DIR "/assets/Langs/Lang.txt")));
  for (const char* file : SongFiles)
    folder.Write(std::string("Music/") + file, ReadBytes(std::string(QV_SOURCE_DIR "/assets/Music/") + file));
  RunStartUp();

  const Sound* sounds[] = {&GoldSound,     &AllGoldSound,  &ItemSound,     &OptionsSound,  &JumpSound,
                           &HitFloorSound, &FallSound,     &DrillSound,    &HammerSound,   &PickSound,
                           &ScoopSound,    &KnifeSound,    &BoomeSound,    &LadderSound,   &FloorSound,
                           &CrtWallSound,  &CloseCofSound, &KilledSound,   &KillEnmySound, &PonySound,
                           &CrtPonySound,  &RLDoorSound,   &PushStonSound, &RollStopSound, &ExitingSound};
  for (size_t i = 0; i < std::size(sounds); ++i) EXPECT_TRUE(*sounds[i]) << Effects[i].file;
  ASSERT_EQ(MusicCache.size(), std::size(SongFiles));
  for (const auto& song : MusicCache) EXPECT_TRUE(song->Music) << song->Path;
  const Channel title = PlayMusic("Music/Title.ogg");
  EXPECT_EQ(ChannelBusy(title), 1);
}
