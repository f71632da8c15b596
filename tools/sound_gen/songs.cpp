#include "songs.h"

#include "ogg_out.h"
#include "sequencer.h"

#include <cstdio>
#include <functional>

namespace {

// The scales of the tombs: semitones above the root.
const std::vector<int> Hijaz = {0, 1, 4, 5, 7, 8, 10};          // phrygian dominant
const std::vector<int> HarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
const std::vector<int> Locrian = {0, 1, 3, 5, 6, 8, 10};        // the darkest mode, with its flat fifth

// Every song is levelled to the same loudness, well under the effects.
constexpr double SongRms = 0.032;

struct Song {
  const char* file;
  int bars;
  std::function<Composer()> compose;
};

// ---------------------------------------------------------------- Title
// Grand and inviting: a slow theme on the flute over bowed chords, big drums
// and a shimmer of hammered strings.
Composer Title() {
  Composer c(76, 4, 50, Hijaz, 1001);  // D
  const std::string themeA =
      "5 - - - 6 5 4 3 | 4 - 3 2 3 - - - | 1 - 2 3 4 - 5 - | 6 - 5 - - - . . |"
      "1' - 7 6 5 - 6 7 | 1' - - 7 6 5 4 - | 3 4 5 4 3 2 3 - | 1 - - - - - . .";
  const std::string themeB =
      "1 - 3 - 5 - 1' - | 7 - 6 - 5 - - - | 4 - 6 - 1' - 7 6 | 5 - - - - - - - |"
      "6 - 5 4 3 - 4 5 | 6 - - 5 4 - 3 - | 2 - 3 - 4 - 3 2 | 1 - - - - - - -";
  const std::string chordsA = "1 1 1 2 4 7 1 1";
  const std::string chordsB = "1 1 4 1 4 1 2 1";
  // The hammered strings ripple over each chord's root.
  auto ripple = [&](double bar, const std::string& roots, float velocity) {
    int b = 0;
    for (char r : roots) {
      if (r < '1' || r > '7') continue;
      c.Line(Voice::Santur, bar + b, 16, Composer::Shift("1 5 1' 5 3 5 1' 3' 1' 5 3 5 1 5 3 5", r - '1'), velocity, 0.35f, 0);
      ++b;
    }
  };

  // Intro, 4 bars: drone and shimmer.
  c.Pedal(Voice::Drone, 0, "1 - - -", 0.8f, 0.0f, -1);
  ripple(0, "1 1 2 1", 0.5f);
  c.Beat(Drum::Taiko, 0, 2, 8, "X . . . . . . . | . . . . x . . .", 0.8f, 0.0f);
  c.Beat(Drum::Zill, 0, 1, 1, "x", 0.7f, 0.3f);
  // Theme A, 8 bars.
  c.Pedal(Voice::Drone, 4, "1 - - - - - - -", 0.6f, 0.0f, -1);
  c.Chords(Voice::Strings, 4, chordsA, 0.7f, 0);
  c.Line(Voice::Ney, 4, 8, themeA, 0.9f, -0.1f, 1);
  c.Beat(Drum::Frame, 4, 8, 8, "X . . x . . x .", 0.6f, -0.2f);
  c.Beat(Drum::Taiko, 4, 4, 8, "X . . . . . . . | . . . . . . . .", 0.6f, 0.0f);
  c.Line(Voice::Bass, 4, 2, "1, - 1, - 1, - 2, - 4, - 7,, - 1, - 1, -", 0.7f, 0.0f, 0);
  // Theme B, 8 bars: the strings and the oud answer each other.
  c.Chords(Voice::Strings, 12, chordsB, 0.85f, 0);
  c.Line(Voice::Oud, 12, 8, themeB, 0.9f, 0.25f, 0);
  c.Line(Voice::Ney, 12, 8, Composer::Shift(themeB, 2), 0.45f, -0.3f, 1);
  ripple(12, chordsB, 0.35f);
  c.Beat(Drum::Frame, 12, 8, 8, "X . . x . . x .", 0.7f, -0.2f);
  c.Beat(Drum::Doum, 12, 8, 16, "X . . . . . x . x . . . . . . .", 0.6f, 0.1f);
  c.Beat(Drum::Tek, 12, 8, 16, ". . . . x . . . . . . . x . o .", 0.5f, 0.3f);
  c.Line(Voice::Bass, 12, 1, "1, 1, 4, 1, 4, 1, 2, 1,", 0.7f, 0.0f, 0);
  c.Beat(Drum::Zill, 12, 1, 1, "x", 0.6f, -0.3f);
  // Theme A in full, 8 bars.
  c.Pedal(Voice::Drone, 20, "1 - - - - - - -", 0.6f, 0.0f, -1);
  c.Chords(Voice::Strings, 20, chordsA, 0.85f, 0);
  c.Line(Voice::Ney, 20, 8, themeA, 1.0f, -0.1f, 1);
  c.Line(Voice::Oud, 20, 8, themeA, 0.6f, 0.3f, 0);
  ripple(20, chordsA, 0.45f);
  c.Beat(Drum::Taiko, 20, 8, 8, "X . . . . . x .", 0.8f, 0.0f);
  c.Beat(Drum::Doum, 20, 8, 16, "X . . . . . x . x . . . . . . .", 0.7f, 0.1f);
  c.Beat(Drum::Tek, 20, 8, 16, ". . . . x . . o . . o . x . x o", 0.55f, 0.3f);
  c.Beat(Drum::Riq, 20, 8, 16, "x o o o x o o o x o o o x o x o", 0.5f, -0.35f);
  c.Line(Voice::Bass, 20, 2, "1, - 1, - 1, - 2, - 4, - 7,, - 1, - 1, -", 0.8f, 0.0f, 0);
  c.Beat(Drum::Zill, 20, 1, 1, "X", 0.8f, 0.3f);
  // Turn back towards the intro, 2 bars.
  c.Pedal(Voice::Drone, 28, "1 -", 0.7f, 0.0f, -1);
  c.Line(Voice::Santur, 28, 16, "1'' 7' 6' 5' 4' 3' 2' 1' 7 6 5 4 3 2 1 7, | 1 - - - - - - - . . . . . . . .", 0.5f, 0.35f, 0);
  c.Beat(Drum::Taiko, 28, 1, 8, "X . . . x . . . | X . . . . . . .", 0.7f, 0.0f);
  return c;
}

// ---------------------------------------------------------------- Song1
// Light and curious: a bouncing oud tune in harmonic minor, shaker and light
// rim strokes, a flute that wonders aloud.
Composer Song1() {
  Composer c(112, 4, 57, HarmonicMinor, 2002);  // A
  const std::string ostinato = "1 . 5, . 3 . 5, . 1 . 5, . 7, . 5, .";
  const std::string tuneA =
      "5 . 5 6 5 . 3 . | 4 . 4 5 4 . 2 . | 3 . 3 4 3 2 1 7, | 1 . 5, . 1 - - . |"
      "5 . 5 6 7 . 1' . | 7 6 5 . 6 5 4 . | 3 4 5 4 3 . 2 . | 1 - - . . . 5, .";
  const std::string tuneB =
      "3 - - 4 5 - - - | 6 - 5 - 4 - 3 - | 2 - - 3 4 - - - | 5 - - - - - . . |"
      "6 - - 7 1' - - - | 7 - 6 - 5 - 4 - | 3 - 4 - 2 - - 7, | 5, - - - - - . .";
  const std::string bassA = "1, . 5,, . 1, . 5,, .";  // a bar in eighths
  auto bass = [&](double bar, int bars, const std::string& roots) {
    for (int b = 0; b < bars; ++b) c.Line(Voice::Bass, bar + b, 8, Composer::Shift(bassA, roots[b % roots.size()] - '1'), 0.7f, 0.0f, 0);
  };
  auto lightDrums = [&](double bar, int bars) {
    c.Beat(Drum::Shaker, bar, bars, 16, "x o x o x o x o x o x o x o x o", 0.7f, 0.4f);
    c.Beat(Drum::Tek, bar, bars, 16, ". . . . x . . . . . . . x . . .", 0.5f, 0.25f);
    c.Beat(Drum::Doum, bar, bars, 16, "X . . . . . . . x . x . . . . .", 0.55f, 0.0f);
  };

  // Intro, 4 bars.
  for (int b = 0; b < 4; ++b) c.Line(Voice::Oud, b, 16, ostinato, 0.6f, -0.3f, 0);
  c.Beat(Drum::Shaker, 0, 4, 16, "x o x o x o x o x o x o x o x o", 0.6f, 0.4f);
  // Tune A, 8 bars, on the oud.
  c.Line(Voice::Oud, 4, 8, tuneA, 0.95f, 0.1f, 1);
  bass(4, 8, "14115551");
  lightDrums(4, 8);
  // Tune A again with the flute an octave up and hammered strings echoing.
  c.Line(Voice::Oud, 12, 8, tuneA, 0.7f, 0.1f, 1);
  c.Line(Voice::Ney, 12, 8, tuneA, 0.6f, -0.2f, 2);
  for (int b = 0; b < 8; b += 2) c.Line(Voice::Santur, 12 + b + 1, 8, ". . . . 1' 5 3 5", 0.4f, 0.4f, 0);
  bass(12, 8, "14115551");
  lightDrums(12, 8);
  c.Beat(Drum::Ka, 12, 8, 16, ". . o . . . o . . . o . . o . o", 0.5f, -0.3f);
  // Tune B, 8 bars: the flute alone over a drone, the drums thinned out.
  c.Pedal(Voice::Drone, 20, "1 - - - 4 - 5 -", 0.5f, 0.0f, -1);
  c.Line(Voice::Ney, 20, 8, tuneB, 0.9f, 0.0f, 1);
  for (int b = 0; b < 8; ++b) c.Line(Voice::Oud, 20 + b, 8, "1 . . 5, . . 1 .", 0.4f, -0.35f, 0);
  c.Beat(Drum::Shaker, 20, 8, 8, "x . x . x . x .", 0.5f, 0.4f);
  c.Beat(Drum::Frame, 20, 4, 16, "X . . . . . . . . . . . . . . . | x . . . . . . . . . x . . . . .", 0.5f, 0.0f);
  // Call and answer, 8 bars: hammered strings ask, the oud replies.
  const std::string call = "1' 7 6 5 6 5 4 3 | 4 3 2 1 2 - . .";
  const std::string answer = "5 . 5 . 4 . 3 . | 2 . 7, . 1 . . .";
  for (int k = 0; k < 2; ++k) {
    c.Line(Voice::Santur, 28 + 4 * k, 8, Composer::Shift(call, k), 0.7f, 0.35f, 0);
    c.Line(Voice::Oud, 30 + 4 * k, 8, Composer::Shift(answer, k), 0.85f, -0.2f, 1);
  }
  bass(28, 8, "11551155");
  lightDrums(28, 8);
  // Tune A in full, 8 bars.
  c.Line(Voice::Oud, 36, 8, tuneA, 0.9f, 0.1f, 1);
  c.Line(Voice::Ney, 36, 8, tuneA, 0.55f, -0.2f, 2);
  c.Line(Voice::Santur, 36, 8, Composer::Shift(tuneA, -2), 0.3f, 0.45f, 1);
  bass(36, 8, "14115551");
  lightDrums(36, 8);
  c.Beat(Drum::Riq, 36, 8, 16, ". . x . . . x . . . x . . x . x", 0.45f, -0.35f);
  // Outro, 4 bars, back into the intro's figure.
  for (int b = 44; b < 48; ++b) c.Line(Voice::Oud, b, 16, ostinato, 0.6f, -0.3f, 0);
  c.Beat(Drum::Shaker, 44, 4, 16, "x o x o x o x o x o x o x o x o", 0.6f, 0.4f);
  c.Beat(Drum::Doum, 44, 1, 16, "X . . . . . . . . . . . . . . .", 0.5f, 0.0f);
  return c;
}

// ---------------------------------------------------------------- Song2
// Deeper and driving: a goblet-drum groove, a low ostinato, an oud riff and
// the flute riding on top.
Composer Song2() {
  Composer c(126, 4, 52, Hijaz, 3003);  // E
  const std::string riff = "1 2 3 2 1 . 5, . 1 2 3 4 3 2 1 .";
  const std::string bassLine = "1 . . 1 . . 2 . 1 . . 1 . 7, 1 .";
  const std::string melody =
      "5 - - 6 5 - 4 3 | 4 - 3 2 1 - - - | 3 - 4 5 6 - 5 4 | 5 - - - - - . . |"
      "1' - 7 6 7 - 6 5 | 6 - 5 4 5 - - - | 4 3 2 3 4 3 2 1 | 2 - 1 - - - . .";
  const std::string bridge =
      "6 - 5 - 6 - 7 - | 1' - - - 7 - 6 - | 5 - 4 - 5 - 6 - | 5 - - - - - - - |"
      "4 - 3 - 4 - 5 - | 6 - - - 5 - 4 - | 3 - 2 - 3 - 4 - | 3 - - - 2 - 1 -";
  auto groove = [&](double bar, int bars, float level) {
    c.Beat(Drum::Doum, bar, bars, 16, "X . . . . . . . X . . . . . . . ", 0.9f * level, 0.0f);
    c.Beat(Drum::Tek, bar, bars, 16, ". . X . . . X . . . . . X . . . ", 0.6f * level, 0.25f);
    c.Beat(Drum::Ka, bar, bars, 16, ". o . o . o . o . o x o . o . o", 0.55f * level, -0.25f);
    c.Beat(Drum::Riq, bar, bars, 16, "x o o o x o o o x o o o x o o o", 0.45f * level, -0.4f);
  };
  auto bass = [&](double bar, int bars, const std::string& roots) {
    for (int b = 0; b < bars; ++b) c.Line(Voice::Bass, bar + b, 16, Composer::Shift(bassLine, roots[b % roots.size()] - '1'), 0.8f, 0.0f, -1);
  };

  // Intro, 4 bars: drums and bass.
  groove(0, 4, 0.8f);
  bass(0, 4, "1112");
  // Riff, 8 bars.
  groove(4, 8, 1.0f);
  bass(4, 8, "11121114");
  for (int b = 0; b < 8; ++b) c.Line(Voice::Oud, 4 + b, 16, b % 4 == 3 ? Composer::Shift(riff, 1) : riff, 0.8f, 0.25f, 0);
  // The flute's melody over the riff, 8 bars.
  groove(12, 8, 1.0f);
  bass(12, 8, "11114714");
  for (int b = 0; b < 8; ++b) c.Line(Voice::Oud, 12 + b, 16, riff, 0.5f, 0.3f, 0);
  c.Line(Voice::Ney, 12, 8, melody, 0.95f, -0.1f, 1);
  // Bridge, 8 bars: bowed chords and hammered strings, the big frame drum.
  groove(20, 8, 0.9f);
  c.Beat(Drum::Frame, 20, 8, 8, "X . . . x . . .", 0.6f, 0.0f);
  c.Chords(Voice::Strings, 20, "4 4 1 1 7 4 1 1", 0.8f, 0);
  c.Line(Voice::Santur, 20, 8, bridge, 0.85f, 0.35f, 1);
  bass(20, 8, "44117411");
  // Breakdown, 4 bars: the drone and the low drum alone, the flute calling.
  c.Pedal(Voice::Drone, 28, "1 - - -", 0.8f, 0.0f, -1);
  c.Beat(Drum::Doum, 28, 4, 16, "X . . . . . . . X . . . . . . . ", 0.7f, 0.0f);
  c.Line(Voice::Ney, 28, 8, "5' - - - - - 4' 3' | 2' - - - - - - - | 3' - - - 2' - 1' - | 2' - - - - - . .", 0.8f, 0.0f, 0);
  c.Beat(Drum::Zill, 28, 2, 2, "x .", 0.6f, 0.3f);
  // The melody in full, 8 bars.
  groove(32, 8, 1.1f);
  bass(32, 8, "11114714");
  for (int b = 0; b < 8; ++b) c.Line(Voice::Oud, 32 + b, 16, riff, 0.55f, 0.3f, 0);
  c.Line(Voice::Ney, 32, 8, melody, 1.0f, -0.1f, 1);
  c.Line(Voice::Santur, 32, 8, melody, 0.45f, 0.4f, 1);
  c.Chords(Voice::Strings, 32, "1 1 1 1 4 7 1 4", 0.5f, 0);
  // Riff to close, 8 bars, then back to the top.
  groove(40, 8, 1.0f);
  bass(40, 8, "11121114");
  for (int b = 0; b < 8; ++b) c.Line(Voice::Oud, 40 + b, 16, b % 4 == 3 ? Composer::Shift(riff, 1) : riff, 0.8f, 0.25f, 0);
  c.Beat(Drum::Frame, 40, 8, 8, "X . . . . . . .", 0.5f, 0.0f);
  return c;
}

// ---------------------------------------------------------------- Song3
// Tense and mysterious: a heartbeat on the frame drum, a low drone on the
// darkest mode, a flute far away and hammered strings like drops of water.
Composer Song3() {
  Composer c(70, 4, 48, Locrian, 4004);  // C
  const std::string phraseA =
      "1 - - - - - 2 - | 1 - - - - - . . | 3 - - 2 - - 1 - | 7, - - - - - . . |"
      "5 - - - 4 - 3 - | 4 - - - 2 - - - | 3 - 2 - 1 - 7, - | 1 - - - - - . .";
  const std::string phraseB =
      "5 - - - 6 - 5 - | 4 - - - - - . . | 6 - - 7 - - 1' - | 2' - - - 1' - - - |"
      "7 - 6 - 5 - 4 - | 5 - - - - - 3 - | 2 - - - 1 - 7, - | 1 - - - - - . .";
  const std::string drops = "5' . . . . . 2' . . . . . . 1' . . | . . . . 3' . . . . . . . 7 . . .";
  const std::string heartbeat = "X . x . . . . . . . . . . . . .";
  const std::string creep = "1 . 2 . 1 . . . 1 . 2 . 3 . 2 .";

  // Heartbeat and drone, 4 bars.
  c.Pedal(Voice::Drone, 0, "1 - - -", 0.9f, 0.0f, -1);
  c.Beat(Drum::Frame, 0, 4, 16, heartbeat, 0.7f, 0.0f);
  c.Line(Voice::Santur, 2, 16, drops, 0.4f, 0.45f, 0);
  // The far flute, 8 bars.
  c.Pedal(Voice::Drone, 4, "1 - - - 2 - 1 -", 0.8f, 0.0f, -1);
  c.Beat(Drum::Frame, 4, 8, 16, heartbeat, 0.7f, 0.0f);
  c.Line(Voice::Ney, 4, 8, phraseA, 0.85f, -0.25f, 1);
  for (int b = 0; b < 8; b += 2) c.Line(Voice::Santur, 4 + b, 16, Composer::Shift(drops, b / 2), 0.35f, 0.45f, 0);
  c.Beat(Drum::Zill, 4, 2, 4, "x . . .", 0.4f, 0.4f);
  // Something moves, 8 bars: a creeping low oud, bowed clusters, rim taps.
  c.Chords(Voice::Strings, 12, "1 - 2 - 1 - 5 -", 0.7f, 0);
  for (int b = 0; b < 8; ++b) c.Line(Voice::Oud, 12 + b, 16, b % 4 == 2 ? Composer::Shift(creep, 1) : creep, 0.7f, -0.2f, -1);
  c.Beat(Drum::Frame, 12, 8, 16, heartbeat, 0.75f, 0.0f);
  c.Beat(Drum::Ka, 12, 8, 16, ". . . . . . o . . . . . o . o .", 0.5f, 0.35f);
  c.Beat(Drum::Tek, 16, 4, 16, ". . . . x . . . . . . . . . x .", 0.45f, -0.3f);
  c.Line(Voice::Bass, 12, 1, "1, - 2, - 1, - 5, -", 0.6f, 0.0f, 0);
  // The flute again, higher and closer, 8 bars.
  c.Pedal(Voice::Drone, 20, "1 - - - 2 - 1 -", 0.8f, 0.0f, -1);
  c.Line(Voice::Ney, 20, 8, phraseB, 1.0f, -0.1f, 1);
  c.Chords(Voice::Strings, 20, "1 - 6 - 2 - 1 -", 0.5f, 0);
  for (int b = 0; b < 8; ++b) c.Line(Voice::Oud, 20 + b, 16, creep, 0.45f, -0.3f, -1);
  c.Beat(Drum::Frame, 20, 8, 16, heartbeat, 0.8f, 0.0f);
  c.Beat(Drum::Taiko, 20, 2, 4, "X . . . | . . . . | . . . . | . . . .", 0.6f, 0.0f);
  c.Beat(Drum::Zill, 24, 1, 1, "x", 0.5f, -0.4f);
  // Back into the dark, 4 bars.
  c.Pedal(Voice::Drone, 28, "1 - - -", 0.9f, 0.0f, -1);
  c.Beat(Drum::Frame, 28, 4, 16, heartbeat, 0.7f, 0.0f);
  c.Line(Voice::Santur, 29, 16, drops, 0.35f, 0.45f, 0);
  return c;
}

const Song Songs[] = {
    {"Title.ogg", 30, Title},
    {"Song1.ogg", 48, Song1},
    {"Song2.ogg", 48, Song2},
    {"Song3.ogg", 32, Song3},
};

}  // namespace

bool WriteSongs(const std::string& folder) {
  bool ok = true;
  std::uint64_t seed = 77;
  for (const auto& song : Songs) {
    const Composer composer = song.compose();
    if (!composer.WholeBars()) {
      std::fprintf(stderr, "sound_gen: %s has a line that does not fill whole bars\n", song.file);
      ok = false;
    }
    const StereoBuffer loop = RenderLoop(composer, composer.LoopSeconds(song.bars), SongRms, seed++);
    const std::string path = folder + "/" + song.file;
    if (!WriteOgg(path, loop, 0.3f)) {
      std::fprintf(stderr, "sound_gen: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  return ok;
}
