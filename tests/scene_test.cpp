// Drawing the room shown: the colour cycles, the item animation, what is
// drawn for which room, and the whole scene against reference pictures.
#include "game/lang_lines.h"
#include "game/play_loop.h"
#include "game/status_bar.h"
#include "play_fixture.h"
#include "reference_picture.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using SceneTest = PlayTest;

std::uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b); }

std::vector<std::uint32_t> Canvas() { return {headless::Pixels(), headless::Pixels() + CanvasWidth * CanvasHeight}; }

TEST_F(SceneTest, BackgroundFillBouncesBetweenTheBounds) {
  // Calls counted from the program's start, and the fill each one leaves set.
  const std::vector<std::pair<int, int>> expected = {{1, 5}, {51, 255}, {52, 250}, {102, 0}, {103, 5}};
  int call = 0;
  for (const auto& [n, level] : expected) {
    while (call < n) {
      DrawBackground();
      ++call;
    }
    SCOPED_TRACE(n);
    int r, g, b;
    GetDrawColour(r, g, b);
    EXPECT_EQ(r, level);
    EXPECT_EQ(g, level);
    EXPECT_EQ(b, 100);
  }
}

TEST_F(SceneTest, StatueGlowAndTheColourLeftBehind) {
  SetDrawColour(1, 2, 3);
  DrawStatues();
  int r, g, b;
  GetDrawColour(r, g, b);
  EXPECT_EQ(StatueGlow, 6) << "the glow runs on in a room without statues";
  EXPECT_EQ(Rgb(r, g, b), Rgb(1, 2, 3)) << "and leaves the colour alone";

  // A statue of another room draws nothing; one of this room leaves its glow.
  auto statue = bbstatuses::New();
  statue->roomx = 1;
  DrawStatues();
  GetDrawColour(r, g, b);
  EXPECT_EQ(Rgb(r, g, b), Rgb(1, 2, 3));
  statue->roomx = 0;
  statue->x = 2;
  statue->y = 3;
  StatusImage.reset();   // the glow alone, without the picture over it
  DrawStatues();
  GetDrawColour(r, g, b);
  EXPECT_EQ(Rgb(r, g, b), Rgb(12, 0, 0));
  // The glow's rectangle starts at (69, 87) in the room, beside the picture.
  EXPECT_EQ(headless::PixelOf(16 + 69, 87), Rgb(12, 0, 0));
  EXPECT_NE(headless::PixelOf(16 + 68, 87), Rgb(12, 0, 0));
}

TEST_F(SceneTest, ItemsStepEveryEighthCall) {
  const std::vector<std::pair<int, int>> expected = {{7, 0}, {8, 1}, {16, 2}, {63, 7}, {64, 0}};
  int call = 0;
  for (const auto& [n, frame] : expected) {
    while (call < n) {
      DrawItems();
      ++call;
    }
    SCOPED_TRACE(n);
    EXPECT_EQ(ItemAnimFrame, frame);
  }
}

// Whether a record changes the picture of room (0, 0).
struct ShownCase {
  const char* name;
  std::function<void()> add;
  bool drawn;
};

// A stone block at cell (5, 0) of room column roomX, with the codes that the
// cells of its right column held before it came.
std::function<void()> StoneBlock(int roomX, int block2, int block4) {
  return [=] {
    auto block = bbTraps::New();
    block->Kind = TrapStoneBlock;
    block->X = 5;
    block->Roomx = roomX;
    block->Block2 = block2;
    block->Block4 = block4;
  };
}

// An enemy at (48, 48) of room column roomX with its coffin at (96, 72) of
// room column originX, and the codes it covers as a block.
std::function<void()> Enemy(int kind, int state, int originX, int roomX, std::array<int, 4> blocks) {
  return [=] {
    auto enemy = bbEnemies::New();
    enemy->Kind = kind;
    enemy->State = state;
    enemy->OriginRoomX = originX;
    enemy->RoomX = roomX;
    enemy->x = roomX * 768 + 48;
    enemy->y = 48;
    enemy->CoffineX = 96;
    enemy->CoffineY = 72;
    enemy->Block1 = blocks[0];
    enemy->Block2 = blocks[1];
    enemy->Block3 = blocks[2];
    enemy->Block4 = blocks[3];
  };
}

TEST_F(SceneTest, OnlyWhatBelongsToTheRoomShownIsDrawn) {
  const std::vector<ShownCase> cases = {
      {"an item of this room", [] { AddItem(ItemGold, 3, 3); }, true},
      {"an item of another room", [] { AddItem(ItemGold, 3, 3, 1, 0); }, false},
      {"a door placed here", [] { PlaceDoor(4, 4, 2, DoorClosed); }, true},
      {"a door not placed", [] { PlaceDoor(4, 4, 2, DoorUnplaced); }, false},
      {"a walker's coffin while it roams another room", Enemy(EnemyWalker, EnemyMoving, 0, 2, {}), true},
      {"a chaser whose coffin is in another room", Enemy(EnemyChaser, EnemyMoving, 1, 0, {}), false},
      {"a stone block elsewhere hides no ladder", StoneBlock(1, 3, 3), false},
      {"a ladder beside a stone block", StoneBlock(0, 3, 0), true},
      {"a vanishing ladder beside a stone block stays hidden", StoneBlock(0, 4, 0), false},
      {"a ladder under a roller block", Enemy(EnemyRoller, EnemyBlock, 0, 0, {0, 0, 0, 3}), true},
      {"a vanishing ladder under a roller block", Enemy(EnemyRoller, EnemyBlock, 0, 0, {0, 0, 4, 0}), true},
      {"a roller that is no block", Enemy(EnemyRoller, EnemyMoving, 0, 0, {3, 0, 0, 0}), false},
      {"a roller block of another room", Enemy(EnemyRoller, EnemyBlock, 0, 1, {3, 3, 4, 4}), false},
  };
  // The items' animation from its start each time: both draws show the same frame.
  auto draw = [] {
    ItemAnimTick = ItemAnimFrame = 0;
    DrawRoomBricks(0, 0, BrickStyle);
    DrawExitDoor();
    DrawItems();
    return Canvas();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    const auto before = draw();
    c.add();
    EXPECT_EQ(draw() != before, c.drawn);
  }
}

TEST_F(SceneTest, TileCodesAndTheirFrames) {
  // Each code drawn alone at cell (1, 1) against the frame drawn directly;
  // 7 is no tile code at all.
  const std::vector<std::tuple<int, int, int>> cases = {
      {TileBrick, 0, 0},           {TileStone, 0, 1},           {TileLadder, 0, 2},
      {TileBrick, 5, 15},          {TileStone, 5, 16},          {TileLadder, 5, 17},
      {TileVanishingLadder, 0, 18}, {TileVanishingLadder, 3, 18}, {TileEmpty, 0, -1},
      {TileHiddenSolid, 0, -1},    {TileLadderRight, 0, -1},    {7, 0, -1}};
  for (const auto& [code, style, frame] : cases) {
    SCOPED_TRACE(testing::Message() << "code " << code << " style " << style);
    FreshLevel();
    if (frame >= 0) DrawInWhite(BricksImage, CellPixels, CellPixels, frame);
    const auto expected = Canvas();
    ClearScreen();
    LevelMap.Set(1, 1, code);
    DrawRoomBricks(0, 0, style);
    EXPECT_TRUE(Canvas() == expected);
  }
}

// A room of every brick style with what a room can show: tiles, ladders,
// a vanishing ladder, a coffin, a ladder beside a stone block, items, the
// exit door, a statue, the player and the status bar.
void BuildShowcaseRoom(int style) {
  using F = PlayTest;
  BrickStyle = style;
  BackStyle = style * 2;
  for (int c = 0; c < RoomColumns; ++c) {
    LevelMap.Set(c, 0, TileBrick);
    LevelMap.Set(c, 23, TileBrick);
    LevelMap.Set(c, 17, c < 20 ? TileStone : TileBrick);
  }
  for (int r = 0; r < RoomRows; ++r) {
    LevelMap.Set(0, r, TileBrick);
    LevelMap.Set(31, r, TileBrick);
  }
  for (int r = 10; r < 17; ++r) {
    LevelMap.Set(6, r, TileLadder);
    LevelMap.Set(7, r, TileLadderRight);
    LevelMap.Set(24, r, TileVanishingLadder);
    LevelMap.Set(25, r, TileLadderRight);
  }
  LevelMap.Set(4, 5, TileHiddenSolid);
  LevelMap.Set(19, 9, TileStone);    // a tile over the statue
  LevelMap.Set(28, 22, TileStone);   // and one under the exit door
  auto block = bbTraps::New();
  block->Kind = TrapStoneBlock;
  block->X = 12;
  block->Y = 15;
  block->Block2 = block->Block4 = TileLadder;
  auto walker = bbEnemies::New();
  walker->Kind = EnemyWalker;
  walker->CoffineX = 15 * 24;
  walker->CoffineY = 15 * 24 - 24;
  walker->CoffineCounter = 1;
  for (int kind = 0; kind <= 6; ++kind) F::AddItem(kind, 2 + 3 * kind, 20);
  F::AddItem(ItemGold, 20, 14);
  F::AddItem(ItemGold, 22, 14);
  F::AddItem(ItemGold, 9, 3, 1, 0);   // another room's: not drawn
  F::AddItem(ItemGold, 27, 21);       // over the exit door
  F::PlaceDoor(26, 19, 3, DoorClosed);
  auto statue = bbstatuses::New();
  statue->x = 18;
  statue->y = 6;
  statue->frame = style % 2;
  Player->Score = 12500 + style;
  // Standing over the pick and reaching down into the bar: the player is
  // drawn over the items and under the status bar.
  Player->X = 330;
  Player->Y = 536;
  Player->Direction = FacingRight;
  Player->Frame = (Player->State * 3 + Player->Direction) * 4;
}

// What a play frame draws, in the frame's own order, then the side bars.
void DrawShowcase() {
  DrawPlayScene();
  DrawSideBars();
}

// The pictures under tests/data are rewritten from what is drawn when the
// test runs with QV_UPDATE_REFERENCES set (after a change to the game's
// pictures, and only once the new ones have been looked at). Each mode has
// its own: masked mode, and blend mode 3 at full strength, the mode play runs
// in once a menu has set it, where the backgrounds' dark openings let the
// colour behind the wall through faintly.
TEST_F(SceneTest, ScenesMatchTheirReferencePictures) {
  for (int mode : {BlendMasked, BlendAlpha})
    for (int style = 0; style < 6; ++style) {
      SCOPED_TRACE(testing::Message() << "style " << style << ", blend mode " << mode);
      FreshLevel();
      SetBlendMode(mode);
      BuildShowcaseRoom(style);
      DrawShowcase();
      ExpectScreenMatches("scene_style" + std::to_string(style) + (mode == BlendAlpha ? "_blend" : ""));
    }
}

}  // namespace

namespace {

class StatusBarTest : public PlayTest {
 protected:
  // Paints the play area in one colour and draws the bar over it.
  static void DrawOver() {
    SetDrawColour(10, 20, 30);
    FillRectangle(0, 0, 768, 600);
    SetDrawColour(1, 2, 3);
    DrawStatusBar();
  }
};

TEST_F(StatusBarTest, LessonFormFramesABlackStrip) {
  TutorialMode = 1;
  TutorialLesson = 3;
  LessonTitles[3] = "";
  Lang[LangTutorial] = "";
  DrawOver();
  int r, g, b;
  GetDrawColour(r, g, b);
  EXPECT_EQ(Rgb(r, g, b), Rgb(0, 0, 0)) << "the lesson form leaves black";
  const std::uint32_t line = Rgb(0, 200, 255);
  for (const auto& [x, y, colour] : std::vector<std::tuple<int, int, std::uint32_t>>{
           {0, 576, line}, {767, 576, line}, {0, 599, line}, {767, 599, line}, {383, 576, line},
           {1, 577, Rgb(0, 0, 0)}, {765, 598, Rgb(0, 0, 0)}, {766, 577, Rgb(10, 20, 30)},
           {766, 598, Rgb(10, 20, 30)}, {383, 575, Rgb(10, 20, 30)}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_EQ(headless::PixelOf(16 + x, y), colour);
  }
}

TEST_F(StatusBarTest, LessonTitleIsCentredByEightPixelCells) {
  TutorialMode = 1;
  TutorialLesson = 1;
  Lang[LangTutorial] = "";
  for (const auto& [title, x] : std::vector<std::pair<std::string, int>>{{"ABCDEFGHIJKLMNOPQRST", 352}, {"A", 428}}) {
    SCOPED_TRACE(title);
    LessonTitles[1] = title;
    DrawOver();
    const auto withBar = Canvas();
    DrawOver();
    SetDrawColour(0, 0, 0);
    FillRectangle(1, 577, 765, 22);
    DrawFontText(title, x, 580);
    for (int y = 577; y < 599; ++y)
      for (int px = 1; px < 766; ++px) ASSERT_EQ(headless::PixelOf(16 + px, y), withBar[y * 800 + 16 + px]) << px << "," << y;
  }
}

TEST_F(StatusBarTest, PlayFormShowsTheScoreAndKeepsTheColour) {
  std::vector<std::vector<std::uint32_t>> pictures;
  for (int score : {0, 500, 3}) {
    Player->Score = score;
    Player->Lives = score;   // lives are never shown
    DrawOver();
    int r, g, b;
    GetDrawColour(r, g, b);
    EXPECT_EQ(Rgb(r, g, b), Rgb(1, 2, 3));
    pictures.push_back(Canvas());
  }
  EXPECT_NE(pictures[0], pictures[1]);
  EXPECT_NE(pictures[0], pictures[2]);
  // The number starts at x 385 whatever its length: left of it the bar is
  // the same for every score.
  for (int y = 576; y < 600; ++y)
    for (int x = 0; x < 385 + 16; ++x) ASSERT_EQ(pictures[1][y * 800 + x], pictures[2][y * 800 + x]) << x << "," << y;
}

}  // namespace
