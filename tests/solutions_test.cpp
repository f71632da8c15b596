// The solutions shipped beside the levels: each one is loaded by the name the
// game gives it and, played back from its level's start the way the game
// plays it (the tutorial for a lesson, F8 for a standard level), takes the
// player through the exit with every gold piece taken.
#include "test_support.h"
#include "tools/solution_maker/solution_play.h"

#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

const std::string ShippedLevels = std::string(QV_SOURCE_DIR) + "/assets/Levels/";
constexpr int MaxSolutionFrames = 26000;   // 25000 of route and the exit sequence

// The level a solution file belongs to: "TUT<n>.sol" to "Tut<n>",
// "Level <n>.sol" to "Level <n>".
std::string LevelOfSolution(const std::string& file) {
  const std::string base = file.substr(0, file.size() - 4);
  return base.rfind("TUT", 0) == 0 ? "Tut" + base.substr(3) : base;
}

std::vector<std::string> ShippedSolutionFiles() {
  std::vector<std::string> files;
  for (const std::string& name : ListFolder(ShippedLevels))
    if (name.size() > 4 && name.substr(name.size() - 4) == ".sol") files.push_back(name);
  return files;
}

// The level names the solution maker accepts become paths: only the game's
// own names of shipped levels pass.
TEST(SolutionScripts, LevelNames) {
  struct Case { const char* name; bool valid; bool lesson; int number; };
  for (const Case& c : std::vector<Case>{{"Tut1", true, true, 1},
                                         {"Tut11", true, true, 11},
                                         {"Level 70", true, false, 70},
                                         {"Tut12", false, false, 0},
                                         {"Level 0", false, false, 0},
                                         {"Level 1/../x", false, false, 0},
                                         {"Level ", false, false, 0},
                                         {"TUT1", false, false, 0}}) {
    SCOPED_TRACE(c.name);
    const auto id = solutions::ParseLevelName(c.name);
    ASSERT_EQ(id.has_value(), c.valid);
    if (c.valid) {
      EXPECT_EQ(std::make_pair(id->lesson, id->number), std::make_pair(c.lesson, c.number));
    }
  }
}

TEST(SolutionScripts, Lines) {
  struct Case { const char* text; std::size_t steps; const char* error; };
  for (const Case& c : std::vector<Case>{{"# a route\nright+space 3  # jump\n\nnone 2\n", 2, ""},
                                         {"right 3\nleft\n", 0, "line 2"},
                                         {"right 0\n", 0, "line 1"},
                                         {"right 3x\n", 0, "line 1"},
                                         {"right 3 4\n", 0, "line 1"},
                                         {"right+jump 3\n", 0, "unknown key"},
                                         {"# nothing\n", 0, "no input"}}) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto script = solutions::ParseScript(c.text, error);
    EXPECT_EQ(script.size(), c.steps);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  const auto script = solutions::ParseScript("up+right+space 7\n", error);
  ASSERT_EQ(script.size(), 1u);
  const auto& s = script[0];
  EXPECT_EQ(std::vector<bool>({s.left, s.right, s.up, s.down, s.space}),
            std::vector<bool>({false, true, true, false, true}));
  EXPECT_EQ(s.frames, 7);
}

class ShippedSolutions : public PlatformTest {};

TEST_F(ShippedSolutions, EveryLevelWithAScriptHasOne) {
  const auto files = ShippedSolutionFiles();
  const std::set<std::string> shipped(files.begin(), files.end());
  for (const char* wanted : {"TUT1.sol", "Level 1.sol", "Level 2.sol", "Level 3.sol"})
    EXPECT_EQ(shipped.count(wanted), 1u) << wanted;
}

TEST_F(ShippedSolutions, PlayBackThroughTheExit) {
  folder.Write("Langs/Lang.txt", ReadBytes(std::string(QV_SOURCE_DIR) + "/assets/Langs/Lang.txt"));
  for (const std::string& file : ShippedSolutionFiles()) {
    SCOPED_TRACE(file);
    const std::string level = LevelOfSolution(file);
    const auto id = solutions::ParseLevelName(level);
    ASSERT_TRUE(id.has_value()) << "a solution of no shipped level";
    folder.Write("Levels/" + level, ReadBytes(ShippedLevels + level));
    folder.Write("Levels/" + file, ReadBytes(ShippedLevels + file));

    solutions::PrepareGame(folder.Path());
    solutions::Enter(*id);
    ASSERT_EQ(Game->State, GameStatePlaying);
    EXPECT_EQ(SolutionName + ".sol", file) << "the name the game looks for";
    EXPECT_EQ(PlaybackMode, 1) << "the file was refused";

    const solutions::Outcome outcome = solutions::PlayToEnd({}, MaxSolutionFrames);
    EXPECT_TRUE(outcome.playedBack);
    EXPECT_FALSE(outcome.died);
    EXPECT_TRUE(outcome.reachedExit) << "after " << outcome.frames << " frames at (" << Player->X << ", "
                                     << Player->Y << ") room " << CurrentRoomX << "," << CurrentRoomY;
    EXPECT_TRUE(outcome.completed) << "the level flow did not move on";
  }
}

}  // namespace
