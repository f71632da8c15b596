// The player's movements that run on their own once started: the jump along
// the jump tables, the fall with its landing, and the passage through a
// sliding or one-way door.
#pragma once
#include "game/codes.h"

constexpr int JumpSteps = 18;        // steps of a whole jump, one every second frame
constexpr int JumpTickOnLedge = 30;  // JumpTick after a step onto a ledge
constexpr int FallSoundFrame = 25;   // frame of a fall that plays the falling sound

// A jump's side: FacingLeft, FacingRight, or this for straight up or no
// sideways movement.
constexpr int JumpStraightUp = 2;
extern int JumpDirection;

void JumpStep();
void FallStep();
void DoorPassageStep();
