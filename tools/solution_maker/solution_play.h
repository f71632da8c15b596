// A shipped level played headlessly from its start the way the game starts
// it: a lesson through the tutorial (the lesson selection, then the intro
// card), a standard level through F8 pressed while it is played by hand.
// Both enter with playback on; a solution file beside the level is then
// played back, a missing one leaves the level to the input script. Shared by
// solution_maker, which records the solutions, and the tests that replay them.
#pragma once
#include "game/game_reset.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/play_counters.h"
#include "game/play_loop.h"
#include "game/player.h"
#include "game/player_input.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/resources.h"
#include "game/scene.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/text.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace solutions {

// A level of the game's Levels folder, known by its file name: "Tut<n>"
// (a lesson) or "Level <n>" (a standard level).
struct LevelId {
  bool lesson = false;
  int number = 0;
};

inline std::optional<LevelId> ParseLevelName(const std::string& name) {
  const auto numberAfter = [&name](std::size_t at) -> int {
    if (at >= name.size() || name.size() - at > 2) return 0;
    int n = 0;
    for (std::size_t i = at; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return 0;
      n = n * 10 + (name[i] - '0');
    }
    return n;
  };
  if (name.rfind("Tut", 0) == 0) {
    const int n = numberAfter(3);
    if (n >= 1 && n <= LastLesson) return LevelId{true, n};
  } else if (name.rfind("Level ", 0) == 0) {
    const int n = numberAfter(6);
    if (n >= 1 && n <= LastStandardLevel) return LevelId{false, n};
  }
  return std::nullopt;
}

// The file the game loads a shipped level's solution from, under the English
// level caption: "TUT<n>.sol" for a lesson, "Level <n>.sol" for a standard
// level (the build copies it under the other languages' captions).
inline std::string SolutionFileName(const LevelId& id) {
  return (id.lesson ? "TUT" : "Level ") + std::to_string(id.number) + ".sol";
}

// What a goal line holds its keys until: the player's left edge at a column
// or top at a row of the room shown (optionally of a given room), or the
// player free again after a jump, fall, dig or passage.
enum class GoalKind { None, Column, Row, Still };

struct Goal {
  GoalKind kind = GoalKind::None;
  int cell = 0;                  // the column or row
  int roomX = -1, roomY = -1;    // the room it must be reached in; -1: any
};

// A goal line gives up after this many frames (50 seconds of play).
constexpr int MaxGoalFrames = 3000;

// One line of an input script: the keys held for `frames` frames, or, on a
// goal line, until the goal is reached (at most `frames` frames); Space is
// pressed once, at the line's first frame.
struct ScriptLine {
  bool left = false, right = false, up = false, down = false, space = false;
  int frames = 0;
  int sourceLine = 0;
  Goal goal;
};

// Whether the player stands where a goal line leads, after a frame. A column
// is reached walking right once the left edge is at or past it, walking left
// at or before it, otherwise exactly; a row likewise climbing up or down.
inline bool GoalReached(const ScriptLine& step) {
  const Goal& goal = step.goal;
  if (goal.kind == GoalKind::Still) return Player->Action == ActionFree;
  if (goal.roomX >= 0 && (CurrentRoomX != goal.roomX || CurrentRoomY != goal.roomY)) return false;
  const int target = goal.cell * CellPixels;
  if (goal.kind == GoalKind::Column)
    return step.right ? Player->X >= target : step.left ? Player->X <= target : Player->X == target;
  return step.up ? Player->Y <= target : step.down ? Player->Y >= target : Player->Y == target;
}

// Parses the goal of a line: "to column <c>" or "to row <r>", each with an
// optional "room <rc> <rr>", or "until still". Empty when the words are not
// a goal; `why` then says what is wrong.
inline std::optional<Goal> ParseGoal(const std::vector<std::string>& words, std::string& why) {
  const auto number = [](const std::string& word, int low, int high) -> std::optional<int> {
    char* end = nullptr;
    const long n = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || n < low || n > high) return std::nullopt;
    return int(n);
  };
  Goal goal;
  if (words == std::vector<std::string>{"until", "still"}) {
    goal.kind = GoalKind::Still;
    return goal;
  }
  const bool column = words.size() >= 3 && words[1] == "column";
  if (words.size() < 3 || words[0] != "to" || (!column && words[1] != "row") ||
      (words.size() != 3 && (words.size() != 6 || words[3] != "room"))) {
    why = "expected \"<keys> <frames>\", \"<keys> to column|row <n> [room <c> <r>]\" or \"<keys> until still\"";
    return std::nullopt;
  }
  goal.kind = column ? GoalKind::Column : GoalKind::Row;
  const auto cell = number(words[2], 0, (column ? RoomColumns : RoomRows) - 1);
  if (!cell) {
    why = std::string(column ? "a column is 0.." : "a row is 0..") +
          std::to_string((column ? RoomColumns : RoomRows) - 1);
    return std::nullopt;
  }
  goal.cell = *cell;
  if (words.size() == 6) {
    const auto roomX = number(words[4], 0, RoomsAcross - 1), roomY = number(words[5], 0, RoomsAcross - 1);
    if (!roomX || !roomY) {
      why = "a room is 0..5 0..5";
      return std::nullopt;
    }
    goal.roomX = *roomX;
    goal.roomY = *roomY;
  }
  return goal;
}

// Parses "<keys> <frames>" lines and goal lines ("<keys> to column <c>",
// "<keys> to row <r>", either with "room <c> <r>" after it, "<keys> until
// still"), keys being "none" or names of left/right/up/down/space joined by
// "+". "#" starts a comment; blank lines are skipped. An empty result with
// `error` set means the script is refused.
inline std::vector<ScriptLine> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptLine> script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string keys;
    if (!(words >> keys)) continue;
    std::vector<std::string> rest;
    for (std::string word; words >> word;) rest.push_back(word);
    ScriptLine step;
    step.sourceLine = number;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::vector<ScriptLine>{};
    };
    if (rest.size() == 1) {
      char* end = nullptr;
      const long count = std::strtol(rest[0].c_str(), &end, 10);
      if (*end != '\0' || count < 1 || count > 100000) return fail("frames must be 1..100000");
      step.frames = int(count);
    } else {
      std::string why;
      const auto goal = ParseGoal(rest, why);
      if (!goal) return fail(why);
      step.goal = *goal;
      step.frames = MaxGoalFrames;
    }
    if (keys != "none") {
      std::istringstream names(keys);
      std::string name;
      while (std::getline(names, name, '+')) {
        bool* key = name == "left" ? &step.left : name == "right" ? &step.right : name == "up" ? &step.up
                    : name == "down" ? &step.down : name == "space" ? &step.space : nullptr;
        if (key == nullptr) return fail("unknown key \"" + name + "\"");
        *key = true;
      }
    }
    script.push_back(step);
  }
  if (script.empty() && error.empty()) error = "the script holds no input";
  return script;
}

// The game ready to play on the headless backend with its built-in pictures
// and sounds: `baseDir` holds "Levels/" and "Langs/Lang.txt" as beside the
// program, and solutions played by hand are written into its "Levels/".
inline void PrepareGame(const std::string& baseDir) {
  headless::Reset();
  ResetGameState();
  RegisterBuiltInFiles();
  SetTransparentColour(255, 0, 255);
  SetWorkingFolder(baseDir);
  CreateSingleRecords();
  ReadLanguageFile();
  CopyLessonTitles();
  LoadAllResources();
  FillConstantTables();
  OpenScreen(ScreenPixelWidth, ScreenPixelHeight, 0, 60);
  BaseDir = baseDir + "/";
  LevelDir = BaseDir + "Levels/";
  Difficulty = DifficultyEasy;
}

// Runs the level flow with the intro card passed by Space at its first
// frame; a selection screen before it is answered by ChooseOnSelection.
inline void RunLevelFlow() {
  headless::SetPresentHook([](int) {
    headless::Press(VkSpace);
    headless::PumpNow();
  });
  NextLevel();
  headless::SetPresentHook(nullptr);
}

// Button `index` of the next selection screen, chosen with the pointer and
// Enter at its first frame.
inline void ChooseOnSelection(int index) {
  headless::MovePointer(40 + 75 * (index % 10), 60 + 75 * (index / 10));
  headless::At(headless::PresentCount() + 1, [] { headless::Press(VkEnter); });
}

// A new game as the title starts it, with the player's counters at their start.
inline void NewGame() {
  Player->Score = 0;
  Player->Lives = 2;
  Player->XS = Player->YS = 3;
  Game->Stage = 0;
  Game->State = GameStateStartLevel;
  AllGold = 0;
}

// The tutorial from the title: lesson 1 chosen on the lesson selection, a
// later lesson as the tutorial reaches it after the one before.
inline void EnterLesson(int number) {
  NewGame();
  TutorialMode = 1;
  TutorialLesson = number - 1;
  PlaybackMode = 1;
  LevelSource = LevelSourcePlayer;
  if (TutorialLesson == 0) ChooseOnSelection(0);
  RunLevelFlow();
}

// Level `number` started by hand (from the level selection for the first),
// then F8 in its first frame: the level starts again with playback on.
inline void EnterByRestartKey(int number) {
  NewGame();
  TutorialMode = 0;
  PlaybackMode = 0;
  LevelSource = LevelSourceStandard;
  Game->Stage = number - 1;
  if (number == 1) ChooseOnSelection(0);
  RunLevelFlow();
  if (Game->State != GameStatePlaying) return;
  headless::Press(VkF8);
  headless::PumpNow();
  RunPlayFrame();
  if (Game->State != GameStateStartLevel) return;
  RunLevelFlow();
}

inline void Enter(const LevelId& id) {
  if (id.lesson) EnterLesson(id.number);
  else EnterByRestartKey(id.number);
}

// What the play before a level leaves behind that its start does not put
// back, and that the level's play reads: the player's animation count (it
// times a jump's first step), the side of the last step and the traps'
// contact shift that step set (the side of a throw, dig or push made before
// the first step; a fresh game has stepped neither way), and the difficulty
// (walkers take ladders only in the hard one). A standard level's solution
// is played by F8, which makes the game easy; a lesson plays in the
// difficulty of the options.
struct CarriedState {
  int frameRate = 0;
  int lastDirection = FacingLeft;
  int contactOffsetX = 0;
  int difficulty = DifficultyEasy;
};

// The player's animation count runs 0 to 7 between frames.
constexpr int MaxCarriedFrameRate = 7;

// Every state a level can be entered with, the fresh game's first.
inline std::vector<CarriedState> CarriedStates(const LevelId& id) {
  struct Side { int lastDirection, contactOffsetX; };
  constexpr Side sides[] = {{FacingLeft, 0}, {FacingLeft, -ContactShift}, {FacingRight, ContactShift}};
  std::vector<int> difficulties = {DifficultyEasy};
  if (id.lesson) difficulties.push_back(DifficultyHard);
  std::vector<CarriedState> states;
  for (const int difficulty : difficulties)
    for (const Side& side : sides)
      for (int frameRate = 0; frameRate <= MaxCarriedFrameRate; ++frameRate)
        states.push_back({frameRate, side.lastDirection, side.contactOffsetX, difficulty});
  return states;
}

inline std::string DescribeState(const CarriedState& state) {
  const char* side = state.contactOffsetX == 0 ? "no step yet" : state.lastDirection == FacingLeft ? "last step left"
                                                                                                   : "last step right";
  return "animation count " + std::to_string(state.frameRate) + ", " + side + ", " +
         (state.difficulty == DifficultyHard ? "hard" : "easy");
}

// The level entered as the game enters it after play that left `state`.
inline void EnterAfter(const LevelId& id, const CarriedState& state) {
  Player->FrameRate = state.frameRate;
  Player->LastDirection = state.lastDirection;
  ContactOffsetX = state.contactOffsetX;
  Difficulty = state.difficulty;
  Enter(id);
}

// What became of a level played to its end or to the frame limit.
struct Outcome {
  bool started = false;       // the level was loaded and play began
  bool playedBack = false;    // it began with a solution playing
  bool reachedExit = false;   // the player went through the open exit door
  bool died = false;
  bool completed = false;     // exit reached and the level flow moved on
  int frames = 0;
  int goldLeft = 0;
  int stuckLine = 0;          // the source line of a goal line that gave up
};

// Frames a playback may run past its last input for the exit sequence to
// end: the solution maker and the level check both allow this much.
constexpr int FramesAfterInput = 1200;

// Plays from the level's start until play ends or `frameLimit` frames have
// run. The script's keys are held frame by frame (none once it has run out);
// `watch` sees every frame after it was drawn, with the script line in force.
inline Outcome PlayToEnd(const std::vector<ScriptLine>& script, int frameLimit,
                         const std::function<void(int frame, int sourceLine)>& watch = nullptr) {
  Outcome outcome;
  outcome.started = Game->State == GameStatePlaying;
  outcome.playedBack = PlaybackMode == 1;
  if (!outcome.started) return outcome;

  std::size_t line = 0;
  int spent = 0;
  // A line ends after its frames, or on a goal line once the goal is reached
  // (before any frame of it, but for "until still", which holds its keys for
  // a frame first); a goal line that runs out of frames stops the run.
  const auto lineDone = [&](const ScriptLine& step) {
    if (step.goal.kind == GoalKind::None) return spent >= step.frames;
    if ((step.goal.kind != GoalKind::Still || spent > 0) && GoalReached(step)) return true;
    if (spent >= step.frames) outcome.stuckLine = step.sourceLine;
    return spent >= step.frames;
  };
  const auto setKeys = [&] {
    while (line < script.size() && outcome.stuckLine == 0 && lineDone(script[line])) {
      ++line;
      spent = 0;
    }
    const ScriptLine none;
    const ScriptLine& step = line < script.size() ? script[line] : none;
    const std::pair<int, bool> keys[] = {
        {VkLeft, step.left}, {VkRight, step.right}, {VkUp, step.up}, {VkDown, step.down}};
    for (const auto& [vk, held] : keys) held ? headless::KeyDown(vk) : headless::KeyUp(vk);
    if (step.space && spent == 0) headless::Press(VkSpace);
    ++spent;
    headless::PumpNow();
    return line < script.size() ? step.sourceLine : 0;
  };

  int sourceLine = setKeys();
  const int first = headless::PresentCount();
  headless::SetPresentHook([&](int present) {
    outcome.frames = present - first;
    if (Player->Action == ActionExit) outcome.reachedExit = true;
    if (Player->Action == ActionDie) outcome.died = true;
    if (watch) watch(outcome.frames, sourceLine);
    if (outcome.frames >= frameLimit || outcome.died) throw headless::StopRun{};
    sourceLine = setKeys();
    if (outcome.stuckLine != 0) throw headless::StopRun{};
  });
  try {
    PlayLoop();
  } catch (const headless::StopRun&) {
  }
  headless::SetPresentHook(nullptr);
  for (int vk : {VkLeft, VkRight, VkUp, VkDown}) headless::KeyUp(vk);
  headless::PumpNow();
  outcome.goldLeft = ExitDoor->Frame;
  const bool moved = Game->State == GameStateStartLevel || Game->State == GameStateTitle;
  outcome.completed = outcome.reachedExit && !outcome.died && moved;
  return outcome;
}

}  // namespace solutions
