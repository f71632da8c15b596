// Counters of the play loop. Every level start puts the first three back to
// 0; MinimapShown keeps its value from level to level.
#pragma once

extern int JumpTick;       // the jump's step clock
extern int AllGold;        // 1 from the last gold piece until the flash ends
extern int AllGoldTimer;   // frames of the all-gold flash, 0 to 150
extern int MinimapShown;   // 1 while the minimap is shown in play; every title visit sets it
