// What the fuzz programs share: a scratch folder that stands for the
// program's folder, the game prepared once on the headless backend, a fresh
// play state for every input, and the rule that an input may never end the
// program.
#pragma once
#include "game/game_reset.h"
#include "tools/solution_maker/solution_play.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

// The scratch folder of this process, made on first use under /tmp and
// removed when the program ends normally.
inline const std::string& Scratch() {
  // Never destroyed, so that the removal at exit still finds the name.
  static const std::string& path = *[] {
    char pattern[] = "/tmp/quorvex-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Scratch(), ignored);
    });
    return new std::string(pattern);
  }();
  return path;
}

inline std::string InScratch(const std::string& name) { return Scratch() + "/" + name; }

// Writes a file of the scratch folder (its folder must exist).
inline void WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(InScratch(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  if (!out) std::abort();
}

inline std::vector<std::uint8_t> ShippedFile(const std::string& name) {
  std::ifstream in(std::string(QV_SOURCE_DIR "/assets/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void CopyShipped(const std::string& name, const std::string& to) {
  const std::vector<std::uint8_t> bytes = ShippedFile(name);
  WriteFile(to, bytes.data(), bytes.size());
}

// The game with its pictures, sounds and the shipped language, as the
// fuzz programs' LLVMFuzzerInitialize calls it once.
inline void PrepareOnce() {
  ResetGameState();
  MakeFolder(Scratch() + "/Levels");
  MakeFolder(Scratch() + "/PlayerLevels");
  MakeFolder(Scratch() + "/Langs");
  MakeFolder(Scratch() + "/Music");
  CopyShipped("Langs/Lang.txt", "Langs/Lang.txt");
  solutions::PrepareGame(Scratch());
}

// Only the platform, for the programs of pictures and sounds: the scratch
// folder as the working folder and a fresh headless run.
inline void PreparePlatformOnce() {
  MakeFolder(Scratch());
  SetWorkingFolder(Scratch());
  headless::Reset();
  OpenScreen(800, 600, 0, 60);
  SetTransparentColour(255, 0, 255);
}

// A fresh run: the headless backend and every game global as start-up left
// them, with the shipped language; the decoded pictures and sounds are kept
// from the first run.
inline void FreshRun() {
  solutions::PrepareGame(Scratch());
  ClearScreen();
  SetDrawColour(255, 255, 255);
}

// Runs a piece of the game; no input may end the program, so an exit is a
// finding.
template <typename Body>
void MustNotExit(Body body) {
  try {
    body();
  } catch (const headless::ProgramExit& exit) {
    std::fprintf(stderr, "the input ended the program: code %d, \"%s\"\n", exit.code, exit.message.c_str());
    std::abort();
  } catch (const headless::StopRun&) {
  }
}

// The editor's test level "FUZZ" started through the level flow as a new
// game does, with or without its solution playing.
inline void StartTestLevel(int playback) {
  solutions::NewGame();
  TutorialMode = 0;
  PlaybackMode = playback;
  LevelSource = LevelSourcePlayer;
  NextLevelName = "FUZZ";
  solutions::RunLevelFlow();
}

// Runs a screen's loop with `key` pressed at every present and the pointer
// over the first button; a screen still running after a few presents is left.
template <typename Screen>
void ShowScreen(Screen screen, int key) {
  headless::MovePointer(40, 60);
  int presents = 0;
  headless::SetPresentHook([key, &presents](int) {
    if (++presents > 4) throw headless::StopRun{};
    headless::Press(key);
    headless::PumpNow();
  });
  MustNotExit(screen);
  headless::SetPresentHook(nullptr);
}

// A few frames of hand play that walk, jump and climb: enough to run the
// player, the room change and the scene over whatever the level holds.
inline std::vector<solutions::ScriptLine> ShortWalk() {
  std::string error;
  return solutions::ParseScript("right 6\nright+space 1\nright 10\nup 4\nleft+space 1\ndown 4\nleft 4\n", error);
}

}  // namespace fuzz
