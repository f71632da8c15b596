// The 25 sound effects: each one's file name and how it is made.
#pragma once
#include "synth.h"
#include <string>
#include <vector>

struct EffectRecipe {
  const char* file;        // "Gold.ogg"
  Mono (*render)();        // mono, peak-normalised by the caller
  double peak;             // loudness it is scaled to, below full scale
};

const std::vector<EffectRecipe>& EffectRecipes();

// Renders every effect into `folder` (assets/Sfx). False if a file failed.
bool WriteEffects(const std::string& folder);
