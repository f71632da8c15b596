// The numbers the level map, the records, the screens and the level files
// share: tile codes, the kinds and states of every record, the game's states,
// and the sizes of cells, rooms and the play view. Every area takes its
// codes from here, so one number has one name everywhere.
#pragma once

// ------------------------------------------------------------ tile codes
// What a cell of LevelMap holds. Solid means brick or stone; blocking means
// solid or hidden solid.
enum TileCode : int {
  TileEmpty = 0,
  TileBrick = 1,             // solid, cannot be dug
  TileStone = 2,             // solid, can be dug
  TileLadder = 3,            // left half of a ladder
  TileVanishingLadder = 4,   // left half of a ladder that vanishes
  TileHiddenSolid = 88,      // solid, never drawn
  TileLadderRight = 99       // right half of a ladder
};
constexpr bool IsSolidTile(int code) { return code == TileBrick || code == TileStone; }
constexpr bool IsBlockingTile(int code) { return IsSolidTile(code) || code == TileHiddenSolid; }
constexpr bool IsLadderLeftTile(int code) { return code == TileLadder || code == TileVanishingLadder; }
constexpr bool IsLadderTile(int code) { return IsLadderLeftTile(code) || code == TileLadderRight; }

// -------------------------------------------------------------- geometry
constexpr int CellPixels = 24;                        // one map cell, square
constexpr int RoomColumns = 32;                       // cells across one room
constexpr int RoomRows = 24;                          // cells down one room
constexpr int RoomsAcross = 6;                        // rooms across and down a level
constexpr int RoomPixelWidth = RoomColumns * CellPixels;    // 768
constexpr int RoomPixelHeight = RoomRows * CellPixels;      // 576
// LevelMap: six rooms each way, and spare cells past the last room that a
// position pushed past the edge may still read.
constexpr int LevelMapColumns = RoomsAcross * RoomColumns + 5;   // 197
constexpr int LevelMapRows = RoomsAcross * RoomRows + 3;         // 147
constexpr int ScreenPixelWidth = 800;                 // the canvas
constexpr int ScreenPixelHeight = 600;
// The play view: the room drawn at (16, 0) with black margins left and right,
// the status bar below it.
constexpr int PlayViewLeft = (ScreenPixelWidth - RoomPixelWidth) / 2;   // 16
constexpr int PlayViewWidth = RoomPixelWidth;
constexpr int PlayViewHeight = ScreenPixelHeight;   // the room and the status bar under it

// ------------------------------------------------------------ game states
enum GameState {
  GameStatePlaying = 26,        // the play loop
  GameStateStartLevel = 27,     // NextLevel: start, restart or continue with a level
  GameStateGameOver = 28,       // the game-over screen
  GameStateTitle = 31,          // the title menu
  GameStateEditor = 32,         // the level editor
  GameStateLeaveOptions = 99    // inside the options screen only
};
enum LevelSourceCode { LevelSourceStandard = 0, LevelSourcePlayer = 1 };
enum DifficultyCode { DifficultyEasy = 1, DifficultyHard = 2 };
enum ControlsCode { ControlsKeyboard = 0, ControlsJoystick = 1 };


// ------------------------------------------------------- the quit question
enum DialogAnswerCode { AnswerNone = 0, AnswerYes = 1, AnswerNo = 2 };

// --------------------------------------------------- record kinds and states
enum PlayerAction {
  ActionFree = 0, ActionDigSideways = 9, ActionDigDown = 11, ActionJump = 13, ActionFall = 14,
  ActionClimb = 15, ActionDie = 16, ActionSlideDoorLeft = 22, ActionSlideDoorRight = 23,
  ActionPassDoorLeft = 24, ActionPassDoorRight = 25, ActionExit = 26
};
enum PlayerTool {
  ToolNone = 0, ToolKnife = 1, ToolBoomerang = 2, ToolDrill = 3, ToolHammer = 4, ToolPick = 5,
  ToolScoop = 6, ToolDrillInUse = 7, ToolHammerInUse = 8, ToolPickInUse = 9, ToolScoopInUse = 10
};
enum Facing { FacingLeft = 0, FacingRight = 1, FacingLadder = 2 };
enum ItemKind {
  ItemKnife = 0, ItemBoomerang = 1, ItemDrill = 2, ItemHammer = 3, ItemPick = 4, ItemScoop = 5,
  ItemGold = 6
};
constexpr int ItemFramesPerKind = 8;   // an item's pictures are frames kind * 8 onward
constexpr int MaxGoldPieces = 16;      // a level's gold, counted down on the exit door
// The tool a picked-up item gives: ToolKnife for ItemKnife and so on.
constexpr int ToolOfItem(int kind) { return kind + ToolKnife; }
enum EnemyKind { EnemyWalker = 0, EnemyChaser = 1, EnemyRoller = 2, EnemyHopper = 3 };
enum EnemyState {
  EnemyEmerging = 0, EnemyFalling = 14, EnemyClimbing = 15, EnemyDying = 16, EnemyBouncing = 18,
  EnemyStanding = 19, EnemyMoving = 20, EnemyBlock = 21
};
enum TrapKind {
  TrapWallBuilder = 0, TrapCrumblingFloor = 1, TrapStoneBlock = 2, TrapVanishingLadder = 3,
  TrapSlidingDoorRight = 4, TrapSlidingDoorLeft = 5, TrapOneWayDoorLeft = 6, TrapOneWayDoorRight = 7
};
constexpr bool IsDoorTrap(int kind) { return kind >= TrapSlidingDoorRight && kind <= TrapOneWayDoorRight; }
enum TrapState { TrapIdle = 0, TrapActive = 1, TrapMoving = 2 };
enum DoorState { DoorUnplaced = 0, DoorClosed = 1, DoorOpen = 2, DoorExiting = 3 };
enum WeaponState { WeaponGone = 0, WeaponFlying = 1, WeaponFalling = 14, WeaponStopped = 21 };

