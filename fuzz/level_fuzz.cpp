// A level file as play loads it: the editor's test level started through the
// level flow (the file read and checked, the records put in place, the intro
// card), then a few frames of hand play over whatever it holds.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrepareOnce();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("PlayerLevels/FUZZ", data, size);
  fuzz::FreshRun();
  fuzz::MustNotExit([] {
    fuzz::StartTestLevel(0);
    if (Game->State == GameStatePlaying) solutions::PlayToEnd(fuzz::ShortWalk(), 30);
  });
  return 0;
}
