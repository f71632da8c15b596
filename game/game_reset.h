// One reset for the whole game: every area that owns globals registers a
// routine that puts them back to their start values, and ResetGameState runs
// every one of them. A test, a tool or a benchmark that calls it starts from
// the game a fresh program has before start-up.
//
// An area registers its reset beside its globals, in its own .cpp file:
//   namespace {
//   void ResetTrapState() { ... }
//   const GameStateReset trapReset(ResetTrapState);
//   }  // namespace
#pragma once

using ResetRoutine = void (*)();

// Registers a reset when the program starts (a static object per area).
struct GameStateReset {
  explicit GameStateReset(ResetRoutine routine);
};

// Every registered reset, in the order the areas were linked.
void ResetGameState();
