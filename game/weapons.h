// The thrown knife and boomerang: their flight through the rooms, the stop
// at a wall, the fall and the landing as an item again, the enemies they
// hit, the catch by an empty-handed player, and their drawing. The throw
// that makes a weapon is the player's input step (player_input.h).
#pragma once

constexpr int KnifeFlyingFrame = 56;        // in the item strip; + 0..2 while it spins
constexpr int BoomerangFlyingFrame = 59;
constexpr int WeaponSpinPhases = 3;
constexpr int WeaponSpinTicks = 6;          // ticks per spin phase
constexpr int WeaponFlightStep = 9;         // pixels a frame in flight
constexpr int WeaponFallStep = 12;          // pixels a frame falling
constexpr int WeaponUncatchableFrames = 8;  // frames after the throw no one catches it
constexpr int WeaponStoppedFrames = 40;     // frames it spins where it stopped before it falls
constexpr int WeaponHitHeight = 10;         // most pixels between an enemy's y and the weapon's for a kill

// Every weapon in list order: wrap, spin, catch, flight or fall, hits; a
// weapon that is gone is removed.
void UpdateWeapons();
// Moves CurrentWeapon into the room it has flown or fallen into: the
// neighbour, or the far end of its row or column when there is none.
// Weapons never rise, so there is no wrap through the top.
void WrapWeapon();
// The weapons of the room shown, spinning.
void DrawWeapons();
