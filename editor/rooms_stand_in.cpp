// A stand-in for the editor's room clearing, enough for the prompts: the
// room's cells become empty and the room stops existing, with room (0, 0)
// marked again when none is left.
#include "editor/rooms_stand_in.h"

#include "game/codes.h"
#include "game/level_file.h"

void ClearRoom(int column, int row) {
  for (int y = 0; y < RoomRows; ++y)
    for (int x = 0; x < RoomColumns; ++x) LevelMap.Set(column * RoomColumns + x, row * RoomRows + y, TileEmpty);
  if (!RoomUsed[column][row]) return;
  RoomUsed[column][row] = 0;
  if (--RoomCount <= 0) {
    RoomCount = 1;
    RoomUsed[0][0] = 1;
  }
}
