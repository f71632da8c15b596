// The player's input step: room change, tile probes, the frame's input,
// walking and climbing, and the actions the action key starts.
#include "game/player_input.h"

#include "game/digging.h"
#include "game/game_reset.h"
#include "game/jumps.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/resources.h"
#include "game/room_change.h"
#include "game/states.h"
#include "game/traps.h"
#include "game/weapons.h"
#include "platform/platform.h"

int TileLeftTop = 0;
int TileRightTop = 0;
int TileLeftMiddle = 0;
int TileRightMiddle = 0;
int TileLeftBottom = 0;
int TileRightBottom = 0;
int TileLeftBelow = 0;
int TileRightBelow = 0;
int TileInLeftTop = 0;
int TileInRightTop = 0;
int TileInLeftFeet = 0;
int TileInRightFeet = 0;
int TileInLeftAbove = 0;
int TileInRightAbove = 0;
int TileOutLeftAbove = 0;
int TileOutRightAbove = 0;
int TileMidAbove = 0;
int TileMidTop = 0;
int TileMidBottom = 0;
int TileMidFeet = 0;
int TileMidBelow = 0;

int ActionPressed = 0;
int FrameDirection = 0;
int ContactOffsetX = 0;

namespace {
void ResetPlayerInputState() {
  for (int* probe : {&TileLeftTop, &TileRightTop, &TileLeftMiddle, &TileRightMiddle, &TileLeftBottom,
                     &TileRightBottom, &TileLeftBelow, &TileRightBelow, &TileInLeftTop, &TileInRightTop,
                     &TileInLeftFeet, &TileInRightFeet, &TileInLeftAbove, &TileInRightAbove, &TileOutLeftAbove,
                     &TileOutRightAbove, &TileMidAbove, &TileMidTop, &TileMidBottom, &TileMidFeet, &TileMidBelow})
    *probe = 0;
  ActionPressed = FrameDirection = ContactOffsetX = 0;
}
const GameStateReset playerInputReset(ResetPlayerInputState);
}  // namespace

namespace {

constexpr int FallMinX = 4;            // a walk starts a fall only between these X
constexpr int FallMaxX = 766;

// The tile under a point of the shown room; outside the level it reads empty.
int TileAt(int px, int py) {
  return LevelMap(CurrentRoomX * RoomColumns + px / CellPixels, CurrentRoomY * RoomRows + py / CellPixels);
}

void Record(int code) {
  if (PlaybackMode != 0) return;
  CurrentInputCode = code;
  RecordInputStep();
}

int PoseFrame(int facing) { return (Player->State * 3 + facing) * 4; }

// Stops climbing or walking: the player stands facing its last side.
void StandFacingLastDirection() {
  Player->Action = ActionFree;
  Player->Direction = Player->LastDirection;
  Player->Frame = PoseFrame(Player->LastDirection);
}

bool AllEmpty(std::initializer_list<int> codes) {
  for (const int c : codes)
    if (c != TileEmpty) return false;
  return true;
}

// The common part of a walk: step-off traps, leaving a ladder, the step
// itself when the leading edge is free, and the fall over nothing.
void Walk(int facing, int leadTop, int leadMiddle, int leadBottom) {
  if (IsSolidTile(TileInLeftFeet) && IsSolidTile(TileInRightFeet)) TriggerStepOffTraps();
  if (AllEmpty({TileLeftTop, TileLeftBottom, TileRightTop, TileRightBottom})) Player->Action = ActionFree;
  if (!IsBlockingTile(leadTop) && !IsBlockingTile(leadMiddle) && !IsBlockingTile(leadBottom)) {
    const int sign = facing == FacingLeft ? -1 : 1;
    ContactOffsetX = sign * ContactShift;
    Player->X += sign * Player->XS;
    Player->Direction = facing;
    Player->LastDirection = facing;
    Player->FrameRate += 1;
    Player->Frame = PoseFrame(facing);
  }
  if (AllEmpty({TileMidFeet, TileInLeftTop, TileInRightTop, TileInLeftFeet, TileInRightFeet}) &&
      Player->Action == ActionFree && Player->X >= FallMinX && Player->X <= FallMaxX)
    Player->Action = ActionFall;
}

// The first climbing frame puts the player onto the ladder's columns.
void ClimbStep(int alignedX, int dy) {
  if (Player->Action != ActionClimb) Player->X = alignedX;
  Player->Action = ActionClimb;
  Player->Direction = FacingLadder;
  Player->FrameRate += 1;
  Player->Frame = PoseFrame(FacingLadder);
  Player->Y += dy;
}

void FreeMovement(int d) {
  switch (d) {
    case InputLeft: Record(InputLeft); return WalkLeft();
    case InputRight: Record(InputRight); return WalkRight();
    case InputDown: Record(InputDown); return GoDown();
    case InputUp: Record(InputUp); return GoUp();
    default: Record(InputNone);
  }
}

void ActionStep(int d) {
  const int held = Player->State;
  if (Player->Action == ActionFree && held == ToolNone) return StartJump(d);
  if (held == ToolKnife || held == ToolBoomerang) {
    // Played back, only the first frame of a throw's own pair throws: a
    // weapon picked up in the middle of a jump waits for its throw, as it
    // did live, instead of leaving with the jump's code.
    if (PlaybackMode == 1 && (d != InputThrow || RunLength != 0)) return;
    ThrowWeapon();
    if (PlaybackMode == 0) RecordThrow(Player->Action != ActionFree && Player->Action != ActionClimb);
    return;
  }
  if (Player->Action == ActionFree && held >= ToolDrill && held <= ToolScoop) {
    // Every frame of the dig records this code.
    if (PlaybackMode == 0) CurrentInputCode = held <= ToolHammer ? InputDigSideways : InputDigDown;
    StartDig();
  }
}

}  // namespace

void ComputeTileProbes() {
  const int x = Player->X, y = Player->Y;
  TileLeftTop = TileAt(x, y);
  TileRightTop = TileAt(x + 47, y);
  TileLeftMiddle = TileAt(x, y + 24);
  TileRightMiddle = TileAt(x + 47, y + 24);
  TileLeftBottom = TileAt(x, y + 47);
  TileRightBottom = TileAt(x + 47, y + 47);
  TileLeftBelow = TileAt(x, y + 49);
  TileRightBelow = TileAt(x + 47, y + 49);
  TileInLeftTop = TileAt(x + 3, y);
  TileInRightTop = TileAt(x + 42, y);
  TileInLeftFeet = TileAt(x + 3, y + 48);
  TileInRightFeet = TileAt(x + 42, y + 48);
  TileInLeftAbove = TileAt(x + 3, y - 3);
  TileInRightAbove = TileAt(x + 42, y - 3);
  TileOutLeftAbove = TileAt(x - 9, y - 3);
  TileOutRightAbove = TileAt(x + 48, y - 3);
  TileMidAbove = TileAt(x + 24, y - 3);
  TileMidTop = TileAt(x + 24, y);
  TileMidBottom = TileAt(x + 24, y + 47);
  TileMidFeet = TileAt(x + 24, y + 48);
  TileMidBelow = TileAt(x + 24, y + 49);
}

int ReadPlayerInput() {
  const int d = ReadDirection();
  FrameDirection = ActionPressed != 0 ? InputNone : d;
  return d;
}

int ReadDirection() {
  ActionPressed = 0;
  if (PlaybackMode == 1) return Recording[0][RecordIndex];
  if (Controls == ControlsJoystick) {
    int d = InputNone;
    if (PadDirectionX(0) < 0) d = InputLeft;
    if (PadDirectionX(0) > 0) d = InputRight;
    if (PadDirectionY(0) > 0) d = InputDown;
    if (PadDirectionY(0) < 0) d = InputUp;
    ActionPressed = PadButtonPresses(1, 0);
    return d;
  }
  // Left with Right gives 3 (down), Left with Down 4 (up); other combinations
  // add up past 4 and name no direction.
  const int d = (KeyHeld(VkLeft) ? 1 : 0) + 2 * (KeyHeld(VkRight) ? 1 : 0) + 3 * (KeyHeld(VkDown) ? 1 : 0) +
                4 * (KeyHeld(VkUp) ? 1 : 0);
  ActionPressed = KeyPresses(VkSpace);
  return d;
}

void WalkLeft() { Walk(FacingLeft, TileLeftTop, TileLeftMiddle, TileLeftBottom); }
void WalkRight() { Walk(FacingRight, TileRightTop, TileRightMiddle, TileRightBottom); }

void GoUp() {
  if (IsSolidTile(TileMidAbove)) {
    StandFacingLastDirection();
    Player->Y = (Player->Y + 3) / CellPixels * CellPixels;
  } else if (IsLadderLeftTile(TileMidAbove) || IsLadderLeftTile(TileMidBottom) || IsLadderLeftTile(TileLeftTop) ||
             IsLadderLeftTile(TileLeftBottom) || IsLadderLeftTile(TileLeftMiddle)) {
    ClimbStep(Player->X / CellPixels * CellPixels + (IsLadderLeftTile(TileLeftBottom) ? 0 : CellPixels), -Player->YS);
  }
  // Past the ladder's top (or beside a ladder that reaches only the head)
  // the player is set down on the cell boundary.
  if (AllEmpty({TileLeftTop, TileLeftBottom, TileLeftMiddle, TileRightBottom, TileRightTop})) {
    StandFacingLastDirection();
    Player->Y = (Player->Y + 3) / CellPixels * CellPixels;
  }
}

void GoDown() {
  if (IsSolidTile(TileMidBelow)) Player->Y = Player->Y / CellPixels * CellPixels;
  if (AllEmpty({TileLeftTop, TileLeftBottom, TileLeftMiddle, TileRightBottom, TileRightTop, TileInLeftFeet,
                TileInRightFeet, TileMidFeet})) {
    Player->Action = ActionFall;
    Player->Direction = Player->LastDirection;
    Player->Frame = PoseFrame(Player->LastDirection);
  }
  if (IsBlockingTile(TileMidBelow)) return StandFacingLastDirection();
  if (IsLadderTile(TileMidTop) || IsLadderTile(TileMidBelow) || IsLadderLeftTile(TileLeftTop) ||
      IsLadderLeftTile(TileLeftBottom) || IsLadderLeftTile(TileLeftMiddle)) {
    ClimbStep(Player->X / CellPixels * CellPixels + (IsLadderTile(TileLeftBelow) ? 0 : CellPixels), Player->YS);
  }
}

void StartJump(int direction) {
  if (IsSolidTile(TileInLeftAbove) || IsSolidTile(TileInRightAbove)) return;
  PlayEffect(JumpSound);
  JumpDirection = JumpStraightUp;
  Player->Action = ActionJump;
  Player->FrameCounter = 0;
  if (PlaybackMode == 1) {
    if (direction == InputJumpLeft) Player->Direction = JumpDirection = FacingLeft;
    if (direction == InputJumpRight) Player->Direction = JumpDirection = FacingRight;
  } else if (direction == InputLeft) {
    Player->Direction = JumpDirection = FacingLeft;
    Record(InputJumpLeft);
  } else if (direction == InputRight) {
    Player->Direction = JumpDirection = FacingRight;
    Record(InputJumpRight);
  } else if (CurrentInputCode < InputJumpLeft || CurrentInputCode > InputDigDown) {
    Record(InputJumpUp);
  } else if (CurrentInputCode <= InputJumpRight) {
    // A code of an earlier side jump, throw or dig still current records
    // no code of its own now. Played back, a throw's or a dig's code starts
    // the same straight jump, but a side jump's would not: its run is split
    // here from the next step on (RecordInputStep).
    StraightJumpFrom = RunLength;
  } else {
    // The throw's or dig's run counts the start frame twice, as a jump's own
    // code would, for the landing frame that records nothing.
    Record(CurrentInputCode);
  }
  Player->Frame = Player->Direction == FacingLeft ? Player->JumpFrame : Player->JumpFrame + 1;
}

void ThrowWeapon() {
  if (Player->LastDirection != FacingLeft && Player->LastDirection != FacingRight) return;
  const bool knife = Player->State == ToolKnife;
  auto weapon = bbWeapons::New();
  weapon->kind = knife ? ItemKnife : ItemBoomerang;
  weapon->Frame = knife ? KnifeFlyingFrame : BoomerangFlyingFrame;
  weapon->State = WeaponFlying;
  weapon->Direction = Player->LastDirection;
  weapon->roomx = CurrentRoomX;
  weapon->roomy = CurrentRoomY;
  weapon->x = CurrentRoomX * RoomPixelWidth + Player->X;
  weapon->y = CurrentRoomY * RoomPixelHeight + Player->Y;
  if (knife) {
    weapon->MapX = Player->X;
    weapon->MapY = Player->Y;
  }
  CurrentWeapon = weapon;
  Player->State = ToolNone;
  Player->Frame = Player->LastDirection * 4;
}

void HandlePlayerInput() {
  // The input comes first: the room change goes the way the frame moves.
  if (PlaybackMode == 0) BeginRecordingFrame();
  const int d = ReadPlayerInput();
  if (Player->X < 0 || Player->X > RoomRightLimit || Player->Y < 0 ||
      (Player->Y > RoomBottomLimit && Player->Action != ActionJump))
    ChangePlayerRoom();
  ComputeTileProbes();
  const bool free = Player->Action == ActionFree || Player->Action == ActionClimb;
  if (free && ActionPressed == 0) FreeMovement(d);
  const int runBefore = RunLength, codeBefore = LastInputCode, indexBefore = RecordIndex;
  if (ActionPressed != 0 || (PlaybackMode == 1 && d >= InputJumpUp && d <= InputDigDown)) ActionStep(d);
  // A press that started nothing (a jump under a ceiling, a dig with no wall
  // to dig, a press on a ladder) neither moved the player nor recorded a
  // code; it records no input, so that playback does not walk or climb on
  // in this frame with the run before it.
  const bool recorded = RunLength != runBefore || LastInputCode != codeBefore || RecordIndex != indexBefore;
  if (free && ActionPressed != 0 && !recorded &&
      (Player->Action == ActionFree || Player->Action == ActionClimb))
    Record(InputNone);
}
