// The digging tools: which cells each opens on stone, facing either way;
// nothing on brick or at the level's edge; the dig's length and the step
// into a wall column.
#include "player_fixture.h"

#include <vector>

namespace {

using DiggingTest = PlayerTest;

struct DigCase {
  const char* name;
  std::vector<std::string> rows;   // from row 8 of room (0, 0); the player stands on row 12
  int x;
  int facing;
  int tool;
  int frames;                               // of the dig; 0: it does not start
  std::vector<std::pair<int, int>> opened;  // cells that are empty afterwards
  std::vector<std::pair<int, int>> kept;    // stone cells that stay
  int endX;
};

TEST_F(DiggingTest, EachToolOnStoneAndBrick) {
  const std::string stoneFloor = "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%";
  const std::string brickFloor = "################################";
  // A stone column at the first two cells of the room to the right, written
  // out: g++ 12 at -O2 warns falsely (-Warray-bounds) inside the concatenation
  // of a temporary string.
  const std::string nextRoomWall = "................................%%";
  const std::vector<DigCase> cases = {
      {"hammer left through a wall column", {"", "", "........%%", "........%%", brickFloor}, 237, FacingLeft,
       ToolHammer, 45, {{9, 10}, {9, 11}}, {{8, 10}, {8, 11}}, 213},
      {"hammer right", {"", "", "............%%", "............%%", brickFloor}, 243, FacingRight, ToolHammer, 45,
       {{12, 10}, {12, 11}}, {{13, 10}, {13, 11}}, 267},
      {"drill left through two columns", {"", "", "........%%", "........%%", brickFloor}, 237, FacingLeft, ToolDrill,
       90, {{9, 10}, {9, 11}, {8, 10}, {8, 11}}, {}, 213},
      {"drill right through two columns", {"", "", "............%%%", "............%%%", brickFloor}, 243,
       FacingRight, ToolDrill, 90, {{12, 10}, {12, 11}, {13, 10}, {13, 11}}, {{14, 10}}, 267},
      {"drill with brick behind the first column", {"", "", "............%#", "............%#", brickFloor}, 243,
       FacingRight, ToolDrill, 45, {{12, 10}, {12, 11}}, {}, 267},
      {"pick left two deep", {"", "", "", "", stoneFloor, stoneFloor}, 240, FacingLeft, ToolPick, 90,
       {{9, 12}, {10, 12}, {9, 13}, {10, 13}}, {{11, 12}, {8, 12}}, 240},
      {"pick right two deep", {"", "", "", "", stoneFloor, stoneFloor}, 240, FacingRight, ToolPick, 90,
       {{12, 12}, {13, 12}, {12, 13}, {13, 13}}, {{11, 12}, {14, 12}}, 240},
      {"pick over brick below digs one deep", {"", "", "", "", stoneFloor, brickFloor}, 240, FacingRight, ToolPick, 45,
       {{12, 12}, {13, 12}}, {{11, 12}}, 240},
      {"scoop left digs one deep over more stone", {"", "", "", "", stoneFloor, stoneFloor}, 240, FacingLeft,
       ToolScoop, 45, {{9, 12}, {10, 12}}, {{9, 13}, {10, 13}, {11, 12}}, 240},
      {"scoop right beside an aligned body", {"", "", "", "", stoneFloor, stoneFloor}, 240, FacingRight, ToolScoop, 45,
       {{12, 12}, {13, 12}}, {{10, 12}, {11, 12}, {12, 13}}, 240},
      {"hammer right opens the next room's first column",
       {"", "", nextRoomWall, nextRoomWall, brickFloor + "##"}, 723, FacingRight,
       ToolHammer, 45, {{32, 10}, {32, 11}}, {{33, 10}}, 747},
      {"drill on a brick wall", {"", "", "............##", "............##", brickFloor}, 243, FacingRight,
       ToolDrill, 0, {}, {}, 243},
      {"scoop on a brick floor", {"", "", "", "", brickFloor}, 240, FacingRight, ToolScoop, 0, {}, {}, 240},
      {"hammer on a brick wall", {"", "", "........##", "........##", brickFloor}, 237, FacingLeft, ToolHammer, 0,
       {}, {}, 237},
      {"hammer facing away from the wall", {"", "", "........%%", "........%%", brickFloor}, 237, FacingRight,
       ToolHammer, 0, {}, {{9, 10}}, 237},
      {"pick on a brick floor", {"", "", "", "", brickFloor}, 240, FacingLeft, ToolPick, 0, {}, {}, 240},
      {"scoop with one stone cell of the pair", {"", "", "", "", "##########%%####"}, 240, FacingLeft, ToolScoop, 0,
       {}, {{10, 12}, {11, 12}}, 240},
      {"pick left at the level's first column", {"", "", "", "", stoneFloor}, 0, FacingLeft, ToolPick, 0, {},
       {{0, 12}, {1, 12}}, 0},
      {"drill left in the first column finds no second column", {"", "", "%", "%", brickFloor}, 21, FacingLeft,
       ToolDrill, 45, {{0, 10}, {0, 11}}, {}, -3},
  };
  for (const DigCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(c.rows, 8);
    PlaceAt(c.x, 240, c.facing);
    Player->State = c.tool;
    ActionKey();
    int frames = 1 + FramesUntilFree();
    if (c.frames == 0) {
      EXPECT_EQ(Player->Action, ActionFree);
      EXPECT_EQ(Player->State, c.tool) << "the tool is kept";
    } else {
      EXPECT_EQ(frames, c.frames);
      EXPECT_EQ(Player->State, ToolNone) << "the tool is used up";
      EXPECT_EQ(Player->Frame, c.facing * 4);
    }
    for (const auto& [x, y] : c.opened) EXPECT_EQ(LevelMap(x, y), TileEmpty) << x << "," << y;
    for (const auto& [x, y] : c.kept) EXPECT_EQ(LevelMap(x, y), TileStone) << x << "," << y;
    EXPECT_EQ(Player->X, c.endX);
    EXPECT_EQ(Player->Y, 240) << "a dig down never drops the player into its hole";
  }
}

// The cells open in the first frame of their stages, the tool's pose and
// the dig's code are set at the start, and the picture of each stage is the
// next crumbling frame.
TEST_F(DiggingTest, StagesOfADrill) {
  Paint({"", "", "............%%", "............%%", "################################"}, 8);
  PlaceAt(243, 240, FacingRight);
  Player->State = ToolDrill;
  ActionKey();
  EXPECT_EQ(std::vector<int>({Player->Action, Player->State, Player->Frame, DigMode}),
            std::vector<int>({ActionDigSideways, ToolDrillInUse, 88, 2}));
  EXPECT_EQ(LevelMap(12, 10), TileEmpty);
  EXPECT_EQ(LevelMap(13, 10), TileStone);
  EXPECT_EQ(LastInputCode, InputDigSideways);
  Frames(43);
  EXPECT_EQ(Player->X, 243);
  EXPECT_EQ(DigFrame, 2);
  Frames(1);   // frame 45: the step into the opened column
  EXPECT_EQ(Player->X, 267);
  EXPECT_EQ(DigStage, 3);
  EXPECT_EQ(LevelMap(13, 10), TileStone);
  Frames(1);
  EXPECT_EQ(LevelMap(13, 10), TileEmpty);
  EXPECT_EQ(LevelMap(13, 11), TileEmpty);
  EXPECT_EQ(RunLength, 45) << "each of the 46 frames records the dig's code";
}

// Each tool sounds at the first frame of each pair it opens.
TEST_F(DiggingTest, ToolSounds) {
  struct Case {
    int tool;
    Sound* sound;
    std::vector<int> frames;
  };
  for (const Case& c : std::vector<Case>{{ToolHammer, &HammerSound, {1}},
                                         {ToolDrill, &DrillSound, {1, 46}},
                                         {ToolPick, &PickSound, {1, 46}},
                                         {ToolScoop, &ScoopSound, {1}}}) {
    SCOPED_TRACE(c.tool);
    FreshLevel();
    Paint({"", "", "............%%", "............%%", "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
           "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%"}, 8);
    PlaceAt(243, 240, FacingRight);
    Player->State = c.tool;
    headless::Press(VkSpace);
    EXPECT_EQ(FramesPlaying(c.sound, 100), c.frames);
  }
}

// The crumbling picture over the opened cells, in the level's brick style.
TEST_F(DiggingTest, PictureOverTheHole) {
  Paint({"", "", "", "", "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%"}, 8);
  PlaceAt(240, 240, FacingRight);
  Player->State = ToolScoop;
  ClearScreen();
  ActionKey();
  // The floor pair right of the body.
  EXPECT_GT(DrawnPixels(288, 288, 48, 24), 100);
}

}  // namespace
