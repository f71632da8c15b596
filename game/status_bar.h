// The 768 x 24 strip under the room (play-area y 576 to 599): the score bar
// picture with the score in normal play, or a framed black strip with the
// lesson's title and a caption at the room's top-left while a lesson runs.
// Lives are not shown.
#pragma once
#include "game/codes.h"

constexpr int StatusBarTop = RoomPixelHeight;

// Normal form leaves the drawing colour as it was; the lesson form leaves it black.
void DrawStatusBar();
