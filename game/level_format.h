// The byte layout of a level file, in one place: a plain picture of a level
// as the file stores it, the checked parse of a whole file and the bytes of
// a level in the order they are written, and the text form levels are
// authored in. The reader, the level compiler and the editor's writer all go
// through here. No global state.
//
// Every field is one byte. In order: a four-byte signature whose sum is 21,
// the room count R and R room entries (column, row), one 768-byte tile block
// per marked room (room rows 0..5 outer, room columns 0..5 inner; inside a
// block 24 tile rows of 32 codes), the enemies (count, 6 bytes each), the
// traps (count, 7 bytes each), the items (count, 6 bytes each), the player
// start (4 bytes), the exit door (5 bytes), the brick style, the background
// style and the statues (count, 5 bytes each). Nothing follows the last field.
#pragma once
#include "game/codes.h"

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

constexpr int RoomCells = RoomColumns * RoomRows;   // 768 cells a room block
constexpr int LevelSignatureSum = 21;
constexpr int MaxGroupRecords = 255;   // records of one counted group: the count is one byte
constexpr std::array<std::uint8_t, 4> LevelSignature = {4, 7, 9, 1};   // what every writer writes

// The longest file the layout allows: 36 room entries and blocks, and 255
// records in each of the four counted groups.
constexpr int LevelRooms = RoomsAcross * RoomsAcross;   // the room slots of a level
constexpr int LevelFileMaxBytes = 4 + 1 + 2 * LevelRooms + RoomCells * LevelRooms + (1 + 6 * 255) +
                                  (1 + 7 * 255) + (1 + 6 * 255) + 4 + 5 + 2 + (1 + 5 * 255);

struct LevelRoomEntry { std::uint8_t column = 0, row = 0; };
struct LevelEnemy { std::uint8_t x = 0, y = 0, kind = 0, frame = 0, originRoomX = 0, originRoomY = 0; };
struct LevelTrap { std::uint8_t x = 0, y = 0, kind = 0, frame = 0, height = 0, roomX = 0, roomY = 0; };
struct LevelItem { std::uint8_t x = 0, y = 0, kind = 0, frame = 0, roomX = 0, roomY = 0; };
struct LevelPlayerStart { std::uint8_t x = 0, y = 0, roomX = 0, roomY = 0; };
struct LevelExitDoor { std::uint8_t x = 0, y = 0, frame = 0, roomX = 0, roomY = 0; };
struct LevelStatue { std::uint8_t x = 0, y = 0, frame = 0, roomX = 0, roomY = 0; };

struct LevelData {
  std::array<std::uint8_t, 4> signature = LevelSignature;
  std::vector<LevelRoomEntry> rooms;   // as listed; a room listed twice is still one room
  // Tiles of room (column c, row r) at [r * 6 + c], 24 rows of 32 codes;
  // rooms that are not listed keep zeros and are not stored.
  std::array<std::array<std::uint8_t, RoomCells>, LevelRooms> tiles{};
  std::vector<LevelEnemy> enemies;
  std::vector<LevelTrap> traps;
  std::vector<LevelItem> items;
  LevelPlayerStart player;
  LevelExitDoor exitDoor;
  std::uint8_t brickStyle = 0;
  std::uint8_t backStyle = 0;
  std::vector<LevelStatue> statues;

  bool RoomListed(int column, int row) const;
  int DistinctRooms() const;
  std::uint8_t& Tile(int roomColumn, int roomRow, int x, int y);   // x 0..31, y 0..23 in the room
  std::uint8_t Tile(int roomColumn, int roomRow, int x, int y) const;
};

// The whole file checked before anything is trusted: every field present,
// nothing after the last one, the signature sum, rooms 0..5, and every record
// field within what the editor writes or what the value indexes. On a refusal
// the reason goes to *why when given.
std::optional<LevelData> ParseLevelBytes(const std::vector<std::uint8_t>& bytes,
                                         std::string* why = nullptr);

// The file of a level, in the writer's order: room entries as listed, then
// one tile block per distinct listed room in row-major room order.
std::vector<std::uint8_t> LevelBytes(const LevelData& level);

// The tile characters of the text form's room grids, one per tile code. The
// level compiler, the test fixtures and the tests draw rooms with these.
struct TileCharacter {
  char character;
  TileCode code;
};
constexpr std::array<TileCharacter, 7> TileCharacters = {{{'.', TileEmpty},
                                                          {'#', TileBrick},
                                                          {'%', TileStone},
                                                          {'H', TileLadder},
                                                          {'V', TileVanishingLadder},
                                                          {'h', TileLadderRight},
                                                          {'=', TileHiddenSolid}}};

// The words the text form names kinds with, each at its kind's code
// (ItemKind up to the gold, EnemyKind, TrapKind). The level compiler reads
// them; the level tables print them.
constexpr std::array<const char*, 6> ItemKindWords = {"knife", "boomerang", "drill", "hammer", "pick", "scoop"};
constexpr std::array<const char*, 4> EnemyKindWords = {"walker", "chaser", "roller", "hopper"};
constexpr std::array<const char*, 8> TrapKindWords = {"wall",       "floor",      "block",       "ladder",
                                                      "slide-right", "slide-left", "oneway-left", "oneway-right"};
static_assert(ItemKindWords.size() == ItemGold && EnemyKindWords.size() == EnemyHopper + 1 &&
              TrapKindWords.size() == TrapOneWayDoorRight + 1);

// The tile code a grid character stands for; nothing for any other character.
std::optional<int> TileOfCharacter(char character);

// A level written as text (assets/levels-src/README.md): a "room" line and
// 24 rows of 32 tile characters per room, then one line per record. Traps get
// the frame the editor gives them, the door counts the gold lines, rooms are
// put in row-major order. A text with a mistake, without a player start, an
// exit door or 1 to 16 gold pieces, or that ParseLevelBytes would refuse,
// gives nothing, with the reason (and its line) in *why.
std::optional<LevelData> ParseLevelText(std::istream& source, std::string* why = nullptr);
