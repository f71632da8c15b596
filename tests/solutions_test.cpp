// The solution scripts' lines and level names, and the solutions shipped
// beside the levels: one for every script, and a standard level's found by
// the name the game gives it in each language.
#include "test_support.h"
#include "game/lang_lines.h"
#include "game/level_format.h"
#include "tools/solution_maker/solution_play.h"

#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

namespace {

const std::string ShippedLevels = std::string(QV_SOURCE_DIR "/assets/Levels/");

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
                                         {"# nothing\n", 0, "no input"},
                                         {"right to column 10\nup to row 3 room 1 2\nnone until still\n", 3, ""},
                                         {"right to column 32\n", 0, "a column is 0..31"},
                                         {"up to row 24\n", 0, "a row is 0..23"},
                                         {"left to column 3 room 6 0\n", 0, "a room is"},
                                         {"left to column 3 room 1\n", 0, "line 1: expected"},
                                         {"right to cell 3\n", 0, "expected"},
                                         {"right until moving\n", 0, "expected"}}) {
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

// A goal line holds its keys until the player gets where it says, the
// frames counted by the game's own movement: a walk ends on the column, a
// climb on the row, a jump once the player stands free again; a goal that
// cannot be reached stops the run at that line.
class ScriptGoals : public PlatformTest {
 protected:
  // A walled room: the player on the floor at column 3, a ladder at columns
  // 20 and 21 up to a ledge whose floor is row 16.
  void SetUp() override {
    PlatformTest::SetUp();
    std::string text = "room 0 0\n";
    for (int y = 0; y < RoomRows; ++y) {
      std::string row = "#" + std::string(30, '.') + "#";
      if (y == 0 || y == 23) row = std::string(32, '#');
      if (y == 16) row = "#" + std::string(14, '.') + "#####Hh#####....#";
      if (y > 16 && y < 23) row.replace(20, 2, "Hh");
      text += row + "\n";
    }
    text += "player 3 21 room 0 0\ndoor 26 12 room 0 0\ngold 24 14 room 0 0\n";
    std::istringstream source(text);
    std::string why;
    const auto level = ParseLevelText(source, &why);
    ASSERT_TRUE(level) << why;
    folder.Write("Levels/Level 2", Bytes(LevelBytes(*level)));
    solutions::PrepareGame(folder.Path());
    headless::SkipDrawing(true);
    solutions::Enter({false, 2});
    ASSERT_EQ(Game->State, GameStatePlaying);
    ASSERT_EQ(PlaybackMode, 0);
  }

  // The player's place after the last frame of each script line, by line.
  struct Place { int x, y, action, frames; };
  static std::map<int, Place> Play(const std::string& script, solutions::Outcome& outcome) {
    std::string error;
    const auto lines = solutions::ParseScript(script, error);
    EXPECT_EQ(error, "");
    std::map<int, Place> ends;
    outcome = solutions::PlayToEnd(lines, 4000, [&ends](int, int line) {
      Place& end = ends[line];
      end = {Player->X, Player->Y, Player->Action, end.frames + 1};
    });
    return ends;
  }
};

TEST_F(ScriptGoals, LinesEndWhereTheirGoalIs) {
  solutions::Outcome outcome;
  const auto ends =
      Play("right to column 20\nup to row 14\nright to column 22\nnone 5\nspace until still\n", outcome);
  EXPECT_EQ(outcome.stuckLine, 0);
  ASSERT_EQ(ends.count(5), 1u);
  EXPECT_EQ(ends.at(1).x, 20 * CellPixels) << "walked onto the ladder's column";
  EXPECT_EQ(ends.at(2).y, 14 * CellPixels) << "climbed until standing on the ledge";
  EXPECT_EQ(ends.at(2).x, 20 * CellPixels);
  EXPECT_EQ(ends.at(3).x, 22 * CellPixels) << "off the ladder";
  EXPECT_GT(ends.at(5).frames, 30) << "the whole jump";
  EXPECT_EQ(ends.at(5).action, ActionFree);
  EXPECT_EQ(ends.at(5).y, 14 * CellPixels) << "landed on the ledge";
}

TEST_F(ScriptGoals, AGoalOutOfReachStopsTheRunAtItsLine) {
  solutions::Outcome outcome;
  const auto ends = Play("right 8\nleft to column 0\nright 100\n", outcome);
  EXPECT_EQ(outcome.stuckLine, 2) << "the wall stops the player at column 1";
  EXPECT_EQ(ends.at(2).frames, solutions::MaxGoalFrames);
  EXPECT_EQ(ends.count(3), 0u) << "nothing played after it";
}

class ShippedSolutions : public PlatformTest {};

// Every input script of assets/solutions-src has been recorded into the
// solution the game loads. How each solution plays, under every state a level
// can be entered with, is checked by tools/level_check (scripts/test levels).
TEST_F(ShippedSolutions, EveryScriptHasItsSolution) {
  const auto files = ShippedSolutionFiles();
  const std::set<std::string> shipped(files.begin(), files.end());
  const std::string scripts = std::string(QV_SOURCE_DIR "/assets/solutions-src/");
  int count = 0;
  for (const std::string& script : ListFolder(scripts)) {
    if (!script.ends_with(".txt")) continue;
    const std::string level = script.substr(0, script.size() - 4);
    SCOPED_TRACE(level);
    const auto id = solutions::ParseLevelName(level);
    ASSERT_TRUE(id.has_value()) << "a script of no level";
    EXPECT_EQ(shipped.count(solutions::SolutionFileName(*id)), 1u) << solutions::SolutionFileName(*id);
    ++count;
  }
  EXPECT_GE(count, 4);
}

// The build installs each standard solution under the level caption of every
// language, since the game looks it up under that caption: in each language
// F8 finds the solution of level 1 and plays it to the exit.
TEST_F(ShippedSolutions, FoundAndPlayedInEveryLanguage) {
  const std::string built = std::string(QV_BINARY_DIR "/Levels/");
  for (const std::string& file : ListFolder(built)) folder.Write("Levels/" + file, ReadBytes(built + file));
  const std::pair<int, const char*> languages[] = {
      {LanguageRoot, "Lang.txt"}, {LanguageFr, "fr/Lang.txt"}, {LanguageGr, "gr/Lang.txt"}, {LanguageIt, "it/Lang.txt"}};
  for (const auto& [code, file] : languages)
    folder.Write(std::string("Langs/") + file, ReadBytes(std::string(QV_SOURCE_DIR "/assets/Langs/") + file));

  std::set<std::string> captions;
  for (const auto& [code, file] : languages) {
    SCOPED_TRACE(file);
    solutions::PrepareGame(folder.Path());
    CountryCode = code;
    ReadLanguageFile();
    captions.insert(Lang[LangLevelPrefix]);
    // Every standard solution, not only the one played, under this caption.
    for (const std::string& solution : ShippedSolutionFiles()) {
      if (!solution.starts_with("Level ")) continue;
      const std::string translated = Lang[LangLevelPrefix] + solution.substr(6);
      EXPECT_EQ(folder.Read("Levels/" + translated), ReadBytes(ShippedLevels + solution)) << translated;
    }

    headless::SkipDrawing(true);
    solutions::Enter({false, 1});
    ASSERT_EQ(Game->State, GameStatePlaying);
    EXPECT_EQ(SolutionName, Lang[LangLevelPrefix] + "1");
    EXPECT_EQ(PlaybackMode, 1) << "no solution " << SolutionName << ".sol";
    const solutions::Outcome outcome = solutions::PlayToEnd({}, 10000);
    EXPECT_TRUE(outcome.playedBack);
    EXPECT_TRUE(outcome.completed) << "after " << outcome.frames << " frames";
  }
  // German says "Level" as English does; French and Italian have words of their own.
  EXPECT_EQ(captions.size(), 3u) << "the captions the solutions are copied under";
}

}  // namespace
