// A small sequencer: songs are written as lines of scale degrees and drum
// patterns, placed on bars, then rendered by the instruments below into one
// stereo loop. Whatever rings past the loop's end is folded back onto its
// start, so the song repeats without a seam.
#pragma once
#include "synth.h"

#include <cstdint>
#include <string>
#include <vector>

enum class Voice {
  Oud,      // plucked, warm, short
  Santur,   // hammered strings, bright, two strings a little apart
  Ney,      // breathy flute with a late vibrato
  Drone,    // low reed-like drone, slow to speak
  Strings,  // soft bowed pad
  Bass,     // plucked low string with a sine under it
  Bell,     // small struck bell
};

enum class Drum {
  Doum,     // low centre stroke of a goblet drum
  Tek,      // sharp rim stroke
  Ka,       // softer rim stroke of the other hand
  Frame,    // large frame drum, deep and buzzy
  Riq,      // tambourine jingles
  Zill,     // finger cymbals
  Taiko,    // big low drum for the grand moments
  Shaker,   // seed shaker
};

struct NoteEvent {
  double start, length;   // seconds
  double midi;
  float velocity, pan;
  Voice voice;
};

struct HitEvent {
  double start;
  float velocity, pan;
  Drum drum;
};

// Builds a song's events in bars and scale degrees.
class Composer {
 public:
  // mode: the seven semitone offsets of the scale from its root.
  Composer(double bpm, int beatsPerBar, int rootMidi, std::vector<int> mode, std::uint64_t seed);

  double BarSeconds() const { return 60.0 / bpm_ * beatsPerBar_; }
  double LoopSeconds(int bars) const { return bars * BarSeconds(); }

  // A melodic line from `bar` on: one token per step, `stepsPerBar` steps to a bar.
  // Tokens: a degree 1..7 with optional ' (octave up), , (octave down), # or b;
  // "-" holds the previous note one step longer; "." is a rest; "|" is ignored.
  // octave shifts the whole line by octaves from the root's octave.
  void Line(Voice voice, double bar, int stepsPerBar, const std::string& notes, float velocity, float pan, int octave);

  // Chords held a bar each: one token per bar, the degree of the chord's root
  // ("." leaves the bar empty). Triads of the scale, voiced from `octave`.
  void Chords(Voice voice, double bar, const std::string& roots, float velocity, int octave);

  // A held note per token (one token per bar, "-" holds on): drones and bass pedals.
  void Pedal(Voice voice, double bar, const std::string& degrees, float velocity, float pan, int octave);

  // A drum pattern repeated `times` times from `bar`: one character per step.
  // "X" accent, "x" normal, "o" ghost, "." nothing.
  void Beat(Drum drum, double bar, int times, int stepsPerBar, const std::string& pattern, float velocity, float pan);

  // The line moved by `steps` degrees of the scale: a melodic sequence.
  static std::string Shift(const std::string& notes, int steps);

  const std::vector<NoteEvent>& Notes() const { return notes_; }
  const std::vector<HitEvent>& Hits() const { return hits_; }
  // False once a line or pattern did not fill whole bars: a typing slip in a song.
  bool WholeBars() const { return wholeBars_; }

 private:
  double Pitch(const std::string& token, int octave) const;
  double Humanise(double seconds);

  double bpm_;
  int beatsPerBar_;
  int root_;
  std::vector<int> mode_;
  Rng rng_;
  std::vector<NoteEvent> notes_;
  std::vector<HitEvent> hits_;
  bool wholeBars_ = true;
};

// Renders the events into a seamless loop of `loopSeconds`, levelled to
// `targetRms` with the peaks kept below full scale.
StereoBuffer RenderLoop(const Composer& song, double loopSeconds, double targetRms, std::uint64_t seed);
