// The world's step at the start of every play frame: the level song, the
// traps, the pickups with their points and extra lives, the exit door, then
// the thrown weapons, the enemies and the player's input. It draws nothing.
#pragma once

constexpr int GoldPoints = 500;
constexpr int ToolPoints = 100;
constexpr int ExtraLifeAbove = 4999;   // ExtraLife above this brings a life

void UpdateWorld();

// Keeps the level's song playing (started again when it has stopped), except
// while the player dies or exits and during the all-gold pause.
void KeepLevelSongPlaying();
// The pickups of the room shown that the player touches, in list order.
void TakeTouchedItems();
// Hands the player to the exit sequence when it stands in the open door.
void EnterExitDoor();
