// Emptying a room and walling the current one.
#include "editor/room_clearing.h"

#include "editor/record_removal.h"
#include "game/codes.h"
#include "game/level_file.h"
#include "game/records.h"

// Every item decrements ItemCount, and only gold also changes GoldCount and the door's frame.
void UncountItem(const bbItems& item) {
  ItemCount -= 1;
  if (item.kind != ItemGold) return;
  // The gold count never goes below nothing, so the door's number stays one it has a picture for.
  GoldCount = GoldCount > 0 ? GoldCount - 1 : 0;
  ExitDoor->Frame = GoldCount;
}

void ClearRoom(int column, int row) {
  for (int y = 0; y < RoomRows; ++y)
    for (int x = 0; x < RoomColumns; ++x) LevelMap.Set(column * RoomColumns + x, row * RoomRows + y, TileEmpty);
  // Only a used room lowers RoomCount, so clearing an empty room twice leaves the count alone.
  if (RoomUsed[column][row] == 1) {
    RoomUsed[column][row] = 0;
    RoomCount -= 1;
    // Clearing the last used room, say (0, 0) with RoomCount 1, drops the count to 0; it is then
    // set back to 1 with room (0, 0) used again.
    if (RoomCount <= 0) {
      RoomCount = 1;
      RoomUsed[0][0] = 1;
    }
  }
  // The door and start are not removed, only marked as unplaced or absent.
  const auto here = [column, row](int roomX, int roomY) { return roomX == column && roomY == row; };
  RemoveMatching(
      *ItemList, [&](const bbItems& item) { return here(item.RoomX, item.RoomY); },
      UncountItem);
  RemoveMatching(
      *EnemyList, [&](const bbEnemies& enemy) { return here(enemy.OriginRoomX, enemy.OriginRoomY); },
      [](const bbEnemies&) { EnemyCount -= 1; });
  RemoveMatching(
      *TrapList, [&](const bbTraps& trap) { return here(trap.Roomx, trap.Roomy); },
      [](const bbTraps&) { TrapCount -= 1; });
  RemoveMatching(
      *StatueList, [&](const bbstatuses& statue) { return here(statue.roomx, statue.roomy); },
      [](const bbstatuses&) { StatueCount -= 1; });
  if (here(ExitDoor->roomx, ExitDoor->roomy)) ExitDoor->State = DoorUnplaced;
  if (here(Player->RoomX, Player->RoomY)) Player->Exist = 0;
}

void FillRoomBorder(int rings, int tool) {
  // Tools above EditToolBrick give stone. With rings 1, the loops fill rows 0 and 1, the last two
  // rows, and the two outer columns on each side.
  const int tile = tool > EditToolBrick ? TileStone : TileBrick;
  const int left = CurrentRoomX * RoomColumns, top = CurrentRoomY * RoomRows;
  const int depth = rings > 0 ? 2 : 1;
  for (int ring = 0; ring < depth; ++ring) {
    for (int x = 0; x < RoomColumns; ++x) {
      LevelMap.Set(left + x, top + ring, tile);
      LevelMap.Set(left + x, top + RoomRows - 1 - ring, tile);
    }
    for (int y = 0; y < RoomRows; ++y) {
      LevelMap.Set(left + ring, top + y, tile);
      LevelMap.Set(left + RoomColumns - 1 - ring, top + y, tile);
    }
  }
}
