// The traps: the wall builder, the crumbling floor and the vanishing ladder
// that the player sets off by touching them, the stone block that falls and
// is pushed from room to room, and the doors that open after a long push.
#include "game/traps.h"

#include "game/codes.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/player_input.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/resources.h"
#include "game/room_change.h"
#include "game/states.h"
#include "game/text.h"
#include "platform/platform.h"

#include <cstdlib>

namespace {

constexpr int FirstRoomColumn = 1;          // a block pushed left from column 0 leaves its room
constexpr int LastPushedColumn = 29;        // a block pushed right from beyond it leaves its room
constexpr int LastBlockColumn = 28;         // where a block pushed in from the right lands
constexpr int LastBlockRow = 22;            // a block below this row has fallen into the next room
constexpr int FallenOutRow = 24;            // a falling block moves rooms once below this
constexpr int EnteredColumn = 1;            // where a block pushed in from the left lands
constexpr int EnteredRow = 1;               // where a block falling in from above lands
constexpr int FloorCells = 4;               // the crumbling floor's width under its picture
constexpr int WallSoundTick = 2;            // tick of a row that sounds

constexpr int EditorReachRed = 0, EditorReachGreen = 0, EditorReachBlue = 200;

bool InShownRoom(const bbTraps& trap) { return trap.Roomx == CurrentRoomX && trap.Roomy == CurrentRoomY; }

// The trap's cell in the level map.
int TrapColumn(const bbTraps& trap) { return trap.Roomx * RoomColumns + trap.X; }
int TrapRow(const bbTraps& trap) { return trap.Roomy * RoomRows + trap.Y; }

// The player's rectangle (a player frame from its X and Y, reaching a cell
// below its feet) and the trap picture's rectangle overlap or share an edge.
bool TouchesTrap(const bbTraps& trap, const Image& picture) {
  const int tx = trap.X * CellPixels, ty = trap.Y * CellPixels;
  const int px = Player->X, py = Player->Y;
  return px <= tx + FrameWidth(picture) && tx <= px + FrameWidth(PlayerImage) &&
         py <= ty + FrameHeight(picture) && ty <= py + FrameHeight(PlayerImage);
}

// The player's picture, shifted toward its last step, overlaps the trap's.
bool InContact(const bbTraps& trap, const Image& picture, int frame) {
  return FramePixelsOverlap(PlayerImage, Player->X + ContactOffsetX, Player->Y, Player->Frame, picture,
                            trap.X * CellPixels, trap.Y * CellPixels, frame);
}

// ------------------------------------------------------------ the pushes
// The arrow keys push, and under joystick control the stick as well.
bool LeftHeld() { return KeyHeld(VkLeft) != 0 || (Controls == ControlsJoystick && PadDirectionX(0) < 0); }
bool RightHeld() { return KeyHeld(VkRight) != 0 || (Controls == ControlsJoystick && PadDirectionX(0) > 0); }
bool PlaybackCodeIs(int code) { return PlaybackMode == 1 && Recording[0][RecordIndex] == code; }

// ------------------------------------------------------- the wall builder
void BuildWallStep(bbTraps& trap) {
  trap.FrameRate += 1;
  if (trap.FrameRate == WallSoundTick) PlayEffect(CrtWallSound);
  if (trap.FrameRate > WallRowTicks) {
    trap.Framecounter += 1;
    trap.FrameRate = 0;
  }
  if (trap.Framecounter >= trap.Height + 2) {
    trap.Framecounter = 0;
    trap.Remove();
    return;
  }
  // In play Y is the file's row plus Height: the column starts at that row.
  LevelMap.Set(TrapColumn(trap), trap.Roomy * RoomRows + trap.Y - trap.Height + trap.Framecounter, TileStone);
}

void UpdateWallBuilder(bbTraps& trap) {
  if (trap.State == TrapIdle) {
    if (!TouchesTrap(trap, BricksImage) || !InShownRoom(trap) ||
        std::abs(Player->X - trap.X * CellPixels) > WallBuilderReach)
      return;
    trap.State = TrapActive;
  }
  BuildWallStep(trap);
}

// ---------------------------------------------- the floor and the ladder
// A pass over a crumbling floor counts only when the player touches it
// standing on its row; one that lands or jumps onto it marks it unseen.
void UpdateCrumblingFloor(bbTraps& trap) {
  if (!TouchesTrap(trap, XDoorImage) || !InShownRoom(trap) || trap.Passing != 0) return;
  trap.Passing = 1;
  if (Player->Y == trap.Y * CellPixels - CellPixels) trap.NumOfPass += 1;
}

void UpdateVanishingLadder(bbTraps& trap) {
  if (!TouchesTrap(trap, BricksImage) || trap.Passing != 0 || !InShownRoom(trap) || Player->Action != ActionFree)
    return;
  trap.Passing = 1;
  trap.NumOfPass += 1;
}

void CrumbleFloor(bbTraps& trap) {
  PlayEffect(FloorSound);
  for (int i = 0; i < FloorCells; ++i) LevelMap.Set(TrapColumn(trap) + i, TrapRow(trap) + 1, TileEmpty);
  trap.Remove();
}

// The ladder below its top goes, and its top becomes a stone floor.
void VanishLadder(bbTraps& trap) {
  PlayEffect(LadderSound);
  const int cx = TrapColumn(trap), ry = TrapRow(trap);
  for (int row = ry + 1; row <= ry + trap.Height - 1; ++row) {
    LevelMap.Set(cx, row, TileEmpty);
    LevelMap.Set(cx + 1, row, TileEmpty);
  }
  LevelMap.Set(cx, ry, TileStone);
  LevelMap.Set(cx + 1, ry, TileStone);
  trap.Remove();
}

// ------------------------------------------------------- the stone block
// The four cells of a block: top left, top right, bottom left, bottom right.
struct BlockCells {
  int cx, ry;
  void Fill(int code) const {
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) LevelMap.Set(cx + dx, ry + dy, code);
  }
};

BlockCells CellsOf(const bbTraps& block) { return {TrapColumn(block), TrapRow(block)}; }

// The block takes what its four cells hold and covers them with brick.
void CoverCells(bbTraps& block) {
  const BlockCells at = CellsOf(block);
  block.Block1 = LevelMap(at.cx, at.ry);
  block.Block2 = LevelMap(at.cx + 1, at.ry);
  block.Block3 = LevelMap(at.cx, at.ry + 1);
  block.Block4 = LevelMap(at.cx + 1, at.ry + 1);
  at.Fill(TileBrick);
}

void UncoverCells(const bbTraps& block) {
  const BlockCells at = CellsOf(block);
  LevelMap.Set(at.cx, at.ry, block.Block1);
  LevelMap.Set(at.cx + 1, at.ry, block.Block2);
  LevelMap.Set(at.cx, at.ry + 1, block.Block3);
  LevelMap.Set(at.cx + 1, at.ry + 1, block.Block4);
}

// One cell down: the top cells get back what they held, the codes of the
// bottom cells move up in the block, and the two empty cells below are
// covered.
void FallOneCell(bbTraps& block) {
  const BlockCells at = CellsOf(block);
  block.State = TrapActive;
  LevelMap.Set(at.cx, at.ry, block.Block1);
  LevelMap.Set(at.cx + 1, at.ry, block.Block2);
  block.Block1 = block.Block3;
  block.Block2 = block.Block4;
  block.Block3 = block.Block4 = TileEmpty;
  block.Y += 1;
  CellsOf(block).Fill(TileBrick);
  if (block.Y > FallenOutRow) MoveBlockAcrossRooms(BlockFalling);
}

void FallOrRest(bbTraps& block) {
  const BlockCells at = CellsOf(block);
  if (LevelMap(at.cx, at.ry + 2) == TileEmpty && LevelMap(at.cx + 1, at.ry + 2) == TileEmpty)
    return FallOneCell(block);
  // A dig under a resting block can open its top cells: the room shown
  // covers them again.
  if (LevelMap(at.cx, at.ry) == TileEmpty && LevelMap(at.cx + 1, at.ry) == TileEmpty && InShownRoom(block)) {
    LevelMap.Set(at.cx, at.ry, TileBrick);
    LevelMap.Set(at.cx + 1, at.ry, TileBrick);
  }
  if (block.State == TrapActive) {
    PlayEffect(CloseCofSound);
    block.State = TrapIdle;
  }
}

// A push keeps its way by the player's last step; a recorded solution
// pushes with the code being played.
bool PushingBlock() {
  if (Player->LastDirection == FacingLeft) return PlaybackMode == 1 ? PlaybackCodeIs(InputLeft) : LeftHeld();
  if (Player->LastDirection == FacingRight) return PlaybackMode == 1 ? PlaybackCodeIs(InputRight) : RightHeld();
  return false;
}

// One cell along `step` when the column ahead holds neither wall nor hidden
// solid: the trailing column gets its codes back, the leading one is saved
// and covered.
void MoveBlockOneCell(bbTraps& block, int step) {
  const BlockCells at = CellsOf(block);
  const int ahead = step < 0 ? at.cx - 1 : at.cx + 2;
  if (IsBlockingTile(LevelMap(ahead, at.ry)) || IsBlockingTile(LevelMap(ahead, at.ry + 1))) return;
  PlayEffect(PushStonSound);
  const int trailing = step < 0 ? at.cx + 1 : at.cx;
  int& trailTop = step < 0 ? block.Block2 : block.Block1;
  int& trailBottom = step < 0 ? block.Block4 : block.Block3;
  int& leadTop = step < 0 ? block.Block1 : block.Block2;
  int& leadBottom = step < 0 ? block.Block3 : block.Block4;
  LevelMap.Set(trailing, at.ry, trailTop);
  LevelMap.Set(trailing, at.ry + 1, trailBottom);
  trailTop = leadTop;
  trailBottom = leadBottom;
  leadTop = LevelMap(ahead, at.ry);
  leadBottom = LevelMap(ahead, at.ry + 1);
  LevelMap.Set(ahead, at.ry, TileBrick);
  LevelMap.Set(ahead, at.ry + 1, TileBrick);
  block.X += step;
}

void PushStep(bbTraps& block) {
  if (PushingBlock()) {
    Player->Y = Player->Y / CellPixels * CellPixels;
    block.NumOfPass += 1;
    Player->FrameRate += 1;
  }
  if (block.NumOfPass <= BlockPushFrames || block.State != TrapIdle) return;
  block.NumOfPass = 0;
  const int way = Player->LastDirection;
  if (way == FacingLeft && block.X < FirstRoomColumn) MoveBlockAcrossRooms(BlockPushedLeft);
  if (way == FacingRight && block.X > LastPushedColumn) MoveBlockAcrossRooms(BlockPushedRight);
  if (way == FacingLeft) MoveBlockOneCell(block, -1);
  if (way == FacingRight) MoveBlockOneCell(block, 1);
}

// While a block falls it hears the push wherever it is; at rest only the
// player who touches it in its room, free to move, pushes.
void UpdateStoneBlock(bbTraps& block) {
  FallOrRest(block);
  const bool touched = InShownRoom(block) && Player->Action == ActionFree &&
                       InContact(block, ItemsImage, StoneBlockFrame);
  if (!touched && block.State != TrapActive) {
    block.NumOfPass = 0;
    return;
  }
  PushStep(block);
}

// -------------------------------------------------------------- the doors
// The door's column of `Height` - 1 cells from its top, emptied for a
// passage; the passage makes the other column solid at its end.
void EmptyDoorColumn(const bbTraps& door, int column) {
  for (int i = 0; i <= door.Height - 2; ++i)
    LevelMap.Set(door.Roomx * RoomColumns + column, TrapRow(door) + i, TileEmpty);
}

void OpenDoor(bbTraps& door, int action) {
  PlayEffect(RLDoorSound);
  door.State = TrapMoving;
  Player->Action = action;
  if (action == ActionSlideDoorLeft) {
    door.Kind = TrapSlidingDoorLeft;
    EmptyDoorColumn(door, door.X + 1);
  } else if (action == ActionSlideDoorRight) {
    door.Kind = TrapSlidingDoorRight;
    EmptyDoorColumn(door, door.X);
  }
}

// The held direction at the last pushing frame decides; a door pushed from
// its closed side, or with both directions, stays shut.
void DecideDoor(bbTraps& door) {
  const bool left = (LeftHeld() && !RightHeld()) || PlaybackCodeIs(InputLeft);
  const bool right = (RightHeld() && !LeftHeld()) || PlaybackCodeIs(InputRight);
  if (door.Kind == TrapSlidingDoorRight && left) OpenDoor(door, ActionSlideDoorLeft);
  else if (door.Kind == TrapSlidingDoorLeft && right) OpenDoor(door, ActionSlideDoorRight);
  else if (door.Kind == TrapOneWayDoorLeft && left) OpenDoor(door, ActionPassDoorLeft);
  else if (door.Kind == TrapOneWayDoorRight && right) OpenDoor(door, ActionPassDoorRight);
}

// Letting go while touching starts the count again; walking away keeps it.
void UpdateDoor(bbTraps& door) {
  if (!InShownRoom(door) || Player->Action != ActionFree || !InContact(door, DoorsImage, door.Frame)) return;
  if (!LeftHeld() && !RightHeld() && !PlaybackCodeIs(InputLeft) && !PlaybackCodeIs(InputRight)) {
    door.NumOfPass = 0;
    return;
  }
  door.NumOfPass += 1;
  Player->FrameRate += 1;
  if (door.NumOfPass < DoorPushFrames) return;
  door.NumOfPass = 0;
  DecideDoor(door);
}

bool IsDoor(int kind) { return kind >= TrapSlidingDoorRight && kind <= TrapOneWayDoorRight; }

void DrawTrapPicture(const bbTraps& trap) {
  switch (trap.Kind) {
    case TrapWallBuilder: return DrawInWhite(BricksImage, trap.X * CellPixels, trap.Y * CellPixels, WallBuilderFrame);
    case TrapCrumblingFloor:
      return DrawInWhite(XDoorImage, trap.X * CellPixels, trap.Y * CellPixels, CrumblingFloorFrame);
    case TrapStoneBlock: return DrawInWhite(ItemsImage, trap.X * CellPixels, trap.Y * CellPixels, StoneBlockFrame);
    case TrapVanishingLadder:
      return DrawInWhite(BricksImage, trap.X * CellPixels, trap.Y * CellPixels, VanishingLadderTopFrame);
    default:
      if (IsDoor(trap.Kind)) DrawInWhite(DoorsImage, trap.X * CellPixels, trap.Y * CellPixels, trap.Frame);
  }
}

}  // namespace

void UpdateTraps() {
  for (const auto& trap : *TrapList) {
    CurrentTrap = trap;
    switch (trap->Kind) {
      case TrapWallBuilder: UpdateWallBuilder(*trap); break;
      case TrapCrumblingFloor: UpdateCrumblingFloor(*trap); break;
      case TrapStoneBlock: UpdateStoneBlock(*trap); break;
      case TrapVanishingLadder: UpdateVanishingLadder(*trap); break;
      default:
        if (IsDoor(trap->Kind)) UpdateDoor(*trap);
    }
  }
}

void TriggerStepOffTraps() {
  for (const auto& trap : *TrapList) {
    CurrentTrap = trap;
    const bool floor = trap->Kind == TrapCrumblingFloor;
    if (!floor && trap->Kind != TrapVanishingLadder) continue;
    if (TouchesTrap(*trap, floor ? XDoorImage : BricksImage)) continue;
    trap->Passing = 0;
    if (floor && trap->NumOfPass >= FloorPassesToCrumble) CrumbleFloor(*trap);
    else if (!floor && trap->NumOfPass >= LadderPassesToVanish) VanishLadder(*trap);
  }
}

void DrawTraps() {
  for (const auto& trap : *TrapList) {
    CurrentTrap = trap;
    if (!InShownRoom(*trap)) continue;
    // In the editor Y is the file's row: the reach runs from the builder's
    // own cell down over the rows it will fill. The colour stays set.
    if (trap->Kind == TrapWallBuilder && InEditor == 1) {
      SetDrawColour(EditorReachRed, EditorReachGreen, EditorReachBlue);
      FillRectangle(trap->X * CellPixels, trap->Y * CellPixels, CellPixels, trap->Height * CellPixels + 2 * CellPixels);
    }
    DrawTrapPicture(*trap);
  }
}

// Only the axis of travel changes: a block pushed out at the side keeps its
// row, and one that falls out at the bottom keeps its column.
void MoveBlockAcrossRooms(BlockTravel travel) {
  bbTraps& block = *CurrentTrap;
  UncoverCells(block);
  if (travel == BlockPushedLeft && block.X < FirstRoomColumn) {
    block.X = LastBlockColumn;
    block.Roomx = NextRoomAcross(block.Roomx, block.Roomy, -1);
  } else if (travel == BlockPushedRight && block.X > LastBlockColumn) {
    block.X = EnteredColumn;
    block.Roomx = NextRoomAcross(block.Roomx, block.Roomy, 1);
  } else if (travel == BlockFalling && block.Y > LastBlockRow) {
    block.Y = EnteredRow;
    block.Roomy = NextRoomDown(block.Roomx, block.Roomy, 1);
  }
  CoverCells(block);
}
