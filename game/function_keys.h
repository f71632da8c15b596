// The play-time keys F1 to F7 (help, pause, level overview, minimap switch,
// losing a life, music and effects on and off) and the minimap.
#pragma once

// Reads F1 to F7 in live play. With pauseFlips 0 the pause loop neither flips
// nor draws the side bars before its redraws (the frame's caller does).
void PlayFunctionKeys(int pauseFlips = 1);
// The 6 x 6 map of the level's rooms in a corner of the room.
void DrawMinimap();
