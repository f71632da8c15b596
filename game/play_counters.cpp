// Counters of the play loop.
#include "game/play_counters.h"

#include "game/game_reset.h"

int JumpTick = 0;
int AllGold = 0;
int AllGoldTimer = 0;
int MinimapShown = 1;

namespace {
// Zeroes the jump clock and the all-gold flag and timer, and shows the minimap again;
// playCountersReset registers it.
void ResetPlayCounters() {
  JumpTick = AllGold = AllGoldTimer = 0;
  MinimapShown = 1;
}
const GameStateReset playCountersReset(ResetPlayCounters);
}  // namespace
