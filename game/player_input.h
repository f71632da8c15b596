// The player's input step: the frame's input from the keyboard, the joystick
// or the recorded solution, recorded in live play; the tile probes around
// the player's body; walking, climbing, the start of falls and jumps, the
// throw and the start of a dig.
#pragma once

enum InputCodeValue {
  InputNone = 0, InputLeft = 1, InputRight = 2, InputDown = 3, InputUp = 4, InputJumpUp = 5,
  InputJumpLeft = 6, InputJumpRight = 7, InputThrow = 8, InputDigSideways = 9, InputDigDown = 10,
  InputFall = 11
};

// Tile codes around the player's body, written by every input step from the
// position at the start of the frame and read by the player's update, the
// traps and the roller. Offsets from the body's top-left corner (X, Y):
extern int TileLeftTop;        // (0, 0)
extern int TileRightTop;       // (47, 0)
extern int TileLeftMiddle;     // (0, 24)
extern int TileRightMiddle;    // (47, 24)
extern int TileLeftBottom;     // (0, 47)
extern int TileRightBottom;    // (47, 47)
extern int TileLeftBelow;      // (0, 49)
extern int TileRightBelow;     // (47, 49)
extern int TileInLeftTop;      // (3, 0)
extern int TileInRightTop;     // (42, 0)
extern int TileInLeftFeet;     // (3, 48)
extern int TileInRightFeet;    // (42, 48)
extern int TileInLeftAbove;    // (3, -3)
extern int TileInRightAbove;   // (42, -3)
extern int TileOutLeftAbove;   // (-9, -3)
extern int TileOutRightAbove;  // (48, -3)
extern int TileMidAbove;       // (24, -3)
extern int TileMidTop;         // (24, 0)
extern int TileMidBottom;      // (24, 47)
extern int TileMidFeet;        // (24, 48)
extern int TileMidBelow;       // (24, 49)

extern int ActionPressed;     // presses of the action key this frame; 0 in playback
extern int FrameDirection;    // the frame's direction value (1 to 4 a way), 0 when the action key was pressed
extern int ContactOffsetX;    // -12 after a step left, +12 after a step right: the traps' contact shift
constexpr int ContactShift = 12;   // the size of that shift

void HandlePlayerInput();

// The parts of the step, in the order it runs them.
void ComputeTileProbes();
// This frame's direction value: 1 left, 2 right, 3 down, 4 up, 0 or above 4
// nothing; in playback the recorded code. Sets ActionPressed and
// FrameDirection: a frame whose action key was pressed moves no way, as its
// recorded code (a jump, a throw, a dig or none) names none.
int ReadPlayerInput();
// The direction value and ActionPressed alone.
int ReadDirection();
void WalkLeft();
void WalkRight();
void GoUp();
void GoDown();
void StartJump(int direction);
void ThrowWeapon();
