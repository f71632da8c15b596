// The editor's tools at work in the room: placing one record per left click,
// deleting what lies under the cursor cell on a right click, painting and
// erasing tiles while a button is held, and the outline that shows the
// selected tool's size. Every position is a cell of the current room.
#pragma once

// True when the current room exists; nothing is placed, deleted, painted or
// erased in a room that does not.
bool CurrentRoomExists();

// A left click sent to the room, with the pointer where it is now; the
// records use the cursor cell found in the previous frame, items the
// pointer's own cell.
void PlaceWithSelectedTool(int pointerX, int pointerY);
// A right click: every item, enemy, statue and trap of the current room under
// the cursor cell goes, each trap with the cells its placement wrote. A cell
// under a shown panel deletes nothing.
void DeleteAtCursor();
// Held buttons with a brush selected: the left paints, the right erases, at
// the pointer's cell of this frame.
void PaintAndEraseHeld();
// The selected tool's outline at the cursor; true when it was drawn.
bool DrawToolOutline();

// Whether a trap placed now at (column, row) of the current room would be
// accepted, and the placement itself (the kind's own cells included).
void PlaceTrap(int kind, int column, int row);
