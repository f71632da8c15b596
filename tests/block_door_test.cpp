// The traps the player pushes: the stone block's pushes, falls and moves
// from room to room, and the doors with their passages.
#include "actor_fixture.h"

#include <string>
#include <vector>

namespace {

using BlockTest = ActorTest;
using DoorTest = ActorTest;

const std::string Floor(32, '#');

// The player's picture laid over the trap's, so the two are in contact
// whatever the pose; its last step went `way`.
void OverTrap(const bbTraps& trap, int way) {
  ContactOffsetX = 0;
  ActorTest::PlaceAt(trap.X * CellPixels, trap.Y * CellPixels + CellPixels, way);
  Player->Frame = way * 4;
}

void Away() { Player->X = 100; }

void HoldWay(int way) { ActorTest::Hold({way == FacingLeft ? VkLeft : VkRight}); }

// Brick cells in rows `top` and `top` + 1 across the whole level.
int BricksInRows(int top) {
  int bricks = 0;
  for (int x = 0; x < LevelMapColumns; ++x)
    for (int y = top; y <= top + 1; ++y) bricks += LevelMap(x, y) == TileBrick;
  return bricks;
}

// ------------------------------------------------------------- pushes
// The player against the block's left side pushes right: every pushing
// frame puts the player on the row grid and counts; the 29th moves the
// block one cell with its sound.
TEST_F(BlockTest, TwentyNinePushingFramesMoveTheBlockOneCell) {
  Paint({Floor}, 12);
  auto block = AddBlock(14, 10);
  PlaceAt(291, 245, FacingRight);
  Player->Frame = 4;
  ContactOffsetX = 12;
  Hold({VkRight});
  std::vector<int> xs;
  const auto sounded = FramesSounding(PushStonSound, 30, [&] {
    UpdateTraps();
    xs.push_back(block->X);
  });
  EXPECT_EQ(sounded, std::vector<int>{29});
  EXPECT_EQ(xs[27], 14);
  EXPECT_EQ(xs[28], 15);
  EXPECT_EQ(Player->Y, 240);
  // The block moved away from the player: the 30th frame has no contact.
  EXPECT_EQ(Player->FrameRate, 29);
  EXPECT_EQ(block->NumOfPass, 0);
  EXPECT_EQ(Cell(14, 10), TileEmpty);
  EXPECT_EQ(Cell(14, 11), TileEmpty);
  for (int y : {10, 11})
    for (int x : {15, 16}) EXPECT_EQ(Cell(x, y), TileBrick);
}

// Walking into the block pushes it along in play.
TEST_F(BlockTest, WalkingIntoTheBlockPushesIt) {
  Paint({Floor}, 12);
  auto block = AddBlock(14, 10);
  PlaceAt(240, 240, FacingRight);
  Hold({VkRight});
  WorldFrames(120);
  EXPECT_GE(block->X, 15);
  // The player follows it: never more than a cell behind, never inside it.
  const int gap = block->X * CellPixels - (Player->X + 48);
  EXPECT_GE(gap, -3);
  EXPECT_LE(gap, CellPixels);
}

// What lies beyond the block decides whether it moves; a refused push
// starts the count again.
TEST_F(BlockTest, WallsAndHiddenSolidStopThePush) {
  struct Case {
    const char* name;
    std::string beyond;   // columns 16 and 17 of rows 10 and 11
    bool moves;
  };
  const std::vector<Case> cases = {{"nothing", "..", true},         {"brick", "#.", false},
                                   {"stone", "%.", false},          {"hidden solid", "=.", false},
                                   {"a ladder", "Hh", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({std::string(16, '.') + c.beyond, std::string(16, '.') + c.beyond, Floor}, 10);
    auto block = AddBlock(14, 10);
    OverTrap(*block, FacingRight);
    Hold({VkRight});
    for (int i = 0; i < 29; ++i) UpdateTraps();
    EXPECT_EQ(block->X, c.moves ? 15 : 14);
    EXPECT_EQ(block->NumOfPass, 0);
    EXPECT_EQ(Cell(14, 10), c.moves ? TileEmpty : TileBrick);
  }
}

// A ladder's codes go into the block as it passes and come back behind it.
TEST_F(BlockTest, ALadderPushedOverComesBack) {
  Paint({"................Hh", "................Hh", Floor}, 10);
  auto block = AddBlock(14, 10);
  Hold({VkRight});
  for (int push = 1; push <= 3; ++push) {
    OverTrap(*block, FacingRight);
    for (int i = 0; i < 29; ++i) UpdateTraps();
  }
  EXPECT_EQ(block->X, 17);
  for (int y : {10, 11}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(Cell(16, y), TileLadder);
    EXPECT_EQ(Cell(17, y), TileBrick);
    EXPECT_EQ(Cell(18, y), TileBrick);
  }
  EXPECT_EQ(block->Block1, TileLadderRight);
  EXPECT_EQ(block->Block3, TileLadderRight);
}

// Touching without pushing keeps the count; losing the touch clears it.
TEST_F(BlockTest, OnlyLosingTheTouchRestartsTheCount) {
  struct Step {
    int frames;
    bool pushing, touching;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int movedAt;   // the frame the block moved in; 0 never
  };
  const std::vector<Case> cases = {
      {"20 pushing, 10 touching only, 9 pushing", {{20, true, true}, {10, false, true}, {9, true, true}}, 39},
      {"20 pushing, 10 away, 29 pushing", {{20, true, true}, {10, true, false}, {29, true, true}}, 59},
      {"20 pushing, 10 away, 28 pushing", {{20, true, true}, {10, true, false}, {28, true, true}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({Floor}, 12);
    auto block = AddBlock(14, 10);
    int frame = 0, movedAt = 0;
    for (const Step& step : c.steps)
      for (int i = 0; i < step.frames; ++i) {
        ++frame;
        OverTrap(*block, FacingRight);
        if (!step.touching) Away();
        Hold({});
        if (step.pushing) Hold({VkRight});
        UpdateTraps();
        if (movedAt == 0 && block->X != 14) movedAt = frame;
      }
    EXPECT_EQ(movedAt, c.movedAt);
  }
}

// Left arrow, the stick under joystick control, or the code played back:
// each pushes a block the player last stepped left against; in playback
// only the code counts.
TEST_F(BlockTest, PushInputSources) {
  struct Case {
    const char* name;
    int controls, playback, code, padX;
    std::vector<int> keys;
    int lastStep;
    bool pushes;
  };
  const std::vector<Case> cases = {
      {"left arrow", ControlsKeyboard, 0, 0, 0, {VkLeft}, FacingLeft, true},
      {"left arrow under joystick control", ControlsJoystick, 0, 0, 0, {VkLeft}, FacingLeft, true},
      {"stick left under joystick control", ControlsJoystick, 0, 0, -1, {}, FacingLeft, true},
      {"stick left under keyboard control", ControlsKeyboard, 0, 0, -1, {}, FacingLeft, false},
      {"playback code left", ControlsKeyboard, 1, InputLeft, 0, {}, FacingLeft, true},
      {"playback ignores a held arrow", ControlsKeyboard, 1, InputNone, 0, {VkLeft}, FacingLeft, false},
      {"left and right held", ControlsKeyboard, 0, 0, 0, {VkLeft, VkRight}, FacingLeft, true},
      {"right arrow after a step left", ControlsKeyboard, 0, 0, 0, {VkRight}, FacingLeft, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({Floor}, 12);
    auto block = AddBlock(14, 10);
    OverTrap(*block, c.lastStep);
    Controls = c.controls;
    PlaybackMode = c.playback;
    Recording[0][0] = c.code;
    headless::PadDirection(c.padX, 0);
    Hold(std::initializer_list<int>{});
    for (int vk : c.keys) headless::KeyDown(vk);
    headless::PumpNow();
    UpdateTraps();
    EXPECT_EQ(block->NumOfPass, c.pushes ? 1 : 0);
  }
  PlaybackMode = 0;
  Controls = ControlsKeyboard;
}

// A block or a door in another room, at the place in its room where the
// player stands in the room shown, is never pushed; nor is one the player
// touches while jumping, falling or climbing. Each frame of a push moves
// the player's legs on.
TEST_F(BlockTest, PushedOnlyByAFreePlayerInItsRoom) {
  struct Case {
    const char* name;
    int kind, roomShown;
    bool moves;
    int action = ActionFree;
  };
  const std::vector<Case> cases = {{"a block in the room shown", TrapStoneBlock, 1, true},
                                   {"a block in another room", TrapStoneBlock, 0, false},
                                   {"a block, the player jumping", TrapStoneBlock, 1, false, ActionJump},
                                   {"a door in the room shown", TrapSlidingDoorRight, 1, true},
                                   {"a door in another room", TrapSlidingDoorRight, 0, false},
                                   {"a door, the player falling", TrapSlidingDoorRight, 1, false, ActionFall},
                                   {"a door, the player climbing", TrapSlidingDoorRight, 1, false, ActionClimb}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({Floor}, 12, 1);
    auto trap = c.kind == TrapStoneBlock ? AddBlock(14, 10, 1) : AddTrap(c.kind, 13, 10, 3, 1);
    CurrentRoomX = c.roomShown;
    Player->Action = c.action;
    Player->FrameRate = 0;
    HoldWay(FacingLeft);
    for (int i = 0; i < 40; ++i) {
      OverTrap(*trap, FacingLeft);
      UpdateTraps();
    }
    EXPECT_EQ(Player->FrameRate, c.moves ? 40 : 0);
    if (c.kind == TrapStoneBlock) {
      EXPECT_EQ(trap->X, c.moves ? 13 : 14);
    } else {
      EXPECT_EQ(trap->State, c.moves ? TrapMoving : TrapIdle);
      EXPECT_EQ(Player->Action, c.moves ? ActionSlideDoorLeft : c.action);
    }
  }
}

// --------------------------------------------------------------- falls
// One cell a tick, the landing sound once, on the tick it lands.
TEST_F(BlockTest, FallsOneCellATickAndSoundsOnLanding) {
  Paint({Floor}, 10);
  auto block = AddBlock(14, 5);
  std::vector<int> ys, states;
  const auto sounded = FramesSounding(CloseCofSound, 6, [&] {
    UpdateTraps();
    ys.push_back(block->Y);
    states.push_back(block->State);
  });
  EXPECT_EQ(ys, (std::vector<int>{6, 7, 8, 8, 8, 8}));
  EXPECT_EQ(states, (std::vector<int>{TrapActive, TrapActive, TrapActive, TrapIdle, TrapIdle, TrapIdle}));
  EXPECT_EQ(sounded, std::vector<int>{4});
  for (int y = 5; y <= 9; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(Cell(14, y), y >= 8 ? TileBrick : TileEmpty);
    EXPECT_EQ(Cell(15, y), y >= 8 ? TileBrick : TileEmpty);
  }
}

// A falling block carries the codes it covers: the cells it leaves get
// them back.
TEST_F(BlockTest, AFallingBlockGivesBackWhatItCovered) {
  Paint({"..............Hh", "..............Hh", "..............Hh", "", "", Floor}, 4);
  auto block = AddTrap(TrapStoneBlock, 14, 5);
  block->Block1 = block->Block3 = TileLadder;
  block->Block2 = block->Block4 = TileLadderRight;
  for (int y : {5, 6})
    for (int x : {14, 15}) LevelMap.Set(x, y, TileBrick);
  for (int i = 0; i < 5; ++i) UpdateTraps();
  EXPECT_EQ(block->Y, 7);
  for (int y : {4, 5, 6}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(Cell(14, y), TileLadder);
    EXPECT_EQ(Cell(15, y), TileLadderRight);
  }
  EXPECT_EQ(block->Block1 + block->Block2 + block->Block3 + block->Block4, 0);
}

// A dig that opens a resting block's top cells is covered again, but only
// while its room is shown.
TEST_F(BlockTest, OpenedTopCellsAreCoveredInTheRoomShown) {
  for (int shown : {0, 1}) {
    SCOPED_TRACE(shown);
    FreshLevel();
    RoomUsed[1][0] = 1;
    Paint({Floor}, 12);
    auto block = AddBlock(14, 10);
    LevelMap.Set(14, 10, TileEmpty);
    LevelMap.Set(15, 10, TileEmpty);
    CurrentRoomX = shown;
    UpdateTraps();
    EXPECT_EQ(block->Y, 10);
    EXPECT_EQ(Cell(14, 10), shown == 0 ? TileBrick : TileEmpty);
    EXPECT_EQ(Cell(15, 10), shown == 0 ? TileBrick : TileEmpty);
  }
}

// Falling out at the bottom of its room, a block comes in at row 1 of the
// room below, or of the column's top room; its column never changes.
TEST_F(BlockTest, FallingIntoTheNextRoom) {
  struct Case {
    const char* name;
    int x, roomY;
    std::vector<int> roomRows;   // rooms of column 0 that exist
    int endRoomY;
  };
  const std::vector<Case> cases = {
      {"into the room below", 10, 0, {0, 1}, 1},
      {"no room below: the column's top room", 10, 0, {0}, 0},
      {"from the last row of rooms, through the spare rows", 10, 5, {0, 5}, 0},
      {"at column 29 it keeps its column", 29, 0, {0, 1}, 1},
      {"at column 0 it keeps its column", 0, 0, {0, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    RoomUsed[0][0] = 0;
    for (int row : c.roomRows) {
      Paint({Floor + Floor}, 6, 0, row);
    }
    auto block = AddBlock(c.x, 22, 0, c.roomY);
    for (int i = 0; i < 30; ++i) UpdateTraps();
    EXPECT_EQ(block->Roomx, 0);
    EXPECT_EQ(block->Roomy, c.endRoomY);
    EXPECT_EQ(block->X, c.x);
    EXPECT_EQ(block->Y, 4);
    EXPECT_EQ(block->State, TrapIdle);
    for (int y = 0; y < LevelMapRows; ++y) {
      const bool covered = y == c.endRoomY * 24 + 4 || y == c.endRoomY * 24 + 5;
      if (y % 24 == 6 && y / 24 < 6) continue;   // a floor
      SCOPED_TRACE(y);
      EXPECT_EQ(Cell(c.x, y), covered ? TileBrick : TileEmpty);
    }
  }
}

// Pushed out at a side, a block enters the neighbour (or the far end of the
// row) and is pushed on at once; pushed the other way it stays.
TEST_F(BlockTest, PushedIntoTheNextRoom) {
  struct Case {
    const char* name;
    int x, roomX, way;
    int endRoomX, endX;
  };
  const std::vector<Case> cases = {
      {"column 1 pushed left", 1, 1, FacingLeft, 1, 0},
      {"column 0 pushed left", 0, 1, FacingLeft, 0, 27},
      {"column 29 pushed right", 29, 1, FacingRight, 1, 30},
      {"column 30 pushed right", 30, 1, FacingRight, 2, 2},
      {"column 30 pushed left stays", 30, 1, FacingLeft, 1, 29},
      {"column 0 pushed right stays", 0, 1, FacingRight, 1, 1},
      {"column 0 of the first room pushed left", 0, 0, FacingLeft, 2, 27},
      {"column 30 of the last room pushed right", 30, 2, FacingRight, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    for (int room = 0; room < 3; ++room) Paint({Floor}, 12, room);
    auto block = AddBlock(c.x, 10, c.roomX);
    CurrentRoomX = c.roomX;
    OverTrap(*block, c.way);
    HoldWay(c.way);
    for (int i = 0; i < 29; ++i) UpdateTraps();
    EXPECT_EQ(block->Roomx, c.endRoomX);
    EXPECT_EQ(block->X, c.endX);
    EXPECT_EQ(block->Y, 10);
    EXPECT_EQ(BricksInRows(10), 4);
    EXPECT_EQ(Cell(c.endRoomX * 32 + c.endX, 10), TileBrick);
    EXPECT_EQ(Cell(c.endRoomX * 32 + c.endX + 1, 11), TileBrick);
  }
}

// While a block falls anywhere, holding the way of the player's last step
// puts the player on the row grid and speeds its jump.
TEST_F(BlockTest, AFallingBlockHearsThePushFromAnyRoom) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int y, frameRate;
  };
  const std::vector<Case> cases = {{"the way of the last step held", {VkRight}, 240, 1},
                                   {"nothing held", {}, 245, 0},
                                   {"the other way held", {VkLeft}, 245, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    RoomUsed[1][0] = 1;
    auto block = AddBlock(10, 3, 1);
    PlaceAt(300, 245, FacingRight);
    Player->Action = ActionJump;
    Player->FrameRate = 0;
    block->NumOfPass = BlockPushFrames;   // one more pushing frame would move a block at rest
    Hold({});
    for (int vk : c.keys) headless::KeyDown(vk);
    headless::PumpNow();
    UpdateTraps();
    EXPECT_EQ(block->Y, 4);
    EXPECT_EQ(block->X, 10) << "a falling block is not pushed aside";
    EXPECT_EQ(Player->Y, c.y);
    EXPECT_EQ(Player->FrameRate, c.frameRate);
  }
}

// --------------------------------------------------------------- doors
struct DoorStep {
  int frames;
  std::vector<int> keys;
  bool touching = true;
};

// Forty frames of pushing while touching open a door the way it opens;
// letting go restarts the count, walking away keeps it, both ways at once
// count but open nothing.
TEST_F(DoorTest, FortyFramesOfPushingOpenADoor) {
  struct Case {
    const char* name;
    int kind;
    std::vector<DoorStep> steps;
    int openedAt;
    int action;
  };
  const std::vector<int> left = {VkLeft}, right = {VkRight}, both = {VkLeft, VkRight}, none = {};
  const std::vector<Case> cases = {
      {"sliding right door pushed left", TrapSlidingDoorRight, {{40, left}}, 40, ActionSlideDoorLeft},
      {"let go once", TrapSlidingDoorRight, {{39, left}, {1, none}, {40, left}}, 80, ActionSlideDoorLeft},
      {"walked away for a while", TrapSlidingDoorRight, {{20, left}, {5, left, false}, {20, left}}, 45,
       ActionSlideDoorLeft},
      {"both ways, then left", TrapSlidingDoorRight, {{40, both}, {40, left}}, 80, ActionSlideDoorLeft},
      {"sliding right door pushed right", TrapSlidingDoorRight, {{80, right}}, 0, ActionFree},
      {"sliding left door pushed right", TrapSlidingDoorLeft, {{40, right}}, 40, ActionSlideDoorRight},
      {"one-way left door pushed left", TrapOneWayDoorLeft, {{40, left}}, 40, ActionPassDoorLeft},
      {"one-way left door pushed right", TrapOneWayDoorLeft, {{80, right}}, 0, ActionFree},
      {"one-way right door pushed right", TrapOneWayDoorRight, {{40, right}}, 40, ActionPassDoorRight},
      {"one-way right door pushed left", TrapOneWayDoorRight, {{80, left}}, 0, ActionFree},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    auto door = AddTrap(c.kind, 13, 10, 3);
    door->Frame = c.kind == TrapOneWayDoorLeft ? 12 : c.kind == TrapOneWayDoorRight ? 15 : c.kind == TrapSlidingDoorLeft ? 3 : 0;
    int frame = 0, openedAt = 0;
    std::vector<int> sounded;
    for (const DoorStep& step : c.steps) {
      Hold({});
      for (int vk : step.keys) headless::KeyDown(vk);
      headless::PumpNow();
      const auto heard = FramesSounding(RLDoorSound, step.frames, [&] {
        ++frame;
        if (Player->Action == ActionFree) OverTrap(*door, FacingLeft);
        if (!step.touching) Away();
        UpdateTraps();
        if (openedAt == 0 && door->State == TrapMoving) openedAt = frame;
      });
      for (int f : heard) sounded.push_back(frame - step.frames + f);
    }
    EXPECT_EQ(openedAt, c.openedAt);
    EXPECT_EQ(Player->Action, c.action);
    EXPECT_EQ(sounded, openedAt ? std::vector<int>{openedAt} : std::vector<int>{});
  }
}

// Pushing in playback is the code played back as well as a held arrow.
TEST_F(DoorTest, PlaybackCodesPushDoors) {
  auto door = AddTrap(TrapSlidingDoorRight, 13, 10, 3);
  PlaybackMode = 1;
  Recording[0][0] = InputLeft;
  for (int i = 0; i < 40; ++i) {
    OverTrap(*door, FacingRight);
    UpdateTraps();
  }
  PlaybackMode = 0;
  EXPECT_EQ(door->State, TrapMoving);
  EXPECT_EQ(Player->Action, ActionSlideDoorLeft);
}

// A whole passage in play: the player walks into the door, pushes, and is
// carried through while the door moves its pictures; a sliding door ends one
// column over, a one-way door back on its closed picture.
TEST_F(DoorTest, PassagesThroughEachKind) {
  struct Case {
    const char* name;
    int kind, x, height, frame;
    int startX, key;
    std::vector<int> pictures;     // the door's Frame after passage frames 10, 20, 30
    int solidBefore, solidAfter;   // door columns (from the door's X) solid before and after
    int moved;                     // pixels the passage carries the player
  };
  const std::vector<Case> cases = {
      {"sliding door pushed left", TrapSlidingDoorRight, 13, 4, 4, 400, VkLeft, {5, 6, 7}, 1, 0, -90},
      {"sliding door pushed right", TrapSlidingDoorLeft, 13, 4, 7, 150, VkRight, {6, 5, 4}, 0, 1, 90},
      {"one-way door to the left", TrapOneWayDoorLeft, 13, 3, 12, 400, VkLeft, {13, 14, 12}, 1, 1, -69},
      {"one-way door to the right", TrapOneWayDoorRight, 14, 3, 15, 150, VkRight, {14, 13, 15}, 0, 0, 69},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({Floor}, 12);
    auto door = AddTrap(c.kind, c.x, 12 - (c.height - 1), c.height);
    door->Frame = c.frame;
    auto column = [&](int dx, int code) {
      for (int i = 0; i <= c.height - 2; ++i) LevelMap.Set(c.x + dx, door->Y + i, code);
    };
    auto columnIs = [&](int dx, int code) {
      for (int i = 0; i <= c.height - 2; ++i)
        if (LevelMap(c.x + dx, door->Y + i) != code) return false;
      return true;
    };
    column(c.solidBefore, TileBrick);
    PlaceAt(c.startX, 240, c.key == VkLeft ? FacingLeft : FacingRight);
    // Walk in and push until the door opens; the opening frame's player
    // update is the passage's first step.
    Hold({c.key});
    for (int n = 0; n < 200; ++n) {
      headless::PumpNow();
      UpdateWorld();
      if (Player->Action != ActionFree) break;
      UpdatePlayer();
    }
    ASSERT_NE(Player->Action, ActionFree);
    Hold({});
    const int openedX = Player->X;
    const bool sliding = c.kind == TrapSlidingDoorRight || c.kind == TrapSlidingDoorLeft;
    if (sliding) {
      EXPECT_TRUE(columnIs(c.solidBefore, TileEmpty));
    }
    std::vector<int> pictures;
    std::vector<int> closing;
    for (int n = 1; n <= 30; ++n) {
      const auto heard = FramesSounding(CloseCofSound, 1, [n] {
        if (n == 1) UpdatePlayer();
        else WorldFrames(1);
      });
      if (!heard.empty()) closing.push_back(n);
      if (n % 10 == 0) pictures.push_back(door->Frame);
    }
    EXPECT_EQ(pictures, c.pictures);
    EXPECT_EQ(Player->Action, ActionFree);
    EXPECT_EQ(door->State, TrapIdle);
    EXPECT_EQ(door->NumOfPass, 0);
    EXPECT_EQ(Player->X - openedX, c.moved);
    EXPECT_TRUE(columnIs(c.solidAfter, TileBrick));
    if (sliding) {
      EXPECT_TRUE(columnIs(c.solidBefore, TileEmpty));
    }
    EXPECT_EQ(closing, sliding ? std::vector<int>{} : std::vector<int>{30});
  }
}

// Opening a sliding door empties the column it stands in from its top down
// to the cell above its bottom row, which stays (the floor it stands on);
// the cell above it and its other column are left as they are.
TEST_F(DoorTest, OpeningEmptiesTheDoorsColumnDownToItsBottomRow) {
  struct Case {
    const char* name;
    int kind, height, frame, way;
    int column;   // the column it stands in, from its X
  };
  const std::vector<Case> cases = {
      {"pushed left, 2 high", TrapSlidingDoorRight, 2, 0, FacingLeft, 1},
      {"pushed left, 4 high", TrapSlidingDoorRight, 4, 0, FacingLeft, 1},
      {"pushed right, 3 high", TrapSlidingDoorLeft, 3, 3, FacingRight, 0},
      {"pushed right, 5 high", TrapSlidingDoorLeft, 5, 3, FacingRight, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    const int top = 12 - (c.height - 1);
    Paint({Floor}, top - 1);
    Paint({Floor}, 12);
    auto door = AddTrap(c.kind, 13, top, c.height);
    door->Frame = c.frame;
    for (int row = top; row < 12; ++row) LevelMap.Set(13 + c.column, row, TileBrick);
    HoldWay(c.way);
    for (int i = 0; i < 40; ++i) {
      OverTrap(*door, c.way);
      UpdateTraps();
    }
    ASSERT_EQ(door->State, TrapMoving);
    for (int row = top - 1; row <= 12; ++row) {
      SCOPED_TRACE(row);
      const int edge = row == top - 1 || row == 12 ? TileBrick : TileEmpty;
      EXPECT_EQ(Cell(13 + c.column, row), edge);
      EXPECT_EQ(Cell(13 + 1 - c.column, row), edge);
    }
  }
}

// A sliding door opened one way stands in its other column, and opens the
// other way: through it to the left, then, walking up to it again from the
// left, back through it to the right.
TEST_F(DoorTest, ASlidingDoorOpensAgainTheOtherWay) {
  Paint({Floor}, 12);
  auto door = AddTrap(TrapSlidingDoorRight, 13, 9, 4);
  door->Frame = 4;
  for (int row = 9; row <= 11; ++row) LevelMap.Set(14, row, TileBrick);
  struct Passage {
    int startX, way, action, kindAfter, solidColumn;
  };
  for (const Passage& p : {Passage{400, FacingLeft, ActionSlideDoorLeft, TrapSlidingDoorLeft, 13},
                           Passage{150, FacingRight, ActionSlideDoorRight, TrapSlidingDoorRight, 14}}) {
    SCOPED_TRACE(p.way == FacingLeft ? "to the left" : "back to the right");
    PlaceAt(p.startX, 240, p.way);
    HoldWay(p.way);
    int frames = 0;
    for (; frames < 300 && Player->Action == ActionFree; ++frames) WorldFrames(1);
    Hold({});
    EXPECT_EQ(Player->Action, p.action);
    for (; frames < 300 && Player->Action != ActionFree; ++frames) WorldFrames(1);
    EXPECT_EQ(door->Kind, p.kindAfter);
    EXPECT_EQ(door->State, TrapIdle);
    for (int row = 9; row <= 11; ++row) {
      EXPECT_EQ(Cell(p.solidColumn, row), TileBrick);
      EXPECT_EQ(Cell(13 + 14 - p.solidColumn, row), TileEmpty);
    }
    // Carried through to the door's other side.
    EXPECT_EQ(Player->X + 24 < 13 * CellPixels, p.way == FacingLeft);
  }
}

// A passage cut short by the player's death leaves the door moving, its
// old column open; the level's reload puts it back.
TEST_F(DoorTest, APassageCutShortLeavesTheDoorMoving) {
  Paint({Floor}, 12);
  auto door = AddTrap(TrapSlidingDoorRight, 13, 10, 3);
  LevelMap.Set(14, 10, TileBrick);
  LevelMap.Set(14, 11, TileBrick);
  OverTrap(*door, FacingLeft);
  Hold({VkLeft});
  for (int i = 0; i < 40; ++i) UpdateTraps();
  Hold({});
  ASSERT_EQ(Player->Action, ActionSlideDoorLeft);
  WorldFrames(10);
  Player->Action = ActionDie;
  WorldFrames(20);
  EXPECT_EQ(door->State, TrapMoving);
  EXPECT_EQ(Cell(14, 10), TileEmpty);
  EXPECT_EQ(Cell(13, 10), TileEmpty);
}

}  // namespace
