// The top-level state of the game and the loop that runs the screen of each
// state; the game-over screen lives here too. Game.State (records.h) is the
// only way one screen hands over to the next.
#pragma once

#include "game/codes.h"

extern int InEditor;      // 1 while the editor runs: LoadLevel keeps positions in cells
extern int LevelSource;   // LevelSourceStandard or LevelSourcePlayer
extern int Difficulty;    // DifficultyEasy or DifficultyHard; 1 from start-up
extern int Controls;      // ControlsKeyboard or ControlsJoystick

// The handler of GameStateEditor. The editor is a library on top of the game,
// so the program installs it before GameMain; without one, the editor state
// goes back to the title.
using StateHandler = void (*)();
void SetEditorHandler(StateHandler handler);

// The program's body: start-up, then the top-level loop for the rest of the
// run. It never returns; the program ends in the quit dialog.
[[noreturn]] void GameMain();
// One turn of the top-level loop: runs the handler of Game.State.
void DispatchGameState();
void GameOverScreen();
