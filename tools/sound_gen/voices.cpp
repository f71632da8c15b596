/*
 * Renders the shared voices sample by sample into Mono buffers, reading each frame's time in
 * seconds from Time. Osc keeps a wrapped phase so pitch can change every sample without clicks,
 * and Glide gives an exponential pitch path. Bell sums decaying sine partials, Thud adds a gliding
 * sine body to low-passed noise, Grains mixes many BandNoise bursts into one buffer, and PluckNote
 * wraps Pluck.
 */
#include "voices.h"

#include <algorithm>
#include <cmath>

double Osc::Step(double hz) {
  phase += hz / SampleRate;
  // Wrapping keeps phase in [0, 1) even for negative hz: 0.98 + 0.05 = 1.03 becomes 0.03.
  phase -= std::floor(phase);
  return phase;
}

double Time(size_t i) { return static_cast<double>(i) / SampleRate; }

double Glide(double t, double from, double to, double seconds) {
  const double k = std::clamp(t / seconds, 0.0, 1.0);
  // Equal ratios in equal times, so halfway from 200 Hz to 50 Hz gives 200 * sqrt(0.25) = 100 Hz;
  // `from` must not be zero.
  return from * std::pow(to / from, k);
}

Mono Bell(double hz, double seconds, double decay, double brightness) {
  static const double ratios[] = {1.0, 2.0, 3.01, 4.17, 5.43};
  static const double amps[] = {1.0, 0.45, 0.22, 0.12, 0.06};
  Mono out(Frames(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    double v = 0;
    for (int p = 0; p < 5; ++p) {
      // With brightness 0.5, partial 2 decays in decay / 3; brightness at 1.5 gives every partial
      // the same decay.
      const double partialDecay = decay / (1.0 + p * (1.5 - brightness));
      v += amps[p] * (p == 0 ? 1.0 : brightness) * std::sin(2 * Pi * hz * ratios[p] * t) * StrikeEnv(t, 0.002, partialDecay);
    }
    out[i] = static_cast<float>(v);
  }
  FadeEdges(out, 0.0, std::min(0.05, seconds / 4));
  return out;
}

Mono Thud(double seconds, double startHz, double endHz, double decay, double noiseHz, double noiseLevel, double attack,
          std::uint64_t seed) {
  Rng rng(seed);
  Mono out(Frames(seconds));
  Osc osc;
  Svf noiseFilter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    // The pitch fall lasts 1.5 decays, while the noise grit below fades after 0.35 of one.
    const double body = osc.Sine(Glide(t, startHz, endHz, decay * 1.5)) * StrikeEnv(t, attack, decay);
    noiseFilter.Process(rng.Bipolar(), noiseHz, 0.8);
    const double grit = noiseFilter.low * StrikeEnv(t, attack, decay * 0.35) * noiseLevel;
    out[i] = static_cast<float>(body + grit);
  }
  FadeEdges(out, 0.0, std::min(0.03, seconds / 4));
  return out;
}

Mono Grains(double seconds, int count, double lowHz, double highHz, double grainDecay, std::uint64_t seed) {
  Rng rng(seed);
  Mono out(Frames(seconds));
  for (int g = 0; g < count; ++g) {
    // Onsets fall in the first 80% of the sound, and the 1.4 power bunches them towards the start.
    const double at = seconds * 0.8 * std::pow(rng.Uniform(), 1.4);
    // Log-uniform pitch: a draw of 0.5 between 200 and 800 Hz gives 400 Hz.
    const double hz = lowHz * std::pow(highHz / lowHz, rng.Uniform());
    const double gain = 0.3 + 0.7 * rng.Uniform();
    const double fade = 1.0 - at / seconds;
    Mono grain = BandNoise(grainDecay * 6, 2.5, rng.Next(), [hz](double) { return hz; },
                           [grainDecay](double t) { return StrikeEnv(t, 0.0008, grainDecay); });
    AddInto(out, grain, Frames(at), gain * fade);
  }
  // Resizing leaves exactly Frames(seconds) samples, whatever AddInto did to the buffer.
  out.resize(Frames(seconds));
  return out;
}

Mono PluckNote(double midi, double seconds, double brightness, std::uint64_t seed) {
  Rng rng(seed);
  Mono out = Pluck(NoteHz(midi), seconds, brightness, seconds * 0.8, rng);
  FadeEdges(out, 0.002, 0.05);
  return out;
}

