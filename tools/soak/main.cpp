// The soak run: the game from its start-up on the headless backend, driven
// by seeded random input for MINUTES of game time (virtual clock), through
// the title, the selections, the levels, their solutions (F8) and the
// dialogs. Quitting from the title starts the program afresh. Every game
// minute it prints the resident memory; it fails when the memory keeps
// growing after the first minute: when the highest of the later half of the
// minutes after it stands more than the allowed margin above the highest of
// the earlier half (the first levels' pictures and songs settle in early).
//
//   soak MINUTES [SEED] [MARGIN_MB]
#include "game/game_reset.h"
#include "game/level_flow.h"
#include "game/records.h"
#include "game/selection.h"
#include "game/settings.h"
#include "game/states.h"
#include "game/title.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double MinuteMs = 60000;

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The program's folder: the shipped levels, texts and music beside it, as
// the build puts them beside the game.
std::string MakeProgramFolder() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("quorvex-soak-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* part : {"Levels", "Langs", "Music"})
    fs::copy(fs::path(QV_SOURCE_DIR) / "assets" / part, folder / part, fs::copy_options::recursive);
  return folder.string();
}

// Random input that knows which screen it plays on, so that every screen
// gets the presses that lead on from it and the run reaches every part.
class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint32_t seed) : random_(seed) {}

  void Frame() {
    const int state = Game->State;
    if (Chance(1, 900)) headless::Press(Pick({VkEscape, 'Y', 'N', VkEnter}));   // the dialogs
    if (state == GameStateTitle) Title();
    else if (state == GameStatePlaying) Play();
    else Elsewhere();
    headless::PumpNow();
  }

 private:
  bool Chance(int in, int of) { return int(random_() % std::uint32_t(of)) < in; }
  int Pick(std::initializer_list<int> choices) { return choices.begin()[random_() % choices.size()]; }

  void Title() {
    if (Chance(1, 20)) headless::Press(Pick({VkUp, VkDown}));
    if (Chance(1, 60)) headless::Press(Pick({VkEnter, VkSpace}));
    if (Chance(1, 400)) headless::Press(VkEscape);
  }

  // A selection screen, a card or the game-over screen: the pointer over
  // the middle of any level's button (on the lessons' screen, a lesson's or
  // none), and a choice now and then.
  void Elsewhere() {
    if (Chance(1, 30)) {
      const int button = int(random_() % StandardLevels);
      const int half = SelectionButtonSize / 2;
      headless::MovePointer(SelectionGridLeft + half + SelectionButtonSize * (button % SelectionColumns),
                            SelectionGridTop + half + SelectionButtonSize * (button / SelectionColumns));
    }
    if (Chance(1, 25)) headless::Press(Pick({VkEnter, VkSpace, VkSpace}));
    if (Chance(1, 40)) headless::Click(MouseLeft);
    if (Chance(1, 300)) headless::Press(VkEscape);
  }

  void Play() {
    if (Chance(1, 12)) {
      for (int vk : {VkLeft, VkRight, VkUp, VkDown}) headless::KeyUp(vk);
      const int direction = int(random_() % 6);
      if (direction < 4) headless::KeyDown(std::array{VkLeft, VkRight, VkUp, VkDown}[direction]);
    }
    if (Chance(1, 30)) headless::Press(VkSpace);
    if (Chance(1, 1500)) headless::Press(VkF1 + 7);   // F8: the level again with its solution
    if (Chance(1, 3000)) headless::Press(VkEscape);
    if (Chance(1, 500)) headless::Press(VkF1 + int(random_() % 7));
  }

  std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
  const double minutes = argc > 1 ? std::atof(argv[1]) : 60;
  const std::uint32_t seed = argc > 2 ? std::uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
  const double marginMb = argc > 3 ? std::atof(argv[3]) : 8;
  if (!(minutes > 0)) {
    std::fprintf(stderr, "usage: soak MINUTES [SEED] [MARGIN_MB]\n");
    return 2;
  }
  const std::string folder = MakeProgramFolder();
  RandomPlayer player(seed);
  std::vector<double> memory;   // resident MB at the end of each game minute
  long presents = 0;
  int starts = 0;
  const double start = headless::NowMs();
  const double end = start + minutes * MinuteMs;
  double now = start;   // game time goes on across the program's starts

  bool done = false;
  while (!done) {
    // A fresh program: every global back to its start, the same folder.
    ResetGameState();
    headless::Reset();
    headless::SetRandomSeed(seed + std::uint32_t(starts));
    headless::AdvanceMs(now - headless::NowMs());
    SetWorkingFolder(folder);
    RegisterBuiltInFiles();
    ++starts;
    headless::SetPresentHook([&](int) {
      ++presents;
      now = headless::NowMs();
      while (now >= start + double(memory.size() + 1) * MinuteMs) {
        memory.push_back(ResidentMb());
        std::printf("minute %3zu: %7.1f MB resident, %ld frames, %d starts, state %d\n", memory.size(),
                    memory.back(), presents, starts, Game ? Game->State : -1);
        std::fflush(stdout);
      }
      if (now >= end) throw headless::StopRun{};
      player.Frame();
    });
    try {
      GameMain();
    } catch (const headless::StopRun&) {
      done = true;
    } catch (const headless::ProgramExit& exit) {
      if (exit.code != 0) {
        std::fprintf(stderr, "the game ended with code %d: %s\n", exit.code, exit.message.c_str());
        return 1;
      }
    }
    headless::SetPresentHook(nullptr);
  }
  std::filesystem::remove_all(folder);

  if (memory.size() < 3) return 0;
  const auto middle = memory.begin() + 1 + std::ptrdiff_t(memory.size() - 1) / 2;
  const double earlier = *std::max_element(memory.begin() + 1, middle);
  const double later = *std::max_element(middle, memory.end());
  std::printf("after the first minute: at most %.1f MB in the earlier half, %.1f MB in the later (margin %.1f MB)\n",
              earlier, later, marginMb);
  if (later - earlier > marginMb) {
    std::fprintf(stderr, "resident memory grew by %.1f MB in the later half\n", later - earlier);
    return 1;
  }
  return 0;
}
