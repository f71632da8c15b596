// The level and lesson selection screens: a grid of numbered buttons chosen
// with the mouse or with the arrow keys, which move the pointer one button.
#pragma once
#include "platform/platform.h"

// The 70 standard levels, completed ones marked. Sets Game.Stage to the
// chosen level - 1, or SelectCancelled on Esc.
void LevelSelectScreen();
// The 11 lessons, with the title of the lesson under the pointer. Sets
// TutorialLesson to the chosen lesson, or SelectCancelled on Esc.
void TutorialSelectScreen();

// The grid of both screens: SelectionColumns buttons a row from
// (SelectionGridLeft, SelectionGridTop), SelectionButtonSize pixels apart.
constexpr int SelectionButtonSize = 75;
constexpr int SelectionGridLeft = 10;
constexpr int SelectionGridTop = 40;
constexpr int SelectionColumns = 10;

// The button under a pointer at (px, py) of the grid. A pointer left of or
// above the grid counts as the first column or row.
int ButtonIndexAt(int px, int py);
