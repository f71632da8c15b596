// The play-time keys F1 to F7 (help, pause, level overview, minimap switch,
// losing a life, music and effects on and off) and the minimap.
#pragma once
#include "platform/platform.h"

constexpr int VkF2 = VkF1 + 1;
constexpr int VkF3 = VkF1 + 2;
constexpr int VkF4 = VkF1 + 3;
constexpr int VkF5 = VkF1 + 4;
constexpr int VkF6 = VkF1 + 5;
constexpr int VkF7 = VkF1 + 6;

constexpr int PauseBlinkPeriod = 100;   // the pause caption shows while the counter is 0 to 74
constexpr int PauseBlinkShown = 74;
constexpr double VolumeWhenUnset = 0.8;   // F6 and F7 bring this back when nothing was saved

extern int HelpShown;       // 1 from an F1 press to the end of that frame's pause loop
extern int OverviewRoomX;   // the room the level overview shows
extern int OverviewRoomY;

// Reads F1 to F7 in live play. With pauseFlips 0 the pause loop neither flips
// nor draws the side bars before its redraws (the frame's caller does).
void PlayFunctionKeys(int pauseFlips = 1);
// F1's help picture or F2's pause: the scene and the player stand still (a
// dying or an exit runs on), until F2, F1 or Esc, or until that sequence
// ends the play.
void PauseLoop(int pauseFlips);
// F3: the level overview, frame after frame, until Esc or F3.
void OverviewLoop();
// The 6 x 6 map of the level's rooms in a corner of the room, in alpha
// blending (set here, and kept afterwards).
void DrawMinimap();
// The same without setting the blend mode: the pause loop has set it.
void DrawMinimapCells();
// F6 and F7: a level that is on goes off; one that is off comes back at its
// saved level, or at 0.8 when none was saved. The channel follows.
void SwitchVolume(double& volume, double saved, Channel channel);
