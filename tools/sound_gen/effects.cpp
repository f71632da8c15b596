#include "effects.h"

#include "ogg_out.h"
#include "voices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

Mono GoldChime() {
  Mono out(Frames(0.7));
  AddInto(out, Bell(NoteHz(88), 0.62, 0.22, 0.6), 0, 0.6);          // E7
  AddInto(out, Bell(NoteHz(95), 0.6, 0.25, 0.5), Frames(0.06), 0.7);  // B7
  out.resize(Frames(0.7));
  return out;
}

Mono AllGoldFanfare() {
  // A rising arpeggio on a brassy voice, ending on a held chord with bells.
  const double notes[] = {62, 66, 69, 74};  // D major, the bright end of the game's mode
  Mono out(Frames(2.3));
  for (int n = 0; n < 4; ++n) {
    const double start = n * 0.13;
    const double length = n == 3 ? 2.3 - start : 1.9 - start;
    Mono voice(Frames(length));
    Osc osc, vibrato;
    OnePoleLow tone;
    for (size_t i = 0; i < voice.size(); ++i) {
      const double t = Time(i);
      const double hz = NoteHz(notes[n]) * (1.0 + 0.004 * vibrato.Sine(5.5) * std::min(1.0, t / 0.4));
      const double env = std::min(1.0, t / 0.02) * (0.55 + 0.45 * std::exp(-t / 0.15));
      const double cutoff = 600 + 3200 * std::exp(-t / 0.4);
      osc.Step(hz);
      voice[i] = static_cast<float>(tone.Process(SawBlep(osc.phase, hz / SampleRate), cutoff) * env);
    }
    FadeEdges(voice, 0.005, n == 3 ? 0.9 : 0.5);
    AddInto(out, voice, Frames(start), 0.35);
    AddInto(out, Bell(NoteHz(notes[n] + 24), 0.8, 0.3, 0.4), Frames(start), 0.25);
  }
  AddInto(out, Bell(NoteHz(98), 1.4, 0.5, 0.3), Frames(0.52), 0.3);
  out.resize(Frames(2.3));
  return out;
}

Mono ItemPickup() {
  // Two quick rising notes, the second one higher: "got it".
  Mono out = Sweep(
      0.28, [](double t) { return t < 0.07 ? NoteHz(76) : NoteHz(83); },
      [](double phase, double step) { return 0.7 * Triangle(phase) + 0.3 * SquareBlep(phase, step, 0.25); },
      [](double t) { return t < 0.07 ? StrikeEnv(t, 0.003, 0.05) : StrikeEnv(t - 0.07, 0.003, 0.08); });
  FadeEdges(out, 0.0, 0.09);   // the second note rings out
  return out;
}

Mono MenuBlip() {
  // A short bright tick that rings down to nothing well before its end.
  Mono out = Sweep(
      0.085, [](double t) { return Glide(t, 1500, 1100, 0.04); },
      [](double phase, double) { return std::sin(2 * Pi * phase) + 0.25 * std::sin(4 * Pi * phase); },
      [](double t) { return StrikeEnv(t, 0.002, 0.016); });
  FadeEdges(out, 0.0, 0.03);
  return out;
}

Mono JumpSpring() {
  Mono out = Sweep(
      0.34, [](double t) { return Glide(t, 220, 620, 0.22); },
      [](double phase, double) { return 0.8 * Triangle(phase) + 0.2 * std::sin(4 * Pi * phase); },
      [](double t) { return StrikeEnv(t, 0.006, 0.08); });
  FadeEdges(out, 0.0, 0.12);   // the spring rings out rather than stopping
  return out;
}

// The mid-range body of an impact that small speakers can play: a short
// resonant knock of band-passed noise around `hz`.
Mono Knock(double seconds, double hz, double q, double decay, std::uint64_t seed) {
  return BandNoise(seconds, q, seed, [hz](double) { return hz; }, [decay](double t) { return StrikeEnv(t, 0.0008, decay); });
}

Mono LandingThud() {
  // boots on stone: the low thud, a knock of the sole and a scuff of grit
  Mono out = Thud(0.22, 120, 48, 0.06, 900, 0.5, 0.004, 11);
  AddInto(out, Knock(0.22, 650, 3.0, 0.03, 12), 0, 3.5);
  AddInto(out, Knock(0.22, 2400, 1.2, 0.015, 13), 0, 1.4);
  // rounded off so the knock's first peak does not set the level alone
  for (auto& v : out) v = static_cast<float>(std::tanh(1.8 * v));
  FadeEdges(out, 0.0, 0.06);
  return out;
}

Mono FallWhistle() {
  Mono out = Sweep(
      1.1, [wobble = Osc{}](double t) mutable { return Glide(t, 1500, 320, 1.05) * (1.0 + 0.012 * wobble.Sine(7)); },
      [](double phase, double) { return std::sin(2 * Pi * phase); },
      [](double t) { return std::min(1.0, t / 0.06) * (1.0 - 0.5 * t / 1.1); });
  FadeEdges(out, 0.01, 0.15);
  return out;
}

Mono DrillBuzz() {
  Rng rng(21);
  Mono out(Frames(0.7));
  Osc motor, chatter;
  Svf grind;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    const double hz = 95 + 25 * std::min(1.0, t / 0.1);
    motor.Step(hz);
    const double am = 0.65 + 0.35 * chatter.Sine(31);
    grind.Process(rng.Bipolar(), 1800 + 600 * std::sin(2 * Pi * 3 * t), 1.2);
    const double v = 0.5 * SawBlep(motor.phase, hz / SampleRate) * am + 0.6 * grind.band;
    out[i] = static_cast<float>(v * std::min(1.0, t / 0.03));
  }
  FadeEdges(out, 0.01, 0.18);
  return out;
}

// A tool striking stone: a bright clank, a low knock and a puff of grit.
Mono Strike(double clankHz, double knockHz, std::uint64_t seed) {
  Mono hit = Bell(clankHz, 0.3, 0.05, 0.8);
  Mono knock = Thud(0.3, knockHz * 1.6, knockHz, 0.05, 2500, 0.6, 0.001, seed);
  AddInto(hit, knock, 0, 1.2);
  Mono grit = BandNoise(0.3, 1.0, seed + 1, [](double) { return 3200.0; }, [](double t) { return StrikeEnv(t, 0.001, 0.04); });
  AddInto(hit, grit, 0, 0.8);
  return hit;
}

Mono HammerBlows() {
  Mono out(Frames(0.72));
  AddInto(out, Strike(620, 110, 31), 0, 1.0);
  AddInto(out, Strike(600, 105, 32), Frames(0.36), 0.8);
  out.resize(Frames(0.72));
  return out;
}

Mono PickStrikes() {
  Mono out(Frames(0.6));
  AddInto(out, Strike(1650, 180, 41), 0, 0.9);
  AddInto(out, Strike(1580, 170, 42), Frames(0.3), 0.7);
  AddInto(out, Grains(0.6, 25, 1500, 6000, 0.006, 43), 0, 0.5);
  out.resize(Frames(0.6));
  return out;
}

Mono ScoopScrape() {
  // Two shovel pushes into loose earth: swept noise, low and breathy.
  Mono out(Frames(0.65));
  for (int push = 0; push < 2; ++push) {
    Mono scrape = BandNoise(0.26, 0.9, 51 + push, [](double t) { return 700 + 1600 * t / 0.26; },
                            [](double t) { return std::sin(Pi * std::min(1.0, t / 0.26)); });
    AddInto(out, scrape, Frames(push * 0.32), 1.0);
    AddInto(out, Thud(0.15, 160, 90, 0.04, 600, 0.8, 0.004, 53 + push), Frames(push * 0.32 + 0.2), 0.5);
  }
  out.resize(Frames(0.65));
  FadeEdges(out, 0.0, 0.08);
  return out;
}

Mono KnifeWhoosh() {
  return BandNoise(0.28, 1.6, 61, [](double t) { return Glide(t, 700, 3500, 0.2); },
                   [](double t) { return std::pow(std::sin(Pi * std::min(1.0, t / 0.28)), 2.0); });
}

Mono BoomerangWhirr() {
  Rng rng(71);
  Mono out(Frames(0.65));
  Svf air;
  Osc spin, hum;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    const double rotation = 0.5 + 0.5 * spin.Sine(16 - 4 * t);  // the blades passing the ear
    air.Process(rng.Bipolar(), 900 + 500 * rotation, 2.0);
    const double env = std::sin(Pi * std::min(1.0, t / 0.65));
    out[i] = static_cast<float>((air.band * (0.3 + 0.7 * rotation) + 0.15 * hum.Sine(180 + 40 * rotation)) * env);
  }
  return out;
}

Mono LadderVanish() {
  // A falling shimmer: quick descending bell notes melting into a breath of noise.
  const double notes[] = {91, 88, 84, 79, 76, 72};
  Mono out(Frames(0.75));
  for (int n = 0; n < 6; ++n) AddInto(out, Bell(NoteHz(notes[n]), 0.4, 0.12, 0.3), Frames(n * 0.05), 0.5);
  Mono breath = BandNoise(0.7, 0.7, 81, [](double t) { return Glide(t, 5000, 900, 0.6); },
                          [](double t) { return StrikeEnv(t, 0.05, 0.2); });
  AddInto(out, breath, 0, 0.6);
  out.resize(Frames(0.75));
  FadeEdges(out, 0.002, 0.15);
  return out;
}

Mono FloorCrumble() {
  Mono out = Grains(0.9, 90, 300, 4000, 0.012, 91);
  AddInto(out, Thud(0.6, 90, 45, 0.2, 300, 1.0, 0.01, 92), 0, 0.6);
  out.resize(Frames(0.9));
  FadeEdges(out, 0.003, 0.2);
  return out;
}

Mono WallRise() {
  // A stone row grinding into place: a resonant low scrape that ends in a knock.
  Mono out = BandNoise(0.6, 3.0, 101, [](double t) { return 180 + 220 * t; },
                       [](double t) { return std::min(1.0, t / 0.05) * (t < 0.45 ? 1.0 : std::max(0.0, 1 - (t - 0.45) / 0.15)); });
  AddInto(out, Grains(0.6, 30, 400, 2500, 0.008, 102), 0, 0.25);
  AddInto(out, Thud(0.2, 110, 60, 0.05, 500, 0.5, 0.003, 103), Frames(0.42), 0.8);
  out.resize(Frames(0.62));
  FadeEdges(out, 0.01, 0.05);
  return out;
}

Mono CoffinLid() {
  // A heavy lid: a deep thump, the wooden box resonating, and a short rattle.
  Mono out = Thud(0.7, 85, 40, 0.14, 250, 1.2, 0.006, 111);
  Mono wood = BandNoise(0.7, 6.0, 112, [](double) { return 210.0; }, [](double t) { return StrikeEnv(t, 0.004, 0.09); });
  AddInto(out, wood, 0, 1.4);
  AddInto(out, Knock(0.7, 480, 4.0, 0.05, 114), 0, 3.6);     // the lid's wooden knock
  AddInto(out, Knock(0.7, 1900, 1.5, 0.015, 115), 0, 1.5);   // and its edge meeting the box
  AddInto(out, Grains(0.3, 12, 800, 3000, 0.01, 113), Frames(0.03), 0.6);
  out.resize(Frames(0.7));
  FadeEdges(out, 0.002, 0.2);
  return out;
}

Mono PlayerKilled() {
  // A falling, wavering phrase: three notes a half step apart, the last drooping.
  const double notes[] = {69, 68, 67, 62};
  const double starts[] = {0.0, 0.22, 0.44, 0.66};
  Mono out(Frames(2.0));
  for (int n = 0; n < 4; ++n) {
    const double length = n == 3 ? 1.3 : 0.3;
    Mono voice(Frames(length));
    Osc osc, vibrato;
    OnePoleLow muffle1, muffle2;  // a muted horn rather than a buzzer
    for (size_t i = 0; i < voice.size(); ++i) {
      const double t = Time(i);
      double hz = NoteHz(notes[n]) * (1 + 0.01 * vibrato.Sine(6));
      if (n == 3) hz *= Glide(t, 1.0, 0.75, 1.2);
      osc.Step(hz);
      const double v = 0.6 * SquareBlep(osc.phase, hz / SampleRate, 0.3) + 0.4 * Triangle(osc.phase);
      voice[i] = static_cast<float>(muffle2.Process(muffle1.Process(v, 2200), 2200) * StrikeEnv(t, 0.01, n == 3 ? 0.5 : 0.2));
    }
    FadeEdges(voice, 0.005, 0.05);
    AddInto(out, voice, Frames(starts[n]), 0.5);
  }
  out.resize(Frames(2.0));
  FadeEdges(out, 0.002, 0.3);
  return out;
}

Mono EnemyKilled() {
  Mono out = Sweep(
      0.36, [](double t) { return Glide(t, 900, 110, 0.25); },
      [](double phase, double step) { return 0.6 * SquareBlep(phase, step, 0.5); },
      [](double t) { return StrikeEnv(t, 0.002, 0.09); });
  AddInto(out, BandNoise(0.3, 0.8, 121, [](double t) { return Glide(t, 3000, 500, 0.25); },
                         [](double t) { return StrikeEnv(t, 0.002, 0.07); }), 0, 0.8);
  out.resize(Frames(0.36));
  FadeEdges(out, 0.0, 0.14);   // the fall dies away instead of stopping short
  return out;
}

Mono HopperHup() {
  // Started on three frames in a row: a slow attack and a short body, so the
  // three copies merge into one soft "hup" instead of a stutter.
  Mono out = Sweep(
      0.16, [](double t) { return Glide(t, 170, 280, 0.12); },
      [](double phase, double) { return 0.8 * std::sin(2 * Pi * phase) + 0.2 * Triangle(phase); },
      [](double t) {
        const double rise = t < 0.04 ? 0.5 - 0.5 * std::cos(Pi * t / 0.04) : 1.0;
        return rise * std::exp(-std::max(0.0, t - 0.04) / 0.04);
      });
  FadeEdges(out, 0.0, 0.03);
  return out;
}

Mono CloudAppear() {
  // A rising swell of noise and an upward glissando of soft bells.
  Mono out = BandNoise(1.4, 0.8, 131, [](double t) { return Glide(t, 400, 3000, 1.2); },
                       [](double t) { return std::sin(Pi * std::min(1.0, t / 1.4)); });
  const double notes[] = {62, 65, 67, 69, 74, 77, 79};
  for (int n = 0; n < 7; ++n) AddInto(out, Bell(NoteHz(notes[n] + 12), 0.5, 0.15, 0.2), Frames(0.15 + n * 0.12), 0.25);
  out.resize(Frames(1.4));
  FadeEdges(out, 0.02, 0.25);
  return out;
}

Mono DoorSlide() {
  Mono out = BandNoise(0.5, 2.0, 141, [](double t) { return 250 + 300 * t; },
                       [](double t) { return std::sin(Pi * std::min(1.0, t / 0.5)); });
  AddInto(out, Grains(0.5, 20, 500, 2000, 0.006, 142), 0, 0.3);
  AddInto(out, Thud(0.2, 100, 55, 0.05, 400, 0.5, 0.003, 143), Frames(0.38), 0.6);
  out.resize(Frames(0.55));
  FadeEdges(out, 0.01, 0.05);
  return out;
}

Mono StonePush() {
  Mono out = BandNoise(0.42, 2.5, 151, [](double t) { return 160 + 120 * t; },
                       [](double t) { return std::sin(Pi * std::min(1.0, t / 0.42)); });
  AddInto(out, Grains(0.42, 18, 300, 1500, 0.008, 152), 0, 0.35);
  out.resize(Frames(0.42));
  FadeEdges(out, 0.01, 0.04);
  return out;
}

Mono RollerStop() {
  Mono out = Thud(0.3, 140, 70, 0.05, 1200, 0.6, 0.002, 161);
  AddInto(out, Strike(900, 160, 162), Frames(0.02), 0.5);
  out.resize(Frames(0.3));
  FadeEdges(out, 0.001, 0.06);
  return out;
}

Mono ExitJingle() {
  // A short tune in the game's mode on a plucked string, answered by bells,
  // ending on a held open chord.
  struct Note { double at, midi, length; };
  const Note tune[] = {{0.0, 62, 0.4},  {0.2, 63, 0.4},  {0.4, 66, 0.4},  {0.6, 67, 0.4},  {0.8, 69, 0.6},
                       {1.2, 70, 0.35}, {1.4, 69, 0.35}, {1.6, 66, 0.5},  {2.0, 67, 0.5},  {2.4, 69, 2.0},
                       {2.4, 62, 2.0},  {2.4, 57, 2.0}};
  Mono out(Frames(4.4));
  std::uint64_t seed = 171;
  for (const auto& n : tune) AddInto(out, PluckNote(n.midi, n.length + 0.6, 0.6, seed++), Frames(n.at), 0.5);
  AddInto(out, Bell(NoteHz(86), 1.6, 0.5, 0.3), Frames(2.4), 0.3);
  AddInto(out, Bell(NoteHz(93), 1.6, 0.5, 0.3), Frames(2.5), 0.2);
  // A drone under the tune.
  Mono drone(Frames(4.4));
  Osc low;
  OnePoleLow soft;
  for (size_t i = 0; i < drone.size(); ++i) {
    const double hz = NoteHz(38);
    low.Step(hz);
    drone[i] = static_cast<float>(soft.Process(SawBlep(low.phase, hz / SampleRate), 400));
  }
  FadeEdges(drone, 0.3, 1.2);
  AddInto(out, drone, 0, 0.25);
  out.resize(Frames(4.4));
  FadeEdges(out, 0.002, 0.8);
  return out;
}

}  // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
  // Peaks stay below full scale; quick blips and the landing get less, since
  // they repeat often, while the rewards stand out.
  static const std::vector<EffectRecipe> recipes = {
      {"Gold.ogg", GoldChime, 0.85},       {"AllGold.ogg", AllGoldFanfare, 0.9},  {"Item.ogg", ItemPickup, 0.9},
      {"Options.ogg", MenuBlip, 0.92},     {"Jump.ogg", JumpSpring, 0.8},         {"HitFloor.ogg", LandingThud, 0.65},
      {"Fall.ogg", FallWhistle, 0.6},      {"Drill.ogg", DrillBuzz, 0.92},        {"Hammer.ogg", HammerBlows, 0.92},
      {"Pick.ogg", PickStrikes, 0.92},     {"Scoop.ogg", ScoopScrape, 0.9},       {"Knife.ogg", KnifeWhoosh, 0.9},
      {"Boome.ogg", BoomerangWhirr, 0.92}, {"Ladder.ogg", LadderVanish, 0.9},     {"Floor.ogg", FloorCrumble, 0.92},
      {"CrtWall.ogg", WallRise, 0.85},     {"CloseCof.ogg", CoffinLid, 0.88},     {"Killed.ogg", PlayerKilled, 0.8},
      {"KillEnmy.ogg", EnemyKilled, 0.8},  {"Pony.ogg", HopperHup, 0.6},         {"CrtPony.ogg", CloudAppear, 0.92},
      {"RLDoor.ogg", DoorSlide, 0.85},     {"PushSton.ogg", StonePush, 0.85},     {"RollStop.ogg", RollerStop, 0.85},
      {"Exiting.ogg", ExitJingle, 0.9},
  };
  return recipes;
}

bool WriteEffects(const std::string& folder) {
  bool ok = true;
  for (const auto& recipe : EffectRecipes()) {
    Mono sound = recipe.render();
    FadeEdges(sound, 0.003, 0.005);  // every sound starts and ends at rest
    sound.insert(sound.begin(), Frames(0.002), 0.0f);  // the encoder needs a moment of quiet to start cleanly
    ScaleToPeak(sound, recipe.peak);
    StereoBuffer stereo;
    stereo.Mix(sound, 0, 1.0f, 0.0f);  // centred: the same samples in both ears
    const std::string path = folder + "/" + recipe.file;
    if (!WriteOgg(path, stereo, 0.4f)) {
      std::fprintf(stderr, "sound_gen: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  return ok;
}
