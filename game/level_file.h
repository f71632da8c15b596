// The level that is loaded: its tile map, its rooms, its counters and
// styles, and LoadLevel, the only reader of level files. The byte layout
// itself lives in level_format.h.
#pragma once
#include "game/codes.h"

#include <array>
#include <string>

// Tile codes of the whole level, [room column * RoomColumns + column,
// room row * RoomRows + row]. Every access is checked here: a read outside the map gives 0 (empty) and a
// write outside it is ignored, so positions taken from a level file or
// pushed past an edge can never reach other memory.
class TileMap {
 public:
  int operator()(int x, int y) const {
    return Inside(x, y) ? cells_[x * LevelMapRows + y] : TileEmpty;
  }
  void Set(int x, int y, int code) {
    if (Inside(x, y)) cells_[x * LevelMapRows + y] = code;
  }
  void Clear() { cells_.fill(TileEmpty); }

 private:
  static bool Inside(int x, int y) { return x >= 0 && x < LevelMapColumns && y >= 0 && y < LevelMapRows; }
  std::array<int, LevelMapColumns * LevelMapRows> cells_{};
};

extern TileMap LevelMap;
// [column][row]: 1 for each room of 0..5 that exists; one spare each way.
extern std::array<std::array<int, RoomsAcross + 1>, RoomsAcross + 1> RoomUsed;
extern int CurrentRoomX;                             // the room shown, in play and in the editor
extern int CurrentRoomY;

extern int RoomCount;     // rooms marked in RoomUsed
extern int EnemyCount;    // records of each kind as loaded or placed
extern int TrapCount;
extern int ItemCount;
extern int StatueCount;
extern int GoldCount;     // the exit door's gold count when loaded
extern int BrickStyle;    // 0..5
extern int BackStyle;     // 0..11
extern int StartX;        // the player's start in pixels inside its room (play)
extern int StartY;

extern std::string LevelFileName;     // the last name given to LoadLevel, without folders
extern std::string CurrentLevelName;  // the level's name; "" when the last load failed
extern std::string EditorMessage;     // the editor's message line

// Replaces the level state with the level file `name` (only its part after
// the last "/" or "\" counts), from "PlayerLevels/" in the editor and for a
// test level, "Levels/" otherwise. The whole file is read and checked first:
// a file that is missing, unreadable, of the wrong length or with
// any field out of range leaves the level state as it was, with EditorMessage
// Lang[59] and CurrentLevelName "". Positions stay in cells in the editor and
// become pixels in play. Returns whether the level was loaded.
bool LoadLevel(const std::string& name);
