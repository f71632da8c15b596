// The level overview: clicks on the room grid, and the small map of the
// room shown with its tiles, traps, enemies and start, drawn with fixture
// pictures whose colour names their frame.
#include "game/function_keys.h"
#include "game/game_reset.h"
#include "game/overview.h"
#include "image_fixtures.h"
#include "play_fixture.h"

#include <vector>

namespace {

// A strip whose frame k is filled with the colour (k + base, 0, 0).
Image NumberedStrip(int frameSize, int frames, int base) {
  Pixels pixels(std::size_t(frameSize) * frames * frameSize);
  for (int k = 0; k < frames; ++k) {
    for (int y = 0; y < frameSize; ++y) {
      for (int x = 0; x < frameSize; ++x) pixels[std::size_t(y) * frameSize * frames + k * frameSize + x] = Rgb(k + base, 0, 0);
    }
  }
  return MakeStrip(pixels, frameSize * frames, frameSize, frameSize, frameSize, frames);
}

class OverviewTest : public PlayTest {
 protected:
  void SetUp() override {
    ResetGameState();
    PlayTest::SetUp();
    savedMap = MapImage;
    savedMap2 = Map2Image;
    for (int i = 0; i < LangLineCount; ++i) Lang[i] = "line " + std::to_string(i);
    OverviewRoomX = OverviewRoomY = 0;
    headless::MovePointer(700, 100);
    headless::PumpNow();
  }
  void TearDown() override {
    MapImage = savedMap;
    Map2Image = savedMap2;
    PlayTest::TearDown();
  }
  static void ClickAt(int x, int y) {
    headless::MovePointer(x, y);
    headless::Click(MouseLeft);
    headless::PumpNow();
    ShowLevelOverview();
  }
  // The frame number of the map picture that covers map cell (c, r), or -1
  // when none does (the background shows).
  static int MapFrameAt(int c, int r) {
    const std::uint32_t pixel = headless::PixelOf(16 + 16 * c + 1, 185 + 16 * r + 1);
    const int red = int(pixel >> 16 & 0xFF);
    const bool numbered = (red >= 100 && red < 136) || red == 200 || red == 201;
    return (pixel & 0xFFFF) == 0 && numbered ? red : -1;
  }
  Image savedMap, savedMap2;
};

TEST_F(OverviewTest, AClickOnTheGridChoosesAnExistingRoom) {
  for (auto& column : RoomUsed) column.fill(1);
  struct Case {
    int x, y, column, row;   // -1: nothing chosen
  };
  const std::vector<Case> cases = {{520, 300, -1, -1}, {521, 300, 0, 1}, {559, 300, 0, 1}, {560, 300, 1, 1},
                                   {759, 300, 5, 1},   {760, 300, -1, -1}, {530, 250, -1, -1}, {530, 251, 0, 0},
                                   {530, 489, 0, 5},   {530, 490, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    OverviewRoomX = OverviewRoomY = 3;
    ClickAt(c.x, c.y);
    EXPECT_EQ(OverviewRoomX, c.column < 0 ? 3 : c.column);
    EXPECT_EQ(OverviewRoomY, c.row < 0 ? 3 : c.row);
  }
  RoomUsed[1][1] = 0;
  OverviewRoomX = OverviewRoomY = 3;
  ClickAt(570, 300);
  EXPECT_EQ(OverviewRoomX, 3) << "a room that does not exist";
}

TEST_F(OverviewTest, TheRedSquareFollowsAClickOneFrameLater) {
  RoomUsed[2][0] = 1;
  const int redX = 16 + 522 + 40 * 2 + 5, redY = 252 + 5;
  ClickAt(610, 260);
  EXPECT_EQ(OverviewRoomX, 2);
  EXPECT_EQ(headless::PixelOf(redX, redY), Rgb(0, 255, 0)) << "still green in the frame of the click";
  ShowLevelOverview();
  EXPECT_EQ(headless::PixelOf(redX, redY), Rgb(255, 0, 0));
}

TEST_F(OverviewTest, TheRoomMapShowsWhatTheLevelPlaces) {
  MapImage = NumberedStrip(32, 36, 100);
  Map2Image = NumberedStrip(64, 2, 200);
  BrickStyle = 2;
  LevelMap.Set(0, 0, TileStone);
  LevelMap.Set(1, 0, TileVanishingLadder);
  LevelMap.Set(3, 0, TileHiddenSolid);
  auto door = [](int kind, int x, int height) {
    auto trap = bbTraps::New();
    trap->Kind = kind;
    trap->X = x;
    trap->Y = 2;
    trap->Height = height;
  };
  door(TrapOneWayDoorLeft, 10, 4);
  door(TrapSlidingDoorRight, 12, 1);
  auto enemy = bbEnemies::New();
  enemy->Kind = EnemyHopper;
  enemy->CoffineX = 20 * 24;
  enemy->CoffineY = -24;
  StartX = 5 * 24;
  StartY = 10 * 24;
  AddItem(ItemPick, 25, 20);
  PlaceDoor(27, 16, 3, DoorClosed);
  auto floor = bbTraps::New();
  floor->Kind = TrapCrumblingFloor;
  floor->X = 2;
  floor->Y = 18;
  auto block = bbTraps::New();
  block->Kind = TrapStoneBlock;
  block->X = 15;
  block->Y = 12;
  ShowLevelOverview();
  struct Probe {
    const char* what;
    int column, row, frame;
  };
  const std::vector<Probe> probes = {
      {"stone of style 2", 0, 0, 100 + 7},
      {"vanishing ladder", 1, 0, 100 + 18},
      {"hidden solid shows nothing", 3, 0, -1},
      {"door piece 1", 10, 2, 100 + 21},
      {"door piece 3", 10, 4, 100 + 21},
      {"door piece 3 down over its second row", 10, 5, 100 + 21},
      {"no fourth piece (a piece covers two rows)", 10, 6, -1},
      {"a door of height 1 shows nothing", 12, 2, -1},
      {"enemy at its coffin's cell below y -24", 20, 0, 100 + 26},
      {"player start", 5, 10, 100 + 35},
      {"item", 25, 20, 100 + 31},
      {"exit door", 27, 16, 200},
      {"crumbling floor", 2, 18, 201},
      {"stone block", 15, 12, 100 + 34},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(MapFrameAt(p.column, p.row), p.frame);
  }
}

// A click on another room shows that room at once: its tiles, its items and
// the enemies that come out there, each at its coffin's cell wherever it
// roams now; nothing of the room played.
TEST_F(OverviewTest, TheClickedRoomShowsWithItsEnemiesAtTheirPlaces) {
  MapImage = NumberedStrip(32, 36, 100);
  Map2Image = NumberedStrip(64, 2, 200);
  RoomUsed[2][1] = 1;
  LevelMap.Set(2 * RoomColumns + 4, RoomRows + 3, TileBrick);
  LevelMap.Set(6, 3, TileStone);
  auto enemy = [](int kind, int originX, int originY, int column, int row, int roomX, int roomY) {
    auto e = bbEnemies::New();
    e->Kind = kind;
    e->OriginRoomX = originX;
    e->OriginRoomY = originY;
    e->CoffineX = column * CellPixels;
    e->CoffineY = row * CellPixels - CellPixels;
    // Now elsewhere: two cells right and down of where it comes out, in the other room.
    e->RoomX = roomX;
    e->RoomY = roomY;
    e->x = roomX * RoomPixelWidth + (column + 2) * CellPixels;
    e->y = roomY * RoomPixelHeight + (row + 2) * CellPixels;
  };
  enemy(EnemyChaser, 2, 1, 7, 5, 0, 0);   // comes out in the clicked room, roams the first
  enemy(EnemyRoller, 0, 0, 9, 5, 2, 1);   // the other way round
  AddItem(ItemDrill, 12, 8, 2, 1);
  AddItem(ItemGold, 14, 8);
  StartX = 16 * CellPixels;   // the player starts in the room played
  StartY = 10 * CellPixels;
  ClickAt(520 + 40 * 2 + 20, 250 + 40 + 20);
  ASSERT_EQ(OverviewRoomX, 2);
  ASSERT_EQ(OverviewRoomY, 1);
  struct Probe {
    const char* what;
    int column, row, frame;
  };
  const std::vector<Probe> probes = {
      {"the clicked room's brick", 4, 3, 100 + 0},
      {"no tile of the room played", 6, 3, -1},
      {"its enemy where it comes out", 7, 5, 100 + 23 + EnemyChaser},
      {"not where it roams", 9, 7, -1},
      {"not the enemy that roams there now", 9, 5, -1},
      {"nor where that one stands", 11, 7, -1},
      {"its item", 12, 8, 100 + 27 + ItemDrill},
      {"no item of the room played", 14, 8, -1},
      {"no start of the room played", 16, 10, -1},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(MapFrameAt(p.column, p.row), p.frame);
  }
}

// The level line: a standard level's number, or the caption of a level
// loaded by name, drawn on the black panel exactly as the text routine draws it.
TEST_F(OverviewTest, TheLevelLineNamesTheLevel) {
  auto region = [] {
    std::vector<std::uint32_t> pixels;
    for (int y = 65; y < 81; ++y)
      for (int x = 16 + 385; x < 16 + 385 + 16 * 10; ++x) pixels.push_back(headless::PixelOf(x, y));
    return pixels;
  };
  struct Case {
    int source, stage;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{LevelSourceStandard, 12, "12"}, {LevelSourcePlayer, 12, "LINE 136"}}) {
    SCOPED_TRACE(c.text);
    LevelSource = c.source;
    Game->Stage = c.stage;
    ShowLevelOverview();
    const auto shown = region();
    SetDrawColour(0, 0, 0);
    FillRectangle(0, 0, 800, 185);
    DrawFixedText("LINE 135", 270, 65, 0);
    DrawFixedText(c.text, 385, 65, 1);
    EXPECT_EQ(shown, region());
  }
}

}  // namespace
