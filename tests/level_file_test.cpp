// The level file: what a load puts in place, in play and in the editor, and
// every bad file refused the way a missing one is, with the running level
// left as it was.
#include "game/lang_lines.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/level_format.h"
#include "game/records.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "test_support.h"

#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

namespace {

// One room at column 0, row 0, and defaults for everything else: 790 bytes when written.
LevelData OneRoom() {
  LevelData level;
  level.rooms = {{0, 0}};
  return level;
}

// One room with one record of every group, so that every field of the
// layout is present: 814 bytes.
LevelData EveryGroup() {
  // The 814 bytes are the 790 of OneRoom plus one enemy of 6 bytes, one trap of 7, one item of 6
  // and one statue of 5; player, door and styles are fixed fields, present either way.
  LevelData level = OneRoom();
  level.Tile(0, 0, 0, 23) = TileBrick;
  level.enemies = {{5, 3, EnemyWalker, 22, 0, 0}};
  level.traps = {{4, 2, TrapWallBuilder, 23, 6, 0, 0}};
  level.items = {{7, 8, ItemGold, 48, 0, 0}};
  level.player = {3, 20, 0, 0};
  level.exitDoor = {10, 10, 1, 0, 0};
  level.brickStyle = 2;
  level.backStyle = 5;
  level.statues = {{12, 4, 1, 0, 0}};
  return level;
}

// Fixture with the single records created, the folder as base, and the two messages a load shows
// set to known text.
class LevelFileTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    CreateSingleRecords();
    // Base folder with a trailing slash; a load's working folder becomes this plus "Levels" or
    // "PlayerLevels".
    BaseDir = folder.Path() + "/";
    Lang[LangLevelLoaded] = "LEVEL LOADED";
    Lang[LangCannotOpenLevel] = "CANNOT OPEN LEVEL";
    // The start-level state makes a load read from "Levels" unless a case sets otherwise.
    Game->State = GameStateStartLevel;
  }

  void Write(const std::string& path, const LevelData& level) { folder.Write(path, LevelBytes(level)); }

  // A level in memory that a refused load must leave exactly as it is.
  void LoadKnownLevel() {
    // Two rooms, (0, 0) and (2, 1), a stone in the second, a second enemy and the player moved
    // into room (2, 1), so that a refused load can be checked against many fields at once.
    LevelData known = EveryGroup();
    known.rooms.push_back({2, 1});
    known.Tile(2, 1, 4, 4) = TileStone;
    known.player = {6, 7, 2, 1};
    known.enemies.push_back({1, 1, EnemyHopper, 14, 2, 1});
    Write("Levels/Known", known);
    ASSERT_TRUE(LoadLevel("Known"));
    LevelMap.Set(LevelMapColumns - 1, LevelMapRows - 1, 5);   // a spare cell, to see that nothing was cleared
  }

  void ExpectKnownLevelUntouched() {
    // A refused load shows the cannot-open message and leaves no current level name; the remaining
    // checks compare against the known level.
    EXPECT_EQ(EditorMessage, Lang[LangCannotOpenLevel]);
    EXPECT_EQ(CurrentLevelName, "");
    // Cell (4, 4) of room (2, 1): the map holds the rooms side by side, RoomColumns cells apart
    // and RoomRows rows apart.
    EXPECT_EQ(LevelMap(2 * RoomColumns + 4, RoomRows + 4), TileStone);
    EXPECT_EQ(LevelMap(LevelMapColumns - 1, LevelMapRows - 1), 5);
    EXPECT_EQ(RoomCount, 2);
    EXPECT_EQ(RoomUsed[2][1], 1);
    EXPECT_EQ(EnemyList->Count(), 2);
    EXPECT_EQ(EnemyCount, 2);
    EXPECT_EQ(TrapList->Count(), 1);
    EXPECT_EQ(ItemList->Count(), 1);
    EXPECT_EQ(StatueList->Count(), 1);
    EXPECT_EQ(CurrentRoomX, 2);
    // Player cell 6 in pixels, at CellPixels a cell.
    EXPECT_EQ(Player->X, 6 * CellPixels);
    EXPECT_EQ(BackStyle, 5);
  }
};

TEST(LevelFormat, WriterAndReaderAgree) {
  // 790 bytes: 4 signature bytes, a room count, the room's column and row, one tile block, then 15
  // bytes of counts, player, door, styles and the statue count.
  EXPECT_EQ(LevelBytes(OneRoom()).size(), 790u);
  const Bytes bytes = LevelBytes(EveryGroup());
  ASSERT_EQ(bytes.size(), 814u);
  const auto parsed = ParseLevelBytes(bytes);
  ASSERT_TRUE(parsed);
  // Written again, the parsed level gives the same bytes, so reader and writer agree on the
  // fields.
  EXPECT_EQ(LevelBytes(*parsed), bytes);
}

struct LoadCase {
  const char* name;
  int inEditor;
  std::function<Bytes()> file;
  std::function<void()> expect;
};

TEST_F(LevelFileTest, WhatALoadPutsInPlace) {
  // Each case builds its bytes when it runs, from its own copy of the level.
  auto bytesOf = [](LevelData level) { return [level] { return LevelBytes(level); }; };
  LevelData enemyLevel = OneRoom();
  enemyLevel.rooms.push_back({2, 1});
  enemyLevel.enemies = {{5, 3, EnemyWalker, 22, 2, 1}};
  LevelData trapLevel = OneRoom();
  trapLevel.traps = {{3, 10, TrapWallBuilder, 23, 4, 0, 0}, {6, 10, TrapVanishingLadder, 26, 4, 0, 0}};
  LevelData playerLevel = OneRoom();
  playerLevel.player = {3, 20, 0, 0};
  LevelData doorLevel = OneRoom();
  doorLevel.exitDoor = {1, 2, 12, 0, 0};

  // Rooms (3, 0) then (0, 0): the first block belongs to (0, 0).
  const auto roomsOutOfOrder = [] {
    // Signature 4 7 9 1, then 2 rooms: (3, 0) listed before (0, 0).
    Bytes b = {4, 7, 9, 1, 2, 3, 0, 0, 0};
    // g++ 12 in a Release build reports the insert below as reading or
    // writing past the vector's old end (-Warray-bounds, -Wstringop-overread):
    // a false positive of its checks on the inlined growth of std::vector,
    // which copies into the new, larger buffer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#ifndef __clang__   // a check of g++ alone
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
    b.insert(b.end(), RoomCells, 7);
#pragma GCC diagnostic pop
    // The 9s therefore belong to room (3, 0), whose cell (31, 23) lies at map column 3 *
    // RoomColumns + 31.
    b.insert(b.end(), RoomCells, 9);
    const Bytes tail(15, 0);   // no records, player, door, styles, no statues
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  };
  // The room count becomes 2 and a second (0, 0) is inserted after the first at offset 7, still
  // with one tile block; the load must read it as a single room.
  const auto roomTwice = [] {
    Bytes b = LevelBytes(OneRoom());
    b[4] = 2;
    b.insert(b.begin() + 7, {0, 0});
    return b;
  };
  const auto otherSignature = [] {
    Bytes b = LevelBytes(OneRoom());
    // A different signature whose four bytes add up to 21, as 4 7 9 1 above does, is accepted.
    b[0] = 1, b[1] = 2, b[2] = 3, b[3] = 15;
    return b;
  };

  const std::vector<LoadCase> cases = {
      {"one room, nothing else", 0, bytesOf(OneRoom()), [] { EXPECT_EQ(RoomCount, 1); }},
      {"signature 1 2 3 15", 0, otherSignature, [] { EXPECT_EQ(RoomUsed[0][0], 1); }},
      {"rooms listed out of order", 0, roomsOutOfOrder,
       [] {
         EXPECT_EQ(LevelMap(0, 0), 7);
         EXPECT_EQ(LevelMap(3 * RoomColumns + 31, 23), 9);
         EXPECT_EQ(RoomCount, 2);
       }},
      {"a room listed twice is one room", 0, roomTwice,
       [] {
         EXPECT_EQ(RoomCount, 1);
         EXPECT_EQ(RoomUsed[0][0], 1);
       }},
      {"enemy in play", 0, bytesOf(enemyLevel),
       [] {
         const auto e = EnemyList->First();
         // Pixels come from room and cell: x (2 * 32 + 5) * 24 = 1656, y (1 * 24 + 3) * 24 = 648.
         EXPECT_EQ(e->x, 1656);
         EXPECT_EQ(e->y, 648);
         EXPECT_EQ(e->CoffineX, 120);
         EXPECT_EQ(e->CoffineY, 48);
         EXPECT_EQ(e->RoomX, 2);
         EXPECT_EQ(e->RoomY, 1);
         EXPECT_EQ(e->ID, 1);
       }},
      {"enemy in the editor", 1, bytesOf(enemyLevel),
       [] {
         const auto e = EnemyList->First();
         // In the editor the record keeps its cell and is not turned into pixels.
         EXPECT_EQ(e->x, 5);
         EXPECT_EQ(e->y, 3);
         EXPECT_EQ(e->CoffineX, 120);
         EXPECT_EQ(e->CoffineY, 48);
       }},
      {"wall builder moves down in play only", 0, bytesOf(trapLevel),
       [] {
         // In play only the wall builder's row changes, from 10 to 14; the vanishing ladder keeps
         // row 10.
         EXPECT_EQ(TrapList->First()->Y, 14);
         EXPECT_EQ(TrapList->Last()->Y, 10);
       }},
      {"wall builder in the editor", 1, bytesOf(trapLevel), [] { EXPECT_EQ(TrapList->First()->Y, 10); }},
      {"player start in play", 0, bytesOf(playerLevel),
       [] {
         // Cell (3, 20) of room (0, 0) at 24 pixels a cell, which also becomes the start position.
         EXPECT_EQ(Player->X, 72);
         EXPECT_EQ(Player->Y, 480);
         EXPECT_EQ(StartX, 72);
         EXPECT_EQ(StartY, 480);
         EXPECT_EQ(Player->Exist, 1);
         EXPECT_EQ(Player->Frame, 6);
       }},
      {"player start in the editor", 1, bytesOf(playerLevel),
       [] {
         EXPECT_EQ(Player->X, 3);
         EXPECT_EQ(Player->Y, 20);
         EXPECT_EQ(Player->Exist, 1);
       }},
      {"exit door counts its gold", 0, bytesOf(doorLevel),
       [] {
         // The door's third byte is the gold count the level needs.
         EXPECT_EQ(GoldCount, 12);
         EXPECT_EQ(ExitDoor->State, DoorClosed);
       }},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelMap.Set(LevelMapColumns - 1, LevelMapRows - 1, 5);   // a spare cell is cleared by every load
    InEditor = c.inEditor;
    folder.Write("Levels/Case", c.file());
    // Every load in the list must succeed, show the loaded message, take the file name as the
    // current level and clear the spare cell.
    ASSERT_TRUE(LoadLevel("Case"));
    EXPECT_EQ(EditorMessage, Lang[LangLevelLoaded]);
    EXPECT_EQ(CurrentLevelName, "Case");
    EXPECT_EQ(LevelMap(LevelMapColumns - 1, LevelMapRows - 1), TileEmpty);
    c.expect();
  }
}

// Loading a plain level after the known one leaves no records, frees room (2, 1) and clears its
// stone.
TEST_F(LevelFileTest, LoadReplacesThePreviousRecords) {
  LoadKnownLevel();
  Write("Levels/Plain", OneRoom());
  ASSERT_TRUE(LoadLevel("Plain"));
  EXPECT_EQ(EnemyList->Count() + TrapList->Count() + ItemList->Count() + StatueList->Count(), 0);
  EXPECT_EQ(RoomUsed[2][1], 0);
  EXPECT_EQ(LevelMap(2 * RoomColumns + 4, RoomRows + 4), TileEmpty);
}

TEST_F(LevelFileTest, FolderFollowsWhoLoads) {
  struct FolderCase {
    const char* name;
    int state, source, tutorial;
    const char* expectedFolder;
  };
  LevelData inLevels = OneRoom(), inPlayerLevels = OneRoom();
  inLevels.backStyle = 1;
  inPlayerLevels.backStyle = 2;
  Write("Levels/Mine", inLevels);
  Write("PlayerLevels/Mine", inPlayerLevels);
  // Which file is read follows state, source and lesson mode: a standard level or a lesson reads
  // "Levels", while a test level and the editor read "PlayerLevels"; the back style, 1 or 2, tells
  // which file was taken.
  for (const FolderCase& c : std::vector<FolderCase>{
           {"standard level", GameStateStartLevel, LevelSourceStandard, 0, "Levels"},
           {"lesson", GameStateStartLevel, LevelSourcePlayer, 1, "Levels"},
           {"test level", GameStateStartLevel, LevelSourcePlayer, 0, "PlayerLevels"},
           {"editor", GameStateEditor, LevelSourceStandard, 0, "PlayerLevels"}}) {
    SCOPED_TRACE(c.name);
    Game->State = c.state;
    LevelSource = c.source;
    TutorialMode = c.tutorial;
    // The slash and backslash parts are both dropped, and only "Mine" is looked up in the chosen
    // folder.
    ASSERT_TRUE(LoadLevel("/elsewhere/other\\Mine"));
    EXPECT_EQ(LevelFileName, "Mine");
    EXPECT_EQ(BackStyle, std::string(c.expectedFolder) == "Levels" ? 1 : 2);
    EXPECT_EQ(WorkingFolder(), folder.Path() + "/" + c.expectedFolder);
  }
}

TEST_F(LevelFileTest, EveryBadFileIsRefusedWithTheLevelUntouched) {
  const Bytes good = LevelBytes(EveryGroup());
  struct BadCase {
    std::string name;
    Bytes bytes;
  };
  std::vector<BadCase> cases;
  // Every shorter prefix, from 0 to 813 bytes, and below it one byte too many.
  for (std::size_t length = 0; length < good.size(); ++length)
    cases.push_back({"cut to " + std::to_string(length) + " bytes", Bytes(good.begin(), good.begin() + length)});
  Bytes tooLong = good;
  tooLong.push_back(0);
  cases.push_back({"one byte too many", tooLong});

  // Offsets in the 814-byte layout of EveryGroup.
  const std::vector<std::pair<const char*, std::pair<int, int>>> fields = {
      {"signature sum 22", {3, 2}},     {"no rooms", {4, 0}},            {"room column 6", {5, 6}},
      {"room row 255", {6, 255}},        {"enemy x 32", {776, 32}},       {"enemy y 24", {777, 24}},
      {"enemy kind 4", {778, 4}},        {"enemy frame 29", {779, 29}},   {"enemy in no room", {780, 1}},
      {"trap x 32", {783, 32}},          {"trap kind 8", {785, 8}},       {"a door's frame", {785, 4}},
      {"trap past the map", {787, 200}}, {"trap in no room", {789, 1}},   {"item kind 7", {793, 7}},
      {"item frame 49", {794, 49}},      {"player x 32", {797, 32}},      {"player room 6", {799, 6}},
      {"door gold 17", {803, 17}},       {"door row 24", {802, 24}},      {"door room 6", {805, 6}},
      {"brick style 6", {806, 6}},       {"background 12", {807, 12}},    {"statue frame 2", {811, 2}},
      {"statue in no room", {812, 1}},
  };
  // Each field case changes one byte of the good file: counts sit at 775, 782, 790 and 808, the
  // player from 797, the door from 801, the styles at 806 and 807.
  for (const auto& [name, change] : fields) {
    Bytes b = good;
    b[change.first] = std::uint8_t(change.second);
    cases.push_back({name, b});
  }

  // The known level is loaded once, and every bad case must leave it as it is.
  LoadKnownLevel();
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("Levels/Bad", c.bytes);
    bool loaded = true;
    // A bad file must be refused by returning false, not by throwing.
    EXPECT_NO_THROW(loaded = LoadLevel("Bad"));
    EXPECT_FALSE(loaded);
    ExpectKnownLevelUntouched();
  }
}

// The fullest level the layout can hold loads; one byte more is refused.
TEST_F(LevelFileTest, TheLongestLevelLoads) {
  LevelData full;
  for (std::uint8_t row = 0; row < 6; ++row)
    for (std::uint8_t column = 0; column < 6; ++column) full.rooms.push_back({column, row});
  full.enemies.assign(255, {1, 2, EnemyRoller, 26, 5, 5});
  full.traps.assign(255, {1, 2, TrapCrumblingFloor, 24, 0, 5, 5});
  full.items.assign(255, {1, 2, ItemScoop, 40, 5, 5});
  full.statues.assign(255, {1, 2, 1, 5, 5});
  // 36 rooms of 770 bytes each and 255 records of 6, 7, 6 and 5 bytes: 5 + 27720 + 15 + 6120 =
  // 33860 bytes.
  Bytes bytes = LevelBytes(full);
  ASSERT_EQ(bytes.size(), std::size_t(LevelFileMaxBytes));
  folder.Write("Levels/Full", bytes);
  ASSERT_TRUE(LoadLevel("Full"));
  EXPECT_EQ(std::vector<int>({RoomCount, EnemyCount, TrapCount, ItemCount, StatueCount}),
            std::vector<int>({36, 255, 255, 255, 255}));
  // One trailing byte past that is refused.
  bytes.push_back(0);
  folder.Write("Levels/Full", bytes);
  EXPECT_FALSE(LoadLevel("Full"));
}

TEST_F(LevelFileTest, UnopenableFilesAreRefused) {
  // A folder named "Folder", so that opening it as a level file fails.
  folder.Write("Levels/Folder/inside", Bytes{1});
  LoadKnownLevel();
  // A missing file, a folder, an empty name and ".." are each refused with the known level kept.
  for (const char* name : {"Missing", "Folder", "", ".."}) {
    SCOPED_TRACE(name);
    bool loaded = true;
    EXPECT_NO_THROW(loaded = LoadLevel(name));
    EXPECT_FALSE(loaded);
    ExpectKnownLevelUntouched();
  }
  // A test level is read from "PlayerLevels/", which does not exist here: the
  // file of that name in "Levels/", the working folder so far, is not taken.
  LevelSource = LevelSourcePlayer;
  EXPECT_FALSE(LoadLevel("Known"));
  ExpectKnownLevelUntouched();
}

// A room grid: brick all round, the rest empty, with `extra` rows of text
// put over the rows from row 20 down.
std::string RoomText(int column, int row, const std::vector<std::string>& extra = {}) {
  std::string text = "room " + std::to_string(column) + " " + std::to_string(row) + "\n";
  for (int y = 0; y < RoomRows; ++y) {
    // Rows 0 and 23 are full brick; the others have brick at both ends and 30 empty cells between.
    std::string line = y == 0 || y == 23 ? std::string(32, '#') : "#" + std::string(30, '.') + "#";
    if (y >= 20 && y - 20 < int(extra.size())) line = extra[y - 20];
    text += line + "\n";
  }
  return text;
}

std::optional<LevelData> FromText(const std::string& text, std::string* why = nullptr) {
  std::istringstream in(text);
  return ParseLevelText(in, why);
}

TEST(LevelText, WhatTheLinesBecome) {
  const std::string source =
      "# a comment\n"
      "style 3 7\n" +
      RoomText(1, 0) +
      RoomText(0, 0, {"#%HV=h.........................#"}) +
      "player 3 21 room 0 0\n"
      "door 20 19 room 1 0\n"
      "\n"
      "gold 5 21 room 0 0\n"
      "item pick 8 21 room 0 0\n"
      "gold 6 21 room 1 0\n"
      "enemy hopper 9 20 room 1 0\n"
      "enemy chaser 10 20 room 0 0\n"
      "trap wall 4 5 3 room 0 0\n"
      "trap slide-right 12 10 4 room 0 0\n"
      "trap oneway-right 14 10 5 room 1 0\n"
      "statue 1 2 3 room 1 0\n";
  std::string why;
  const auto level = FromText(source, &why);
  ASSERT_TRUE(level) << why;
  // Rooms in row-major order whatever order the text gives them.
  ASSERT_EQ(level->rooms.size(), 2u);
  // The text gives room (1, 0) first, yet it comes second.
  EXPECT_EQ(std::vector<int>({level->rooms[0].column, level->rooms[1].column}), std::vector<int>({0, 1}));
  std::vector<int> codes;
  // Row 20 of room (0, 0) reads "#%HV=h." as seven tile codes.
  for (int x = 0; x < 7; ++x) codes.push_back(level->Tile(0, 0, x, 20));
  EXPECT_EQ(codes, std::vector<int>({TileBrick, TileStone, TileLadder, TileVanishingLadder, TileHiddenSolid,
                                     TileLadderRight, TileEmpty}));
  EXPECT_EQ(level->Tile(1, 0, 31, 23), TileBrick);
  EXPECT_EQ(std::vector<int>({level->brickStyle, level->backStyle}), std::vector<int>({3, 7}));
  EXPECT_EQ(level->exitDoor.frame, 2);   // the gold lines
  EXPECT_EQ(std::vector<int>({level->exitDoor.x, level->exitDoor.roomX}), std::vector<int>({20, 1}));
  ASSERT_EQ(level->items.size(), 3u);
  // Items keep the text's order, gold, pick, gold; the pick gets frame 32 and gold 48.
  EXPECT_EQ(std::vector<int>({level->items[1].kind, level->items[1].frame}), std::vector<int>({ItemPick, 32}));
  EXPECT_EQ(std::vector<int>({level->items[2].kind, level->items[2].frame}), std::vector<int>({ItemGold, 48}));
  ASSERT_EQ(level->enemies.size(), 2u);
  // Frames follow the kind: hopper 14, chaser 24.
  EXPECT_EQ(std::vector<int>({level->enemies[0].frame, level->enemies[1].frame}), std::vector<int>({14, 24}));
  ASSERT_EQ(level->traps.size(), 3u);
  EXPECT_EQ(std::vector<int>({level->traps[0].frame, level->traps[1].frame, level->traps[2].frame}),
            std::vector<int>({23, 4, 23}));
  ASSERT_EQ(level->statues.size(), 1u);
  // In a statue line the first number is the frame, then comes x.
  EXPECT_EQ(std::vector<int>({level->statues[0].frame, level->statues[0].x}), std::vector<int>({1, 2}));
}

TEST(LevelText, MistakesAreRefused) {
  const std::string room = RoomText(0, 0);
  const std::string complete = "player 3 21 room 0 0\ndoor 20 19 room 0 0\ngold 5 21 room 0 0\n";
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  std::string shortRoom = room.substr(0, room.size() - 33);
  std::string badTile = room;
  badTile[room.find('.')] = 'x';
  std::string seventeenGold = room + complete;
  // One gold in complete and sixteen more make seventeen, refused like a door gold byte of 17.
  for (int i = 0; i < 16; ++i) seventeenGold += "gold 5 21 room 0 0\n";
  // Each reason is matched as a piece of the message, not the whole of it.
  for (const Case& c : std::vector<Case>{
           {"no player start", room + "door 20 19 room 0 0\ngold 5 21 room 0 0\n", "no player start"},
           {"no door", room + "player 3 21 room 0 0\ngold 5 21 room 0 0\n", "no exit door"},
           {"no gold", room + "player 3 21 room 0 0\ndoor 20 19 room 0 0\n", "gold"},
           {"seventeen gold", seventeenGold, "gold"},
           {"a room cut short", shortRoom, "line 25"},
           {"a row too long", RoomText(0, 0, {std::string(33, '#')}), "32 characters"},
           {"an unknown tile", badTile, "line 3: unknown tile character 'x'"},
           {"a room twice", room + room + complete, "room given twice"},
           {"room 6", RoomText(6, 0) + complete, "6 is not within"},
           {"x 32", room + complete + "gold 32 21 room 0 0\n", "32 is not within"},
           {"an unknown item", room + complete + "item sword 5 21 room 0 0\n", "unknown name"},
           {"an unknown line", room + complete + "lava 1 2\n", "unknown line"},
           {"a record in no room", room + complete + "gold 5 21 room 1 0\n", "would refuse"},
           {"a door too high", room + complete + "trap slide-left 3 3 2 room 0 0\n", "would refuse"}}) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(FromText(c.text, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

// The tile characters name each tile code once, so a room drawn in text
// reads back as one map whichever entry a reader meets first; any other
// character, the space included, is no tile.
TEST(LevelText, EachTileCodeHasOneCharacter) {
  std::set<char> characters;
  std::set<int> codes;
  for (const TileCharacter& tile : TileCharacters) {
    SCOPED_TRACE(std::string(1, tile.character));
    // Neither characters nor codes may repeat, and each character looks up its own code.
    EXPECT_TRUE(characters.insert(tile.character).second) << "a character given twice";
    EXPECT_TRUE(codes.insert(tile.code).second) << "a code given twice";
    EXPECT_EQ(TileOfCharacter(tile.character), std::optional<int>(tile.code));
  }
  // Space, 'S', 'x' and the zero character are no tiles.
  for (char other : {' ', 'S', 'x', '\0'}) EXPECT_FALSE(TileOfCharacter(other)) << int(other);
}

// Every level shipped with the game is its source compiled as it stands, and
// every source has been compiled: "levelN.txt" is "Level N", "tutN.txt" is
// "TutN". The lint of the levels themselves is tools/level_check's.
TEST(ShippedLevels, MatchTheirSources) {
  const std::string sources = std::string(QV_SOURCE_DIR "/assets/levels-src/");
  const std::string shipped = std::string(QV_SOURCE_DIR "/assets/Levels/");
  std::set<std::string> compiled;
  for (const std::string& source : ListFolder(sources)) {
    // Only .txt sources starting with "level" or "tut" compile to levels.
    if (!source.ends_with(".txt") || !(source.starts_with("level") || source.starts_with("tut"))) continue;
    const bool lesson = source.starts_with("tut");
    const std::size_t digits = lesson ? 3 : 5;
    // "level7.txt" drops five letters and ".txt" to give "Level 7"; "tut3.txt" drops three to give
    // "Tut3".
    const std::string name = (lesson ? "Tut" : "Level ") + source.substr(digits, source.size() - 4 - digits);
    SCOPED_TRACE(source + " -> " + name);
    compiled.insert(name);
    std::ifstream text(sources + source);
    std::string why;
    const auto level = ParseLevelText(text, &why);
    ASSERT_TRUE(level) << why;
    // The shipped file must equal the compiled source byte for byte.
    EXPECT_EQ(LevelBytes(*level), ReadBytes(shipped + name)) << "rebuild the level files with scripts/make_levels";
  }
  for (const std::string& file : ListFolder(shipped)) {
    // Solution files have no source; every other shipped file must come from exactly one.
    if (file.ends_with(".sol")) continue;
    EXPECT_EQ(compiled.count(file), 1u) << file << " has no source";
  }
  // At least four compiled levels, so an empty or unread source folder cannot pass.
  EXPECT_GE(compiled.size(), 4u);
}

// Six rooms each way with five spare columns and three spare rows.
static_assert(LevelMapColumns == 197 && LevelMapRows == 147);

TEST(LevelMapAccess, OutsideTheMapReadsEmptyAndIgnoresWrites) {
  LevelMap.Clear();
  // Just past each edge and far beyond: writes are ignored and reads give empty.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {-1, 0}, {0, -1}, {LevelMapColumns, 0}, {0, LevelMapRows}, {9000, 9000}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    LevelMap.Set(x, y, TileStone);
    EXPECT_EQ(LevelMap(x, y), TileEmpty);
  }
  // The last cell inside the map is written and read back.
  LevelMap.Set(LevelMapColumns - 1, LevelMapRows - 1, TileLadder);
  EXPECT_EQ(LevelMap(LevelMapColumns - 1, LevelMapRows - 1), TileLadder);
  // Cleared again so the shared map is left empty for other tests.
  LevelMap.Clear();
}

}  // namespace
