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

// The room a mover in room (roomX, roomY) enters when it leaves it one step
// sideways (step -1 or 1): the neighbour in the row when it exists, else the
// first existing room from the far end of the row. The scan covers the whole
// row and keeps roomX when the row has no room at all.
int NextRoomAcross(int roomX, int roomY, int step);
// The same down a column (step -1 up, 1 down): the new room row.
int NextRoomDown(int roomX, int roomY, int step);
