// The jump, the fall and the door passages, one frame each, carried on by
// the player's update.
#include "game/jumps.h"

#include "game/game_reset.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/play_counters.h"
#include "game/player_input.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/resources.h"
#include "game/startup.h"
#include "platform/platform.h"

#include <cstdlib>

int JumpDirection = JumpStraightUp;

namespace {
void ResetJumpState() { JumpDirection = 2; }
const GameStateReset jumpReset(ResetJumpState);
}  // namespace

namespace {

constexpr int FirstFallingStep = 10;       // from this step on the jump comes down and meets floors
constexpr int LedgeFromStep = 6;           // steps made before a ledge can be mounted
constexpr int LedgeStep = 9;               // pixels onto the ledge
constexpr int DoorMoveStep = 3;            // pixels a frame through a door
constexpr int DoorFramesPerPicture = 10;
constexpr int DoorPictures = 3;

void RecordUnchanged() {
  if (PlaybackMode == 0) RecordInputStep();
}

int TableStep(const int* table, int t) { return t >= 0 && t < JumpTableSize ? table[t] : 0; }

// A step onto a ledge: the leading bottom cell is a wall whose middle and
// above-outside cells are free.
bool LedgeAhead(int outAbove, int leadBottom, int leadMiddle) {
  return !IsBlockingTile(outAbove) && IsBlockingTile(leadBottom) && !IsBlockingTile(leadMiddle);
}

void EndJump() {
  Player->Action = ActionFall;
  if (Player->Direction == FacingLeft) Player->Frame = 0;
  if (Player->Direction == FacingRight) Player->Frame = 4;
  const bool onSomething =
      TileInLeftFeet != TileEmpty || TileInRightFeet != TileEmpty || TileMidFeet != TileEmpty;
  if (JumpTick < JumpTickOnLedge && onSomething) {
    PlayEffect(HitFloorSound);
    JumpDirection = JumpStraightUp;
  }
  JumpTick = 0;
  Player->Y = Player->Y / CellPixels * CellPixels;
  // A side jump played back from a run of 37 frames ends here: the run's
  // last frame is counted now, so the next code starts with the landing.
  const int code = Recording[0][RecordIndex];
  if (PlaybackMode == 1 && (code == InputJumpLeft || code == InputJumpRight) &&
      Recording[1][RecordIndex] == SkippedJumpRun)
    RunLength += 1;
}

// What a passage does for each door action: the player's target, its
// direction and the door's picture step.
struct Passage {
  int targetOffset;   // pixels from the trap's column
  int direction;      // -1 left, +1 right
  int pictureStep;
};

Passage PassageFor(int action) {
  switch (action) {
    case ActionSlideDoorLeft: return {-2 * CellPixels, -1, 1};
    case ActionSlideDoorRight: return {2 * CellPixels, 1, -1};
    case ActionPassDoorLeft: return {-CellPixels, -1, 1};
    default: return {CellPixels, 1, -1};
  }
}

// A sliding door that has moved on becomes solid in the column it now
// stands in: the rows that were emptied when the passage began.
void CloseDoorColumn(const bbTraps& door, int column) {
  for (int y = door.Y; y <= door.Y + door.Height - 2; ++y)
    LevelMap.Set(door.Roomx * RoomColumns + column, door.Roomy * RoomRows + y, TileBrick);
}

void EndPassage(bbTraps& door, int action) {
  if (action == ActionSlideDoorLeft) CloseDoorColumn(door, door.X);
  else if (action == ActionSlideDoorRight) CloseDoorColumn(door, door.X + 1);
  else if (action == ActionPassDoorLeft) door.Frame -= 3;
  else door.Frame += 3;
  door.State = TrapIdle;
  door.NumOfPass = 0;
  door.Framecounter = 0;
  Player->Action = ActionFree;
  if (action == ActionPassDoorLeft || action == ActionPassDoorRight) PlayEffect(CloseCofSound);
}

void PassageStep(bbTraps& door, int action) {
  const Passage passage = PassageFor(action);
  RecordUnchanged();
  const int n = door.FrameRate + 1;
  door.FrameRate = n;
  if (std::abs(Player->X - (door.X * CellPixels + passage.targetOffset)) > 1) {
    Player->X += passage.direction * DoorMoveStep;
    if (n % 5 == 0) Player->FrameRate += 1;
  }
  if (n >= DoorFramesPerPicture) {
    door.Framecounter += 1;
    door.Frame += passage.pictureStep;
    door.FrameRate = 0;
  }
  if (door.Framecounter == DoorPictures) EndPassage(door, action);
}

}  // namespace

void JumpStep() {
  Player->FrameRate += 1;
  const int t = JumpTick;
  if (Player->FrameRate >= 2) {
    if (JumpDirection == FacingLeft && !IsBlockingTile(TileLeftBottom) && !IsBlockingTile(TileLeftMiddle))
      Player->X -= TableStep(JumpStepsX, t);
    if (JumpDirection == FacingRight && !IsBlockingTile(TileRightBottom) && !IsBlockingTile(TileRightMiddle))
      Player->X += TableStep(JumpStepsX, t);
    // The rise passes into the cells above the head; the descent stops on floor.
    const bool floorBelow =
        IsBlockingTile(TileMidFeet) || IsBlockingTile(TileInLeftFeet) || IsBlockingTile(TileInRightFeet);
    if (t < FirstFallingStep || !floorBelow)
      Player->Y += TableStep(JumpStepsY, t);
    JumpTick = t + 1;
    Player->FrameRate = 0;
  }
  if (JumpTick >= LedgeFromStep) {
    if (JumpDirection == FacingLeft && LedgeAhead(TileOutLeftAbove, TileLeftBottom, TileLeftMiddle)) {
      Player->X -= LedgeStep;
      JumpTick = JumpTickOnLedge;
      JumpDirection = JumpStraightUp;
      Player->Y = Player->Y / CellPixels * CellPixels;
    } else if (JumpDirection == FacingRight && LedgeAhead(TileOutRightAbove, TileRightBottom, TileRightMiddle)) {
      Player->X += LedgeStep;
      JumpTick = JumpTickOnLedge;
      JumpDirection = JumpStraightUp;
      Player->Y = Player->Y / CellPixels * CellPixels;
    }
  }
  RecordUnchanged();
  if (JumpTick >= JumpSteps) EndJump();
}

void FallStep() {
  Player->FallCounter += 1;
  if (Player->FallCounter == FallSoundFrame) PlayEffect(FallSound);
  if (TileInLeftFeet == TileEmpty && TileInRightFeet == TileEmpty && TileMidFeet == TileEmpty) {
    Player->Y += 12;
    if (PlaybackMode == 0) {
      CurrentInputCode = InputFall;
      RecordInputStep();
    }
    return;
  }
  PlayEffect(HitFloorSound);
  JumpTick = 0;
  JumpDirection = JumpStraightUp;
  Player->Action = ActionFree;
  Player->FallCounter = 0;
  Player->Y = Player->Y / CellPixels * CellPixels;
}

void DoorPassageStep() {
  // The passage that runs is the one the player started, whatever door ends first.
  const int action = Player->Action;
  for (const auto& trap : *TrapList) {
    CurrentTrap = trap;
    if (trap->State == TrapMoving) PassageStep(*trap, action);
  }
}
