#include "game/game_reset.h"

#include <vector>

namespace {
// A function-local list, so registrations from other files' static objects
// find it built whatever order the program initialises them in.
std::vector<ResetRoutine>& Resets() {
  static std::vector<ResetRoutine> resets;
  return resets;
}
}  // namespace

GameStateReset::GameStateReset(ResetRoutine routine) { Resets().push_back(routine); }

void ResetGameState() {
  for (ResetRoutine reset : Resets()) reset();
}
