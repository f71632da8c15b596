// The game installed in a folder whose name holds a backslash ("a\game"),
// an ordinary character of a folder's name on this system: it reads and
// writes its files there and nowhere else, and the game's own names, which
// separate folders with "\" as well as "/", still find their folders.
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/level_format.h"
#include "game/recording.h"
#include "game_support.h"
#include "platform/file_access.h"
#include "test_support.h"

namespace {

using BackslashFolderTest = PlatformTest;

const std::string Game = "a\\game";

TEST_F(BackslashFolderTest, TheGameKeepsToItsOwnFolder) {
  FreshGame();
  folder.Write(Game + "/Country.ini", Bytes{3});
  folder.Write(Game + "/Prefs.ini", Bytes{1});
  folder.Write(Game + "/Langs/gr/Lang.txt", LangText("de"));
  folder.Write(Game + "/Played.Bin", Bytes{0, 0, 0, 0, 0, 6});
  LevelData level;
  level.rooms = {{0, 0}};
  level.exitDoor = {10, 10, 4, 0, 0};
  folder.Write(Game + "/Levels/Level 1", LevelBytes(level));

  UseProgramFolder(folder.File(Game + "/quorvex"));
  ASSERT_EQ(WorkingFolder(), folder.File(Game));
  int languageScreens = 0;
  headless::SetPresentHook([&](int) {
    if ((headless::PixelOf(0, 0) & 0xFFFFFF) == 0xFFFFFF && ++languageScreens == 1) headless::Press(VkEscape);
  });
  RunStartUp();
  EXPECT_EQ(languageScreens, 0) << "Country.ini names a language";
  EXPECT_EQ(Lang[0], "de 0");
  EXPECT_EQ(Played[6], 6);
  EXPECT_EQ(PathKind(folder.File(Game + "/PlayerLevels")), PathFolder);

  EXPECT_TRUE(LoadLevel("Level 1"));
  EXPECT_EQ(GoldCount, 4);
  EXPECT_TRUE(MarkLevelPlayed(1));
  Bytes played(StandardLevels, 0);
  played[0] = 1;
  played[5] = 6;
  EXPECT_EQ(folder.Read(Game + "/Played.Bin"), played);
  LevelSource = LevelSourcePlayer;
  SolutionName = "MINE";
  EXPECT_TRUE(SaveSolution());
  EXPECT_EQ(folder.Names(Game + "/PlayerLevels"), std::vector<std::string>{"MINE.sol"});
  SetWorkingFolder(StartDir);
  EXPECT_EQ(WorkingFolder(), folder.File(Game)) << "the title's way back to the program's folder";
  EXPECT_EQ(folder.Names(), std::vector<std::string>{Game}) << "nothing written beside the game's folder";
}

}  // namespace
