// LoadLevel: the level file is read whole, checked by ParseLevelBytes and
// only then put in place of the running level.
#include "game/level_file.h"

#include "game/game_reset.h"
#include "game/lang_lines.h"
#include "game/level_flow.h"
#include "game/level_format.h"
#include "game/records.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "platform/platform.h"

#include <optional>
#include <vector>

TileMap LevelMap;
std::array<std::array<int, RoomsAcross + 1>, RoomsAcross + 1> RoomUsed{};
int CurrentRoomX = 0;
int CurrentRoomY = 0;
int RoomCount = 0;
int EnemyCount = 0;
int TrapCount = 0;
int ItemCount = 0;
int StatueCount = 0;
int GoldCount = 0;
int BrickStyle = 0;
int BackStyle = 0;
int StartX = 0;
int StartY = 0;
std::string LevelFileName;
std::string CurrentLevelName;
std::string EditorMessage;

namespace {
void ResetLevelFileState() {
  LevelMap.Clear();
  RoomUsed = {};
  CurrentRoomX = CurrentRoomY = 0;
  RoomCount = EnemyCount = TrapCount = ItemCount = StatueCount = GoldCount = 0;
  BrickStyle = BackStyle = 0;
  StartX = StartY = 0;
  LevelFileName.clear();
  CurrentLevelName.clear();
  EditorMessage.clear();
}
const GameStateReset levelFileReset(ResetLevelFileState);
}  // namespace

namespace {

// Empties a record list by a walk that removes every record it visits.
template <class List>
void RemoveAll(const List& list) {
  for (const auto& record : *list) record->Remove();
}

// The level's bytes, or nothing when the file cannot be read (missing, a
// folder of that name) or is longer than any level, which is refused before
// it is read into memory. A load only reads: a level the player may not
// write (a game installed read-only, a file made read-only) plays all the same.
std::optional<std::vector<std::uint8_t>> ReadLevelFile(const std::string& fileName) {
  Stream stream = OpenForReading(fileName);
  if (!stream) return std::nullopt;
  if (BytesLeft(stream) > LevelFileMaxBytes) {
    CloseByteStream(stream);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes = FetchAllBytes(stream);
  CloseByteStream(stream);
  return bytes;
}

void PutLevelInPlace(const LevelData& level) {
  const bool play = InEditor == 0;

  for (auto& column : RoomUsed) column.fill(0);
  RemoveAll(EnemyList);
  RemoveAll(ItemList);
  RemoveAll(TrapList);
  RemoveAll(StatueList);
  RemoveAll(WeaponList);

  // The whole map, spare columns and rows included, so nothing a trap or a
  // block left there in the previous level lingers.
  LevelMap.Clear();
  for (const LevelRoomEntry& room : level.rooms) RoomUsed[room.column][room.row] = 1;
  RoomCount = level.DistinctRooms();
  for (int r = 0; r < RoomsAcross; ++r)
    for (int c = 0; c < RoomsAcross; ++c)
      if (RoomUsed[c][r])
        for (int y = 0; y < RoomRows; ++y)
          for (int x = 0; x < RoomColumns; ++x)
            LevelMap.Set(c * RoomColumns + x, r * RoomRows + y, level.Tile(c, r, x, y));

  int id = 0;
  for (const LevelEnemy& e : level.enemies) {
    CurrentEnemy = bbEnemies::New();
    CurrentEnemy->ID = ++id;
    CurrentEnemy->x = e.x;
    CurrentEnemy->y = e.y;
    CurrentEnemy->Kind = e.kind;
    CurrentEnemy->frame = e.frame;
    CurrentEnemy->OriginRoomX = CurrentEnemy->RoomX = e.originRoomX;
    CurrentEnemy->OriginRoomY = CurrentEnemy->RoomY = e.originRoomY;
    CurrentEnemy->CoffineX = e.x * CellPixels;
    CurrentEnemy->CoffineY = (e.y - 1) * CellPixels;
    if (play) {
      CurrentEnemy->x = e.x * CellPixels + e.originRoomX * RoomPixelWidth;
      CurrentEnemy->y = e.y * CellPixels + e.originRoomY * RoomPixelHeight;
    }
  }
  EnemyCount = int(level.enemies.size());

  for (const LevelTrap& t : level.traps) {
    CurrentTrap = bbTraps::New();
    CurrentTrap->X = t.x;
    CurrentTrap->Y = t.y;
    CurrentTrap->Kind = t.kind;
    CurrentTrap->Frame = t.frame;
    CurrentTrap->Height = t.height;
    CurrentTrap->Roomx = t.roomX;
    CurrentTrap->Roomy = t.roomY;
    // A wall builder's brick hangs Height cells below the row it builds from.
    if (t.kind == TrapWallBuilder && play) CurrentTrap->Y += t.height;
  }
  TrapCount = int(level.traps.size());

  for (const LevelItem& i : level.items) {
    CurrentItem = bbItems::New();
    CurrentItem->X = i.x;
    CurrentItem->Y = i.y;
    CurrentItem->kind = i.kind;
    CurrentItem->frame = i.frame;
    CurrentItem->RoomX = i.roomX;
    CurrentItem->RoomY = i.roomY;
  }
  ItemCount = int(level.items.size());

  Player->X = level.player.x;
  Player->Y = level.player.y;
  Player->RoomX = CurrentRoomX = level.player.roomX;
  Player->RoomY = CurrentRoomY = level.player.roomY;
  if (play) {
    StartX = Player->X = level.player.x * CellPixels;
    StartY = Player->Y = level.player.y * CellPixels;
  }
  Player->Exist = 1;
  Player->Frame = 6;

  ExitDoor->x = level.exitDoor.x;
  ExitDoor->y = level.exitDoor.y;
  ExitDoor->Frame = level.exitDoor.frame;
  ExitDoor->roomx = level.exitDoor.roomX;
  ExitDoor->roomy = level.exitDoor.roomY;
  ExitDoor->State = DoorClosed;
  GoldCount = ExitDoor->Frame;

  BrickStyle = level.brickStyle;
  BackStyle = level.backStyle;

  for (const LevelStatue& s : level.statues) {
    CurrentStatue = bbstatuses::New();
    CurrentStatue->x = s.x;
    CurrentStatue->y = s.y;
    CurrentStatue->frame = s.frame;
    CurrentStatue->roomx = s.roomX;
    CurrentStatue->roomy = s.roomY;
  }
  StatueCount = int(level.statues.size());
}

}  // namespace

bool LoadLevel(const std::string& name) {
  LevelFileName = FileNamePart(name);
  const bool playerFolder = Game->State == GameStateEditor || (LevelSource == LevelSourcePlayer && TutorialMode == 0);
  const std::string folder = BaseDir + (playerFolder ? "PlayerLevels/" : "Levels/");
  SetWorkingFolder(folder);

  // A bad file is refused exactly as a missing one: nothing of the running
  // level changes, and the editor's name is cleared so that a later save
  // cannot overwrite the file that failed with another level. The file is
  // opened by its whole path, so a missing folder never lets a file of the
  // same name in the previous working folder stand in for it.
  const auto bytes = ReadLevelFile(folder + LevelFileName);
  const auto level = bytes ? ParseLevelBytes(*bytes) : std::nullopt;
  if (!level) {
    EditorMessage = Lang[LangCannotOpenLevel];
    CurrentLevelName = "";
    return false;
  }
  CurrentLevelName = LevelFileName;
  PutLevelInPlace(*level);
  EditorMessage = Lang[LangLevelLoaded];
  return true;
}
