// The solution scripts' lines and level names, and the solutions shipped
// beside the levels: one for every script, and a standard level's found by
// the name the game gives it in each language.
#include "test_support.h"
#include "game/lang_lines.h"
#include "tools/solution_maker/solution_play.h"

#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

const std::string ShippedLevels = std::string(QV_SOURCE_DIR) + "/assets/Levels/";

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

// Every input script of assets/solutions-src has been recorded into the
// solution the game loads. How each solution plays, under every state a level
// can be entered with, is checked by tools/level_check (scripts/test levels).
TEST_F(ShippedSolutions, EveryScriptHasItsSolution) {
  const auto files = ShippedSolutionFiles();
  const std::set<std::string> shipped(files.begin(), files.end());
  const std::string scripts = std::string(QV_SOURCE_DIR) + "/assets/solutions-src/";
  int count = 0;
  for (const std::string& script : ListFolder(scripts)) {
    if (!script.ends_with(".txt")) continue;
    const std::string level = script.substr(0, script.size() - 4);
    SCOPED_TRACE(level);
    const auto id = solutions::ParseLevelName(level);
    ASSERT_TRUE(id.has_value()) << "a script of no level";
    const std::string wanted = id->lesson ? "TUT" + std::to_string(id->number) + ".sol" : level + ".sol";
    EXPECT_EQ(shipped.count(wanted), 1u) << wanted;
    ++count;
  }
  EXPECT_GE(count, 4);
}

// The build installs each standard solution under the level caption of every
// language, since the game looks it up under that caption: in each language
// F8 finds the solution of level 1 and plays it to the exit.
TEST_F(ShippedSolutions, FoundAndPlayedInEveryLanguage) {
  const std::string built = std::string(QV_BINARY_DIR) + "/Levels/";
  for (const std::string& file : ListFolder(built)) folder.Write("Levels/" + file, ReadBytes(built + file));
  const std::pair<int, const char*> languages[] = {
      {LanguageRoot, "Lang.txt"}, {LanguageFr, "fr/Lang.txt"}, {LanguageGr, "gr/Lang.txt"}, {LanguageIt, "it/Lang.txt"}};
  for (const auto& [code, file] : languages)
    folder.Write(std::string("Langs/") + file, ReadBytes(std::string(QV_SOURCE_DIR) + "/assets/Langs/" + file));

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
  EXPECT_EQ(captions.size(), 4u) << "each language names its levels in its own words";
}

}  // namespace
