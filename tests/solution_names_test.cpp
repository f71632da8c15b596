// A player's level and its solution meet by the level's name: every name
// Save as accepts keeps a solution of its own, which F8 in the test play
// finds again.
#include "editor/editor.h"
#include "editor/panels.h"
#include "editor/save_as.h"
#include "editor_io_fixture.h"
#include "game/lang_lines.h"
#include "game/level_flow.h"
#include "game/recording.h"

namespace {

class SolutionNamesTest : public EditorIoTest {
 protected:
  void SetUp() override {
    EditorIoTest::SetUp();
    Lang[LangLevelPrefix] = "Level ";
    DelayTime = 0;
  }

  // The level `name` starts in play, its intro card passed at once.
  static void StartLevel(const std::string& name, int playback) {
    NextLevelName = name;
    PlaybackMode = playback;
    Game->State = GameStateStartLevel;
    headless::Press(VkSpace);
    headless::PumpNow();
    NextLevel();
  }
};

// Names with dots, spaces, Latin-1 letters and the longest name the
// requester takes: each level, saved and completed by hand in its test play,
// replays its own run on F8.
TEST_F(SolutionNamesTest, EveryNameSaveAsAcceptsKeepsItsOwnSolution) {
  const std::vector<std::string> names = {"a..b", "...", "x.y", "Level 1", std::string(MaxFileNameLength, 'q'),
                                          "\xe9t\xe9", "two  spaces"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    InEditor = 1;
    Game->State = GameStateEditor;
    EmptyEditorLevel();
    headless::QueueFileAnswer(names[i]);
    SaveLevelAs();
    ASSERT_EQ(CurrentLevelName, names[i]);
    RequestTestPlay(true);
    LeaveEditor();
    StartLevel(names[i], 0);
    // A run of its own input code, then the exit.
    for (const int code : {int(i) + 1, int(i) + 1, int(i) + 1, InputExit}) {
      CurrentInputCode = code;
      RecordInputStep();
    }
    EXPECT_TRUE(SaveSolution()) << "the completed test play keeps its run";
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    StartLevel(names[i], 1);
    EXPECT_EQ(PlaybackMode, 1) << "F8 finds the level's solution";
    EXPECT_EQ(Recording[0][1], int(i) + 1) << "and it is the level's own";
  }
}

}  // namespace
