// The hopper and the roller: the cloud they appear in, hops along the jump
// tables, turns, ledges and ladders; rolling, stopping as a block of hidden
// solid cells and giving them back, falls and bounces; and the exit that
// takes every enemy away.
#include "enemy_fixture.h"

#include <string>
#include <vector>

namespace {

using HopperRollerTest = EnemyTest;

// Both appear in a cloud, seen from the first tick, heard only in the shown
// room; after 140 ticks the hopper stands, a roller over nothing falls.
TEST_F(HopperRollerTest, AppearingInACloud) {
  struct Case { const char* name; int kind; bool shownRoom; bool floor; int endState; };
  for (const Case& c : std::vector<Case>{{"hopper", EnemyHopper, true, true, EnemyStanding},
                                         {"hopper elsewhere", EnemyHopper, false, true, EnemyStanding},
                                         {"roller", EnemyRoller, true, true, EnemyStanding},
                                         {"roller over nothing", EnemyRoller, true, false, EnemyFalling}}) {
    SCOPED_TRACE(c.name);
    TwoRooms(c.floor ? RoomWith({}) : std::vector<std::string>{}, c.shownRoom);
    auto e = AddEnemy(c.kind, EnemyEmerging, 300, OnFloor);
    e->Visible = 0;
    EXPECT_EQ(TicksPlaying(&CrtPonySound, 1), c.shownRoom ? std::vector<int>({1}) : std::vector<int>{});
    EXPECT_EQ(e->Visible, 1);
    EXPECT_EQ(e->frame, c.shownRoom ? AppearingFrame : StandingFrame(c.kind));
    Ticks(138);
    EXPECT_EQ(e->State, EnemyEmerging);
    Ticks(1);
    EXPECT_EQ(e->State, c.endState);
    if (c.endState == EnemyFalling) {
      EXPECT_EQ(e->frame, RollerFrame);
    }
  }
}

// A hop on level ground: 18 steps, one every third tick, 51 pixels on, back
// on the ground; it ends falling and lands the next tick. The hop's call
// sounds on the three ticks before its first step, in the shown room only.
TEST_F(HopperRollerTest, HopOnFlatGround) {
  for (bool shownRoom : {true, false}) {
    SCOPED_TRACE(shownRoom ? "shown room" : "another room");
    TwoRooms(RoomWith({}), shownRoom);
    Player->X = 700;
    auto e = AddEnemy(EnemyHopper, EnemyStanding, 100, OnFloor);
    Ticks(1);
    ASSERT_EQ(e->State, EnemyMoving);
    EXPECT_EQ(e->Direction, FacingRight);
    const std::vector<int> calls = TicksPlaying(&PonySound, 55);
    EXPECT_EQ(calls, shownRoom ? std::vector<int>({1, 2, 3}) : std::vector<int>{});
    EXPECT_EQ(e->State, EnemyMoving);
    EXPECT_EQ(e->x, 151);
    EXPECT_EQ(e->y, OnFloor);
    Ticks(53);
    EXPECT_EQ(e->State, EnemyMoving);
    Ticks(1);
    EXPECT_EQ(e->State, EnemyFalling);
    EXPECT_EQ(e->frame, HopperLandingRightFrame);
    Ticks(1);
    EXPECT_EQ(e->State, EnemyMoving);
    EXPECT_EQ(e->x, 202);
    EXPECT_EQ(e->y, OnFloor);
  }
}

// It hops toward the player, shown hopping and then landing facing that
// way; a player straight above or below is to its right.
TEST_F(HopperRollerTest, HopsTowardThePlayerFacingItsWay) {
  struct Case { const char* name; int playerX; int direction, hopFrame, landingFrame, endX; };
  for (const Case& c : std::vector<Case>{{"player to the right", 700, FacingRight, HopperHopRightFrame,
                                          HopperLandingRightFrame, 351},
                                         {"player to the left", 50, FacingLeft, HopperHopLeftFrame,
                                          HopperLandingLeftFrame, 249},
                                         {"player straight above", 300, FacingRight, HopperHopRightFrame,
                                          HopperLandingRightFrame, 351}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(RoomWith({}));
    Player->X = c.playerX;
    auto e = AddEnemy(EnemyHopper, EnemyStanding, 300, OnFloor);
    Ticks(1);
    EXPECT_EQ(e->Direction, c.direction);
    EXPECT_EQ(e->frame, c.hopFrame);
    TicksUntil([&] { return e->JumpCounter == 5; });
    EXPECT_EQ(e->frame, c.hopFrame);
    TicksUntil([&] { return e->JumpCounter > 13; });
    EXPECT_EQ(e->frame, c.landingFrame);
    TicksUntil([&] { return e->State != EnemyMoving; });
    EXPECT_EQ(e->x, c.endX);
    EXPECT_EQ(e->frame, c.landingFrame);
  }
}

// Falling, it drifts a pixel every fourth tick the way it faces, unless a
// wall stands at its head on that side.
TEST_F(HopperRollerTest, DriftsWhileFallingExceptIntoAWall) {
  struct Case { const char* name; int direction; std::string wall; int dx; };
  for (const Case& c : std::vector<Case>{{"facing right", FacingRight, "", 1},
                                         {"facing left", FacingLeft, "", -1},
                                         {"facing right, a wall at its head", FacingRight, "............#", 0},
                                         {"facing left, a wall at its head", FacingLeft, ".........#", 0}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({c.wall}, 4);
    auto e = AddEnemy(EnemyHopper, EnemyFalling, 240, 100);
    e->Direction = c.direction;
    Ticks(4);
    EXPECT_EQ(e->State, EnemyFalling);
    EXPECT_EQ(e->y, 124);
    EXPECT_EQ(e->x, 240 + c.dx);
  }
}

// Climbing up a ladder, it steps off at the top onto the ladder's top cell;
// a ceiling over the ladder turns it back down.
TEST_F(HopperRollerTest, ClimbsUpToTheTopOrBackFromACeiling) {
  struct Case { const char* name; int firstLadderRow; int ceilingRow; int endState, endY, endYs; };
  for (const Case& c : std::vector<Case>{{"to the ladder's top", 5, -1, EnemyStanding, 72, -3},
                                         {"into a ceiling", 2, 5, EnemyClimbing, 144, 3}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    for (int row = c.firstLadderRow; row <= 11; ++row) Paint({"..........Hh"}, row);
    Paint({"##########Hh####################"}, 12);
    if (c.ceilingRow >= 0) Paint({"...........#"}, c.ceilingRow);
    auto e = AddEnemy(EnemyHopper, EnemyClimbing, 240, OnFloor);
    e->ys = -3;
    TicksUntil([&] { return e->State != EnemyClimbing || e->ys > 0; });
    EXPECT_EQ(e->State, c.endState);
    EXPECT_EQ(e->y, c.endY);
    EXPECT_EQ(e->ys, c.endYs);
    EXPECT_EQ(e->x, 240);
  }
}

// A wall at head height beside it: the hopper turns only as a hop begins.
TEST_F(HopperRollerTest, TurnsAtAWallOnlyAtTheStartOfAHop) {
  struct Case {
    const char* name; int jumpCounter, lifeSpan; int endDirection, endX, endLifeSpan, endState;
    int direction = FacingRight, x = 434;
  };
  // Walls at columns 10 and 20.
  for (const Case& c : std::vector<Case>{{"first step", 0, 0, FacingLeft, 431, 1, EnemyMoving},
                                         {"mid-hop", 5, 0, FacingRight, 434, 0, EnemyMoving},
                                         {"the fifteenth turn wears it out", 0, 14, FacingLeft, 431, 0, EnemyDying},
                                         {"first step facing left", 0, 0, FacingRight, 265, 1, EnemyMoving, FacingLeft,
                                          262}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(RoomWith({"..........#.........#", "..........#.........#"}));
    auto e = AddEnemy(EnemyHopper, EnemyMoving, c.x, OnFloor);
    e->Direction = c.direction;
    e->JumpCounter = c.jumpCounter;
    e->LifeSpan = c.lifeSpan;
    e->FrameRate = 2;   // this tick takes the step
    Ticks(1);
    EXPECT_EQ(e->Direction, c.endDirection);
    EXPECT_EQ(e->x, c.endX);
    EXPECT_EQ(e->LifeSpan, c.endLifeSpan);
    EXPECT_EQ(e->State, c.endState);
  }
}

// Coming down beside a one-cell step, it moves 4 pixels onto it, except
// within a pixel of its room's top.
TEST_F(HopperRollerTest, StepsOntoALedgeComingDown) {
  struct Case { const char* name; int stepRow, y; int endX, endY; int direction = FacingRight; };
  for (const Case& c : std::vector<Case>{{"beside a step", 11, 230, 439, 216},
                                         {"at the room's top", 1, -2, 435, 1},
                                         {"beside a step on its left", 11, 230, 425, 216, FacingLeft}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    // A step at column 20 for one facing right, at column 17 for one facing left.
    Paint({c.direction == FacingRight ? "....................#" : ".................#"}, c.stepRow);
    auto e = AddEnemy(EnemyHopper, EnemyMoving, 432, c.y);
    e->Direction = c.direction;
    e->JumpCounter = 12;   // coming down 3 pixels
    e->FrameRate = 2;
    Ticks(1);
    EXPECT_EQ(e->x, c.endX);
    EXPECT_EQ(e->y, c.endY);
  }
}

// Landing on a ladder's top with the player lower, it climbs down lined up
// with the ladder's left half, whichever half it came down on.
TEST_F(HopperRollerTest, LandsOnALadderAndClimbsDown) {
  std::vector<std::string> rows = RoomWith({}, "##########Hh####################");
  for (int r = 13; r < 20; ++r) rows.push_back("..........Hh");
  rows.push_back(Floor);
  struct Case { const char* name; int x; int playerY; int endState, endX; };
  for (const Case& c : std::vector<Case>{{"on the left half", 245, 500, EnemyClimbing, 240},
                                         {"on the right half", 270, 500, EnemyClimbing, 240},
                                         {"player level", 245, OnFloor, EnemyMoving, 245}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(rows);
    Player->X = 700;
    Player->Y = c.playerY;
    auto e = AddEnemy(EnemyHopper, EnemyFalling, c.x, OnFloor);
    Ticks(1);
    EXPECT_EQ(e->State, c.endState);
    EXPECT_EQ(e->x, c.endX);
    if (c.endState != EnemyClimbing) continue;
    EXPECT_EQ(e->frame, HopperClimbFrame);
    Ticks(4);
    EXPECT_EQ(e->y, OnFloor + 12);
    TicksUntil([&] { return e->State != EnemyClimbing; });
    EXPECT_EQ(e->State, EnemyStanding);
    EXPECT_EQ(e->y, 432);
  }
}

// A falling hopper at x 224 reads its feet in three columns: left (12, 48)
// in column 9, middle (24, 48) in 10, right (42, 48) in 11. Each foot has
// its own cells to land on; on any other it falls on through.
TEST_F(HopperRollerTest, LandsOnlyOnTheCellsEachFootStandsOn) {
  struct Case { const char* name; std::string feet; bool lands; };
  for (const Case& c : std::vector<Case>{{"brick under the left foot", "#..", true},
                                         {"stone under the left foot", "%..", true},
                                         {"a ladder under the left foot", "H..", true},
                                         {"a vanishing ladder under the left foot", "V..", false},
                                         {"hidden solid under the left foot", "=..", false},
                                         {"brick under the middle", ".#.", true},
                                         {"stone under the middle", ".%.", true},
                                         {"a ladder under the middle", ".H.", false},
                                         {"a vanishing ladder under the middle", ".V.", false},
                                         {"hidden solid under the middle", ".=.", false},
                                         {"brick under the right foot", "..#", true},
                                         {"stone under the right foot", "..%", true},
                                         {"a vanishing ladder under the right foot", "..V", true},
                                         {"a ladder under the right foot", "..H", false},
                                         {"hidden solid under the right foot", "..=", false},
                                         {"right halves under both outer feet", "h.h", true},
                                         {"a right half under the left foot only", "h..", false},
                                         {"a right half under the right foot only", "..h", false},
                                         {"nothing", "...", false}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({"........." + c.feet}, 12);
    auto e = AddEnemy(EnemyHopper, EnemyFalling, 224, OnFloor);
    Ticks(1);
    EXPECT_EQ(e->State, c.lands ? EnemyMoving : EnemyFalling);
    EXPECT_EQ(e->y, c.lands ? OnFloor : OnFloor + 6);
  }
}

// The last step of a hop on the floor, from x 224: with anything in the
// cells at its head's corners (0, 0) and (47, 0), columns 9 and 11 of row
// 10, or nothing under either outer foot, it falls from there and lands by
// the landing rules; otherwise it hops on.
TEST_F(HopperRollerTest, AHopEndsFallingWithAnythingAtItsHead) {
  struct Case { const char* name; std::vector<std::string> rows; int endState; };
  for (const Case& c : std::vector<Case>{{"open floor", RoomWith({}), EnemyMoving},
                                         {"a ladder at the head's left", RoomWith({".........H", ""}), EnemyFalling},
                                         {"a ladder at the head's right", RoomWith({"...........h", ""}), EnemyFalling},
                                         {"hidden solid at the head's left", RoomWith({".........=", ""}), EnemyFalling},
                                         {"a floor under the middle only", RoomWith({}, "..........#"), EnemyFalling}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(c.rows);
    auto e = AddEnemy(EnemyHopper, EnemyMoving, 224, OnFloor);
    e->Direction = FacingRight;
    e->JumpCounter = 17;   // the hop's last step
    e->FrameRate = 2;      // this tick takes the step
    Ticks(1);
    EXPECT_EQ(e->JumpCounter, 0);
    EXPECT_EQ(e->State, c.endState);
  }
}

// ------------------------------------------------------------ the roller

struct SetOffCase {
  const char* name;
  std::vector<std::string> above;   // rows 10 and 11
  int playerX;
  int lifeSpan;                     // before
  int endState, endDirection, endLifeSpan;
};

// The roller at x 240 (cells 10 and 11), its left probes in column 9, its
// right ones in column 12.
TEST_F(HopperRollerTest, RollerSetsOff) {
  const std::vector<SetOffCase> cases = {
      {"open, player right", {}, 600, 0, EnemyMoving, FacingRight, 0},
      {"open, player left", {}, 100, 0, EnemyMoving, FacingLeft, 0},
      {"wall right, player right", {"............#", "............#"}, 600, 0, EnemyMoving, FacingLeft, 1},
      {"wall left, player left", {".........#", ".........#"}, 100, 0, EnemyMoving, FacingRight, 1},
      {"wall left at body height, player left", {"", ".........#"}, 100, 0, EnemyMoving, FacingRight, 1},
      {"hidden solid left, player left", {".........=", ""}, 100, 0, EnemyMoving, FacingRight, 1},
      {"hidden solid right, player right", {"............="}, 600, 0, EnemyMoving, FacingLeft, 1},
      {"walled in at head height", {".........#..#", ".........#..#"}, 600, 0, EnemyDying, FacingRight, 0},
      {"worn out by one more turn", {"............#", "............#"}, 600, 9, EnemyDying, FacingLeft, 0},
  };
  for (const SetOffCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(RoomWith(c.above));
    Player->X = c.playerX;
    auto e = AddEnemy(EnemyRoller, EnemyStanding, 240, OnFloor);
    e->HaltingCounter = 3;
    e->FrameRate = 29;
    e->LifeSpan = c.lifeSpan;
    Ticks(1);
    EXPECT_EQ(e->State, c.endState);
    EXPECT_EQ(e->Direction, c.endDirection);
    EXPECT_EQ(e->LifeSpan, c.endLifeSpan);
  }
}

// Rolling right into a wall over a ladder: the stop is heard wherever the
// roller is; the next tick its four cells hold the hidden solid, with the
// ladder's codes kept; 400 ticks later they are back and it stands.
TEST_F(HopperRollerTest, RollerStopsAsABlockAndGivesItsCellsBack) {
  for (bool shownRoom : {true, false}) {
    SCOPED_TRACE(shownRoom ? "shown room" : "another room");
    TwoRooms(RoomWith({"............Hh#", "............Hh#"}), shownRoom);
    auto e = AddEnemy(EnemyRoller, EnemyMoving, 243, OnFloor);
    e->Direction = FacingRight;
    Ticks(2);
    EXPECT_EQ(e->x, 249);   // 6 pixels every second tick
    EXPECT_EQ(e->frame, RollerFrame);
    // x 291 reaches the wall with its right probes, and snaps back to the grid.
    EXPECT_EQ(TicksPlaying(&RollStopSound, 15), std::vector<int>({15}));
    EXPECT_EQ(e->State, EnemyBlock);
    EXPECT_EQ(e->x, 288);
    Ticks(1);
    EXPECT_EQ(e->Block1, TileLadder);
    EXPECT_EQ(e->Block2, TileLadderRight);
    for (int c : {12, 13})
      for (int r : {10, 11}) EXPECT_EQ(LevelMap(c, r), TileHiddenSolid);
    Ticks(398);
    EXPECT_EQ(e->State, EnemyBlock);
    Ticks(1);
    EXPECT_EQ(e->State, EnemyStanding);
    EXPECT_EQ(LevelMap(12, 10), TileLadder);
    EXPECT_EQ(LevelMap(13, 11), TileLadderRight);
    Ticks(30);
    EXPECT_EQ(e->frame, StandingFrame(EnemyRoller)) << "shown standing after its first period";
  }
}

// A block whose floor is dug away gives its cells back and falls in the
// same tick.
TEST_F(HopperRollerTest, BlockWithoutFloorFallsAtOnce) {
  Paint(RoomWith({}));
  auto e = AddEnemy(EnemyRoller, EnemyBlock, 240, OnFloor);
  Ticks(5);
  ASSERT_EQ(LevelMap(10, 10), TileHiddenSolid);
  for (int c = 10; c <= 11; ++c) LevelMap.Set(c, 12, TileEmpty);
  Ticks(1);
  EXPECT_EQ(e->State, EnemyFalling);
  EXPECT_EQ(e->HaltingCounter, 0);
  for (int c : {10, 11})
    for (int r : {10, 11}) EXPECT_EQ(LevelMap(c, r), TileEmpty);
}

// More than three ticks of falling, counted over falls that each ended
// short, bounce it twice before it becomes a block.
TEST_F(HopperRollerTest, LongFallsBounce) {
  struct Case { const char* name; int fallTicks, earlier; int endState; };
  for (const Case& c : std::vector<Case>{{"3 ticks", 3, 0, EnemyBlock},
                                         {"4 ticks", 4, 0, EnemyBouncing},
                                         {"2 ticks after an earlier 2", 2, 2, EnemyBouncing}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(RoomWith({}));
    auto e = AddEnemy(EnemyRoller, EnemyFalling, 240, OnFloor - 8 * c.fallTicks);
    e->Fallcounter = c.earlier;
    Ticks(c.fallTicks);
    ASSERT_EQ(e->State, EnemyFalling);
    EXPECT_EQ(TicksPlaying(&CloseCofSound, 1), std::vector<int>({1}));
    EXPECT_EQ(e->State, c.endState);
    EXPECT_EQ(e->y, OnFloor);
    if (c.endState != EnemyBouncing) continue;
    EXPECT_EQ(e->Fallcounter, 0);
    // 18 steps, one every second tick, back on the floor.
    e->FrameRate = 0;
    Ticks(35);
    EXPECT_EQ(e->State, EnemyBouncing);
    Ticks(1);
    EXPECT_EQ(e->State, EnemyBlock);
    EXPECT_EQ(e->y, OnFloor);
    EXPECT_EQ(LevelMap(10, 11), TileEmpty);   // the cells are taken on its next tick
    Ticks(1);
    EXPECT_EQ(LevelMap(10, 11), TileHiddenSolid);
  }
}

// The floor under a rolling roller's feet (x 240: columns 10 and 11).
TEST_F(HopperRollerTest, RollerFallsThroughLadders) {
  struct Case { const char* name; std::string floor; int endState; };
  for (const Case& c : std::vector<Case>{{"brick", "..........##", EnemyMoving},
                                         {"a ladder's two halves", "..........Hh", EnemyFalling},
                                         {"a ladder's left half, nothing right", "..........H.", EnemyFalling},
                                         {"a vanishing ladder's left half", "..........V.", EnemyFalling},
                                         {"a ladder's left half, brick right", "..........H#", EnemyMoving},
                                         {"a ladder's right half, nothing right", "..........h.", EnemyMoving},
                                         {"hidden solid", "..........==", EnemyMoving},
                                         {"nothing", "", EnemyFalling}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(RoomWith({}, c.floor));
    auto e = AddEnemy(EnemyRoller, EnemyMoving, 240, OnFloor);
    e->Direction = FacingRight;
    Ticks(1);
    EXPECT_EQ(e->State, c.endState);
  }
}

// Meeting a wall with nothing under it, a roller falls instead of
// standing as a block.
TEST_F(HopperRollerTest, RollerMeetingAWallOverAGapFalls) {
  struct Case { const char* name; std::string floor; int endState; };
  for (const Case& c : std::vector<Case>{{"on a floor", Floor, EnemyBlock}, {"over a gap", "", EnemyFalling}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(RoomWith({"............#", "............#"}, c.floor));
    auto e = AddEnemy(EnemyRoller, EnemyMoving, 243, OnFloor);
    e->Direction = FacingRight;
    EXPECT_EQ(TicksPlaying(&RollStopSound, 1), std::vector<int>({1}));
    EXPECT_EQ(e->State, c.endState);
    EXPECT_EQ(e->x, 240);
  }
}

// A falling roller at x 240 has its left foot (3, 48) over column 10 and
// its right foot (42, 48) over column 11: it lands on brick, stone or a
// block's hidden solid under either, or on a ladder's right half under its
// left foot; it falls on through ladders.
TEST_F(HopperRollerTest, WhatAFallingRollerLandsOn) {
  struct Case { const char* name; std::string feet; bool lands; };
  for (const Case& c : std::vector<Case>{{"brick under the left foot", "#.", true},
                                         {"stone under the right foot", ".%", true},
                                         {"a block under the left foot", "=.", true},
                                         {"a block under the right foot", ".=", true},
                                         {"a right half under the left foot", "h.", true},
                                         {"a right half under the right foot", ".h", false},
                                         {"a ladder", "Hh", false},
                                         {"a vanishing ladder under the right foot", ".V", false},
                                         {"nothing", "..", false}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({".........." + c.feet}, 12);
    auto e = AddEnemy(EnemyRoller, EnemyFalling, 240, OnFloor);
    Ticks(1);
    EXPECT_EQ(e->State, c.lands ? EnemyBlock : EnemyFalling);
    EXPECT_EQ(e->y, c.lands ? OnFloor : OnFloor + 8);
  }
}

// At the exit a block gives back the codes under it before it goes; a
// rolling roller writes nothing (what it kept from an earlier block is
// stale); every enemy is removed in the one walk.
TEST_F(HopperRollerTest, ExitTakesEveryEnemyAway) {
  Paint(RoomWith({"..........Hh", "..........Hh"}));
  auto block = AddEnemy(EnemyRoller, EnemyBlock, 240, OnFloor);
  Ticks(1);
  ASSERT_EQ(LevelMap(10, 10), TileHiddenSolid);
  auto rolling = AddEnemy(EnemyRoller, EnemyMoving, 480, OnFloor);
  rolling->Block1 = rolling->Block2 = rolling->Block3 = rolling->Block4 = TileBrick;
  AddEnemy(EnemyWalker, EnemyMoving, 100, OnFloor);
  AddEnemy(EnemyHopper, EnemyMoving, 600, OnFloor);
  auto bouncing = AddEnemy(EnemyRoller, EnemyBouncing, 650, OnFloor);
  bouncing->Block1 = TileBrick;
  Player->Action = ActionExit;
  ExitDoor->FrameCounter = 0;
  ExitDoor->FrameRate = 0;
  ExitStep();
  EXPECT_TRUE(EnemyList->IsEmpty());
  EXPECT_EQ(LevelMap(10, 10), TileLadder);
  EXPECT_EQ(LevelMap(11, 11), TileLadderRight);
  EXPECT_EQ(LevelMap(20, 10), TileEmpty);
  EXPECT_EQ(LevelMap(27, 10), TileEmpty);
  EXPECT_EQ(LevelMap(20, 12), TileBrick);
}

// Hoppers and rollers come back from dying as clouds again.
TEST_F(HopperRollerTest, ComeBackAsClouds) {
  for (int kind : {EnemyHopper, EnemyRoller}) {
    SCOPED_TRACE(kind);
    FreshLevel();
    Paint(RoomWith({}));
    auto e = AddEnemy(kind, EnemyDying, 300, OnFloor);
    e->x = 500;
    e->JumpCounter = 7;
    e->CoffineCounter = 7;
    Ticks(400);
    EXPECT_EQ(e->State, EnemyEmerging);
    EXPECT_EQ(e->x, 300);
    EXPECT_EQ(e->JumpCounter, kind == EnemyHopper ? 0 : 7);
    EXPECT_EQ(e->CoffineCounter, 0);
    EXPECT_EQ(e->frame, kind == EnemyHopper ? AppearingFrame : StandingFrame(EnemyRoller));
  }
}

}  // namespace
