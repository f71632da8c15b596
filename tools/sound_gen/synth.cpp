/*
 * Implements the buffers, generator, oscillators, envelopes, filters, plucked string and reverb
 * used to build the songs. All randomness comes from an Rng passed in by reference, so a given
 * seed and call order always yield the same samples. The filter and reverb structs keep their
 * state between calls and are meant to be fed one sample at a time, in order. Whole sounds are
 * built as Mono vectors, shaped with FadeEdges or ScaleToPeak, then summed with AddInto or
 * StereoBuffer::Mix.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

// The sqrt(2) makes the centre unity: pan 0 gives angle Pi/4, cos = sin ≈ 0.707, so both sides get
// gain. Hard left (pan -1) gives angle 0, so the left side gets about 1.414 × gain and the right
// side gets nothing.
void StereoBuffer::Mix(const Mono& sound, size_t at, float gain, float pan) {
  if (at + sound.size() > Frames()) Resize(at + sound.size());
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * Pi / 4;
  const float gl = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
  const float gr = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
  for (size_t i = 0; i < sound.size(); ++i) {
    left[at + i] += sound[i] * gl;
    right[at + i] += sound[i] * gr;
  }
}

// Negative durations count as zero, and the result is rounded: 0.5 s gives 22050 frames.
size_t Frames(double seconds) { return static_cast<size_t>(std::lround(std::max(0.0, seconds) * SampleRate)); }

// Each 12 semitones doubles the frequency: note 81 gives 880 Hz.
double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

// Xorshift with shifts 13, 7, 17. The constructor never stores zero, which would make every later
// output zero.
std::uint64_t Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return state_;
}
// Takes the top 24 bits over 2^24, so the result lies in [0, 1) and never reaches 1.
float Rng::Uniform() { return static_cast<float>((Next() >> 40) / static_cast<double>(1ull << 24)); }
float Rng::Bipolar() { return Uniform() * 2.0f - 1.0f; }

// Expects points sorted by time. Where two points share a time, the later value wins. With
// (0,0),(1,1), At(0.25) is 0.25.
double Breakpoints::At(double t) const {
  if (points.empty() || t < points.front().first || t > points.back().first) return 0.0;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto& [t0, v0] = points[i - 1];
    const auto& [t1, v1] = points[i];
    if (t <= t1) return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
  }
  return points.back().second;
}

double StrikeEnv(double t, double attack, double decayTime) {
  if (t < 0) return 0;
  // With attack 0 the rise is 1 from t = 0; at t = attack/2 it is 0.5.
  const double rise = t < attack ? 0.5 - 0.5 * std::cos(Pi * t / attack) : 1.0;
  return rise * std::exp(-t / decayTime);
}

namespace {
// A polynomial correction, non-zero only within one phase step dt of the wrap, which softens the
// jump there.
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

double SawBlep(double phase, double dt) { return 2.0 * phase - 1.0 - Blep(phase, dt); }

double SquareBlep(double phase, double dt, double width) {
  double v = phase < width ? 1.0 : -1.0;
  v += Blep(phase, dt);
  // The phase is shifted by the pulse width so the falling edge at `width` is corrected like a
  // wrap at 0.
  v -= Blep(std::fmod(phase + 1.0 - width, 1.0), dt);
  return v - (2.0 * width - 1.0);   // centred on zero: a narrow pulse carries no offset
}

double Triangle(double phase) { return 1.0 - 4.0 * std::abs(phase - 0.5); }

double OnePoleLow::Process(double x, double cutoffHz) {
  // The coefficient is recomputed on every call, so the cutoff may change from sample to sample.
  const double a = 1.0 - std::exp(-2.0 * Pi * cutoffHz / SampleRate);
  z += a * (x - z);
  return z;
}

double OnePoleHigh::Process(double x, double cutoffHz) {
  const double a = std::exp(-2.0 * Pi * cutoffHz / SampleRate);
  z = a * (z + x - lastX);
  lastX = x;
  return z;
}

void Svf::Process(double x, double cutoffHz, double q) {
  // The cutoff is clamped to 10 Hz .. 0.45 × SampleRate so tan stays finite, and the q floor caps
  // k at 20. Results are read from low, band and high after the call.
  const double g = std::tan(Pi * std::clamp(cutoffHz, 10.0, SampleRate * 0.45) / SampleRate);
  const double k = 1.0 / std::max(q, 0.05);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2;
  const double v1 = a1 * ic1 + a2 * v3;
  const double v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2 * v1 - ic1;
  ic2 = 2 * v2 - ic2;
  low = v2;
  band = v1;
  high = x - k * v1 - v2;
}

Mono Noise(double seconds, Rng& rng) {
  Mono out(Frames(seconds));
  for (auto& s : out) s = rng.Bipolar();
  return out;
}

Mono Pluck(double hz, double seconds, double brightness, double sustain, Rng& rng) {
  Mono out(Frames(seconds));
  // At 440 Hz the period is about 100.23 samples: length 100, fraction 0.23, apCoef about 0.63.
  const double period = SampleRate / hz;
  const size_t length = std::max<size_t>(2, static_cast<size_t>(period));
  const double fraction = period - static_cast<double>(length);  // tuned by a first-order all-pass
  const double apCoef = (1.0 - fraction) / (1.0 + fraction);
  std::vector<double> line(length);
  // The excitation: noise smoothed more for a darker pluck.
  OnePoleLow shape;
  const double shapeHz = 300.0 + brightness * brightness * 9000.0;
  for (auto& v : line) v = shape.Process(rng.Bipolar(), shapeHz);
  double mean = 0;
  for (double v : line) mean += v;
  mean /= static_cast<double>(length);
  for (auto& v : line) v -= mean;
  double peak = 1e-9;
  for (double v : line) peak = std::max(peak, std::abs(v));
  for (auto& v : line) v /= peak;  // every pluck starts at the same strength, however dark
  // Loss per trip so the string falls 60 dB in `sustain` seconds.
  const double loss = std::pow(10.0, -3.0 / (sustain * hz));
  // Brightness 1 averages neighbours evenly (0.5); brightness 0 leans on the current sample (0.2).
  const double damp = 0.5 - 0.3 * (1.0 - brightness);
  size_t pos = 0;
  double apState = 0, apLastIn = 0;
  for (auto& s : out) {
    const double current = line[pos];
    const double next = line[(pos + 1) % length];
    double filtered = ((1.0 - damp) * current + damp * next) * loss;
    // Fractional delay for exact tuning.
    const double ap = apCoef * filtered + apLastIn - apCoef * apState;
    apLastIn = filtered;
    apState = ap;
    line[pos] = ap;
    pos = (pos + 1) % length;
    s = static_cast<float>(current);
  }
  return out;
}

void FadeEdges(Mono& sound, double fadeIn, double fadeOut) {
  // Both fades are capped at the sound's length. On a short sound they overlap and multiply.
  const size_t in = std::min(sound.size(), Frames(fadeIn));
  const size_t out = std::min(sound.size(), Frames(fadeOut));
  for (size_t i = 0; i < in; ++i) sound[i] *= static_cast<float>(0.5 - 0.5 * std::cos(Pi * i / in));
  for (size_t i = 0; i < out; ++i)
    sound[sound.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(Pi * i / out));
}

double Peak(const Mono& sound) {
  double peak = 0;
  for (float s : sound) peak = std::max(peak, static_cast<double>(std::abs(s)));
  return peak;
}

void ScaleToPeak(Mono& sound, double peak) {
  const double current = Peak(sound);
  // A silent sound is left unchanged, avoiding a division by zero.
  if (current <= 0) return;
  const float gain = static_cast<float>(peak / current);
  for (auto& s : sound) s *= gain;
}

void AddInto(Mono& into, const Mono& sound, size_t at, double gain) {
  if (at + sound.size() > into.size()) into.resize(at + sound.size(), 0.0f);
  for (size_t i = 0; i < sound.size(); ++i) into[at + i] += static_cast<float>(sound[i] * gain);
}

Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * roomSize)), damping_(static_cast<float>(damping)) {
  static const int combTunings[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int allPassTunings[] = {556, 441, 341, 225};
  for (int side = 0; side < 2; ++side) {
    for (int t : combTunings) combs_[side].push_back(Comb{std::vector<float>(t + side * 23), 0, 0});
    for (int t : allPassTunings) allPasses_[side].push_back(AllPass{std::vector<float>(t + side * 23), 0});
  }
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
  const float input[2] = {inLeft, inRight};
  float output[2];
  for (int side = 0; side < 2; ++side) {
    // Both sides take the same mono sum, so they differ only through their line lengths.
    const float in = (input[0] + input[1]) * 0.015f;
    float sum = 0;
    for (auto& c : combs_[side]) {
      const float y = c.line[c.pos];
      // A one-pole low-pass inside each comb's feedback: higher damping dulls the tail sooner.
      c.store = y * (1 - damping_) + c.store * damping_;
      c.line[c.pos] = in + c.store * feedback_;
      c.pos = (c.pos + 1) % c.line.size();
      sum += y;
    }
    for (auto& a : allPasses_[side]) {
      const float buffered = a.line[a.pos];
      a.line[a.pos] = sum + buffered * 0.5f;
      a.pos = (a.pos + 1) % a.line.size();
      sum = buffered - sum;
    }
    output[side] = sum;
  }
  outLeft = output[0];
  outRight = output[1];
}
