// The synthesiser's building blocks: buffers, a seeded noise source,
// oscillators, envelopes, filters, a plucked string and a small reverb.
// Everything is deterministic, so the same code renders the same samples.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int SampleRate = 44100;
constexpr double Pi = 3.14159265358979323846;

using Mono = std::vector<float>;

struct StereoBuffer {
  std::vector<float> left, right;
  size_t Frames() const { return left.size(); }
  void Resize(size_t frames) { left.resize(frames, 0.0f); right.resize(frames, 0.0f); }
  // Adds `sound` from frame `at` on, growing the buffer when it runs past the end.
  // pan -1 is hard left, +1 hard right (equal-power law).
  void Mix(const Mono& sound, size_t at, float gain, float pan);
};

size_t Frames(double seconds);
double NoteHz(double midiNote);   // 69 is A 440

// A small xorshift generator: the only source of randomness, always seeded.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t Next();
  float Uniform();   // 0 .. 1
  float Bipolar();   // -1 .. 1
 private:
  std::uint64_t state_;
};

// Piecewise-linear envelope through (time, level) points; 0 outside them.
struct Breakpoints {
  std::vector<std::pair<double, double>> points;
  double At(double t) const;
};

// Exponential-decay envelope with a raised-cosine attack (no click at the onset).
double StrikeEnv(double t, double attack, double decayTime);

// Band-limited-ish waveforms of phase 0..1 (a saw softened by PolyBLEP).
double SawBlep(double phase, double phaseStep);
double SquareBlep(double phase, double phaseStep, double width = 0.5);
double Triangle(double phase);

struct OnePoleLow {
  double z = 0;
  double Process(double x, double cutoffHz);
};
struct OnePoleHigh {
  double z = 0, lastX = 0;
  double Process(double x, double cutoffHz);
};

// State-variable filter (trapezoidal): low, band and high pass at once.
struct Svf {
  double ic1 = 0, ic2 = 0;
  double low = 0, band = 0, high = 0;
  void Process(double x, double cutoffHz, double q);
};

// White noise from the generator, -1 .. 1.
Mono Noise(double seconds, Rng& rng);

// A plucked string (Karplus-Strong with a damping low-pass), `brightness`
// 0..1 shapes the pluck, `sustain` is the time in seconds to fall by 60 dB.
Mono Pluck(double hz, double seconds, double brightness, double sustain, Rng& rng);

// Tools that shape whole sounds.
void FadeEdges(Mono& sound, double fadeIn, double fadeOut);    // raised-cosine ends
void ScaleToPeak(Mono& sound, double peak);
double Peak(const Mono& sound);
void AddInto(Mono& into, const Mono& sound, size_t at, double gain);

// A plain stereo room: parallel combs into series all-passes per side
// (tunings kept apart between the sides for width). Returns only the wet part.
class Reverb {
 public:
  Reverb(double roomSize, double damping);
  void Process(float inLeft, float inRight, float& outLeft, float& outRight);
 private:
  struct Comb { std::vector<float> line; size_t pos = 0; float store = 0; };
  struct AllPass { std::vector<float> line; size_t pos = 0; };
  std::vector<Comb> combs_[2];
  std::vector<AllPass> allPasses_[2];
  float feedback_, damping_;
};
