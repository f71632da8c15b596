// A solution file as the F8 restart loads it: the first shipped level
// started with playback on, its ".sol" read by the level flow, then frames of
// playback driven by whatever pairs it holds.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrepareOnce();
  fuzz::CopyShipped("Levels/Level 1", "PlayerLevels/FUZZ");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("PlayerLevels/FUZZ.sol", data, size);
  fuzz::FreshRun();
  Recording = {};
  fuzz::MustNotExit([] {
    fuzz::StartTestLevel(1);
    if (Game->State == GameStatePlaying) solutions::PlayToEnd({}, 60);
  });
  return 0;
}
