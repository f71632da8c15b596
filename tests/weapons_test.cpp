// The thrown knife and boomerang: the catch, the stop at a wall, the fall
// and the landing as an item, the wrap from room to room, and the enemies
// they hit.
#include "actor_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using WeaponTest = ActorTest;

const std::string Floor(32, '#');

// The player stands on the weapon wherever it is, so it can be caught as
// soon as the rules let it.
int FirstCatchingUpdate(bbWeapons& weapon, int limit) {
  for (int update = 1; update <= limit; ++update) {
    Player->X = weapon.x - weapon.roomx * RoomPixelWidth;
    Player->Y = weapon.y - weapon.roomy * RoomPixelHeight;
    UpdateWeapons();
    if (WeaponList->IsEmpty()) return update;
  }
  return 0;
}

TEST_F(WeaponTest, CaughtByAFreeEmptyHandedPlayerFromTheNinthFrame) {
  struct Case {
    const char* name;
    int kind, state, tool, action;
    int caughtAt;
    int facing = FacingLeft;
  };
  const std::vector<Case> cases = {
      {"a flying knife", ItemKnife, WeaponFlying, ToolNone, ActionFree, 9},
      {"a flying boomerang", ItemBoomerang, WeaponFlying, ToolNone, ActionFree, 9},
      {"a falling knife", ItemKnife, WeaponFalling, ToolNone, ActionFree, 9},
      {"a stopped knife", ItemKnife, WeaponStopped, ToolNone, ActionFree, 0},
      {"hands full", ItemKnife, WeaponFlying, ToolDrill, ActionFree, 0},
      {"jumping", ItemKnife, WeaponFlying, ToolNone, ActionJump, 0},
      {"a knife caught facing right", ItemKnife, WeaponFlying, ToolNone, ActionFree, 9, FacingRight},
      {"a boomerang caught facing right", ItemBoomerang, WeaponFalling, ToolNone, ActionFree, 9, FacingRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    auto weapon = AddWeapon(c.kind, c.state, 240, 240, FacingRight);
    Player->State = c.tool;
    Player->Action = c.action;
    Player->Direction = c.facing;
    EXPECT_EQ(FirstCatchingUpdate(*weapon, 30), c.caughtAt);
    if (c.caughtAt == 0) continue;
    EXPECT_EQ(Player->State, c.kind + 1);
    // The pose holding the weapon, facing the way the player faced.
    EXPECT_EQ(Player->Frame, ((c.kind + 1) * 3 + c.facing) * 4);
    EXPECT_TRUE(ItemList->IsEmpty());
  }
}

// A weapon stops at the boundary of the cell it flew into the wall from,
// spins there for 40 frames, falls 12 pixels a frame and becomes an item
// in the cell where it lands.
TEST_F(WeaponTest, StopsAtAWallThenFallsAndLands) {
  struct Case {
    const char* name;
    int kind, direction;
    int stopX;
    int itemX;
  };
  const std::vector<Case> cases = {
      {"knife thrown left", ItemKnife, FacingLeft, 144, 6},
      {"boomerang thrown right", ItemBoomerang, FacingRight, 312, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({".....#.........#", ".....#.........#", "", "", "", "", Floor}, 10);
    auto weapon = AddWeapon(c.kind, WeaponFlying, 240, 240, c.direction);
    Player->X = 600;
    int update = 0;
    while (update < 20 && weapon->State == WeaponFlying) {
      UpdateWeapons();
      ++update;
    }
    EXPECT_EQ(weapon->State, WeaponStopped);
    EXPECT_EQ(weapon->x, c.stopX);
    for (int i = 0; i < 40; ++i) UpdateWeapons();
    EXPECT_EQ(weapon->State, WeaponStopped);
    UpdateWeapons();
    EXPECT_EQ(weapon->State, WeaponFalling);
    std::vector<int> ys;
    while (!WeaponList->IsEmpty() && ys.size() < 20) {
      UpdateWeapons();
      ys.push_back(weapon->y);
    }
    EXPECT_EQ(ys, (std::vector<int>{252, 264, 276, 288, 300, 312, 324, 336, 336}));
    ASSERT_EQ(ItemList->Count(), 1);
    const auto item = ItemList->First();
    EXPECT_EQ(item->kind, c.kind);
    EXPECT_EQ(item->frame, c.kind * 8);
    EXPECT_EQ(item->X, c.itemX);
    EXPECT_EQ(item->Y, 14);
    EXPECT_EQ(weapon->BoomCounter, 0);
  }
}

// A wall in any corner cell of its picture stops a weapon flying left; one
// flying right looks only at its lower right and upper left corners. The
// weapon at x 243, y 240 has its corners in columns 10 and 12, rows 10 and 11.
TEST_F(WeaponTest, TheCornersThatStopAFlight) {
  struct Case {
    const char* name;
    int direction, column, row;
    bool stops;
  };
  const std::vector<Case> cases = {
      {"left, upper left", FacingLeft, 10, 10, true},   {"left, lower left", FacingLeft, 10, 11, true},
      {"left, upper right", FacingLeft, 12, 10, true},  {"left, lower right", FacingLeft, 12, 11, true},
      {"right, lower right", FacingRight, 12, 11, true}, {"right, upper left", FacingRight, 10, 10, true},
      {"right, upper right", FacingRight, 12, 10, false}, {"right, lower left", FacingRight, 10, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    LevelMap.Set(c.column, c.row, TileStone);
    auto weapon = AddWeapon(ItemKnife, WeaponFlying, 243, 240, c.direction);
    Player->X = 600;
    UpdateWeapons();
    EXPECT_EQ(weapon->State, c.stops ? WeaponStopped : WeaponFlying);
    const int flown = c.direction == FacingLeft ? 243 - 9 : 243 + 9;
    const int stopped = c.direction == FacingLeft ? 264 : 240;
    EXPECT_EQ(weapon->x, c.stops ? stopped : flown);
  }
}

// The flight sound plays once, in the first update, even when that update
// stops the weapon at a wall.
TEST_F(WeaponTest, FlightSoundPlaysOnce) {
  for (bool wallAhead : {false, true}) {
    SCOPED_TRACE(wallAhead);
    FreshLevel();
    if (wallAhead) Paint({"...........#", "...........#"}, 10);
    AddWeapon(ItemKnife, WeaponFlying, 240, 240, FacingRight);
    Player->X = 600;
    EXPECT_EQ(FramesSounding(KnifeSound, 10, UpdateWeapons), std::vector<int>{1});
  }
}

// Under-probes: brick or stone under either side holds a falling weapon, the
// ladder's right half only under both; hidden solid and a ladder's left half
// let it through.
TEST_F(WeaponTest, WhatAFallingWeaponLandsOn) {
  struct Case {
    const char* name;
    std::string row;   // columns 10 and 11 of row 12, under its probes
    bool lands;
  };
  const std::vector<Case> cases = {{"brick under the left", "#.", true}, {"stone under the right", ".%", true},
                                   {"hidden solid", "==", false},      {"a ladder", "Hh", false},
                                   {"two right halves", "hh", true},   {"nothing", "..", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({".........." + c.row}, 12);
    auto weapon = AddWeapon(ItemKnife, WeaponFalling, 240, 240, FacingRight);
    Player->X = 600;
    UpdateWeapons();
    EXPECT_EQ(WeaponList->IsEmpty(), c.lands);
    EXPECT_EQ(ItemList->Count(), c.lands ? 1 : 0);
    EXPECT_EQ(weapon->y, c.lands ? 240 : 252);
  }
}

// A weapon lands as an item in the room it counts as being in, at its cell
// there: in any room of the level, and in the room below when its fall has
// carried it across.
TEST_F(WeaponTest, LandsAsAnItemInItsOwnRoom) {
  struct Case {
    const char* name;
    int roomX, roomY, ly;
    int itemRoomY, itemY;
  };
  const std::vector<Case> cases = {
      {"in the first room", 0, 0, 240, 0, 10},
      {"in a room across and down", 2, 1, 240, 1, 10},
      {"fallen into the room below", 2, 0, 570, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    RoomUsed[2][0] = 1;
    Paint({Floor}, 12, 2, 1);
    Paint({Floor}, 12, 0, 0);
    Paint({Floor}, 6, 2, 1);
    auto weapon = AddWeapon(ItemBoomerang, WeaponFalling, c.roomX * 768 + 250, c.roomY * 576 + c.ly, FacingRight,
                            c.roomX, c.roomY);
    Player->X = 600;
    for (int i = 0; i < 40 && !WeaponList->IsEmpty(); ++i) UpdateWeapons();
    ASSERT_EQ(ItemList->Count(), 1);
    const auto item = ItemList->First();
    EXPECT_EQ(item->RoomX, c.roomX);
    EXPECT_EQ(item->RoomY, c.itemRoomY);
    EXPECT_EQ(item->X, 10);
    EXPECT_EQ(item->Y, c.itemY);
  }
}

// The room wrap: left and right into the neighbour or the far end of the
// row, down into the room below or the column's top room; never up.
TEST_F(WeaponTest, WrapThresholds) {
  struct Case {
    const char* name;
    int roomX, roomY, lx, ly;
    int endRoomX, endRoomY, endLx, endLy;
  };
  const std::vector<Case> cases = {
      {"lx 3 goes left", 1, 0, 3, 100, 0, 0, 766, 100},
      {"lx 4 stays", 1, 0, 4, 100, 1, 0, 4, 100},
      {"lx 766 stays", 1, 0, 766, 100, 1, 0, 766, 100},
      {"lx 767 goes right", 1, 0, 767, 100, 2, 0, 4, 100},
      {"off the row's last room: its first", 2, 0, 767, 100, 0, 0, 4, 100},
      {"off the row's first room: its last", 0, 0, 3, 100, 2, 0, 766, 100},
      {"ly 576 into the room below", 1, 0, 100, 576, 1, 1, 100, 4},
      {"ly 576 with no room below: the column's top room", 0, 0, 100, 576, 0, 0, 100, 4},
      {"ly 575 stays", 1, 0, 100, 575, 1, 0, 100, 575},
      {"above the room it stays", 1, 0, 100, -30, 1, 0, 100, -30},
      {"both axes, horizontal first", 1, 0, 767, 580, 2, 1, 4, 4},
      {"a row with no room keeps its room", 3, 4, 767, 100, 3, 4, 4, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    for (int x = 0; x < 3; ++x) RoomUsed[x][0] = 1;
    RoomUsed[1][1] = RoomUsed[2][1] = 1;
    CurrentWeapon = AddWeapon(ItemKnife, WeaponFlying, c.roomX * 768 + c.lx, c.roomY * 576 + c.ly, FacingRight,
                              c.roomX, c.roomY);
    WrapWeapon();
    const bbWeapons& w = *CurrentWeapon;
    EXPECT_EQ(w.roomx, c.endRoomX);
    EXPECT_EQ(w.roomy, c.endRoomY);
    EXPECT_EQ(w.x - w.roomx * 768, c.endLx);
    EXPECT_EQ(w.y - w.roomy * 576, c.endLy);
  }
}

// Flying right off the end of the row, a weapon comes back in the row's
// first room.
TEST_F(WeaponTest, FliesOffTheRowIntoItsFirstRoom) {
  RoomUsed[1][0] = 1;
  CurrentRoomX = 1;
  auto weapon = AddWeapon(ItemKnife, WeaponFlying, 768 + 760, 240, FacingRight, 1, 0);
  Player->X = 100;
  UpdateWeapons();
  EXPECT_EQ(weapon->x, 768 + 769);
  UpdateWeapons();
  EXPECT_EQ(weapon->roomx, 0);
  EXPECT_EQ(weapon->x, 4 + 9);
}

// What a weapon does to the enemies it touches after its step: walkers,
// chasers and hoppers level with it die, a rolling roller turns into a
// block; emerging and dying enemies and rollers at rest are left alone.
TEST_F(WeaponTest, HitsOnEnemies) {
  struct Case {
    const char* name;
    int kind, state, dy;
    int endState;
    bool weaponStops;
    int weaponState = WeaponFlying;
  };
  const std::vector<Case> cases = {
      {"walker walking into a stopped knife", EnemyWalker, EnemyMoving, 0, EnemyDying, true, WeaponStopped},
      {"walker under a falling knife", EnemyWalker, EnemyMoving, 12, EnemyDying, true, WeaponFalling},
      {"walker 11 pixels below a falling knife", EnemyWalker, EnemyMoving, 23, EnemyMoving, false, WeaponFalling},
      {"walker level with it", EnemyWalker, EnemyMoving, 0, EnemyDying, true},
      {"chaser 10 pixels lower", EnemyChaser, EnemyStanding, 10, EnemyDying, true},
      {"hopper 10 pixels higher", EnemyHopper, EnemyFalling, -10, EnemyDying, true},
      {"walker 11 pixels lower", EnemyWalker, EnemyMoving, 11, EnemyMoving, false},
      {"walker 11 pixels higher", EnemyWalker, EnemyMoving, -11, EnemyMoving, false},
      {"rolling roller", EnemyRoller, EnemyMoving, 0, EnemyBlock, true},
      {"standing roller", EnemyRoller, EnemyStanding, 0, EnemyStanding, false},
      {"falling roller", EnemyRoller, EnemyFalling, 0, EnemyFalling, false},
      {"roller block", EnemyRoller, EnemyBlock, 0, EnemyBlock, false},
      {"emerging walker", EnemyWalker, EnemyEmerging, 0, EnemyEmerging, false},
      {"dying walker", EnemyWalker, EnemyDying, 0, EnemyDying, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    auto weapon = AddWeapon(ItemKnife, c.weaponState, 240, 240, FacingRight);
    auto enemy = AddEnemy(c.kind, c.state, 253, 240 + c.dy, c.kind == EnemyRoller ? 12 : 0);
    enemy->HaltingCounter = 3;
    enemy->LifeSpan = 5;
    enemy->framecounter = 1;
    Player->X = 600;
    UpdateWeapons();
    EXPECT_EQ(enemy->State, c.endState);
    EXPECT_EQ(weapon->State, c.weaponStops ? WeaponStopped : c.weaponState);
    if (c.endState == EnemyDying && c.state != EnemyDying) {
      // Dying starts at its first tick, with its sound.
      EXPECT_EQ(enemy->HaltingCounter, 0);
      EXPECT_EQ(enemy->LifeSpan, 0);
      EXPECT_EQ(enemy->framecounter, 0);
    }
    if (c.endState == EnemyBlock && c.state == EnemyMoving) {
      EXPECT_EQ(enemy->LifeSpan, 6);
      EXPECT_EQ(enemy->x, 240);
    }
  }
}

// One knife through two walkers in one frame kills both.
TEST_F(WeaponTest, OneThrowKillsEveryEnemyItTouches) {
  auto weapon = AddWeapon(ItemKnife, WeaponFlying, 240, 240, FacingRight);
  auto first = AddEnemy(EnemyWalker, EnemyMoving, 253, 240, 0);
  auto second = AddEnemy(EnemyChaser, EnemyMoving, 255, 242, 6);
  Player->X = 600;
  UpdateWeapons();
  EXPECT_EQ(first->State, EnemyDying);
  EXPECT_EQ(second->State, EnemyDying);
}

// Weapons show in their own room only, spinning through three pictures:
// each phase is its own picture of the strip.
TEST_F(WeaponTest, DrawnInTheRoomShownOnly) {
  RoomUsed[1][0] = 1;
  for (int kind : {ItemKnife, ItemBoomerang}) {
    SCOPED_TRACE(kind);
    WeaponList->Clear();
    auto here = AddWeapon(kind, WeaponFlying, 96, 96, FacingRight);
    AddWeapon(ItemKnife, WeaponFlying, 768 + 300, 300, FacingRight, 1, 0);
    std::vector<std::vector<std::uint32_t>> drawn;
    for (int phase = 0; phase < 3; ++phase) {
      SCOPED_TRACE(phase);
      ClearScreen();
      here->framecounter = phase;
      DrawWeapons();
      EXPECT_GT(DrawnPixels(96, 96, 48, 48), 0);
      EXPECT_EQ(DrawnPixels(0, 0, 768, 576), DrawnPixels(96, 96, 48, 48));
      drawn.push_back(RoomPixels(96, 96, 48, 48));
      ClearScreen();
      DrawInWhite(ItemsImage, 96, 96, here->Frame + phase);
      EXPECT_EQ(drawn.back(), RoomPixels(96, 96, 48, 48));
    }
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_NE(drawn[1], drawn[2]);
  }
}

// A weapon turns to its next picture every sixth frame, through three.
TEST_F(WeaponTest, SpinsAPictureEverySixFrames) {
  auto weapon = AddWeapon(ItemKnife, WeaponStopped, 240, 100, FacingRight);
  Player->X = 600;
  std::vector<int> phases;
  for (int frame = 1; frame <= 18; ++frame) {
    UpdateWeapons();
    if (frame % 3 == 0) phases.push_back(weapon->framecounter);
  }
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 1, 2, 2, 0}));
}

// Records removed in the middle of their walks: every other record is
// still updated exactly once.
TEST_F(WeaponTest, WalksThatRemoveRecords) {
  Paint({Floor}, 12);
  std::vector<std::shared_ptr<bbWeapons>> weapons;
  for (int i = 0; i < 4; ++i) {
    const bool landing = i % 2 == 0;
    weapons.push_back(
        AddWeapon(ItemKnife, landing ? WeaponFalling : WeaponFlying, 100 + 120 * i, landing ? 240 : 100, FacingRight));
  }
  Player->X = 700;
  UpdateWeapons();
  EXPECT_EQ(WeaponList->Count(), 2);
  EXPECT_EQ(ItemList->Count(), 2);
  EXPECT_EQ(weapons[1]->x, 229);
  EXPECT_EQ(weapons[3]->x, 469);
  EXPECT_EQ(weapons[1]->CollideCounter, 1);
  EXPECT_EQ(weapons[3]->CollideCounter, 1);

  // Two crumbling floors give way in one step-off, between two ladders that
  // are still looked at.
  for (int kind : {TrapVanishingLadder, TrapCrumblingFloor, TrapCrumblingFloor, TrapVanishingLadder}) {
    auto trap = AddTrap(kind, 2, 2, 2);
    trap->Passing = 1;
    trap->NumOfPass = kind == TrapCrumblingFloor ? 2 : 0;
  }
  auto ladders = std::vector<std::shared_ptr<bbTraps>>{TrapList->First(), TrapList->Last()};
  TriggerStepOffTraps();
  EXPECT_EQ(TrapList->Count(), 2);
  EXPECT_EQ(ladders[0]->Passing, 0);
  EXPECT_EQ(ladders[1]->Passing, 0);

  // Two wall builders end in the same pass; the block after them still falls.
  TrapList->Clear();
  LevelMap.Clear();
  for (int i = 0; i < 2; ++i) {
    auto builder = AddTrap(TrapWallBuilder, 3 + i, 5, 1);
    builder->State = TrapActive;
    builder->Framecounter = 2;
    builder->FrameRate = 40;
  }
  auto block = AddBlock(10, 3);
  UpdateTraps();
  EXPECT_EQ(TrapList->Count(), 1);
  EXPECT_EQ(block->Y, 4);
}

}  // namespace
