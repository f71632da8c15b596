// Sound pieces that the effects and the songs share: a sweeping oscillator,
// struck bars, membrane hits, filtered noise, grains of rubble and plucked notes.
#pragma once
#include "synth.h"

#include <cmath>
#include <cstdint>

// A phase-accumulating oscillator, so that sweeps stay continuous.
struct Osc {
  double phase = 0;
  double Step(double hz);
  double Sine(double hz) { return std::sin(2 * Pi * Step(hz)); }
};

double Time(size_t frame);   // seconds from the start of a sound

// Exponential glide from `from` to `to` over `seconds`, then held.
double Glide(double t, double from, double to, double seconds);

// A struck metal bar: a few inharmonic partials, the higher ones dying faster.
Mono Bell(double hz, double seconds, double decay, double brightness);

// A low membrane hit: a sine whose pitch falls, with a little filtered noise on top.
Mono Thud(double seconds, double startHz, double endHz, double decay, double noiseHz, double noiseLevel, double attack,
          std::uint64_t seed);

// Noise through a band-pass whose centre follows `centre(t)` and whose level follows `level(t)`.
template <class Centre, class Level>
Mono BandNoise(double seconds, double q, std::uint64_t seed, Centre centre, Level level) {
  Rng rng(seed);
  Mono out(Frames(seconds));
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    filter.Process(rng.Bipolar(), centre(t), q);
    out[i] = static_cast<float>(filter.band * level(t));
  }
  return out;
}

// Crumbling stone: many small grains at random times, each a short burst of
// band-passed noise, thinning out towards the end.
Mono Grains(double seconds, int count, double lowHz, double highHz, double grainDecay, std::uint64_t seed);

// A plucked string note with clean ends.
Mono PluckNote(double midi, double seconds, double brightness, std::uint64_t seed);

// A tone whose pitch follows `hz(t)`: `wave(phase, phaseStep)` shapes it and
// `envelope(t)` sets its level.
template <class Hz, class Wave, class Envelope>
Mono Sweep(double seconds, Hz hz, Wave wave, Envelope envelope) {
  Mono out(Frames(seconds));
  Osc osc;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    const double f = hz(t);
    osc.Step(f);
    out[i] = static_cast<float>(wave(osc.phase, f / SampleRate) * envelope(t));
  }
  return out;
}
