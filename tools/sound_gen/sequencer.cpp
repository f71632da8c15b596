/*
 * Turns text patterns into timed note and drum events, then renders them into a seamless stereo
 * loop. Composer methods append to notes_ and hits_ in bar time, add small random timing and
 * velocity changes from rng_, and clear wholeBars_ when a pattern does not fill whole bars.
 * RenderLoop renders each event through a per-voice or per-drum synthesiser at unit peak, mixes it
 * into a dry bus and a reverb send, and runs the send through a room reverb. It then folds the
 * tail past the loop end back onto the start, normalises to a target RMS under a soft limiter, and
 * rotates the start slightly ahead of the downbeat.
 */
#include "sequencer.h"

#include "voices.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Splits on whitespace and drops bar lines, so "|" only helps the reader and never takes a step.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string token;
  while (in >> token)
    if (token != "|") out.push_back(token);
  return out;
}

// A token starting with 1 to 7 is a scale degree; every other token, such as "-", is a tie or a
// rest to the callers.
bool IsDegree(const std::string& token) { return !token.empty() && token[0] >= '1' && token[0] <= '7'; }

}  // namespace

Composer::Composer(double bpm, int beatsPerBar, int rootMidi, std::vector<int> mode, std::uint64_t seed)
    : bpm_(bpm), beatsPerBar_(beatsPerBar), root_(rootMidi), mode_(std::move(mode)), rng_(seed) {}

// The first character indexes mode_ from 0, so mode_ needs seven entries; the remaining characters
// add octaves or half steps and unknown ones are ignored. For example, "5#'" at octave 0 gives
// root_ + mode_[4] + 12 + 1.
double Composer::Pitch(const std::string& token, int octave) const {
  double midi = root_ + 12 * octave + mode_[token[0] - '1'];
  for (size_t i = 1; i < token.size(); ++i) {
    switch (token[i]) {
      case '\'': midi += 12; break;
      case ',': midi -= 12; break;
      case '#': midi += 1; break;
      case 'b': midi -= 1; break;
      default: break;
    }
  }
  return midi;
}

// Shifts a time by 0.004 times rng_.Bipolar() seconds, clamped at zero so a note on the very first
// step cannot move before the start of the buffer.
double Composer::Humanise(double seconds) { return std::max(0.0, seconds + 0.004 * rng_.Bipolar()); }

void Composer::Line(Voice voice, double bar, int stepsPerBar, const std::string& notes, float velocity, float pan,
                    int octave) {
  const double step = BarSeconds() / stepsPerBar;
  const double begin = bar * BarSeconds();
  // Clamped to 1 so the modulo below never divides by zero when a bar has fewer steps than beats,
  // as with Pedal's one step per bar.
  const int stepsPerBeat = std::max(1, stepsPerBar / beatsPerBar_);
  const auto tokens = Tokens(notes);
  // A partial bar is still rendered; only the wholeBars_ flag records it.
  if (tokens.size() % stepsPerBar != 0) wholeBars_ = false;
  // The last note still open for ties; it is reset right after each push_back, and any rest or "-"
  // without a note before it leaves it null.
  NoteEvent* open = nullptr;
  int index = 0;
  for (const auto& token : tokens) {
    const double at = begin + index * step;
    if (IsDegree(token)) {
      const float accent = index % stepsPerBeat == 0 ? 1.0f : 0.85f;  // notes on the beat lean a little harder
      // The start is humanised but the length is an exact number of steps, so a tie adds exactly
      // one step per "-".
      notes_.push_back(NoteEvent{Humanise(at), step, Pitch(token, octave),
                                 velocity * accent * (0.92f + 0.08f * rng_.Uniform()), pan, voice});
      open = &notes_.back();
    } else if (token == "-" && open) {
      open->length += step;
    } else {
      open = nullptr;
    }
    ++index;
  }
}

// Each token is one bar; a degree token starts a triad that lasts over the "-" tokens after it, so
// "1 - 4" gives a two-bar chord on degree 1 and then a one-bar chord on degree 4.
void Composer::Chords(Voice voice, double bar, const std::string& roots, float velocity, int octave) {
  const auto tokens = Tokens(roots);
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!IsDegree(tokens[i])) continue;
    size_t bars = 1;
    while (i + bars < tokens.size() && tokens[i + bars] == "-") ++bars;
    const int rootDegree = tokens[i][0] - '1';
    const float pans[] = {-0.4f, 0.0f, 0.4f};
    for (int n = 0; n < 3; ++n) {
      // The chord stacks thirds in the mode, degrees r, r+2 and r+4, and wrapping past 7 raises
      // the octave. For token "6" (r = 5) the degrees are 5, 7 and 9: degree 7 gives octave + 1
      // with mode_[0], and degree 9 gives octave + 1 with mode_[2].
      const int degree = rootDegree + 2 * n;
      const double midi = root_ + 12 * (octave + degree / 7) + mode_[degree % 7];
      // Chord notes are not humanised, and octave or accidental marks on chord tokens are ignored,
      // because only the first character is read.
      notes_.push_back(NoteEvent{(bar + i) * BarSeconds(), bars * BarSeconds(), midi, velocity, pans[n], voice});
    }
  }
}

// One step per bar, so each degree lasts one bar and each "-" holds it for one more bar.
void Composer::Pedal(Voice voice, double bar, const std::string& degrees, float velocity, float pan, int octave) {
  Line(voice, bar, 1, degrees, velocity, pan, octave);
}

void Composer::Beat(Drum drum, double bar, int times, int stepsPerBar, const std::string& pattern, float velocity,
                    float pan) {
  const double step = BarSeconds() / stepsPerBar;
  std::string steps;
  for (char c : pattern)
    if (c != ' ' && c != '|') steps.push_back(c);
  // Spaces and bar lines are stripped first, so only the step characters are counted against
  // stepsPerBar.
  if (steps.size() % stepsPerBar != 0) wholeBars_ = false;
  for (int t = 0; t < times; ++t) {
    for (size_t s = 0; s < steps.size(); ++s) {
      // The time counts from the first repeat, so the repeats follow one another directly and also
      // run past the bar boundaries when the pattern is a partial bar.
      const double at = bar * BarSeconds() + (t * steps.size() + s) * step;
      float level = 0;
      switch (steps[s]) {
        case 'X': level = 1.0f; break;
        case 'x': level = 0.7f; break;
        case 'o': level = 0.35f; break;
        // Any other character is a rest; continue here moves on to the next step, not just out of
        // the switch.
        default: continue;
      }
      hits_.push_back(HitEvent{Humanise(at), velocity * level * (0.9f + 0.1f * rng_.Uniform()), pan, drum});
    }
  }
}

// ------------------------------------------------------------- instruments

namespace {

// The release after a note's gate: 1 until `gate`, then an exponential fall.
double Release(double t, double gate, double time) { return t < gate ? 1.0 : std::exp(-(t - gate) / time); }

// The buffer reaches 0.6 s past the gate; the release begins 0.08 s after the gate with a 0.12 s
// time constant, and the string is darkened by a one-pole low-pass filter at 3500 Hz.
Mono RenderOud(double hz, double gate, float velocity, Rng& rng) {
  const double length = gate + 0.6;
  Mono out = Pluck(hz, length, 0.45 + 0.3 * velocity, 2.2, rng);
  OnePoleLow body;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(body.Process(out[i], 3500) * Release(Time(i), gate + 0.08, 0.12));
  return out;
}

Mono RenderSantur(double hz, double gate, float velocity, Rng& rng) {
  const double length = gate + 1.6;
  // Two plucks detuned by ±0.15% beat against each other like paired strings; they are summed and
  // halved below, then released from 0.4 s after the gate.
  Mono out = Pluck(hz * 1.0015, length, 0.75 + 0.2 * velocity, 2.6, rng);
  AddInto(out, Pluck(hz * 0.9985, length, 0.75 + 0.2 * velocity, 2.6, rng), 0, 1.0);
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(out[i] * 0.5 * Release(Time(i), gate + 0.4, 0.5));
  return out;
}

// A sine with weaker second and third harmonics plus band-passed noise at twice the pitch. Vibrato
// depth ramps from 0 at 0.25 s to 0.006 at 0.65 s, so at t = 0.45 s the depth is 0.003.
Mono RenderNey(double hz, double gate, Rng& rng) {
  const double length = gate + 0.25;
  Mono out(Frames(length));
  Osc osc, vibrato;
  Svf breath;
  const double vibratoRate = 4.8 + 0.6 * rng.Uniform();
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    const double scoop = 1.0 - 0.018 * std::exp(-t / 0.04);  // the note is blown into pitch from a little below
    const double depth = 0.006 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
    const double f = hz * scoop * (1.0 + depth * vibrato.Sine(vibratoRate));
    const double phase = osc.Step(f);
    const double tone = std::sin(2 * Pi * phase) + 0.22 * std::sin(4 * Pi * phase) + 0.08 * std::sin(6 * Pi * phase);
    breath.Process(rng.Bipolar(), f * 2, 3.0);
    const double attack = t < 0.07 ? 0.5 - 0.5 * std::cos(Pi * t / 0.07) : 1.0;
    const double swell = 0.85 + 0.15 * std::min(1.0, t / 0.5);
    out[i] = static_cast<float>((tone + 0.35 * breath.band) * attack * swell * Release(t, gate, 0.07));
  }
  FadeEdges(out, 0.0, 0.02);
  return out;
}

// Two saws detuned by ±0.2% and a sine an octave below go through a low-pass filter whose cutoff
// drifts 520 ± 80 Hz at 0.21 Hz; the 0.9 s raised-cosine attack keeps the drone from thumping in.
Mono RenderDrone(double hz, double gate) {
  const double length = gate + 1.5;
  Mono out(Frames(length));
  Osc a, b, sub, wobble;
  Svf tone;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    const double fa = hz * 1.002, fb = hz * 0.998;
    a.Step(fa);
    b.Step(fb);
    const double v = SawBlep(a.phase, fa / SampleRate) + SawBlep(b.phase, fb / SampleRate) + 0.8 * sub.Sine(hz / 2);
    tone.Process(v, 520 + 80 * wobble.Sine(0.21), 1.4);
    const double attack = t < 0.9 ? 0.5 - 0.5 * std::cos(Pi * t / 0.9) : 1.0;
    out[i] = static_cast<float>(tone.low * 0.4 * attack * Release(t, gate, 0.5));
  }
  FadeEdges(out, 0.0, 0.1);
  return out;
}

// Three saws detuned by about ±0.35% share one vibrato; two one-pole filters at 2200 Hz give a
// steeper roll-off than one would.
Mono RenderStrings(double hz, double gate) {
  const double length = gate + 1.0;
  Mono out(Frames(length));
  Osc voices[3], vibrato;
  const double detune[] = {1.0, 1.0035, 0.9966};
  OnePoleLow tone1, tone2;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    const double vib = 1.0 + 0.003 * vibrato.Sine(5.2);
    double v = 0;
    for (int k = 0; k < 3; ++k) {
      const double f = hz * detune[k] * vib;
      voices[k].Step(f);
      v += SawBlep(voices[k].phase, f / SampleRate);
    }
    const double attack = t < 0.4 ? 0.5 - 0.5 * std::cos(Pi * t / 0.4) : 1.0;
    out[i] = static_cast<float>(tone2.Process(tone1.Process(v, 2200), 2200) * 0.3 * attack * Release(t, gate, 0.3));
  }
  FadeEdges(out, 0.0, 0.1);
  return out;
}

Mono RenderBass(double hz, double gate, Rng& rng) {
  const double length = gate + 0.4;
  Mono out = Pluck(hz, length, 0.3, 1.6, rng);
  Osc sub;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    // A sine at the fundamental with its own 0.5 s decay adds weight under the plucked string.
    const double v = 0.7 * out[i] + 0.8 * sub.Sine(hz) * StrikeEnv(t, 0.006, 0.5);
    out[i] = static_cast<float>(v * Release(t, gate, 0.08));
  }
  FadeEdges(out, 0.0, 0.03);
  return out;
}

Mono RenderVoice(const NoteEvent& note, Rng& rng) {
  const double hz = NoteHz(note.midi);
  switch (note.voice) {
    case Voice::Oud: return RenderOud(hz, note.length, note.velocity, rng);
    case Voice::Santur: return RenderSantur(hz, note.length, note.velocity, rng);
    case Voice::Ney: return RenderNey(hz, note.length, rng);
    case Voice::Drone: return RenderDrone(hz, note.length);
    case Voice::Strings: return RenderStrings(hz, note.length);
    case Voice::Bass: return RenderBass(hz, note.length, rng);
    // The bell ignores the note's length and always rings for 1.6 s.
    case Voice::Bell: return Bell(hz, 1.6, 0.45, 0.45);
  }
  return {};
}

// Every note and hit is brought to the same peak before its voice's mixing
// level applies, so the levels below balance the voices, not their raw output.
Mono RenderNote(const NoteEvent& note, Rng& rng) {
  Mono sound = RenderVoice(note, rng);
  ScaleToPeak(sound, 1.0);
  return sound;
}

// The dry level of an event is gain × velocity, and its send into the reverb is gain × reverbSend
// × velocity.
struct Mixing {
  float gain;
  float reverbSend;
};

Mixing VoiceMixing(Voice voice) {
  switch (voice) {
    case Voice::Oud: return {0.7f, 0.25f};
    case Voice::Santur: return {0.45f, 0.4f};
    case Voice::Ney: return {0.4f, 0.45f};
    case Voice::Drone: return {0.22f, 0.3f};
    case Voice::Strings: return {0.14f, 0.5f};
    case Voice::Bass: return {0.55f, 0.08f};
    case Voice::Bell: return {0.3f, 0.6f};
  }
  return {0.0f, 0.0f};
}

// The seed only changes the noise, so each of the four takes of a drum differs slightly.
Mono RenderDrum(Drum drum, std::uint64_t seed) {
  switch (drum) {
    case Drum::Doum: return Thud(0.45, 150, 72, 0.15, 400, 0.5, 0.002, seed);
    case Drum::Tek: {
      Mono out = BandNoise(0.2, 1.2, seed, [](double) { return 3600.0; }, [](double t) { return StrikeEnv(t, 0.0005, 0.03); });
      Osc ring;
      for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(out[i] * 1.5 + 0.5 * ring.Sine(820) * StrikeEnv(Time(i), 0.0005, 0.025));
      return out;
    }
    case Drum::Ka:
      return BandNoise(0.15, 1.0, seed, [](double) { return 2500.0; }, [](double t) { return StrikeEnv(t, 0.0008, 0.025); });
    case Drum::Frame: {
      Mono out = Thud(0.9, 100, 62, 0.3, 160, 1.0, 0.003, seed);
      AddInto(out, BandNoise(0.5, 3.0, seed + 1, [](double) { return 260.0; }, [](double t) { return StrikeEnv(t, 0.002, 0.1); }), 0, 0.8);
      return out;
    }
    case Drum::Riq: {
      Mono out = BandNoise(0.25, 1.5, seed, [](double) { return 7500.0; }, [](double t) { return StrikeEnv(t, 0.001, 0.06); });
      Osc a, b, c;
      for (size_t i = 0; i < out.size(); ++i) {
        const double jingle = a.Sine(5130) + b.Sine(6720) + 0.7 * c.Sine(8310);
        out[i] = static_cast<float>(out[i] + 0.12 * jingle * StrikeEnv(Time(i), 0.001, 0.05));
      }
      return out;
    }
    case Drum::Zill: {
      Mono out = Bell(2380, 1.6, 0.6, 0.9);
      AddInto(out, Bell(3530, 1.2, 0.4, 0.9), 0, 0.6);
      return out;
    }
    case Drum::Taiko: return Thud(1.4, 95, 42, 0.45, 220, 1.2, 0.004, seed);
    case Drum::Shaker:
      return BandNoise(0.12, 0.8, seed, [](double) { return 8000.0; }, [](double t) { return StrikeEnv(t, 0.008, 0.025); });
  }
  return {};
}

Mixing DrumMixing(Drum drum) {
  switch (drum) {
    case Drum::Doum: return {0.7f, 0.1f};
    case Drum::Tek: return {0.4f, 0.15f};
    case Drum::Ka: return {0.3f, 0.15f};
    case Drum::Frame: return {0.6f, 0.25f};
    case Drum::Riq: return {0.2f, 0.2f};
    case Drum::Zill: return {0.15f, 0.5f};
    case Drum::Taiko: return {0.8f, 0.35f};
    case Drum::Shaker: return {0.15f, 0.1f};
  }
  return {0.0f, 0.0f};
}

// Sound above `knee` is bent smoothly towards `ceiling`, never reaching it.
float SoftLimit(float x, float knee, float ceiling) {
  // Above the knee, tanh bends the excess into the room left below the ceiling. With knee 0.6 and
  // ceiling 0.92, an input of 1.0 gives 0.6 + 0.32 × tanh(1.25) ≈ 0.87.
  const float a = std::abs(x);
  if (a <= knee) return x;
  const float room = ceiling - knee;
  const float bent = knee + room * std::tanh((a - knee) / room);
  return x < 0 ? -bent : bent;
}

}  // namespace

StereoBuffer RenderLoop(const Composer& song, double loopSeconds, double targetRms, std::uint64_t seed) {
  Rng rng(seed);
  const size_t loopFrames = Frames(loopSeconds);
  const double tail = 6.0;  // the longest ring of a note plus the room's decay
  StereoBuffer dry, send;
  // The buffers reach 6 s past the loop, so ringing notes and reverb that start near the end are
  // kept for the fold.
  dry.Resize(loopFrames + Frames(tail));
  send.Resize(dry.Frames());

  for (const auto& note : song.Notes()) {
    const Mono sound = RenderNote(note, rng);
    const Mixing mix = VoiceMixing(note.voice);
    dry.Mix(sound, Frames(note.start), mix.gain * note.velocity, note.pan);
    send.Mix(sound, Frames(note.start), mix.gain * mix.reverbSend * note.velocity, note.pan);
  }
  // Four takes of every drum, chosen at random per hit, so repeats do not sound copied.
  constexpr int Takes = 4;
  // One slot per Drum value from 0 through Shaker; a slot gets its takes the first time that drum
  // is hit, so unused drums are never rendered.
  std::vector<std::vector<Mono>> drums(static_cast<int>(Drum::Shaker) + 1);
  for (const auto& hit : song.Hits()) {
    auto& takes = drums[static_cast<int>(hit.drum)];
    if (takes.empty())
      for (int k = 0; k < Takes; ++k) {
        // The seed mixes the loop seed, the drum and the take index, so the takes differ from one
        // another while the same loop seed always renders the same audio.
        takes.push_back(RenderDrum(hit.drum, seed * 97 + static_cast<int>(hit.drum) * 13 + k));
        ScaleToPeak(takes.back(), 1.0);
      }
    const Mono& sound = takes[rng.Next() % Takes];
    const Mixing mix = DrumMixing(hit.drum);
    dry.Mix(sound, Frames(hit.start), mix.gain * hit.velocity, hit.pan);
    send.Mix(sound, Frames(hit.start), mix.gain * mix.reverbSend * hit.velocity, hit.pan);
  }

  // The room, over the loop and its tail; the fold below carries its decay onto the start.
  Reverb room(0.75, 0.35);
  // The output starts as a copy of the dry bus, and the reverb of the send bus is added on top
  // over the whole length, tail included.
  StereoBuffer out = dry;
  out.Resize(send.Frames());
  for (size_t i = 0; i < send.Frames(); ++i) {
    float l, r;
    room.Process(send.left[i], send.right[i], l, r);
    out.left[i] += l;
    out.right[i] += r;
  }

  // Fold everything past the loop's end onto its start.
  for (size_t i = loopFrames; i < out.Frames(); ++i) {
    // The modulo wraps tails longer than one loop more than once: with a 4 s loop and a 6 s tail,
    // the frame at 9 s lands at (9 − 4) mod 4 = 1 s.
    out.left[(i - loopFrames) % loopFrames] += out.left[i];
    out.right[(i - loopFrames) % loopFrames] += out.right[i];
  }
  out.left.resize(loopFrames);
  out.right.resize(loopFrames);

  double sum = 0;
  for (size_t i = 0; i < loopFrames; ++i) sum += out.left[i] * out.left[i] + out.right[i] * out.right[i];
  const double rms = std::sqrt(sum / (2.0 * loopFrames));
  // RMS is taken over both channels together; a silent loop keeps a gain of 1 instead of dividing
  // by zero.
  const float gain = rms > 0 ? static_cast<float>(targetRms / rms) : 1.0f;
  for (size_t i = 0; i < loopFrames; ++i) {
    // Gain is applied first, so the limiter only bends the peaks left after RMS normalisation.
    out.left[i] = SoftLimit(out.left[i] * gain, 0.6f, 0.92f);
    out.right[i] = SoftLimit(out.right[i] * gain, 0.6f, 0.92f);
  }
  // Start the file a little before the first downbeat, so that the seam falls
  // between two notes and never on an attack.
  const size_t lead = std::min(loopFrames, Frames(0.045));
  // Moving the last 45 ms to the front keeps the loop seamless, because only the point where the
  // file starts changes, not the order of the samples.
  std::rotate(out.left.begin(), out.left.end() - lead, out.left.end());
  std::rotate(out.right.begin(), out.right.end() - lead, out.right.end());
  return out;
}

// Moves each degree token by a number of scale steps and rewrites octave changes as ' and , marks.
// For example, "6'" shifted by 3 gives index 15, which is octave 2 and degree 2, so the result is
// "2''"; any # or b is kept after the octave marks. Tokens are joined by single spaces, and bar
// lines are lost.
std::string Composer::Shift(const std::string& notes, int steps) {
  std::string out;
  for (const auto& token : Tokens(notes)) {
    if (!out.empty()) out += ' ';
    if (!IsDegree(token)) {
      out += token;
      continue;
    }
    int index = token[0] - '1' + steps;
    std::string marks;
    for (size_t i = 1; i < token.size(); ++i) {
      if (token[i] == '\'') index += 7;
      else if (token[i] == ',') index -= 7;
      else marks += token[i];
    }
    // Floor division for negative indexes: "2" shifted by −3 gives index −2, which is octave −1
    // and position 5, so the result is "6,".
    const int octave = index >= 0 ? index / 7 : -((-index + 6) / 7);
    out += static_cast<char>('1' + (index - 7 * octave));
    out += std::string(octave > 0 ? octave : 0, '\'') + std::string(octave < 0 ? -octave : 0, ',') + marks;
  }
  return out;
}
