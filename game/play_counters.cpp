// Counters of the play loop.
#include "game/play_counters.h"

int JumpTick = 0;
int AllGold = 0;
int AllGoldTimer = 0;
int MinimapShown = 1;
