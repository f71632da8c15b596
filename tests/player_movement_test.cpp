// The player's movement in small rooms: walls, ladders, falls and landings,
// jumps of each reach, refused jumps, and the room change at every edge.
#include "player_fixture.h"

#include <algorithm>
#include <vector>

namespace {

using PlayerMovementTest = PlayerTest;

// Rows from row 8 of room (0, 0); the player stands on row 12 at Y 240.
constexpr int RoomTop = 8;
constexpr int Standing = 240;

struct MoveCase {
  const char* name;
  std::vector<std::string> rows;
  int x, y;                 // start
  int action;               // Action at the start
  std::vector<int> keys;    // held for `frames` frames, then released until the player is free
  int frames;
  int endX, endY;
  int endDirection;
};

TEST_F(PlayerMovementTest, WalkingClimbingAndFalling) {
  const std::string floor = "################################";
  const std::vector<std::string> ladder = {"", "", "", "", "##############Hh################",
                                           "..............Hh", "..............Hh", "..............Hh",
                                           "..............Hh", "..............Hh", "..............Hh",
                                           "..............Hh", floor};
  const std::vector<MoveCase> cases = {
      {"a walk right ends 3 pixels inside a brick wall", {"", "", "..............#", "..............#", floor},
       240, Standing, ActionFree, {VkRight}, 30, 291, Standing, FacingRight},
      {"a walk left ends 3 pixels inside the wall", {"", "", "........#", "........#", floor}, 240, Standing,
       ActionFree, {VkLeft}, 30, 213, Standing, FacingLeft},
      {"the hidden solid stops a walk", {"", "", "..............=", "..............=", floor}, 240, Standing,
       ActionFree, {VkRight}, 30, 291, Standing, FacingRight},
      {"a wall at head height stops a walk", {"", "", "..............#", "", floor}, 240, Standing, ActionFree,
       {VkRight}, 30, 291, Standing, FacingRight},
      {"a ladder is walked through", {"", "", "..............Hh", "..............Hh", floor}, 240, Standing,
       ActionFree, {VkRight}, 30, 330, Standing, FacingRight},
      {"a hole one cell wide is walked over", {"", "", "", "", "#############.##################"}, 240, Standing,
       ActionFree, {VkRight}, 30, 330, Standing, FacingRight},
      {"walking off a ledge falls to the floor below", {"", "", "", "", "##############", "", "", "", floor}, 240,
       Standing, ActionFree, {VkRight}, 36, 336, 336, FacingRight},
      {"up a ladder onto the floor it reaches", ladder, 336, 432, ActionFree, {VkUp}, 80, 336, Standing, FacingRight},
      {"down a ladder to the floor below", ladder, 336, Standing, ActionFree, {VkDown}, 80, 336, 432, FacingRight},
      {"up beside the ladder aligns to its columns", ladder, 330, 432, ActionFree, {VkUp}, 80, 336, Standing,
       FacingRight},
      {"Left and Right together go down", ladder, 336, Standing, ActionFree, {VkLeft, VkRight}, 80, 336, 432,
       FacingRight},
      {"Left and Down together go up", ladder, 336, 432, ActionFree, {VkLeft, VkDown}, 80, 336, Standing,
       FacingRight},
      {"Right and Down together move nothing", ladder, 336, 432, ActionFree, {VkRight, VkDown}, 20, 336, 432,
       FacingRight},
      {"a step to X 3 over nothing starts no fall", {}, 6, Standing, ActionFree, {VkLeft}, 1, 3, Standing,
       FacingLeft},
      {"off a ladder sideways into the air falls", ladder, 336, 360, ActionClimb, {VkRight}, 17, 387, 432,
       FacingRight},
      {"up under a solid cell stands on the boundary", {"", "############", "..........Hh", "..........Hh", floor},
       240, 242, ActionClimb, {VkUp}, 1, 240, Standing, FacingRight},
      {"a fall lands on the ladder's top cells", ladder, 336, 96, ActionFall, {}, 0, 336, Standing, FacingRight},
      {"a fall from between rows lands on the boundary", {"", "", "", "", floor}, 240, 100, ActionFall, {}, 0, 240,
       Standing, FacingRight},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(c.rows, RoomTop);
    PlaceAt(c.x, c.y);
    Player->Action = c.action;
    Hold({});
    for (int vk : c.keys) headless::KeyDown(vk);
    Frames(c.frames);
    Hold({});
    FramesUntilFree();
    EXPECT_EQ(Player->X, c.endX);
    EXPECT_EQ(Player->Y, c.endY);
    EXPECT_EQ(Player->Action, ActionFree);
    EXPECT_EQ(Player->Direction, c.endDirection);
  }
}

// A walk that starts a fall records its steps, then the fall records 11
// for each frame in the air and nothing when it lands.
TEST_F(PlayerMovementTest, WalkAndFallAreRecorded) {
  Paint({"", "", "", "", "##############", "", "", "", "################################"}, RoomTop);
  Hold({VkRight});
  Frames(36);
  Hold({});
  Frames(6);
  // 32 walking frames (the last steps off the edge), 8 frames in the air,
  // the landing (not recorded), then standing.
  EXPECT_EQ(Recording[0][1], InputRight);
  EXPECT_EQ(Recording[1][1], 31);
  EXPECT_EQ(Recording[0][2], InputFall);
  EXPECT_EQ(Recording[1][2], 7);
  EXPECT_EQ(RecordIndex, 3);
  EXPECT_EQ(LastInputCode, InputNone);
}

struct JumpCase {
  const char* name;
  std::vector<std::string> rows;
  int x;          // take-off X at Y 240
  int key;        // arrow held with Space (0: straight up)
  int endX, endY;
};

// Take-off from the edge of the floor, or from against the wall.
TEST_F(PlayerMovementTest, JumpReach) {
  const std::string floor = "################################";
  const std::string gap2 = "############..##################";   // columns 12-13 open
  const std::string gap3 = "############...#################";   // columns 12-14 open
  const std::string gap4 = "############....################";
  const std::string from12 = "............####################";  // a wall from column 12
  const std::string from14 = "..............##################";
  const std::string from15 = "...............#################";
  const std::string upTo11 = "############";                      // a wall up to column 11
  const std::vector<JumpCase> cases = {
      {"straight up comes down where it started", {"", "", "", "", floor}, 282, 0, 282, Standing},
      {"same height over a gap of 2", {"", "", "", "", gap2}, 282, VkRight, 333, Standing},
      {"same height over a gap of 3", {"", "", "", "", gap3}, 282, VkRight, 333, Standing},
      {"same height over a gap of 3 to the left", {"", "", "", "", "#################...############"}, 438, VkLeft,
       387, Standing},
      {"a gap of 4 is too wide: into the pit", {"", "", "", "", gap4, "", "", "", floor}, 282, VkRight, 333, 336},
      {"one cell up from against the wall", {"", "", "", from12, floor}, 243, VkRight, 282, 216},
      {"one cell up over a gap of 3", {"", "", "", from15, gap3}, 282, VkRight, 333, 216},
      {"two cells up from against the wall onto the ledge", {"", "", from12, from12, floor}, 243, VkRight, 252, 192},
      {"two cells up to the left onto the ledge", {"", "", upTo11, upTo11, floor}, 285, VkLeft, 276, 192},
      {"two cells up over a gap of 3", {"", "", from15, from15, gap3}, 282, VkRight, 324, 192},
      {"two cells up from one cell away", {"", "", from14, from14, floor}, 267, VkRight, 300, 192},
      {"two cells up from two cells away falls short", {"", "", from14, from14, floor}, 243, VkRight, 291, Standing},
      {"three cells up is never reached", {"", from12, from12, from12, floor}, 243, VkRight, 243, Standing},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint(c.rows, RoomTop);
    PlaceAt(c.x, Standing, c.key == VkLeft ? FacingLeft : FacingRight);
    if (c.key != 0) ActionKey({c.key});
    else ActionKey();
    EXPECT_EQ(Player->Action, ActionJump);
    FramesUntilFree();
    EXPECT_EQ(Player->X, c.endX);
    EXPECT_EQ(Player->Y, c.endY);
    EXPECT_EQ(JumpTick, 0);
  }
}

// An unobstructed jump takes 35 frames when the walk left FrameRate above 0,
// 36 when it left 0; its code runs for the jump's frames.
TEST_F(PlayerMovementTest, JumpLengthAndRecording) {
  for (const auto& [frameRate, frames] : std::vector<std::pair<int, int>>{{0, 36}, {1, 35}, {5, 35}}) {
    SCOPED_TRACE(frameRate);
    FreshLevel();
    Paint({"", "", "", "", "################################"}, RoomTop);
    PlaceAt(240, Standing);
    Player->FrameRate = frameRate;
    ActionKey({VkRight});
    int n = 1;
    while (Player->Action == ActionJump) {
      Frames(1);
      ++n;
    }
    EXPECT_EQ(n, frames);
    EXPECT_EQ(Player->X, 291);
    EXPECT_EQ(Player->Frame, 4) << "facing right after the jump";
    EXPECT_EQ(LastInputCode, InputJumpRight);
    EXPECT_EQ(RunLength, frames) << "the start frame records twice";
  }
}

struct RefusedJumpCase {
  const char* name;
  std::string above;   // row 9, over the head
  int held;            // Player.State
  int action;          // Action after the key
  int heldAfter;
};

TEST_F(PlayerMovementTest, RefusedJumpsAndOtherActions) {
  const std::vector<RefusedJumpCase> cases = {
      {"brick right above the head", "##########################", ToolNone, ActionFree, ToolNone},
      {"stone above one column of the body", "...........%", ToolNone, ActionFree, ToolNone},
      {"the hidden solid above does not refuse", "==========================", ToolNone, ActionJump, ToolNone},
      {"a hammer in hand digs instead (no stone: nothing)", "", ToolHammer, ActionFree, ToolHammer},
      {"a knife in hand is thrown", "", ToolKnife, ActionFree, ToolNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({"", c.above, "", "", "################################"}, RoomTop);
    PlaceAt(240, Standing);
    Player->State = c.held;
    ActionKey({VkRight});
    EXPECT_EQ(Player->Action, c.action);
    EXPECT_EQ(Player->Y, Standing);
    EXPECT_EQ(Player->State, c.heldAfter);
    EXPECT_EQ(Player->X, 240) << "a frame with the action key does not walk";
    EXPECT_EQ(WeaponList->Count(), c.held == ToolKnife ? 1 : 0);
  }
}

TEST_F(PlayerMovementTest, ThrowMakesAWeaponAtThePlayer) {
  for (const auto& [held, frame, kind] : std::vector<std::tuple<int, int, int>>{{ToolKnife, 56, ItemKnife},
                                                                                {ToolBoomerang, 59, ItemBoomerang}}) {
    SCOPED_TRACE(held);
    FreshLevel();
    RoomUsed[1][2] = 1;
    CurrentRoomX = 1;
    CurrentRoomY = 2;
    PlaceAt(300, 200, FacingLeft);
    Player->State = held;
    ActionKey();
    ASSERT_EQ(WeaponList->Count(), 1);
    const auto weapon = WeaponList->First();
    EXPECT_EQ(weapon, CurrentWeapon);
    EXPECT_EQ(std::vector<int>({weapon->kind, weapon->Frame, weapon->State, weapon->Direction}),
              std::vector<int>({kind, frame, WeaponFlying, FacingLeft}));
    EXPECT_EQ(std::vector<int>({weapon->x, weapon->y, weapon->roomx, weapon->roomy}),
              std::vector<int>({RoomPixelWidth + 300, 2 * RoomPixelHeight + 200, 1, 2}));
    EXPECT_EQ(Player->State, ToolNone);
    EXPECT_EQ(Player->Frame, 0);
    EXPECT_EQ(LastInputCode, InputThrow);
  }
}

// A straight-up jump right after a side jump whose fall landed at once is
// not recorded: the landing recorded nothing, so the side jump's code is
// still current.
TEST_F(PlayerMovementTest, StraightJumpAfterSideJumpRecordsNothing) {
  Paint({"", "", "", "", "################################"}, RoomTop);
  ActionKey({VkRight});
  FramesUntilFree();
  const int index = RecordIndex;
  ActionKey();
  EXPECT_EQ(Player->Action, ActionJump);
  EXPECT_EQ(RecordIndex, index);
  EXPECT_EQ(LastInputCode, InputJumpRight);
}

// In playback the recorded code drives the player: 6 and 7 jump sideways,
// 8 to 10 with empty hands jump straight up, and nothing is recorded.
TEST_F(PlayerMovementTest, PlaybackCodes) {
  struct Case {
    int code, action, jumpDirection, x;
  };
  for (const Case& c : std::vector<Case>{{InputLeft, ActionFree, 2, 237},
                                         {InputJumpLeft, ActionJump, FacingLeft, 240},
                                         {InputJumpRight, ActionJump, FacingRight, 240},
                                         {InputThrow, ActionJump, 2, 240},
                                         {InputDigDown, ActionJump, 2, 240},
                                         {InputFall, ActionFree, 2, 240}}) {
    SCOPED_TRACE(c.code);
    FreshLevel();
    Paint({"", "", "", "", "################################"}, RoomTop);
    PlaybackMode = 1;
    JumpDirection = 2;
    Recording[0][0] = c.code;
    Recording[1][0] = 5;
    HandlePlayerInput();
    EXPECT_EQ(Player->Action, c.action);
    EXPECT_EQ(JumpDirection, c.jumpDirection);
    EXPECT_EQ(Player->X, c.x);
    EXPECT_EQ(LastInputCode, 0);
    EXPECT_EQ(RunLength, 0);
  }
}

struct RoomCase {
  const char* name;
  std::vector<std::pair<int, int>> rooms;   // rooms that exist
  int roomX, roomY;                         // the room shown
  int x, y, action;
  std::vector<int> keys;
  int playbackCode;                         // -1: live play
  int endRoomX, endRoomY, endX, endY;
};

TEST_F(PlayerMovementTest, RoomChange) {
  const std::vector<RoomCase> cases = {
      {"left into the neighbour", {{1, 3}, {2, 3}}, 2, 3, -1, 300, ActionFree, {VkLeft}, -1, 1, 3, 760, 300},
      {"left wraps to the row's last room", {{2, 3}, {4, 3}}, 2, 3, -1, 300, ActionFree, {VkLeft}, -1, 4, 3, 760, 300},
      {"right wraps to the row's first room", {{2, 3}, {4, 3}}, 4, 3, 761, 300, ActionFree, {VkRight}, -1, 2, 3, 4,
       300},
      {"right into the neighbour", {{2, 3}, {3, 3}}, 2, 3, 761, 300, ActionFree, {VkRight}, -1, 3, 3, 4, 300},
      {"a single room: left comes back at its right edge", {{2, 3}}, 2, 3, -1, 300, ActionFree, {VkLeft}, -1, 2, 3,
       760, 300},
      {"a fall through the bottom wraps to the column's top room", {{1, 1}, {1, 5}}, 1, 5, 300, 576, ActionFall, {},
       -1, 1, 1, 300, 4},
      {"down into the room below", {{1, 1}, {1, 2}}, 1, 1, 300, 576, ActionClimb, {VkDown}, -1, 1, 2, 300, 4},
      {"up past the top wraps to the column's lowest room", {{3, 0}, {3, 2}}, 3, 0, 300, -1, ActionClimb, {VkUp}, -1,
       3, 2, 300, 571},
      {"up into the room above", {{3, 1}, {3, 2}}, 3, 2, 300, -1, ActionClimb, {VkUp}, -1, 3, 1, 300, 571},
      {"Left with Down held goes up: no way out at the bottom-left corner", {{1, 0}, {0, 0}, {0, 1}}, 1, 0, -1, 576,
       ActionClimb, {VkLeft, VkDown}, -1, 1, 0, -1, 576},
      {"both sideways arrows go down: no room change at the left edge", {{1, 3}, {2, 3}}, 2, 3, -1, 300, ActionFree,
       {VkLeft, VkRight}, -1, 2, 3, -1, 300},
      {"Space pressed: no room change in that frame", {{1, 3}, {2, 3}}, 2, 3, -1, 300, ActionFree,
       {VkLeft, VkSpace}, -1, 2, 3, -1, 300},
      {"a jump to the left changes room without the key", {{1, 3}, {2, 3}}, 2, 3, -1, 300, ActionJump, {}, -1, 1,
       3, 760, 300},
      {"a jump to the right past the left edge stays", {{1, 3}, {2, 3}}, 2, 3, -1, 300, ActionJump, {VkLeft}, -1, 2,
       3, -1, 300},
      {"past the edge without the key: no change", {{1, 3}, {2, 3}}, 2, 3, -1, 300, ActionFree, {}, -1, 2, 3, -1, 300},
      {"below the bottom while standing, no key: no change", {{1, 1}, {1, 2}}, 1, 1, 300, 576, ActionFree, {}, -1, 1,
       1, 300, 576},
      {"playback code 3 below the bottom", {{1, 1}, {1, 2}}, 1, 1, 300, 576, ActionClimb, {}, InputDown, 1, 2, 300,
       4},
      {"playback code 6 while free names no way", {{1, 3}, {2, 3}}, 2, 3, -1, 300, ActionFree, {}, InputJumpLeft, 2,
       3, -1, 300},
      {"a key held during playback does not count", {{1, 3}, {2, 3}}, 2, 3, -1, 300, ActionFree, {VkLeft},
       InputRight, 2, 3, -1, 300},
      {"a shown room that does not exist stays shown", {{0, 0}}, 3, 3, -1, 300, ActionClimb, {VkLeft}, -1, 3, 3, 760,
       300},
  };
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    RoomUsed[0][0] = 0;
    for (const auto& [rx, ry] : c.rooms) RoomUsed[rx][ry] = 1;
    CurrentRoomX = c.roomX;
    CurrentRoomY = c.roomY;
    PlaceAt(c.x, c.y);
    Player->Action = c.action;
    // The jump cases jump to the left, unless the key held names the right.
    JumpDirection = c.keys.empty() ? FacingLeft : FacingRight;
    PlaybackMode = c.playbackCode >= 0 ? 1 : 0;
    Recording[0][0] = c.playbackCode;
    Hold({});
    for (int vk : c.keys) vk == VkSpace ? headless::Press(vk) : headless::KeyDown(vk);
    headless::PumpNow();
    ReadPlayerInput();
    ChangePlayerRoom();
    EXPECT_EQ(CurrentRoomX, c.endRoomX);
    EXPECT_EQ(CurrentRoomY, c.endRoomY);
    EXPECT_EQ(Player->X, c.endX);
    EXPECT_EQ(Player->Y, c.endY);
  }
}

// The input step changes room before it probes, and a jump carried below
// the bottom edge stays in its room until it turns into a fall.
TEST_F(PlayerMovementTest, InputStepChangesRoomFirst) {
  const std::string floor = "################################";
  Paint({floor}, 12, 0, 0);
  Paint({floor}, 12, 1, 0);
  CurrentRoomX = 1;
  PlaceAt(0, Standing, FacingLeft);
  Hold({VkLeft});
  Frames(2);
  EXPECT_EQ(CurrentRoomX, 0);
  EXPECT_EQ(Player->X, 757);
  EXPECT_EQ(Player->Y, Standing);
  EXPECT_EQ(Player->Action, ActionFree) << "the probes of the new room see its floor";

  FreshLevel();
  RoomUsed[0][1] = 1;
  PlaceAt(300, 580);
  Player->Action = ActionJump;
  Hold({VkDown});
  HandlePlayerInput();
  EXPECT_EQ(CurrentRoomY, 0);
  Player->Action = ActionFall;
  HandlePlayerInput();
  EXPECT_EQ(CurrentRoomY, 1);
  EXPECT_EQ(Player->Y, 4);
}

// Probes of a player partly outside the level read empty cells.
TEST_F(PlayerMovementTest, ProbesOutsideTheLevelReadEmpty) {
  for (int x = 0; x < 4; ++x) LevelMap.Set(x, 0, TileBrick);
  PlaceAt(-20, 10);
  ComputeTileProbes();
  EXPECT_EQ(TileLeftTop, 1) << "x -20 divides into column 0";
  EXPECT_EQ(TileOutLeftAbove, 0) << "x -29 is column -1, outside the level";
  PlaceAt(-30, 10);
  ComputeTileProbes();
  EXPECT_EQ(TileLeftTop, 0);
  EXPECT_EQ(TileMidTop, 1);
}

struct DoorCase {
  const char* name;
  int action;
  int kind;
  int moveX;          // start X relative to the target
  int frameStep;      // door Frame after the passage, relative to before
  int solidColumn;    // relative to the door's X; -1 none
};

// Door passages as the door code starts them: the trap moving, the player's
// door action set. Door at cells (12, 9) of room (1, 0), four cells high.
TEST_F(PlayerMovementTest, DoorPassages) {
  const std::vector<DoorCase> cases = {
      {"sliding door pushed left", ActionSlideDoorLeft, TrapSlidingDoorLeft, 87, 3, 0},
      {"sliding door pushed right", ActionSlideDoorRight, TrapSlidingDoorRight, -87, -3, 1},
      {"one-way door to the left", ActionPassDoorLeft, TrapOneWayDoorLeft, 87, 0, -1},
      {"one-way door to the right", ActionPassDoorRight, TrapOneWayDoorRight, -87, 0, -1},
  };
  const int targets[] = {24 * 12 - 48, 24 * 12 + 48, 24 * 12 - 24, 24 * 12 + 24};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const DoorCase& c = cases[i];
    SCOPED_TRACE(c.name);
    FreshLevel();
    RoomUsed[1][0] = 1;
    CurrentRoomX = 1;
    auto door = bbTraps::New();
    door->Kind = c.kind;
    door->X = 12;
    door->Y = 9;
    door->Height = 4;
    door->Roomx = 1;
    door->Frame = 10;
    door->NumOfPass = 40;
    door->State = TrapMoving;
    bbTraps::New()->Kind = TrapStoneBlock;   // an idle trap the passage leaves alone
    PlaceAt(targets[i] + c.moveX, 216);
    Player->Action = c.action;
    LastInputCode = CurrentInputCode = InputLeft;
    const int frames = FramesUntilFree();
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(Player->X, targets[i]);
    EXPECT_EQ(door->Frame, 10 + c.frameStep);
    EXPECT_EQ(std::vector<int>({door->State, door->NumOfPass, door->Framecounter}), std::vector<int>({0, 0, 0}));
    for (int row = 8; row <= 13; ++row) {
      const bool solid = c.solidColumn >= 0 && row >= 9 && row <= 11;
      EXPECT_EQ(LevelMap(RoomColumns + 12 + std::max(c.solidColumn, 0), row), solid ? TileBrick : TileEmpty)
          << "row " << row;
    }
    EXPECT_EQ(RunLength, 30) << "each frame of the passage records the code of its push";
    EXPECT_EQ(Player->FrameRate, 5) << "the walking pose advances every fifth frame";
  }
}

struct SoundCase {
  const char* name;
  int startY;          // a fall from here onto the floor of row 20; -1: a jump from X 243 on that floor
  int key;             // held from the jump's start
  Sound* sound;
  std::vector<int> frames;   // frames of the sound among the first 40
  int endY;
};

// Falls sound after 24 frames in the air and on landing. A jump that ends
// with floor under its feet sounds at its end and again when the fall step
// lands it; one that comes back down to its own floor is still 12 pixels up
// in its last frame, so only the landing sounds.
TEST_F(PlayerMovementTest, SoundsOfFallsAndJumps) {
  const std::vector<SoundCase> cases = {
      {"a fall landing in its 24th frame", 156, 0, &FallSound, {}, 432},
      {"  and its landing", 156, 0, &HitFloorSound, {24}, 432},
      {"a fall reaching its 25th frame", 132, 0, &FallSound, {25}, 432},
      {"  and its landing", 132, 0, &HitFloorSound, {26}, 432},
      {"a jump's take-off", -1, 0, &JumpSound, {1}, 432},
      {"a jump back onto its floor", -1, 0, &HitFloorSound, {36}, 432},
      {"a jump onto a step one cell up", -1, VkRight, &HitFloorSound, {35, 36}, 408},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Paint({"............####################", "################################"}, 19);
    PlaceAt(243, c.startY < 0 ? 432 : c.startY);
    Player->FrameRate = 1;
    Hold({});
    if (c.key != 0) headless::KeyDown(c.key);
    if (c.startY < 0) headless::Press(VkSpace);
    else Player->Action = ActionFall;
    EXPECT_EQ(FramesPlaying(c.sound, 40), c.frames);
    EXPECT_EQ(Player->Y, c.endY);
  }
  Hold({});
}

// In playback a side jump whose run is 37 frames hands over to the next
// code as the jump ends; other runs run their length.
TEST_F(PlayerMovementTest, PlaybackOfALongJumpRun) {
  struct Case {
    int code, frameRate, run, nextCodeFrom;
  };
  for (const Case& c : std::vector<Case>{{InputJumpRight, 0, 37, 37}, {InputJumpLeft, 1, 37, 37},
                                         {InputJumpRight, 0, 38, 39}, {InputRight, 0, 37, 38}}) {
    SCOPED_TRACE(testing::Message() << c.code << " run " << c.run << " FrameRate " << c.frameRate);
    FreshLevel();
    Paint({"", "", "", "", "################################"}, RoomTop);
    PlaybackMode = 1;
    Player->FrameRate = c.frameRate;
    Recording[0][0] = c.code;
    Recording[1][0] = c.run;
    Recording[0][1] = InputNone;
    Recording[1][1] = 50;
    LastLoadedPair = 1;
    int frame = 1;
    for (; frame < 60 && RecordIndex == 0; ++frame) {
      HandlePlayerInput();
      UpdatePlayer();
      AdvancePlayback();
    }
    EXPECT_EQ(frame, c.nextCodeFrom);
  }
}

// The joystick drives the player as the arrows do when it is chosen.
TEST_F(PlayerMovementTest, JoystickInput) {
  Paint({"", "", "", "", "################################"}, RoomTop);
  Controls = ControlsJoystick;
  headless::PadDirection(-1, 0);
  headless::PumpNow();
  Frames(4);
  EXPECT_EQ(Player->X, 228);
  headless::PadDirection(0, 0);
  headless::PadButton(1);
  headless::PumpNow();
  Frames(1);
  EXPECT_EQ(Player->Action, ActionJump) << "button 1 is the action key";
  Controls = ControlsKeyboard;
}

}  // namespace
