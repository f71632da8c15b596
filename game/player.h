// The player's update: the action in progress (jump, fall, dig, door
// passage, dying, the exit), the animation, and the drawing of the player
// over the room and under the status bar.
#pragma once

constexpr int DyingFrames = 151;        // the frame of the dying sequence that restarts
constexpr int DyingRestFrame = 100;     // from here on the player lies still
constexpr int ExitDoorLastStep = 13;    // the exit door's last picture step

// One frame of the player's action and animation, then its picture.
void UpdatePlayer();

void DyingStep();
void ExitStep();
// Advances the animation phase and draws the player (nothing during the exit).
void AnimatePlayer();
void DrawPlayer();
// The exit door's animation counters back to 0 for a level made ready, so an
// exit cut short cannot shorten the next one.
void ResetPlayerExit();
