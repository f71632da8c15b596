// The enemy pass: the room wrap of each mover, the contact with the player
// and the roller's crush, drawing, and the walker and chaser out of their
// coffins, walking, turning, wearing out, climbing and falling.
#include "enemy_fixture.h"
#include "game/world.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct WrapCase {
  const char* name;
  std::vector<std::pair<int, int>> rooms;   // rooms of the level
  int kind, state;
  int roomX, roomY, lx, ly;                 // before
  int endRoomX, endRoomY, endLx, endLy;     // after one tick
};

// The enemy stands still in each case (a state its behaviour ignores, or a
// climb of 0 pixels), so only the wrap moves it.
TEST_F(EnemyTest, RoomWrap) {
  const std::vector<std::pair<int, int>> block = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1},
                                                  {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  const int W = EnemyWalker, H = EnemyHopper, still = EnemyBouncing, climbing = EnemyClimbing;
  const std::vector<WrapCase> cases = {
      {"lx 3 stays", block, W, still, 1, 1, 3, 300, 1, 1, 3, 300},
      {"lx 2 goes left", block, W, still, 1, 1, 2, 300, 0, 1, 762, 300},
      {"lx 762 stays", block, W, still, 1, 1, 762, 300, 1, 1, 762, 300},
      {"lx 763 goes right", block, W, still, 1, 1, 763, 300, 2, 1, 3, 300},
      {"ly 3 stays", block, W, still, 1, 1, 300, 3, 1, 1, 300, 3},
      {"ly 2 goes up", block, W, still, 1, 1, 300, 2, 1, 0, 300, 573},
      {"ly 575 stays", block, W, still, 1, 1, 300, 575, 1, 1, 300, 575},
      {"ly 576 goes down", block, W, still, 1, 1, 300, 576, 1, 2, 300, 4},
      {"lx 2 with ly 5 goes left and up", block, W, still, 1, 1, 2, 5, 0, 0, 762, 573},
      {"lx 2 with ly 6 only goes left", block, W, still, 1, 1, 2, 6, 0, 1, 762, 6},
      {"a roller wraps as a walker", block, EnemyRoller, EnemyDying, 1, 1, 763, 300, 2, 1, 3, 300},
      {"hopping hopper at lx 1 stays", block, H, still, 1, 1, 1, 300, 1, 1, 1, 300},
      {"hopping hopper at lx 0 goes left", block, H, still, 1, 1, 0, 300, 0, 1, 762, 300},
      {"hopping hopper at lx 765 stays", block, H, still, 1, 1, 765, 300, 1, 1, 765, 300},
      {"hopping hopper at lx 766 goes right", block, H, still, 1, 1, 766, 300, 2, 1, 3, 300},
      {"hopping hopper above the top stays", block, H, still, 1, 1, 300, -20, 1, 1, 300, -20},
      {"hopping hopper below the bottom goes down", block, H, still, 1, 1, 300, 576, 1, 2, 300, 4},
      {"climbing hopper at lx 2 goes left", block, H, climbing, 1, 1, 2, 300, 0, 1, 762, 300},
      {"climbing hopper at ly 2 goes up", block, H, climbing, 1, 1, 300, 2, 1, 0, 300, 573},
      {"only room of its row: back at its right end", {{1, 1}}, W, still, 1, 1, 2, 300, 1, 1, 762, 300},
      {"missing left neighbour: the row's rightmost room", {{1, 1}, {2, 1}, {4, 1}}, W, still, 4, 1, 2, 300, 4, 1,
       762, 300},
      {"missing right neighbour: the row's leftmost room", {{1, 1}, {2, 1}, {4, 1}}, W, still, 2, 1, 763, 300, 1, 1,
       3, 300},
      {"missing lower neighbour: the column's topmost room", {{1, 1}, {1, 2}}, W, still, 1, 2, 300, 576, 1, 1, 300,
       4},
      {"a room in no row or column of the level keeps its index", {{0, 0}}, W, still, 3, 3, 2, 576, 3, 3, 762, 4},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    for (auto& column : RoomUsed) column.fill(0);
    for (const auto& [x, y] : c.rooms) RoomUsed[x][y] = 1;
    CurrentRoomX = 5;   // the player elsewhere: no contact
    auto e = AddEnemy(c.kind, c.state, c.lx, c.ly, c.roomX, c.roomY);
    e->ys = 0;
    Ticks(1);
    EXPECT_EQ(e->RoomX, c.endRoomX);
    EXPECT_EQ(e->RoomY, c.endRoomY);
    EXPECT_EQ(Lx(*e), c.endLx);
    EXPECT_EQ(Ly(*e), c.endLy);
  }
}

struct ContactCase {
  const char* name;
  int kind, state;
  int dx, dy;       // enemy minus player, in pixels
  int roomX;        // the enemy's room; the player is in room 0
  bool kills;
};

TEST_F(EnemyTest, ContactKillsWithin24PixelsInTheShownRoom) {
  const std::vector<ContactCase> cases = {
      {"24 right", EnemyWalker, EnemyStanding, 24, 0, 0, true},
      {"25 right", EnemyWalker, EnemyStanding, 25, 0, 0, false},
      {"24 left and 24 up", EnemyWalker, EnemyStanding, -24, -24, 0, true},
      {"25 below", EnemyWalker, EnemyStanding, 0, 25, 0, false},
      {"25 left", EnemyWalker, EnemyStanding, -25, 0, 0, false},
      {"in its closed coffin, unseen", EnemyWalker, EnemyEmerging, 0, 0, 0, true},
      {"dying", EnemyChaser, EnemyDying, 0, 0, 0, false},
      {"a hopper hopping", EnemyHopper, EnemyMoving, 10, 0, 0, true},
      {"a roller as a block", EnemyRoller, EnemyBlock, 0, 10, 0, false},
      {"close level-wide but in the next room", EnemyWalker, EnemyStanding, 0, 0, 1, false},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(RoomWith({}));
    RoomUsed[1][0] = 1;
    Player->X = 300;
    Player->Y = OnFloor;
    Player->Lives = 3;
    auto e = AddEnemy(c.kind, c.state, 300 + c.dx, OnFloor + c.dy);
    e->Visible = 0;
    // In the next room at the same level-wide position: lx below 0 there.
    if (c.roomX == 1) e->RoomX = 1;
    e->x = 300 + c.dx;
    Ticks(1);
    EXPECT_EQ(Player->Action == ActionDie, c.kills);
    EXPECT_EQ(Player->Lives, c.kills ? 2 : 3);
  }
}

TEST_F(EnemyTest, TwoEnemiesTouchingInOneFrameTakeOneLife) {
  Paint(RoomWith({}));
  Player->X = 300;
  Player->Y = OnFloor;
  AddEnemy(EnemyWalker, EnemyStanding, 290, OnFloor);
  AddEnemy(EnemyChaser, EnemyStanding, 310, OnFloor);
  Ticks(1);
  EXPECT_EQ(Player->Action, ActionDie);
  EXPECT_EQ(Player->Lives, 2);
}

struct CrushCase {
  const char* name;
  int leftBelow, rightBelow;
  int playerRoomX;
  bool kills;
};

// The standing roller's own test ignores rooms: a player just across the
// border who comes down on it dies; one with ground under a foot does not.
TEST_F(EnemyTest, StandingRollerCrushesAcrossTheRoomBorder) {
  const std::vector<CrushCase> cases = {
      {"nothing under the feet, next room", 0, 0, 1, true},
      {"ground under the left foot, next room", 1, 0, 1, false},
      {"a ladder under the right foot, next room", 0, 3, 1, false},
      {"nothing under the feet, same room", 0, 0, 0, true},
  };
  for (const CrushCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    RoomUsed[1][0] = 1;
    Paint(RoomWith({}));
    Paint(RoomWith({}), 0, 1, 0);
    Player->Lives = 3;
    // The roller at lx 750 of room 0, the player at level-wide x 760 either way.
    AddEnemy(EnemyRoller, EnemyStanding, 750, OnFloor);
    CurrentRoomX = c.playerRoomX;
    Player->X = c.playerRoomX == 1 ? -8 : 760;
    Player->Y = OnFloor - 10;
    TileLeftBelow = c.leftBelow;
    TileRightBelow = c.rightBelow;
    Ticks(1);
    EXPECT_EQ(Player->Action == ActionDie, c.kills);
    EXPECT_EQ(Player->Lives, c.kills ? 2 : 3);
    // A player dying over it loses that one life, not one a tick.
    Ticks(9);
    EXPECT_EQ(Player->Lives, c.kills ? 2 : 3);
  }
}

// Visible enemies of the room shown, at their room position, with their
// animation phase; nothing for a hidden one or one in another room.
TEST_F(EnemyTest, DrawnOnlyWhenVisibleInTheShownRoom) {
  RoomUsed[1][0] = 1;
  auto shown = AddEnemy(EnemyWalker, EnemyMoving, 100, 200);
  shown->frame = 2;
  shown->framecounter = 1;
  auto hidden = AddEnemy(EnemyWalker, EnemyEmerging, 300, 200);
  hidden->Visible = 0;
  AddEnemy(EnemyRoller, EnemyStanding, 500, 200, 1, 0);
  ClearScreen();
  DrawEnemies();
  MakeFolder(std::string(QV_BINARY_DIR "/enemy-shots"));
  headless::SaveScreenshot(std::string(QV_BINARY_DIR "/enemy-shots/draw.png"));
  EXPECT_GT(DrawnPixels(100, 200, 48, 48), 200);
  EXPECT_EQ(DrawnPixels(0, 0, 100, 600) + DrawnPixels(148, 0, 620, 600), 0);
  // The same frame as the strip's picture 3 drawn alone.
  const std::vector<std::uint32_t> enemyPixels = RoomPixels(100, 200, 48, 48);
  ClearScreen();
  DrawInWhite(EnemiesImage, 100, 200, 3);
  EXPECT_EQ(RoomPixels(100, 200, 48, 48), enemyPixels);
}

// ----------------------------------------------------------- walker, chaser

// Out of the coffin: hidden for 160 ticks, then in the open coffin, out at
// 240, walking at 320; the coffin is heard only in the shown room.
TEST_F(EnemyTest, CoffinTiming) {
  for (bool shownRoom : {true, false}) {
    SCOPED_TRACE(shownRoom ? "shown room" : "another room");
    TwoRooms(RoomWith({}), shownRoom);
    Player->X = 700;
    auto e = AddEnemy(EnemyWalker, EnemyEmerging, 300, OnFloor);
    e->Visible = 0;
    e->frame = StandingFrame(EnemyWalker);
    EXPECT_EQ(TicksPlaying(&CrtWallSound, 159), shownRoom ? std::vector<int>({80}) : std::vector<int>{});
    EXPECT_EQ(e->Visible, 0);
    EXPECT_EQ(TicksPlaying(&CrtWallSound, 1), shownRoom ? std::vector<int>({1}) : std::vector<int>{});
    EXPECT_EQ(e->Visible, 1);
    EXPECT_EQ(e->State, EnemyEmerging);
    EXPECT_EQ(TicksPlaying(&CloseCofSound, 80), shownRoom ? std::vector<int>({80}) : std::vector<int>{});
    EXPECT_EQ(e->State, EnemyStanding);
    EXPECT_EQ(e->CoffineCounter, 0);
    EXPECT_EQ(e->Direction, FacingRight);   // toward the player
    Ticks(79);
    EXPECT_EQ(e->State, EnemyStanding);
    Ticks(1);
    EXPECT_EQ(e->State, EnemyMoving);
  }
}

// Between two walls: 3 pixels every second tick, 80 ticks standing at each
// turn, worn out on the fifteenth turn, frame 20 for 9 ticks, back in its
// coffin 400 ticks later.
TEST_F(EnemyTest, WalkerBetweenTwoWallsWearsOut) {
  Paint(RoomWith({"........#.........#", "........#.........#"}));
  auto e = AddEnemy(EnemyWalker, EnemyMoving, 300, OnFloor);
  e->Direction = FacingRight;
  e->FrameRate = 1;
  Ticks(10);
  EXPECT_EQ(e->x, 315);
  // To the right wall (column 18): its head right probe reaches it at x 387.
  TicksUntil([&] { return e->State == EnemyStanding; });
  EXPECT_EQ(e->x, 387);
  EXPECT_EQ(e->LifeSpan, 1);
  EXPECT_EQ(e->Direction, FacingLeft);
  // Four periods of 20 ticks, the first counted on from the walking count.
  const int leftover = e->FrameRate;
  EXPECT_EQ(TicksUntil([&] { return e->State == EnemyMoving; }), 80 - leftover);
  for (int turn = 2; turn <= 14; ++turn) {
    TicksUntil([&] { return e->State == EnemyStanding; });
    ASSERT_EQ(e->LifeSpan, turn);
    if (turn == 2) {
      // Shown standing from the end of its first standing period.
      TicksUntil([&] { return e->HaltingCounter == 1; });
      EXPECT_EQ(e->frame, StandingFrame(EnemyWalker));
    }
    TicksUntil([&] { return e->State == EnemyMoving; });
  }
  // The fifteenth turn kills it in the same tick.
  const int lastTurn = TicksUntil([&] { return e->State != EnemyMoving; });
  EXPECT_GT(lastTurn, 0);
  EXPECT_EQ(e->State, EnemyDying);
  EXPECT_EQ(e->LifeSpan, 0);
  EXPECT_EQ(TicksPlaying(&KillEnmySound, 9), std::vector<int>({1}));
  EXPECT_EQ(e->frame, EnemyKilledFrame);
  EXPECT_EQ(e->Visible, 1);
  Ticks(1);
  EXPECT_EQ(e->Visible, 0);
  Ticks(389);
  EXPECT_EQ(e->State, EnemyDying);
  Ticks(1);
  EXPECT_EQ(e->State, EnemyEmerging);
  EXPECT_EQ(e->x, 300);
  EXPECT_EQ(e->y, OnFloor);
  EXPECT_EQ(e->frame, StandingFrame(EnemyWalker));
}

struct LadderCase {
  const char* name;
  int kind, difficulty;
  int playerY;          // level-wide; the enemy's y is 240
  int movingCounter;    // before the tick
  int endState, endYs;
};

// A ladder runs up from the floor and on down through it, under the
// enemy's left probes. Only a chaser, or a walker in the hard difficulty,
// takes it, after 20 ticks of walking, toward the player's height.
TEST_F(EnemyTest, LadderMatrix) {
  const int W = EnemyWalker, C = EnemyChaser, E = DifficultyEasy, Hd = DifficultyHard;
  const std::vector<LadderCase> cases = {
      {"chaser, player above", C, E, 100, 20, EnemyClimbing, -9},
      {"chaser, player below", C, E, 400, 20, EnemyClimbing, 9},
      {"chaser, player level", C, E, OnFloor, 20, EnemyMoving, 0},
      {"chaser, too soon after a climb", C, E, 100, 19, EnemyMoving, 0},
      {"walker, easy, player above", W, E, 100, 20, EnemyMoving, 0},
      {"walker, easy, player below", W, E, 400, 20, EnemyMoving, 0},
      {"walker, hard, player above", W, Hd, 100, 20, EnemyClimbing, -3},
      {"walker, hard, player below", W, Hd, 400, 20, EnemyClimbing, 3},
      {"walker, hard, player level", W, Hd, OnFloor, 20, EnemyMoving, 0},
      {"walker, hard, too soon", W, Hd, 400, 0, EnemyMoving, 0},
  };
  std::vector<std::string> rows(4, "");
  for (int r = 4; r < 12; ++r) rows.push_back("..........Hh");
  rows.push_back("##########Hh####################");
  for (int r = 13; r < 20; ++r) rows.push_back("..........Hh");
  rows.push_back(Floor);
  for (const LadderCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(rows);
    Difficulty = c.difficulty;
    Player->X = 700;
    Player->Y = c.playerY;
    auto e = AddEnemy(c.kind, EnemyMoving, 245, OnFloor);
    e->Direction = FacingLeft;
    e->MovingCounter = c.movingCounter;
    e->LifeSpan = 5;
    Ticks(1);
    EXPECT_EQ(e->State, c.endState);
    if (c.endState != EnemyClimbing) continue;
    // Lined up with the ladder's left half, climbing at its speed.
    EXPECT_EQ(e->x, 240);
    EXPECT_EQ(e->ys, c.endYs);
    EXPECT_EQ(e->frame, c.kind * 6 + 4);
    EXPECT_EQ(e->MovingCounter, 0);
    EXPECT_EQ(e->LifeSpan, c.difficulty == Hd ? 0 : 5);
    Ticks(2);
    EXPECT_EQ(e->y, OnFloor + 2 * c.endYs);
  }
}

// Up to the floor above, where it stands on the ladder's top; down to the
// floor below.
TEST_F(EnemyTest, ClimbsToTheEndOfTheLadder) {
  std::vector<std::string> rows(4, "");
  rows.push_back("##########Hh####################");
  for (int r = 5; r < 12; ++r) rows.push_back("..........Hh");
  rows.push_back("##########Hh####################");
  for (int r = 13; r < 20; ++r) rows.push_back("..........Hh");
  rows.push_back(Floor);
  for (int way : {-1, 1}) {
    SCOPED_TRACE(way < 0 ? "up" : "down");
    FreshLevel();
    Paint(rows);
    Player->X = 700;
    Player->Y = way < 0 ? 48 : 500;
    auto e = AddEnemy(EnemyChaser, EnemyMoving, 240, OnFloor);
    e->MovingCounter = 20;
    TicksUntil([&] { return e->State != EnemyMoving; });
    ASSERT_EQ(e->State, EnemyClimbing);
    TicksUntil([&] { return e->State != EnemyClimbing; });
    EXPECT_EQ(e->State, EnemyStanding);
    EXPECT_EQ(e->x, 240);
    // Standing on row 4's ladder top, or on the floor of row 20.
    EXPECT_EQ(e->y, way < 0 ? 48 : 432);
  }
}

struct WalkCase {
  const char* name;
  std::vector<std::string> rows;   // rows 0 to 12
  int endState;
  int direction = FacingRight;
};

// One tick of walking from x 300 at y 240, to the right unless the case says.
TEST_F(EnemyTest, WalkingFallsOnlyWithNothingAround) {
  const std::vector<WalkCase> cases = {
      {"on the floor", RoomWith({}), EnemyMoving},
      {"over a gap", {"", "", "", "", "", "", "", "", "", "", "", "", ""}, EnemyFalling},
      {"head inner on a ladder over a gap", {"", "", "", "", "", "", "", "", "", "", "............Hh"}, EnemyMoving},
      {"head right on a ladder over a gap", {"", "", "", "", "", "", "", "", "", "", "..............Hh"},
       EnemyMoving},
      {"one foot on brick", {"", "", "", "", "", "", "", "", "", "", "", "", "..............#"}, EnemyMoving},
      {"a hidden solid wall does not turn it", RoomWith({"..............=", "..............="}), EnemyMoving},
      {"a wall at the body turns it", RoomWith({"", "..............#"}), EnemyStanding},
      {"a wall at the head turns it", RoomWith({"..............#", ""}), EnemyStanding},
      {"walking left, a wall at the head turns it", RoomWith({"............#", ""}), EnemyStanding, FacingLeft},
      {"walking left, a wall at the body turns it", RoomWith({"", "............#"}), EnemyStanding, FacingLeft},
      {"a turn over a gap still falls", {"", "", "", "", "", "", "", "", "", "", "", "..............#", ""},
       EnemyFalling},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(c.rows);
    auto e = AddEnemy(EnemyWalker, EnemyMoving, 300, OnFloor);
    e->Direction = c.direction;
    Ticks(1);
    EXPECT_EQ(e->State, c.endState);
  }
}

// 6 pixels a tick down to the floor, which it lands on heard in the shown
// room only.
TEST_F(EnemyTest, FallAndLanding) {
  for (bool shownRoom : {true, false}) {
    SCOPED_TRACE(shownRoom ? "shown room" : "another room");
    TwoRooms(RoomWith({}), shownRoom);
    auto e = AddEnemy(EnemyWalker, EnemyFalling, 300, 100);
    Ticks(3);
    EXPECT_EQ(e->y, 118);
    // 118 + 6k first passes 240 after 21 more ticks; the next one lands and snaps.
    const std::vector<int> landing = TicksPlaying(&HitFloorSound, 24);
    EXPECT_EQ(landing, shownRoom ? std::vector<int>({22}) : std::vector<int>{});
    EXPECT_EQ(e->State, EnemyStanding);
    EXPECT_EQ(e->y, OnFloor);
  }
}

struct SetOffCase {
  const char* name;
  int kind, direction;
  std::vector<std::string> above;   // rows 10 and 11; the enemy at x 288 (columns 12 and 13)
  int playerX;
  int endDirection, endLifeSpan;
};

// At the end of its fourth standing period it sets off; a chaser first
// turns toward the player; then one wall test on the side it faces.
TEST_F(EnemyTest, SetsOffAfterStanding) {
  const int W = EnemyWalker, C = EnemyChaser, L = FacingLeft, R = FacingRight;
  const std::vector<SetOffCase> cases = {
      {"open, walker keeps its way", W, L, {}, 700, L, 0},
      {"open, chaser turns to the player", C, L, {}, 700, R, 0},
      {"wall at the head left", W, L, {"...........#"}, 700, R, 1},
      {"wall at the body left", W, L, {"", "...........#"}, 700, R, 1},
      {"wall at the body right", W, R, {"", "..............#"}, 100, L, 1},
      {"walls on both sides: one turn", W, L, {"...........#..#", "...........#..#"}, 100, R, 1},
      {"chaser toward a wall", C, L, {"", "..............#"}, 700, L, 1},
  };
  for (const SetOffCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(RoomWith(c.above));
    Player->X = c.playerX;
    auto e = AddEnemy(c.kind, EnemyStanding, 288, OnFloor);
    e->Direction = c.direction;
    e->HaltingCounter = 3;
    e->FrameRate = 19;
    Ticks(1);
    EXPECT_EQ(e->State, EnemyMoving);
    EXPECT_EQ(e->Direction, c.endDirection);
    EXPECT_EQ(e->LifeSpan, c.endLifeSpan);
    EXPECT_EQ(e->FrameRate, 1);
  }
}

// Climbing up into a solid cell turns it back down; the way it climbed at
// the start of the tick decides, so a foot on solid ground the same tick
// does not make it stand.
TEST_F(EnemyTest, ClimbingIntoACeilingTurnsBack) {
  Paint({"..........#", "", "..........#"}, 8);
  auto e = AddEnemy(EnemyWalker, EnemyClimbing, 240, 200);
  e->ys = -3;
  Ticks(1);
  EXPECT_EQ(e->State, EnemyClimbing);
  EXPECT_EQ(e->ys, 3);
  EXPECT_EQ(e->y, 216);
}

// Two enemies stepping out of a room at its edges, a hopper hopping above
// the top of the level's first row and a roller falling out of its last:
// every probe stays on the map and the roller comes back at the column's top.
TEST_F(EnemyTest, MoversAtTheLevelEdges) {
  for (auto& column : RoomUsed) column.fill(0);
  RoomUsed[0][0] = RoomUsed[0][5] = RoomUsed[5][5] = 1;
  Paint({"################", "", "....................############"}, 2);
  auto hopper = AddEnemy(EnemyHopper, EnemyMoving, 100, 0);
  hopper->Direction = FacingRight;
  hopper->FrameRate = 2;
  auto roller = AddEnemy(EnemyRoller, EnemyFalling, 600, 560, 0, 5);
  auto walker = AddEnemy(EnemyWalker, EnemyFalling, 760, 560, 5, 5);
  int highest = 0;
  for (int tick = 0; tick < 60; ++tick) {
    Ticks(1);
    highest = std::min(highest, Ly(*hopper));
  }
  EXPECT_LT(highest, 0) << "the hop rose above the room's top";
  EXPECT_EQ(hopper->RoomY, 0);
  EXPECT_EQ(roller->RoomY, 0);
  EXPECT_EQ(roller->State, EnemyBlock) << "landed on the first row's floor";
  EXPECT_EQ(Ly(*roller), 48);
  EXPECT_EQ(walker->RoomX, 5);
  EXPECT_EQ(walker->RoomY, 5);
}

// The exit is entered before the enemies move: one that touches the player
// in that frame turns the exit into dying.
TEST_F(EnemyTest, ContactInTheFrameTheExitIsEntered) {
  for (int dx : {10, 25}) {
    SCOPED_TRACE(dx);
    FreshLevel();
    PlaceDoor(10, 5, 0, DoorOpen);
    Player->X = 264;
    Player->Y = 165;
    Player->Lives = 3;
    AddEnemy(EnemyWalker, EnemyStanding, 264 + dx, 165);
    UpdateWorld();
    EXPECT_EQ(Player->Action, dx <= 24 ? ActionDie : ActionExit);
  }
}

// A killed enemy shows frame 20 for 9 ticks in the room shown, then is
// hidden; in another room it is hidden at once. Its sound plays anywhere.
TEST_F(EnemyTest, DyingIsSeenOnlyInTheShownRoom) {
  for (bool shownRoom : {true, false}) {
    SCOPED_TRACE(shownRoom ? "shown room" : "another room");
    TwoRooms(RoomWith({}), shownRoom);
    auto e = AddEnemy(EnemyChaser, EnemyDying, 300, OnFloor);
    EXPECT_EQ(TicksPlaying(&KillEnmySound, 1), std::vector<int>({1}));
    EXPECT_EQ(e->Visible, shownRoom ? 1 : 0);
    Ticks(8);
    EXPECT_EQ(e->Visible, shownRoom ? 1 : 0);
    EXPECT_EQ(e->frame, shownRoom ? EnemyKilledFrame : StandingFrame(EnemyChaser));
    Ticks(1);
    EXPECT_EQ(e->Visible, 0);
  }
}

}  // namespace
