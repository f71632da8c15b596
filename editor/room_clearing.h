// Whole-room changes of the level being edited: emptying a room with
// everything placed in it, and a wall around the current room.
#pragma once

struct bbItems;

// Empties room (column, row): its cells, its existence (room (0, 0) exists
// again when no room is left), and every item, enemy (by its coffin's room),
// trap and statue in it; a door or start placed there becomes unplaced.
void ClearRoom(int column, int row);
// A brick wall (tool 1) or a stone wall (any other tool) around the current
// room: the outer ring, and the inner one too when rings is above 0.
void FillRoomBorder(int rings, int tool);
// An item leaves the counts: ItemCount, and for gold GoldCount (never below
// 0) with the exit door's number.
void UncountItem(const bbItems& item);
