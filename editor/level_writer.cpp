#include "editor/level_writer.h"

#include "editor/editor_state.h"
#include "game/lang_lines.h"
#include "game/level_file.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/settings.h"
#include "game/startup.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int SavedMessageLine = 57;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

// Every record of a list through `convert`, in list order.
template <class List, class Convert>
auto RecordsOf(const List& list, Convert convert) {
  std::vector<decltype(convert(*list->First()))> out;
  for (const auto& record : *list) out.push_back(convert(*record));
  return out;
}

// Whether the file at `path` holds exactly `bytes`.
bool FileHolds(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (FileLength(path) != std::int64_t(bytes.size())) return false;
  const Stream stream = OpenForReading(path);
  const bool same = stream && FetchAllBytes(stream) == bytes;
  CloseByteStream(stream);
  return same;
}

// Writes the level file through the safe write. A solution recorded on other
// bytes no longer fits the level: played, it would walk into the new walls.
bool WriteLevelFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  const std::string path = LevelDir + fileName;
  const bool unchanged = FileHolds(path, bytes);
  const Stream stream = CreateForWriting(path);
  if (!stream) return false;
  for (const std::uint8_t b : bytes) StoreByte(stream, b);
  if (!CloseByteStream(stream)) return false;
  if (!unchanged) ForgetPlayerSolution(fileName);
  return true;
}

}  // namespace

std::optional<LevelData> EditorLevelData() {
  LevelData level;
  for (int row = 0; row < RoomsAcross; ++row)
    for (int column = 0; column < RoomsAcross; ++column) {
      if (!RoomUsed[column][row]) continue;
      level.rooms.push_back({Byte(column), Byte(row)});
      for (int y = 0; y < RoomRows; ++y)
        for (int x = 0; x < RoomColumns; ++x)
          level.Tile(column, row, x, y) = Byte(LevelMap(column * RoomColumns + x, row * RoomRows + y));
    }

  level.enemies = RecordsOf(EnemyList, [](const bbEnemies& e) {
    return LevelEnemy{Byte(e.x), Byte(e.y), Byte(e.Kind), Byte(e.frame), Byte(e.OriginRoomX), Byte(e.OriginRoomY)};
  });
  level.traps = RecordsOf(TrapList, [](const bbTraps& t) {
    return LevelTrap{Byte(t.X), Byte(t.Y), Byte(t.Kind), Byte(t.Frame), Byte(t.Height), Byte(t.Roomx), Byte(t.Roomy)};
  });
  level.items = RecordsOf(ItemList, [](const bbItems& i) {
    return LevelItem{Byte(i.X), Byte(i.Y), Byte(i.kind), Byte(i.frame), Byte(i.RoomX), Byte(i.RoomY)};
  });
  level.statues = RecordsOf(StatueList, [](const bbstatuses& s) {
    return LevelStatue{Byte(s.x), Byte(s.y), Byte(s.frame), Byte(s.roomx), Byte(s.roomy)};
  });
  for (const std::size_t count : {level.enemies.size(), level.traps.size(), level.items.size(), level.statues.size()})
    if (count > std::size_t(MaxGroupRecords)) return std::nullopt;

  level.player = {Byte(Player->X), Byte(Player->Y), Byte(Player->RoomX), Byte(Player->RoomY)};
  // The door's count is the gold placed: held in range, so a count gone
  // below 0 by deletions or a stale value can never make the file unreadable.
  level.exitDoor = {Byte(ExitDoor->x), Byte(ExitDoor->y), Byte(std::clamp(GoldCount, 0, MaxGoldPieces)),
                    Byte(ExitDoor->roomx), Byte(ExitDoor->roomy)};
  level.brickStyle = Byte(BrickStyle);
  level.backStyle = Byte(BackStyle);
  return level;
}

bool SaveLevel(const std::string& name) {
  const std::string fileName = FileNamePart(name);
  const auto level = IsUsableFileName(fileName) ? EditorLevelData() : std::nullopt;
  if (!level || !WriteLevelFile(fileName, LevelBytes(*level))) {
    ShowEditorMessage(Lang[LangLevelNotSaved]);
    return false;
  }
  LevelFileName = CurrentLevelName = fileName;
  ShowEditorMessage(Lang[SavedMessageLine]);
  return true;
}

void SaveLevelIfNamed(const std::string& name) {
  if (!name.empty()) SaveLevel(name);
}
