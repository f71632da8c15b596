// The traps of the level: the wall that builds itself, the floor that
// crumbles, the ladder that vanishes, the stone block that falls and is
// pushed, and the sliding and one-way doors. Their update in every play
// frame, the step-off check of the player's walk, and their drawing in the
// room shown. The passage through an opened door is the player's (jumps.h).
#pragma once

constexpr int WallBuilderFrame = 19;      // in the brick strip; an empty picture
constexpr int CrumblingFloorFrame = 31;   // in the exit door strip
constexpr int StoneBlockFrame = 63;       // in the item strip
constexpr int VanishingLadderTopFrame = 18;   // in the brick strip

constexpr int WallBuilderReach = 8;       // pixels between the player's X and the trap's that start it
constexpr int WallRowTicks = 40;          // a row is built every 41 ticks
constexpr int FloorPassesToCrumble = 2;
constexpr int LadderPassesToVanish = 3;
constexpr int BlockPushFrames = 28;       // pushing frames above this move a block one cell
constexpr int DoorPushFrames = 40;        // pushing frames that open a door

// Every trap in list order, wherever the player is: the wall builders and
// the triggers of floors and ladders, the stone blocks and the doors.
void UpdateTraps();
// The player walks on brick or stone: every crumbling floor and vanishing
// ladder it no longer touches forgets the pass, and one that has had its
// passes gives way, in whatever room it is.
void TriggerStepOffTraps();
// The traps of the room shown, in list order; in the editor a wall builder
// shows the column it will fill first.
void DrawTraps();

// Which way a stone block leaves its room.
enum BlockTravel { BlockPushedLeft, BlockPushedRight, BlockFalling };
// Moves the stone block CurrentTrap into the room it leaves its own for: a
// pushed block across the side it is pushed to, a falling one into the room
// below, in each case the far end of the row or column when there is no
// neighbour. The cells it leaves get back what it covered.
void MoveBlockAcrossRooms(BlockTravel travel);
