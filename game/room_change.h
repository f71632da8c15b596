// The player's move from the shown room into its neighbour when it has
// walked, climbed or fallen past an edge; a row or column with no room on
// that side wraps to its far end.
#pragma once

constexpr int RoomRightLimit = 760;    // X beyond this has left the room to the right
constexpr int RoomBottomLimit = 575;   // Y beyond this has left the room downwards

// Whether the player moves that way this frame (InputLeft, InputRight,
// InputUp or InputDown). Only what a recording keeps counts, so that a replay
// changes room in the frame live play did: a side jump moves its own way;
// a free or climbing player moves the way of the frame's direction value
// (FrameDirection: the keys or joystick as the walk reads them, or the
// playback code), so Left with Right held, which goes down, moves neither
// sideways, and a frame whose action key was pressed moves no way. A fall
// leaves through the bottom by itself (ChangePlayerRoom).
bool PlayerMovingWay(int way);

void ChangePlayerRoom();

// The room a mover in room (roomX, roomY) enters when it leaves it one step
// sideways (step -1 or 1): the neighbour in the row when it exists, else the
// first existing room from the far end of the row. The scan covers the whole
// row and keeps roomX when the row has no room at all.
int NextRoomAcross(int roomX, int roomY, int step);
// The same down a column (step -1 up, 1 down): the new room row.
int NextRoomDown(int roomX, int roomY, int step);
