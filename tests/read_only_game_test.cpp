// A game whose files the player may not write (installed read-only, or made
// so): everything the game only reads still reads.
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/level_format.h"
#include "game/recording.h"
#include "game/records.h"
#include "game/startup.h"
#include "game/states.h"
#include "test_support.h"

#include <sys/stat.h>

namespace {

class ReadOnlyGameTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    CreateSingleRecords();
    BaseDir = folder.Path() + "/";
    LevelDir = folder.Path() + "\\PlayerLevels\\";
  }

  // Writes the file, then takes every write permission from it and its folder.
  void WriteReadOnly(const std::string& name, const Bytes& bytes) {
    folder.Write(name, bytes);
    ASSERT_EQ(chmod(folder.File(name).c_str(), 0444), 0);
    // Only the part before the first slash is the folder: "Levels/Level 2" gives "Levels". A name
    // with no slash yields the whole name, so the file itself would get 0555.
    const std::string parent = folder.File(name.substr(0, name.find('/')));
    // The folder is made read and execute only, so no file can be created or renamed in it, while
    // its files still open for reading.
    ASSERT_EQ(chmod(parent.c_str(), 0555), 0);
  }
};

LevelData SmallLevel() {
  LevelData level;
  level.rooms = {{0, 0}};
  level.player = {3, 20, 0, 0};
  level.exitDoor = {10, 10, 4, 0, 0};
  return level;
}

struct LevelCase {
  const char* name;
  const char* file;
  int state, source, inEditor;
};

// Both level folders are read-only before any case runs, so each load below has to succeed by
// reading alone.
TEST_F(ReadOnlyGameTest, ReadOnlyLevelsLoad) {
  WriteReadOnly("Levels/Level 2", LevelBytes(SmallLevel()));
  WriteReadOnly("PlayerLevels/mine", LevelBytes(SmallLevel()));
  for (const LevelCase& c : std::vector<LevelCase>{
           {"a standard level", "Level 2", GameStateStartLevel, LevelSourceStandard, 0},
           {"a player level in the editor", "mine", GameStateEditor, LevelSourcePlayer, 1},
           {"the editor's test level", "mine", GameStateStartLevel, LevelSourcePlayer, 0}}) {
    SCOPED_TRACE(c.name);
    // Reset before each load so that the expected 4 comes from this load alone and not from counts
    // left by the case before.
    GoldCount = 0;
    Game->State = c.state;
    LevelSource = c.source;
    InEditor = c.inEditor;
    EXPECT_TRUE(LoadLevel(c.file));
    EXPECT_EQ(CurrentLevelName, c.file);
    EXPECT_EQ(GoldCount, 4);
  }
}

TEST_F(ReadOnlyGameTest, AReadOnlySolutionPlays) {
  WriteReadOnly("PlayerLevels/MINE.sol", Bytes{1, 0, 0, 0, 3, 9, 0, 0, 0, 0, 0, 0, 0, 0});
  LevelSource = LevelSourcePlayer;
  SolutionName = "MINE";
  // Playback is switched on before loading, so the check after LoadSolution shows that reading the
  // read-only file kept it on.
  PlaybackMode = 1;
  LoadSolution();
  EXPECT_EQ(PlaybackMode, 1);
  EXPECT_EQ(Recording[0][0], 3);
  EXPECT_EQ(Recording[1][0], 10);
}

}  // namespace
