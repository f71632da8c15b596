// The level file's byte layout: the checked parse and the writer's order,
// and the text form levels are authored in.
#include "game/level_format.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace {


// Converts levels between their one-byte-per-field file form, the checked LevelData picture and
// the authored text form. ParseLevelBytes walks the bytes with a FieldReader, asking for each
// group's full length before reading it, and only then runs the per-record checks against the
// listed rooms. LevelBytes writes the same fields in the same order, so a parsed level written
// back gives the bytes it came from. The text path goes through CompileText, which builds a
// LevelData and signals mistakes by throwing TextFailure. ParseLevelText then writes that level to
// bytes and parses it back, so text levels pass every check a file does.
int RoomSlot(int column, int row) { return row * RoomsAcross + column; }

// A door's picture frame is 4 x its height plus this, by kind from
// TrapSlidingDoorRight to TrapOneWayDoorRight.
constexpr int DoorFrameBase[4] = {-12, -9, 0, 3};
constexpr int DoorFramePerCell = 4;

// Worked example: a TrapSlidingDoorRight of height 3 gets frame -12 + 4 * 3 = 0, and a
// TrapOneWayDoorRight of height 5 gets 3 + 4 * 5 = 23. Callers must pass a door kind, or the table
// index falls outside 0..3.
int DoorFrame(int kind, int height) { return DoorFrameBase[kind - TrapSlidingDoorRight] + DoorFramePerCell * height; }

// Reads fields front to back; each group first asks for all of its bytes, so
// a file cut short anywhere is refused before a byte of that group is used.
class FieldReader {
 public:
  explicit FieldReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  // Next does no bounds check, so every read must be covered by an earlier Has for at least that
  // many bytes; at_ then never passes the end and the subtraction cannot wrap.
  bool Has(std::size_t count) const { return bytes_.size() - at_ >= count; }
  std::uint8_t Next() { return bytes_[at_++]; }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  // Only a reference is held, so the reader must not outlive the vector it was given.
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
};

// Always returns false, so a check can end with `return Refuse(...)`; ParseLevelBytes pairs it
// with the comma operator to return nullopt instead.
bool Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// The reason for a group cut short. Built by appending, not with operator+
// on a temporary: g++ 12 at -O1 and above warns falsely (-Warray-bounds)
// inside the inlined concatenation.
bool RefuseGroup(std::string* why, const char* where, const char* name, const char* after) {
  std::string reason = where;
  reason.append(name).append(after);
  return Refuse(why, reason);
}

// Only the upper bounds are tested, because every caller passes a one-byte field, which is never
// negative.
bool IsCell(int x, int y) { return x < RoomColumns && y < RoomRows; }
bool IsRoom(int column, int row) { return column < RoomsAcross && row < RoomsAcross; }

// The lowest row, relative to the trap's own row, that the trap's code or
// the editor's deletion writes: a wall builder builds down to Y + Height + 1,
// a crumbling floor and a stone block cover the row below theirs, a ladder
// and a door run Height cells from their row.
int TrapLowestRow(const LevelTrap& trap) {
  // Worked examples: a wall builder of height 2 reaches 3 rows down, a ladder of height 4 reaches
  // 3, and a ladder of height 0 stays on its own row.
  switch (trap.kind) {
    case TrapWallBuilder: return trap.height + 1;
    case TrapCrumblingFloor:
    case TrapStoneBlock: return 1;
    default: return trap.height > 0 ? trap.height - 1 : 0;
  }
}

// A door's picture is chosen by its kind and height, and the same frame is
// the mask of its push test, so only the frames the editor gives are taken.
bool DoorFrameFits(const LevelTrap& trap) {
  // For example, a TrapSlidingDoorRight of height 4 is accepted only with frame -12 + 16 = 4;
  // heights outside 3..5 are refused whatever the frame.
  return trap.height >= 3 && trap.height <= 5 && trap.frame == DoorFrame(trap.kind, trap.height);
}

bool CheckTrap(const LevelTrap& trap, const LevelData& level, std::string* why) {
  if (!IsCell(trap.x, trap.y)) return Refuse(why, "trap cell outside its room");
  // Kinds are bytes, so only the top needs checking; the kinds run up to the last door kind, which
  // matches the eight trap words of the text form.
  if (trap.kind > TrapOneWayDoorRight) return Refuse(why, "trap kind");
  if (!IsRoom(trap.roomX, trap.roomY) || !level.RoomListed(trap.roomX, trap.roomY))
    return Refuse(why, "trap room");
  // This is the trap's lowest absolute map row. For example, a wall builder of height 2 at y 20 in
  // room row 1 reaches 1 * 24 + 20 + 3 = 47, which must stay below LevelMapRows.
  if (trap.roomY * RoomRows + trap.y + TrapLowestRow(trap) >= LevelMapRows)
    return Refuse(why, "trap height reaches past the map");
  if (IsDoorTrap(trap.kind) && !DoorFrameFits(trap)) return Refuse(why, "door frame or height");
  return true;
}

bool CheckEnemy(const LevelEnemy& enemy, const LevelData& level, std::string* why) {
  if (!IsCell(enemy.x, enemy.y)) return Refuse(why, "enemy cell outside its room");
  if (enemy.kind > EnemyHopper) return Refuse(why, "enemy kind");
  if (enemy.frame > 28) return Refuse(why, "enemy frame");
  if (!IsRoom(enemy.originRoomX, enemy.originRoomY) ||
      !level.RoomListed(enemy.originRoomX, enemy.originRoomY))
    return Refuse(why, "enemy room");
  return true;
}

bool CheckItem(const LevelItem& item, const LevelData& level, std::string* why) {
  if (!IsCell(item.x, item.y)) return Refuse(why, "item cell outside its room");
  // The frame must equal the kind's first frame, so an item kind 2 needs frame 2 *
  // ItemFramesPerKind; gold is included because the kind check is "not above ItemGold".
  if (item.kind > ItemGold || item.frame != item.kind * ItemFramesPerKind) return Refuse(why, "item kind or frame");
  if (!IsRoom(item.roomX, item.roomY) || !level.RoomListed(item.roomX, item.roomY))
    return Refuse(why, "item room");
  return true;
}

bool CheckStatue(const LevelStatue& statue, const LevelData& level, std::string* why) {
  if (!IsCell(statue.x, statue.y)) return Refuse(why, "statue cell outside its room");
  if (statue.frame > 1) return Refuse(why, "statue frame");
  if (!IsRoom(statue.roomX, statue.roomY) || !level.RoomListed(statue.roomX, statue.roomY))
    return Refuse(why, "statue room");
  return true;
}

// The player start and the exit door may lie in a room the editor cleared:
// their room only has to be one of the 6 x 6.
bool CheckPlayer(const LevelPlayerStart& player, std::string* why) {
  if (!IsCell(player.x, player.y) || !IsRoom(player.roomX, player.roomY))
    return Refuse(why, "player start");
  return true;
}

bool CheckExitDoor(const LevelExitDoor& door, std::string* why) {
  if (!IsCell(door.x, door.y) || !IsRoom(door.roomX, door.roomY)) return Refuse(why, "exit door place");
  // The door's frame carries the level's gold count (CompileText sets it at the end); only the
  // upper limit is enforced here, so zero passes.
  if (door.frame > MaxGoldPieces) return Refuse(why, "exit door gold count");
  return true;
}

// Reads a count and that many records of `size` bytes each into `out`.
template <typename Record, typename Fill>
bool ReadGroup(FieldReader& in, std::size_t size, std::vector<Record>& out, Fill fill, std::string* why,
               const char* name) {
  // A count is one byte, so a group holds 0 to 255 records. For example, 3 enemies need 18 more
  // bytes, checked before the vector is resized; a zero count leaves the vector empty.
  if (!in.Has(1)) return RefuseGroup(why, "file ends before the ", name, " count");
  const int count = in.Next();
  if (!in.Has(size * count)) return RefuseGroup(why, "file ends inside the ", name, "");
  out.resize(count);
  for (Record& record : out) fill(in, record);
  return true;
}

}  // namespace

// A linear search where the first matching entry wins; any character not in the table gives
// nothing.
std::optional<int> TileOfCharacter(char character) {
  for (const TileCharacter& tile : TileCharacters)
    if (tile.character == character) return tile.code;
  return std::nullopt;
}

// Scans the entries as listed, so a room listed twice is found the same as one listed once.
bool LevelData::RoomListed(int column, int row) const {
  for (const LevelRoomEntry& room : rooms)
    if (room.column == column && room.row == row) return true;
  return false;
}

// Counts slots rather than entries, so duplicate entries count once. This number sets how many
// tile blocks the file holds.
int LevelData::DistinctRooms() const {
  int count = 0;
  for (int row = 0; row < RoomsAcross; ++row)
    for (int column = 0; column < RoomsAcross; ++column) count += RoomListed(column, row) ? 1 : 0;
  return count;
}

// Neither overload checks its arguments; room and cell coordinates must already be in range.
std::uint8_t& LevelData::Tile(int roomColumn, int roomRow, int x, int y) {
  return tiles[RoomSlot(roomColumn, roomRow)][y * RoomColumns + x];
}

std::uint8_t LevelData::Tile(int roomColumn, int roomRow, int x, int y) const {
  return tiles[RoomSlot(roomColumn, roomRow)][y * RoomColumns + x];
}

std::optional<LevelData> ParseLevelBytes(const std::vector<std::uint8_t>& bytes, std::string* why) {
  LevelData level;
  FieldReader in(bytes);

  // Any four bytes summing to LevelSignatureSum are accepted and kept as read, so writing the
  // level back reproduces the file's own signature rather than LevelSignature.
  if (!in.Has(4)) return Refuse(why, "file ends inside the signature"), std::nullopt;
  int sum = 0;
  for (std::uint8_t& b : level.signature) sum += (b = in.Next());
  if (sum != LevelSignatureSum) return Refuse(why, "signature"), std::nullopt;

  if (!in.Has(1)) return Refuse(why, "file ends before the room count"), std::nullopt;
  const int roomCount = in.Next();
  // Duplicate entries are allowed here. For example, 2 entries both naming room (1, 0) pass and
  // later need only one tile block.
  if (roomCount < 1 || roomCount > LevelRooms) return Refuse(why, "room count"), std::nullopt;
  if (!in.Has(2 * roomCount)) return Refuse(why, "file ends inside the room entries"), std::nullopt;
  level.rooms.resize(roomCount);
  for (LevelRoomEntry& room : level.rooms) {
    room.column = in.Next();
    room.row = in.Next();
    if (!IsRoom(room.column, room.row)) return Refuse(why, "room entry outside 0..5"), std::nullopt;
  }

  // Tile codes are only compared, never used as an index: every byte is kept.
  if (!in.Has(std::size_t(RoomCells) * level.DistinctRooms()))
    return Refuse(why, "file ends inside the room tiles"), std::nullopt;
  // Blocks are read in slot order (row-major over the 6 x 6 grid), not in listing order, matching
  // LevelBytes.
  for (int slot = 0; slot < LevelRooms; ++slot)
    if (level.RoomListed(slot % RoomsAcross, slot / RoomsAcross))
      for (std::uint8_t& cell : level.tiles[slot]) cell = in.Next();

  // The && chain stops at the first group that is cut short, leaving that group's reason in *why
  // and skipping the groups after it.
  const bool groupsRead =
      ReadGroup(in, 6, level.enemies,
                [](FieldReader& f, LevelEnemy& e) {
                  // Braced initialisation evaluates its initialisers left to right, so the six
                  // reads land in the struct's fields in file order; the trap, item, player, door
                  // and statue reads below rely on the same rule.
                  e = {f.Next(), f.Next(), f.Next(), f.Next(), f.Next(), f.Next()};
                },
                why, "enemies") &&
      ReadGroup(in, 7, level.traps,
                [](FieldReader& f, LevelTrap& t) {
                  t = {f.Next(), f.Next(), f.Next(), f.Next(), f.Next(), f.Next(), f.Next()};
                },
                why, "traps") &&
      ReadGroup(in, 6, level.items,
                [](FieldReader& f, LevelItem& i) {
                  i = {f.Next(), f.Next(), f.Next(), f.Next(), f.Next(), f.Next()};
                },
                why, "items");
  if (!groupsRead) return std::nullopt;

  // These are 4 bytes for the player start, 5 for the exit door and 1 each for the two styles.
  if (!in.Has(4 + 5 + 2)) return Refuse(why, "file ends inside the player start, door or styles"), std::nullopt;
  level.player = {in.Next(), in.Next(), in.Next(), in.Next()};
  level.exitDoor = {in.Next(), in.Next(), in.Next(), in.Next(), in.Next()};
  level.brickStyle = in.Next();
  level.backStyle = in.Next();

  if (!ReadGroup(in, 5, level.statues,
                 [](FieldReader& f, LevelStatue& s) { s = {f.Next(), f.Next(), f.Next(), f.Next(), f.Next()}; },
                 why, "statues"))
    return std::nullopt;
  // Extra trailing bytes are refused, so the whole file is matched exactly to the layout.
  if (!in.AtEnd()) return Refuse(why, "bytes after the last field"), std::nullopt;

  // The records are checked only after the whole file is read, because their room tests need the
  // complete room list; the first failing record's reason is the one reported.
  for (const LevelEnemy& enemy : level.enemies)
    if (!CheckEnemy(enemy, level, why)) return std::nullopt;
  for (const LevelTrap& trap : level.traps)
    if (!CheckTrap(trap, level, why)) return std::nullopt;
  for (const LevelItem& item : level.items)
    if (!CheckItem(item, level, why)) return std::nullopt;
  if (!CheckPlayer(level.player, why) || !CheckExitDoor(level.exitDoor, why)) return std::nullopt;
  // These are the same ranges the text form's style line accepts.
  if (level.brickStyle > 5) return Refuse(why, "brick style"), std::nullopt;
  if (level.backStyle > 11) return Refuse(why, "background style"), std::nullopt;
  for (const LevelStatue& statue : level.statues)
    if (!CheckStatue(statue, level, why)) return std::nullopt;
  return level;
}

std::vector<std::uint8_t> LevelBytes(const LevelData& level) {
  std::vector<std::uint8_t> out(level.signature.begin(), level.signature.end());
  // Appends the given bytes in argument order, which is the field order of the file layout.
  auto put = [&out](std::initializer_list<std::uint8_t> fields) { out.insert(out.end(), fields); };

  out.push_back(std::uint8_t(level.rooms.size()));
  for (const LevelRoomEntry& room : level.rooms) put({room.column, room.row});
  // Uses the same slot order and distinct-room rule as the parser, so each listed room gets
  // exactly one block however often it is listed.
  for (int slot = 0; slot < LevelRooms; ++slot)
    if (level.RoomListed(slot % RoomsAcross, slot / RoomsAcross))
      out.insert(out.end(), level.tiles[slot].begin(), level.tiles[slot].end());

  out.push_back(std::uint8_t(level.enemies.size()));
  for (const LevelEnemy& e : level.enemies) put({e.x, e.y, e.kind, e.frame, e.originRoomX, e.originRoomY});
  out.push_back(std::uint8_t(level.traps.size()));
  for (const LevelTrap& t : level.traps) put({t.x, t.y, t.kind, t.frame, t.height, t.roomX, t.roomY});
  out.push_back(std::uint8_t(level.items.size()));
  for (const LevelItem& i : level.items) put({i.x, i.y, i.kind, i.frame, i.roomX, i.roomY});
  put({level.player.x, level.player.y, level.player.roomX, level.player.roomY});
  const LevelExitDoor& d = level.exitDoor;
  put({d.x, d.y, d.frame, d.roomX, d.roomY});
  put({level.brickStyle, level.backStyle});
  out.push_back(std::uint8_t(level.statues.size()));
  for (const LevelStatue& s : level.statues) put({s.x, s.y, s.frame, s.roomX, s.roomY});
  return out;
}

// ---------------------------------------------------------------- the text form

namespace {

// The error type of the text path. It is thrown anywhere inside CompileText and caught only by
// ParseLevelText.
struct TextFailure {
  std::string message;
};

// Adds the "line N: " prefix; the checks that run after the whole text is read throw TextFailure
// directly, without a line.
[[noreturn]] void FailAt(int line, const std::string& message) {
  throw TextFailure{"line " + std::to_string(line) + ": " + message};
}

// The character between single quotes, made in one string: the sum of a
// string and a char is warned about falsely by g++ 12 with hardening flags.
std::string QuotedCharacter(char c) { return {'\'', c, '\''}; }

std::uint8_t TextTileCode(char c, int line) {
  const std::optional<int> code = TileOfCharacter(c);
  if (!code) FailAt(line, "unknown tile character " + QuotedCharacter(c));
  return std::uint8_t(*code);
}

// std::stoi throws on a word that is not a number or does not fit an int; used != size refuses
// trailing text such as "12x". For example, "7" within 0..11 gives 7, while "12" fails.
int TextNumber(const std::string& word, int low, int high, int line) {
  int value = 0;
  std::size_t used = 0;
  try {
    value = std::stoi(word, &used);
  } catch (...) {
    FailAt(line, "not a number: " + word);
  }
  if (used != word.size() || value < low || value > high)
    FailAt(line, word + " is not within " + std::to_string(low) + ".." + std::to_string(high));
  return value;
}

// The kind a word of the text names: its place in `words`.
template <std::size_t N>
int TextName(const std::array<const char*, N>& words, const std::string& word, int line) {
  for (std::size_t kind = 0; kind < N; ++kind)
    if (word == words[kind]) return int(kind);
  FailAt(line, "unknown name: " + word);
  return 0;
}

// A record line: words[first..] = <x> <y> [<height>] room <c> <r>.
struct TextPlace {
  std::uint8_t x, y, roomX, roomY;
  int height;
};

// Worked example: "trap ladder 3 4 5 room 1 2" has first 2 and a height, so it needs 2 + 2 + 1 + 3
// = 8 words, with "room" at index 5. That gives x 3, y 4, height 5, and room (1, 2).
TextPlace ReadTextPlace(const std::vector<std::string>& words, std::size_t first, bool withHeight, int line) {
  const std::size_t extras = withHeight ? 1 : 0;
  if (words.size() != first + 2 + extras + 3 || words[first + 2 + extras] != "room")
    FailAt(line, "expected <x> <y>" + std::string(withHeight ? " <height>" : "") + " room <c> <r>");
  TextPlace p{};
  p.x = std::uint8_t(TextNumber(words[first], 0, RoomColumns - 1, line));
  p.y = std::uint8_t(TextNumber(words[first + 1], 0, RoomRows - 1, line));
  // A height may reach RoomRows; CheckTrap later refuses a trap whose rows run past the map.
  p.height = withHeight ? TextNumber(words[first + 2], 0, RoomRows, line) : 0;
  p.roomX = std::uint8_t(TextNumber(words[first + 3 + extras], 0, RoomsAcross - 1, line));
  p.roomY = std::uint8_t(TextNumber(words[first + 4 + extras], 0, RoomsAcross - 1, line));
  return p;
}

// The frame the editor gives a trap of each kind; doors pick their picture
// by kind and height.
std::uint8_t EditorTrapFrame(int kind, int height) {
  // For example, the wall builder (kind 0) gets frame 23, and each later non-door kind gets the
  // next frame.
  constexpr int FirstTrapFrame = 23;   // the wall builder's; the next kinds follow it
  if (!IsDoorTrap(kind)) return std::uint8_t(FirstTrapFrame + kind);
  return std::uint8_t(DoorFrame(kind, height));
}

std::vector<std::string> TextWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

LevelData CompileText(std::istream& source) {
  // Indexed by the enemy kind from TextName, which is always 0..3.
  static constexpr std::uint8_t EnemyFrames[4] = {22, 24, 26, 14};   // as the editor places them

  LevelData level;
  bool sawPlayer = false, sawDoor = false;
  std::string text;
  int line = 0;
  // Counts a line even when the read fails, so a room cut short is reported one past the last
  // line. Stripping '\r' makes files with CRLF line endings read the same as LF files.
  auto nextLine = [&]() -> bool {
    ++line;
    if (!std::getline(source, text)) return false;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return true;
  };
  while (nextLine()) {
    // '#' starts a comment only in the first column; a line that is only spaces is skipped after
    // splitting.
    if (text.empty() || text[0] == '#') continue;
    const std::vector<std::string> w = TextWords(text);
    if (w.empty()) continue;
    const std::string& what = w[0];
    if (what == "style") {
      if (w.size() != 3) FailAt(line, "expected style <brick> <background>");
      level.brickStyle = std::uint8_t(TextNumber(w[1], 0, 5, line));
      level.backStyle = std::uint8_t(TextNumber(w[2], 0, 11, line));
    } else if (what == "room") {
      if (w.size() != 3) FailAt(line, "expected room <column> <row>");
      const int c = TextNumber(w[1], 0, RoomsAcross - 1, line), r = TextNumber(w[2], 0, RoomsAcross - 1, line);
      // The text form refuses a duplicate room, although the byte form accepts one.
      if (level.RoomListed(c, r)) FailAt(line, "room given twice");
      level.rooms.push_back({std::uint8_t(c), std::uint8_t(r)});
      // Inside a grid "#" is brick, not a comment.
      for (int y = 0; y < RoomRows; ++y) {
        if (!nextLine()) FailAt(line, "the room ends before its 24 rows");
        // The row length includes every character, so trailing spaces or tabs make a row wrong.
        if (int(text.size()) != RoomColumns) FailAt(line, "a room row is 32 characters");
        for (int x = 0; x < RoomColumns; ++x) level.Tile(c, r, x, y) = TextTileCode(text[x], line);
      }
    } else if (what == "player") {
      const TextPlace p = ReadTextPlace(w, 1, false, line);
      level.player = {p.x, p.y, p.roomX, p.roomY};
      sawPlayer = true;
    } else if (what == "door") {
      const TextPlace p = ReadTextPlace(w, 1, false, line);
      // The gold count is filled into the door's frame at the end, once every gold line has been
      // read.
      level.exitDoor = {p.x, p.y, 0, p.roomX, p.roomY};
      sawDoor = true;
    } else if (what == "gold") {
      const TextPlace p = ReadTextPlace(w, 1, false, line);
      level.items.push_back({p.x, p.y, ItemGold, ItemGold * ItemFramesPerKind, p.roomX, p.roomY});
    } else if (what == "item" && w.size() > 1) {
      const int kind = TextName(ItemKindWords, w[1], line);
      const TextPlace p = ReadTextPlace(w, 2, false, line);
      level.items.push_back(
          {p.x, p.y, std::uint8_t(kind), std::uint8_t(kind * ItemFramesPerKind), p.roomX, p.roomY});
    } else if (what == "enemy" && w.size() > 1) {
      const int kind = TextName(EnemyKindWords, w[1], line);
      const TextPlace p = ReadTextPlace(w, 2, false, line);
      level.enemies.push_back({p.x, p.y, std::uint8_t(kind), EnemyFrames[kind], p.roomX, p.roomY});
    } else if (what == "trap" && w.size() > 1) {
      const int kind = TextName(TrapKindWords, w[1], line);
      const TextPlace p = ReadTextPlace(w, 2, true, line);
      level.traps.push_back({p.x, p.y, std::uint8_t(kind), EditorTrapFrame(kind, p.height),
                             std::uint8_t(p.height), p.roomX, p.roomY});
    } else if (what == "statue" && w.size() > 1) {
      const int variant = TextNumber(w[1], 0, 1, line);
      const TextPlace p = ReadTextPlace(w, 2, false, line);
      level.statues.push_back({p.x, p.y, std::uint8_t(variant), p.roomX, p.roomY});
    } else {
      FailAt(line, "unknown line: " + text);
    }
  }

  // The editor lists rooms row by row; so does every level made here.
  std::sort(level.rooms.begin(), level.rooms.end(), [](const LevelRoomEntry& a, const LevelRoomEntry& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  const auto gold = std::count_if(level.items.begin(), level.items.end(),
                                  [](const LevelItem& item) { return item.kind == ItemGold; });
  if (!sawPlayer) throw TextFailure{"no player start"};
  if (!sawDoor) throw TextFailure{"no exit door"};
  if (gold < 1 || gold > MaxGoldPieces) throw TextFailure{"a level needs 1 to 16 gold pieces"};
  // The items limit keeps the count within its one-byte field; the enemy, trap and statue limits
  // are tighter.
  if (level.items.size() > 255 || level.enemies.size() > 36 || level.traps.size() > 72 ||
      level.statues.size() > 36)
    throw TextFailure{"too many records"};
  // For example, a text with 5 gold lines writes 5 here, which CheckExitDoor then compares with
  // MaxGoldPieces.
  level.exitDoor.frame = std::uint8_t(gold);
  return level;
}

}  // namespace

// Running the written bytes through ParseLevelBytes applies every byte-level check to the text.
// For example, a gold line in a room with no grid passes CompileText but is refused as "item
// room".
std::optional<LevelData> ParseLevelText(std::istream& source, std::string* why) {
  try {
    LevelData level = CompileText(source);
    std::string refusal;
    if (!ParseLevelBytes(LevelBytes(level), &refusal)) throw TextFailure{"the game would refuse this level: " + refusal};
    return level;
  } catch (const TextFailure& failure) {
    if (why) *why = failure.message;
    return std::nullopt;
  }
}
