// The play loop: frames of play while Game.State stays 26.
#pragma once
#include "platform/platform.h"

constexpr int AllGoldFlashFrames = 150;
constexpr int PlaybackBlinkPeriod = 80;   // the playback caption shows while the counter is 41 to 79
constexpr int VkF8 = VkF1 + 7;

void PlayLoop();

// One whole frame of play: the world, the scene, the player, the status bar,
// the flash, playback or the function keys, F8, the minimap, Esc, the flip
// and the frame delay.
void RunPlayFrame();
// The room and what stands in it, the player (updated and drawn) and the
// status bar: what a play frame draws.
void DrawPlayScene();
// The same scene with the player's part done by `player`: the pause loop
// redraws it with a player who does not move.
void DrawPlayScene(void (*player)());
// The status bar covered every second frame for 150 frames after the last
// gold piece; its end resumes the music. Not in the tutorial.
void AllGoldFlashStep();
// Blinks the playback caption and advances the recorded solution by a frame.
void PlaybackStep();

// A frame of play without the world update and the closing wait; with flag 0
// it also draws the side bars first and ends with the flip and the side bars.
// Kept beside the loop; the game itself does not use it.
void PlayFrame(int flag);
// Resumes a channel unless it is none. Kept beside the loop; unused.
void ContinueChannelIfAny(Channel channel);
