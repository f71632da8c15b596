// The enemies: their update wherever they are in the level, their move into
// the next room when they leave theirs, their contact with the player, and
// their drawing in the room shown. Walkers and chasers come out of coffins
// (enemies.cpp); hoppers and rollers appear in a cloud (hopper_roller.cpp).
//
// An enemy's x and y are level-wide pixels of its 48 x 48 picture's top-left
// corner; RoomX and RoomY name the room it counts as being in. A probe at
// (dx, dy) reads the map cell under the level-wide point (x + dx, y + dy).
#pragma once
#include "game/codes.h"
#include "game/records.h"
#include "platform/platform.h"

constexpr int EnemyPixels = 48;   // an enemy picture is square

// Frames of the enemy strip; the frame drawn adds framecounter (0 or 1).
constexpr int EnemyKilledFrame = 20;
constexpr int RollerFrame = 12;           // rolling, falling, bouncing, block
constexpr int HopperLandingLeftFrame = 14;
constexpr int HopperHopLeftFrame = 15;
constexpr int HopperHopRightFrame = 16;
constexpr int HopperLandingRightFrame = 17;
constexpr int HopperClimbFrame = 18;
constexpr int AppearingFrame = 28;        // the cloud of a hopper or roller
constexpr int StandingFrame(int kind) { return kind * 2 + 22; }

// Turns above these limits wear an enemy out: it dies by itself.
constexpr int WalkerWearLimit = 14;       // walkers, chasers and hoppers
constexpr int RollerWearLimit = 9;

constexpr int DyingShownTicks = 9;        // frame 20 shows this long
constexpr int ComeBackTick = 400;         // ticks after death it is back at its origin

// The per-frame pass: for each enemy in list order the room wrap, its
// behaviour, then the contact with the player.
void UpdateEnemies();
// Moves CurrentEnemy into the room it has left it for, or to the far end of
// its row or column; each axis on its own, horizontal first.
void WrapEnemy();
// The visible enemies of the room shown, in list order.
void DrawEnemies();

// One tick of behaviour for CurrentEnemy.
void UpdateWalkerEnemy();   // walkers and chasers
void UpdateHopperEnemy();
void UpdateRollerEnemy();

// What the behaviours share.
int EnemyProbe(const bbEnemies& enemy, int dx, int dy);
bool EnemyInShownRoom(const bbEnemies& enemy);
void PlayInShownRoom(const bbEnemies& enemy, const Sound& sound);
int PlayerLevelX();   // the player's position in level-wide pixels
int PlayerLevelY();
void ToggleEnemyPhase(bbEnemies& enemy);
// FrameRate + 1; on even values x moves by xs; at phaseTicks FrameRate goes
// back to 0 and the phase toggles.
void MoveAndAnimate(bbEnemies& enemy, int phaseTicks);
// The player within EnemyReach of the enemy on both axes, level-wide.
constexpr int EnemyReach = 24;
bool PlayerWithinReach(const bbEnemies& enemy);
// Kills the player: Action ActionDie and one life less.
void KillPlayer();
// The ground under a sunk cell: y snapped up to its cell row.
constexpr int SnapToCell(int v) { return v / CellPixels * CellPixels; }
// One tick of the dying sequence; true on the tick the enemy is back at its
// origin, emerging again.
bool EnemyDyingStep(bbEnemies& enemy);
// One tick of a hopper's or roller's cloud; true on the tick it is done.
bool EnemyAppearingStep(bbEnemies& enemy);

// A roller standing as a block has written hidden solid cells over the codes
// it keeps in Block1 to Block4.
bool RollerBlockInPlace(const bbEnemies& roller);
// Writes the kept codes back into the four cells under the roller.
void GiveBackRollerCells(bbEnemies& roller);
