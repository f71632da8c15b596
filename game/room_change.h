// The player's move from the shown room into its neighbour when it has
// walked, climbed or fallen past an edge; a row or column with no room on
// that side wraps to its far end.
#pragma once

constexpr int RoomRightLimit = 760;    // X beyond this has left the room to the right
constexpr int RoomBottomLimit = 575;   // Y beyond this has left the room downwards

// Whether the player moves that way this frame (InputLeft, InputRight,
// InputUp or InputDown): its arrow key held, the joystick pointing that way
// under joystick control, or the playback code naming it.
bool PlayerMovingWay(int way);

void ChangePlayerRoom();
