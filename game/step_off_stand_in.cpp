// Stand-in for the traps' step-off check until the traps are built: no floor
// crumbles and no ladder vanishes yet.
#include "game/player_input.h"

void TriggerStepOffTraps() {}
