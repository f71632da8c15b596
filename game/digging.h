// The four digging tools: the drill and the hammer open a stone wall column
// beside the player, the pick and the scoop a stone floor pair beside its
// feet. A dig runs in stages of 15 frames; each pair of cells opens at the
// first frame of its stages under a crumbling picture.
#pragma once

constexpr int DigStageFrames = 15;

extern int DigMode;    // 1: one pair of cells; 2: a second pair beyond the first
extern int DigStage;   // 0 to 5
extern int DigTimer;   // frames of the current stage, 0 to 14
extern int DigFrame;   // crumbling picture of the stage, 0 to 2

// The action key with a digging tool in hand: starts the dig when the cells
// beside the player are stone.
void StartDig();
// One frame of the dig in progress, drawn before the player.
void DigStep();
