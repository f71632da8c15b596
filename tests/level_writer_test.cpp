// The editor's writer: every shipped level loaded as the editor loads it
// saves back to the same bytes, whatever the editor can hold is written as
// the reader takes it, a save that cannot be completed changes no file and
// says so, and a level saved with other bytes loses its recorded solution.
#include "editor/level_writer.h"
#include "editor_io_fixture.h"
#include "game/lang_lines.h"
#include "game/level_flow.h"
#include "game/recording.h"

#include <sys/stat.h>

#include <filesystem>
#include <random>

namespace {

// A solution file the reader takes: N = 1, the pairs (2, 3) and (0, 0).
const Bytes ASolution = {1, 0, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0};

class LevelWriterTest : public EditorIoTest {
 protected:
  // Copies a file into the player-level folder and loads it there, in the editor.
  void LoadInEditor(const std::string& name, const Bytes& bytes) {
    WritePlayerLevel(name, bytes);
    ASSERT_TRUE(LoadLevel(name));
  }
};

TEST_F(LevelWriterTest, EveryShippedLevelSavesBackToItsOwnBytes) {
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QV_SOURCE_DIR "/assets/Levels"))) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".sol") continue;
    SCOPED_TRACE(name);
    const Bytes original = ReadBytes(entry.path().string());
    LoadInEditor(name, original);
    ASSERT_TRUE(SaveLevel("Copy of " + name));
    EXPECT_EQ(PlayerLevel("Copy of " + name), original);
    ++levels;
  }
  EXPECT_GE(levels, 4);
}

TEST_F(LevelWriterTest, WhereTheFileGoesAndWhatASaveChanges) {
  ASSERT_TRUE(SaveLevel("sub/dir\\Mine"));
  EXPECT_EQ(PlayerLevel("Mine").size(), 790u) << "one room, the start and the door";
  EXPECT_EQ(CurrentLevelName, "Mine");
  EXPECT_EQ(LevelFileName, "Mine");
  EXPECT_EQ(EditorMessage, Lang[57]);
  EXPECT_EQ(MessageTimer, MessageFrames) << "the outcome is shown on the message line";
}

TEST_F(LevelWriterTest, RoomsAreWrittenRowMajorWhateverTheOrderTheyWereMade) {
  Bytes files[2];
  const std::pair<int, int> orders[2][2] = {{{3, 0}, {0, 1}}, {{0, 1}, {3, 0}}};
  for (int i = 0; i < 2; ++i) {
    EmptyEditorLevel();
    RoomUsed[0][0] = 0;
    for (const auto& [column, row] : orders[i]) RoomUsed[column][row] = 1;
    LevelMap.Set(3 * 32 + 5, 7, TileLadder);
    LevelMap.Set(0 * 32 + 1, 24 + 2, TileStone);
    ASSERT_TRUE(SaveLevel("Order"));
    files[i] = PlayerLevel("Order");
  }
  EXPECT_EQ(files[0], files[1]);
  ASSERT_GE(files[0].size(), 9u);
  EXPECT_EQ(Bytes(files[0].begin() + 4, files[0].begin() + 9), (Bytes{2, 3, 0, 0, 1}));
  EXPECT_EQ(files[0][9 + 7 * 32 + 5], TileLadder) << "room (3, 0)'s block comes first";
}

// The counts come from the lists and RoomUsed when the file is written, not
// from the counters, and the door's gold count is held to 0..16.
TEST_F(LevelWriterTest, CountsComeFromTheListsAndTheDoorCountIsHeldInRange) {
  for (const auto& [gold, written] : std::vector<std::pair<int, int>>{{-3, 0}, {0, 0}, {7, 7}, {16, 16}, {30, 16}}) {
    SCOPED_TRACE(gold);
    EmptyEditorLevel();
    auto item = bbItems::New();
    item->kind = ItemKnife;
    RoomCount = 5;
    ItemCount = 0;
    EnemyCount = 3;
    GoldCount = gold;
    ASSERT_TRUE(SaveLevel("Counts"));
    const auto level = ParseLevelBytes(PlayerLevel("Counts"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->rooms.size(), 1u);
    EXPECT_EQ(level->items.size(), 1u);
    EXPECT_TRUE(level->enemies.empty());
    EXPECT_EQ(level->exitDoor.frame, written);
    item->Remove();
  }
}

struct FailedSaveCase {
  const char* name;
  std::string fileName;
  std::function<void()> arrange;
};

// A save that cannot be completed keeps the old file, its solution and the
// level's name; the message line says the level was not saved, and the
// caller is told (a test play then does not start).
TEST_F(LevelWriterTest, AFailedSaveKeepsTheFileAndSaysSo) {
  const Bytes old = {1, 2, 3};
  for (const auto& c : std::vector<FailedSaveCase>{
           {"more items than a count byte holds", "Old",
            [] {
              for (int i = 0; i < MaxGroupRecords + 1; ++i) bbItems::New();
            }},
           {"more traps than a count byte holds", "Old",
            [] {
              for (int i = 0; i < MaxGroupRecords + 1; ++i) bbTraps::New()->Kind = TrapCrumblingFloor;
            }},
           {"a name that names no file", "sub/", [] {}},
           {"the name ..", "..", [] {}},
           {"a folder that cannot be written", "Old", [this] { LevelDir = folder.Path() + "/Missing/"; }},
           {"a read-only level", "Old", [this] { chmod(folder.File("PlayerLevels/Old").c_str(), 0444); }},
           {"the disk fills up", "Old", [] { headless::FailNthStore(1); }},
           {"the close fails", "Old", [] { headless::FailNextClose(); }},
       }) {
    SCOPED_TRACE(c.name);
    EmptyEditorLevel();
    FreshRecords();
    LevelDir = folder.Path() + "\\PlayerLevels\\";
    chmod(folder.File("PlayerLevels/Old").c_str(), 0644);
    WritePlayerLevel("Old", old);
    WritePlayerLevel("OLD.sol", ASolution);
    CurrentLevelName = LevelFileName = "Before";
    EditorMessage = "Level saved.";
    MessageTimer = 0;
    c.arrange();
    EXPECT_FALSE(SaveLevel(c.fileName));
    EXPECT_EQ(PlayerLevel("Old"), old);
    EXPECT_EQ(PlayerLevel("OLD.sol"), ASolution);
    EXPECT_EQ(CurrentLevelName, "Before");
    EXPECT_EQ(LevelFileName, "Before");
    EXPECT_EQ(EditorMessage, Lang[LangLevelNotSaved]);
    EXPECT_EQ(MessageTimer, MessageFrames);
  }
  chmod(folder.File("PlayerLevels/Old").c_str(), 0644);
}

struct SolutionCase {
  const char* name;
  std::function<void()> between;   // what happens between the two saves of "Mine"
  bool kept;
};

// A solution replays the inputs recorded on one level. Saved with other
// bytes, the level loses it, so that F8 plays the level by hand instead of
// walking the old run into the new walls; the same bytes saved again keep it.
TEST_F(LevelWriterTest, ASaveWithOtherBytesDropsTheLevelsSolution) {
  for (const auto& c : std::vector<SolutionCase>{
           {"saved again unchanged", [] {}, true},
           {"a tile changed", [] { LevelMap.Set(3, 3, TileBrick); }, false},
           {"the background changed", [] { BackStyle = 1; }, false},
           {"the level file deleted meanwhile", [this] { std::remove(folder.File("PlayerLevels/Mine").c_str()); }, false},
           {"changed, its solution in another letter case", [this] {
              std::rename(folder.File("PlayerLevels/MINE.sol").c_str(), folder.File("PlayerLevels/mine.sol").c_str());
              LevelMap.Set(3, 3, TileBrick);
            }, false},
           {"changed, solutions in two letter cases", [this] {
              WritePlayerLevel("Mine.sol", ASolution);
              LevelMap.Set(3, 3, TileBrick);
            }, false},
       }) {
    SCOPED_TRACE(c.name);
    EmptyEditorLevel();
    for (const std::string& file : ListFolder(LevelDir)) RemoveFile(LevelDir + file);
    WritePlayerLevel("OTHER.sol", ASolution);
    ASSERT_TRUE(SaveLevel("Mine"));
    WritePlayerLevel("MINE.sol", ASolution);
    c.between();
    ASSERT_TRUE(SaveLevel("Mine"));
    EXPECT_EQ(FilesNamedLike(LevelDir, "Mine.sol").empty(), !c.kept);
    // F8 in the test play of "Mine".
    LevelSource = LevelSourcePlayer;
    TutorialMode = 0;
    SolutionName = "MINE";
    PlaybackMode = 1;
    LoadSolution();
    EXPECT_EQ(PlaybackMode, c.kept ? 1 : 0);
    EXPECT_EQ(PlayerLevel("OTHER.sol"), ASolution) << "another level's solution stays";
  }
}

TEST_F(LevelWriterTest, SaveLevelIfNamedSkipsTheEmptyName) {
  SaveLevelIfNamed("");
  EXPECT_EQ(CurrentLevelName, "");
  SaveLevelIfNamed("Named");
  EXPECT_EQ(PlayerLevel("Named").size(), 790u);
}

// Random editor levels within the editor's limits: every file passes the
// reader, and loading it in the editor and saving again gives the same bytes.
TEST_F(LevelWriterTest, RandomEditorLevelsPassTheReaderAndSurviveAReload) {
  std::mt19937 random(2026);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  constexpr int Codes[] = {TileEmpty, TileBrick, TileStone, TileLadder, 4, TileHiddenSolid, TileLadderRight};
  for (int run = 0; run < 80; ++run) {
    SCOPED_TRACE(run);
    EmptyEditorLevel();
    FreshRecords();
    std::vector<std::pair<int, int>> rooms;
    for (int r = 0; r < RoomsAcross; ++r)
      for (int c = 0; c < RoomsAcross; ++c) RoomUsed[c][r] = (c == 0 && r == 0) || pick(0, 5) == 0;
    for (int r = 0; r < RoomsAcross; ++r)
      for (int c = 0; c < RoomsAcross; ++c)
        if (RoomUsed[c][r]) rooms.push_back({c, r});
    for (int i = 0; i < 200; ++i) LevelMap.Set(pick(0, LevelMapColumns - 1), pick(0, LevelMapRows - 1), Codes[pick(0, 6)]);
    auto room = [&] { return rooms[pick(0, int(rooms.size()) - 1)]; };

    for (int i = pick(0, 36); i > 0; --i) {
      auto e = bbEnemies::New();
      e->Kind = pick(0, 3);
      constexpr int Frames[] = {22, 24, 26, 14};
      e->frame = Frames[e->Kind];
      e->x = pick(1, 31);
      e->y = pick(2, 21);
      std::tie(e->OriginRoomX, e->OriginRoomY) = room();
    }
    for (int i = pick(0, 72); i > 0; --i) {
      auto t = bbTraps::New();
      t->Kind = pick(0, 7);
      t->X = pick(1, 31);
      t->Y = pick(1, 21);
      t->Height = t->Kind == TrapWallBuilder ? pick(0, 1) : t->Kind == TrapVanishingLadder ? pick(0, 23 - t->Y) : 0;
      t->Frame = 23 + std::min(t->Kind, 3);
      if (t->Kind >= 4) {
        constexpr int Base[] = {-12, -9, 0, 3};
        t->Height = pick(3, 5);
        t->Frame = Base[t->Kind - 4] + 4 * t->Height;
      }
      std::tie(t->Roomx, t->Roomy) = room();
    }
    for (int i = pick(0, 255); i > 0; --i) {
      auto item = bbItems::New();
      item->kind = pick(0, 6);
      item->frame = item->kind * 8;
      item->X = pick(0, 31);
      item->Y = pick(0, 21);
      std::tie(item->RoomX, item->RoomY) = room();
    }
    for (int i = pick(0, 36); i > 0; --i) {
      auto s = bbstatuses::New();
      s->frame = pick(0, 1);
      s->x = pick(0, 31);
      s->y = pick(0, 21);
      std::tie(s->roomx, s->roomy) = room();
    }
    Player->X = pick(1, 31);
    Player->Y = pick(2, 21);
    std::tie(Player->RoomX, Player->RoomY) = room();
    ExitDoor->x = pick(1, 27);
    ExitDoor->y = pick(1, 19);
    std::tie(ExitDoor->roomx, ExitDoor->roomy) = room();
    GoldCount = pick(-2, 20);
    BrickStyle = pick(0, 5);
    BackStyle = pick(0, 11);

    ASSERT_TRUE(SaveLevel("Random"));
    const Bytes first = PlayerLevel("Random");
    std::string why;
    ASSERT_TRUE(ParseLevelBytes(first, &why)) << why;
    ASSERT_TRUE(LoadLevel("Random"));
    ASSERT_TRUE(SaveLevel("Random again"));
    EXPECT_EQ(PlayerLevel("Random again"), first);
  }
}

}  // namespace
