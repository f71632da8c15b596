// Sounds, channels and the mixer on the headless backend. The fixtures are
// tones encoded with libvorbisenc (sound_fixtures.h) and registered as
// built-in files.
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/sound_mixer.h"
#include "sound_fixtures.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// The same stream with the sample rate of its first header rewritten to
// `rate` and the page's checksum made good again, as a damaged or hostile
// file would claim it. The header page holds the identification packet alone:
// "\x01vorbis", the version, the channel count, then the rate (little-endian).
std::vector<std::uint8_t> WithClaimedRate(std::vector<std::uint8_t> bytes, std::uint32_t rate) {
  // The page header is 27 fixed bytes plus one lacing byte per segment, and byte 26 holds the
  // segment count. The rate sits 12 bytes into the body: 7 for "\x01vorbis", 4 for the version and
  // 1 for the channel count.
  const std::size_t headerLength = 27 + std::size_t{bytes.at(26)};
  const std::size_t rateAt = headerLength + 12;
  // Little-endian, lowest byte first: 44100 (0x0000AC44) is written as 44 AC 00 00.
  for (int i = 0; i < 4; ++i) bytes.at(rateAt + i) = static_cast<std::uint8_t>(rate >> (8 * i));
  std::size_t bodyLength = 0;
  // The body length is the sum of the lacing values.
  for (std::size_t i = 27; i < headerLength; ++i) bodyLength += bytes[i];
  ogg_page page{bytes.data(), static_cast<long>(headerLength), bytes.data() + headerLength,
                static_cast<long>(bodyLength)};
  // This recomputes the CRC over the header and body. Without it, the rewritten page fails its
  // checksum and the file is rejected as corrupt, not for its rate.
  ogg_page_checksum_set(&page);
  return bytes;
}

// Two whole Ogg streams laid end to end make a chained file. Callers give the second part serial 8
// so it differs from the default 7 of the first.
std::vector<std::uint8_t> Chained(std::vector<std::uint8_t> first, const std::vector<std::uint8_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

constexpr int ShortToneFrames = 4410;   // 0.1 s at 22050 Hz, mono, as 44.1 kHz frames
constexpr int LongToneFrames = 22050;   // 0.5 s at 44.1 kHz, stereo

// SetUp runs for every test, so the flag makes the fixtures register only once per process.
void RegisterFixtures() {
  static bool done = false;
  if (done) return;
  done = true;
  auto add = [](const std::string& name, const std::vector<std::uint8_t>& bytes) {
    RegisterEmbeddedFile(name, bytes.data(), bytes.size());
  };
  add("Test/Short.ogg", EncodeTone(22050, 1, 0.1, 0.5));
  const auto longTone = EncodeTone(44100, 2, 0.5, 0.5);
  add("Test/Long.ogg", longTone);
  add("Test/Loud.ogg", EncodeTone(44100, 2, 0.5, 0.9));
  add("Test/Text.ogg", std::vector<std::uint8_t>{'n', 'o', ' ', 's', 'o', 'u', 'n', 'd', '\n'});
  add("Test/Empty.ogg", {});
  // The identification packet is 30 bytes, so the first page is 27 + 1 + 30 = 58 bytes. Keeping 60
  // bytes cuts the file two bytes into the second page, before the comment header.
  add("Test/Truncated.ogg", std::vector<std::uint8_t>(longTone.begin(), longTone.begin() + 60));
}

class Sounds : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    RegisterFixtures();
    // Loop 0 makes a one-shot sound and loop 1 a song. The same tone is loaded both ways so
    // one-shot and looping behaviour can be compared on identical audio.
    shortTone = LoadSoundClip("incbin::Test/Short.ogg", 0);
    longTone = LoadSoundClip("incbin::Test/Long.ogg", 0);
    song = LoadSoundClip("incbin::Test/Long.ogg", 1);
    ASSERT_TRUE(shortTone && longTone && song);
  }
  // Channels are reset after each test so that nothing left playing mixes into the next test's
  // output.
  void TearDown() override { ResetChannels(); }

  // The next `frames` frames of the mix, interleaved stereo.
  static std::vector<std::int16_t> Mixed(int frames) {
    // Two samples per frame, left then right.
    std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
    MixAudio(out.data(), frames);
    return out;
  }

  Sound shortTone, longTone, song;
};

enum class Op { Hold, Continue, Halt };

TEST_F(Sounds, PauseResumeAndHaltReadBackThroughBusy) {
  struct Case {
    const char* name;
    std::vector<Op> ops;
    int busy;
  };
  const std::vector<Case> cases = {
      {"just started", {}, 1},
      {"held", {Op::Hold}, 0},
      {"held, continued", {Op::Hold, Op::Continue}, 1},
      {"held twice, continued once", {Op::Hold, Op::Hold, Op::Continue}, 1},
      {"continued while playing", {Op::Continue}, 1},
      {"halted", {Op::Halt}, 0},
      {"halted, continued", {Op::Halt, Op::Continue}, 0},
      {"held, halted, continued", {Op::Hold, Op::Halt, Op::Continue}, 0},
  };
  // Every case runs on a one-shot and on a looping sound, and each ends with a halt so the next
  // case starts with no channel playing.
  for (const Sound& sound : {longTone, song}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (sound == song ? " (looping)" : " (one-shot)"));
      const Channel channel = StartSound(sound);
      ASSERT_TRUE(channel);
      for (Op op : c.ops) {
        if (op == Op::Hold) HoldChannel(channel);
        if (op == Op::Continue) ContinueChannel(channel);
        if (op == Op::Halt) HaltChannel(channel);
      }
      // The cases fix the rules: a hold shows as not busy; one continue undoes any number of
      // holds; a continue on a playing channel changes nothing; after a halt, nothing brings the
      // channel back.
      EXPECT_EQ(ChannelBusy(channel), c.busy);
      HaltChannel(channel);
    }
  }
}

TEST_F(Sounds, StaleHandlesNeverReachLaterChannels) {
  struct Case {
    const char* name;
    void (*retire)(Channel);
  };
  const std::vector<Case> cases = {
      {"halted", [](Channel c) { HaltChannel(c); }},
      {"finished", [](Channel) { headless::AdvanceMs(200); }},
      {"forgotten by a fresh run", [](Channel) { headless::Reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Channel old = StartSound(shortTone);
    ASSERT_TRUE(old);
    c.retire(old);
    std::vector<Channel> later;
    // The set starts with the retired id, so a later channel that reused it would be caught.
    std::set<std::uint64_t> ids = {old.id};
    for (int i = 0; i < 64; ++i) {
      later.push_back(StartSound(song));
      ASSERT_TRUE(later.back());
      EXPECT_TRUE(ids.insert(later.back().id).second) << "id handed out twice";
    }
    EXPECT_EQ(ChannelBusy(old), 0);
    // Hold and halt through the stale handle must leave every later channel playing, even one that
    // may occupy the old handle's slot.
    HoldChannel(old);
    HaltChannel(old);
    for (const Channel& channel : later) EXPECT_EQ(ChannelBusy(channel), 1);
    ResetChannels();
  }
}

TEST_F(Sounds, LevelScalesTheMixAndIsClamped) {
  const int frames = 2000;
  const Channel reference = StartSound(longTone);
  const auto full = Mixed(frames);
  HaltChannel(reference);
  // Requiring a loud reference keeps the scaled comparisons below from passing on near-silence.
  ASSERT_GT(*std::max_element(full.begin(), full.end()), 10000);

  struct Case {
    double level;
    int gain;   // in 1/32768
  };
  // Each level maps to a gain in 1/32768. Levels below 0 and NaN give 0, levels above 1 give
  // 32768, and 0.5 gives 16384; a sample of 20000 at 0.5 becomes (20000 * 16384) >> 15 = 10000.
  for (const Case& c : std::vector<Case>{{-0.1, 0},
                                         {0.0, 0},
                                         {0.5, 16384},
                                         {1.0, 32768},
                                         {1.3, 32768},
                                         {std::numeric_limits<double>::quiet_NaN(), 0}}) {
    SCOPED_TRACE(c.level);
    const Channel channel = StartSound(longTone);
    SetChannelLevel(channel, c.level);
    const auto out = Mixed(frames);
    // Each new channel starts at the tone's first frame, so its output lines up sample for sample
    // with the reference. The shift rounds negative products down: -3 at gain 16384 gives -2.
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], (full[i] * c.gain) >> 15) << "sample " << i;
    // A silenced channel still plays on.
    EXPECT_EQ(ChannelBusy(channel), 1);
    HaltChannel(channel);
  }
}

TEST_F(Sounds, OneShotsEndAfterTheirLengthAndSongsLoop) {
  struct Case {
    const char* name;
    Sound sound;
    int frames;   // 44.1 kHz frames of one playing
    bool loops;
    bool heldFirst = false;   // held through a long wait before it plays: a held channel keeps its place
  };
  for (const Case& c : std::vector<Case>{{"mono 22050 Hz, converted", shortTone, ShortToneFrames, false},
                                         {"stereo 44.1 kHz", longTone, LongToneFrames, false},
                                         {"looping", song, LongToneFrames, true},
                                         {"held, then continued", shortTone, ShortToneFrames, false, true}}) {
    SCOPED_TRACE(c.name);
    const Channel channel = StartSound(c.sound);
    if (c.heldFirst) {
      HoldChannel(channel);
      // Held for two whole lengths, the channel must still have all of its frames left when
      // continued.
      AdvanceMixer(2 * c.frames);
      ContinueChannel(channel);
    }
    // Checking one frame before the end and then at the end pins the length to the exact frame.
    AdvanceMixer(c.frames - 1);
    EXPECT_EQ(ChannelBusy(channel), 1);
    AdvanceMixer(1);
    EXPECT_EQ(ChannelBusy(channel), c.loops ? 1 : 0);
    // Three more lengths show that a song keeps repeating and that a finished one-shot stays
    // finished.
    AdvanceMixer(3 * c.frames);
    EXPECT_EQ(ChannelBusy(channel), c.loops ? 1 : 0);
    HaltChannel(channel);
  }
}

TEST_F(Sounds, TheVirtualClockPlaysChannels) {
  const Channel effect = StartSound(shortTone);
  const Channel music = StartSound(song);
  // 90 ms is inside the 100 ms short tone and 110 ms is past it. The song, 0.5 s long, is still
  // busy after 2.11 s because it loops.
  headless::AdvanceMs(90);
  EXPECT_EQ(ChannelBusy(effect), 1);
  headless::AdvanceMs(20);
  EXPECT_EQ(ChannelBusy(effect), 0);
  headless::AdvanceMs(2000);
  EXPECT_EQ(ChannelBusy(music), 1);
}

TEST_F(Sounds, MonoAtHalfRateIsConvertedToStereoAtMixRate) {
  StartSound(shortTone);
  const auto out = Mixed(ShortToneFrames + 100);
  int crossings = 0;
  for (int i = 0; i < ShortToneFrames; ++i) {
    // Left and right must match in every frame of a mono source.
    ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
    if (i > 0 && (out[2 * i - 2] < 0) != (out[2 * i] < 0)) ++crossings;
  }
  // 440 Hz for 0.1 s crosses zero 88 times; a wrong rate changes that.
  EXPECT_NEAR(crossings, 88, 2);
  // After its 4410 frames the tone must leave exact silence.
  for (int i = ShortToneFrames; i < ShortToneFrames + 100; ++i) EXPECT_EQ(out[2 * i], 0) << "frame " << i;
}

TEST_F(Sounds, ASongRepeatsWithoutAGapAlsoAfterSkippedTime) {
  StartSound(longTone);
  const auto once = Mixed(LongToneFrames);
  ResetChannels();
  struct Case {
    const char* name;
    int skipped;   // frames moved on without output before listening
  };
  for (const Case& c : std::vector<Case>{{"from the start", 0}, {"after a skip past the end", LongToneFrames + 777}}) {
    SCOPED_TRACE(c.name);
    const Channel channel = StartSound(song);
    AdvanceMixer(c.skipped);
    const auto out = Mixed(3 * LongToneFrames);
    for (int i = 0; i < 3 * LongToneFrames; ++i) {
      // The song's frame i must equal frame (i + skipped) mod 22050 of one playing. After a skip
      // of 22050 + 777 frames it resumes at frame 777 with no gap at the seam.
      const int j = (i + c.skipped) % LongToneFrames;
      ASSERT_EQ(out[2 * i], once[2 * j]) << "frame " << i;
      ASSERT_EQ(out[2 * i + 1], once[2 * j + 1]) << "frame " << i;
    }
    EXPECT_EQ(ChannelBusy(channel), 1);
    HaltChannel(channel);
  }
}

TEST_F(Sounds, TheMixSaturatesInsteadOfWrapping) {
  const Sound loud = LoadSoundClip("incbin::Test/Loud.ogg", 0);
  StartSound(loud);
  const auto one = Mixed(2000);
  ResetChannels();
  for (int i = 0; i < 4; ++i) StartSound(loud);
  const auto four = Mixed(2000);
  // Reaching both rails shows that four channels at 0.9 amplitude overflow 16 bits in each
  // direction, so the clamped comparison below is tested.
  ASSERT_EQ(*std::max_element(four.begin(), four.end()), 32767);
  ASSERT_EQ(*std::min_element(four.begin(), four.end()), -32768);
  for (std::size_t i = 0; i < one.size(); ++i)
    ASSERT_EQ(four[i], std::clamp(4 * one[i], -32768, 32767)) << "sample " << i;
}

// A rate outside 4 kHz to 192 kHz, or a chain whose parts differ in rate,
// is refused like an unreadable file, for one-shot sounds and songs alike:
// the converter would otherwise read rate / 44100 source frames for each
// frame it makes, and a claimed 4 GHz song stalls the mix for good.
TEST_F(Sounds, ClaimedRatesOutsideThePlayableRangeAreRefused) {
  // The low tone uses serial 8 so that it can follow the serial-7 tone in a chain.
  const auto tone = EncodeTone(44100, 2, 0.2, 0.5);
  const auto lowTone = EncodeTone(22050, 1, 0.2, 0.5, 8);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool loads;
  };
  const std::vector<Case> cases = {
      {"4 kHz, the lowest", WithClaimedRate(tone, 4000), true},
      {"192 kHz, the highest", WithClaimedRate(tone, 192000), true},
      {"just below 4 kHz", WithClaimedRate(tone, 3999), false},
      {"just above 192 kHz", WithClaimedRate(tone, 192001), false},
      {"2 MHz", WithClaimedRate(tone, 2000000), false},
      {"close to 4 GHz", WithClaimedRate(tone, 4294858274u), false},
      {"a chain at one rate", Chained(tone, EncodeTone(44100, 1, 0.2, 0.5, 8)), true},
      {"a chain that changes rate", Chained(tone, lowTone), false},
      {"a chain whose second part claims 4 GHz", Chained(tone, WithClaimedRate(lowTone, 4294858274u)), false},
      {"a chain whose first part claims 4 GHz", Chained(WithClaimedRate(tone, 4294858274u), lowTone), false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Each case gets its own embedded name, built from its index.
    const std::string name = "Test/Rate" + std::to_string(i) + ".ogg";
    RegisterEmbeddedFile(name, c.bytes.data(), c.bytes.size());
    for (int loop : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (loop ? ", as a song" : ", as a sound"));
      const Sound sound = LoadSoundClip("incbin::" + name, loop);
      EXPECT_EQ(static_cast<bool>(sound), c.loads);
      if (!sound) continue;
      // What loads plays: a song goes on past its end, and both give sound.
      const Channel channel = StartSound(sound);
      // Four seconds outlast every tone here, even the 4 kHz claim of about 2.2 s. By then a
      // one-shot has ended (busy 0) and a song still plays (busy 1), matching loop.
      const auto out = Mixed(4 * 44100);
      EXPECT_NE(out, std::vector<std::int16_t>(out.size(), 0));
      EXPECT_EQ(ChannelBusy(channel), loop);
      ResetChannels();
    }
  }
}

// The converter follows the rate it was given: the 8820 frames of 0.2 s at
// 44.1 kHz last 11 times longer when the file claims 4 kHz, and 4.35 times
// shorter at 192 kHz.
TEST_F(Sounds, TheConverterFollowsTheClaimedRate) {
  const auto tone = EncodeTone(44100, 2, 0.2, 0.5);
  struct Case { std::uint32_t rate; int frames; };
  // 8820 source frames at a claimed rate r make 8820 * 44100 / r output frames: 97240.5 at 4000
  // and about 2025.8 at 192000, checked to within 3 frames.
  for (const Case& c : std::vector<Case>{{4000, 97241}, {44100, 8820}, {192000, 2026}}) {
    SCOPED_TRACE(c.rate);
    const auto bytes = WithClaimedRate(tone, c.rate);
    const std::string name = "Test/Claimed" + std::to_string(c.rate) + ".ogg";
    RegisterEmbeddedFile(name, bytes.data(), bytes.size());
    const Sound sound = LoadSoundClip("incbin::" + name, 0);
    ASSERT_TRUE(sound);
    StartSound(sound);
    const auto out = Mixed(c.frames + 500);
    ResetChannels();
    int lastSounding = -1;
    // The last frame with any nonzero sample, plus one, is the number of frames that sounded.
    for (int i = 0; i < c.frames + 500; ++i)
      if (out[2 * i] != 0 || out[2 * i + 1] != 0) lastSounding = i;
    EXPECT_NEAR(lastSounding + 1, c.frames, 3);
  }
}

TEST_F(Sounds, NoneIsHarmlessAndBadFilesGiveNone) {
  for (const char* path : {"incbin::Test/Text.ogg", "incbin::Test/Empty.ogg", "incbin::Test/Truncated.ogg",
                           "incbin::Test/Missing.ogg", "no such folder/none.ogg"}) {
    for (int loop : {0, 1}) {
      SCOPED_TRACE(std::string(path) + " loop " + std::to_string(loop));
      EXPECT_FALSE(LoadSoundClip(path, loop));
    }
  }
  // No channel is handed out for a null sound.
  EXPECT_FALSE(StartSound(nullptr));
  // A default-made Channel is the empty handle. Every call on it must do nothing, leaving the real
  // channel busy and the mix not silent.
  const Channel none;
  const Channel playing = StartSound(longTone);
  HoldChannel(none);
  ContinueChannel(none);
  SetChannelLevel(none, 0.5);
  HaltChannel(none);
  EXPECT_EQ(ChannelBusy(none), 0);
  EXPECT_EQ(ChannelBusy(playing), 1);
  const auto out = Mixed(100);
  EXPECT_NE(out, std::vector<std::int16_t>(200, 0));
}

}  // namespace
