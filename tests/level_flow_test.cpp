// From one level to the next: which level and lesson start, the intro
// card, the song, the ending, and the way back to the title.
#include "game/dialog.h"
#include "game/lang_lines.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/level_format.h"
#include "game/music.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "test_support.h"

#include <functional>

namespace {

// The cases sit on both sides of each song boundary: stages 0 to 25 give Song1, 26 to 50 give
// Song2, and 51 to 70 give Song3.
TEST(LevelSong, ByTheLastStandardLevel) {
  for (const auto& [stage, song] : std::vector<std::pair<int, std::string>>{
           {0, "Song1.ogg"}, {1, "Song1.ogg"}, {25, "Song1.ogg"}, {26, "Song2.ogg"},
           {50, "Song2.ogg"}, {51, "Song3.ogg"}, {70, "Song3.ogg"}}) {
    SCOPED_TRACE(stage);
    EXPECT_EQ(LevelSong(stage), song);
  }
}

class LevelFlowTest : public PlatformTest {
 protected:
  // The loop in WhichLevelStarts calls SetUp again before each case, so every case starts from
  // these globals and files, not from what the case before it left.
  void SetUp() override {
    PlatformTest::SetUp();
    CreateSingleRecords();
    BaseDir = folder.Path() + "/";
    DelayTime = 0;
    // The expected solution names such as "Level 2" and "Level 1" are this prefix followed by the
    // stage number.
    Lang[LangLessonPrefix] = "Lesson ";
    Lang[LangLevelPrefix] = "Level ";
    // Only levels 1, 2, 3, 5 and 70 exist, so the case that starts from stage 7 finds no file for
    // the next level.
    for (int n : {1, 2, 3, 5, 70}) WriteLevel("Levels/Level " + std::to_string(n), n);
    // Lesson files carry marks 21, 25 and 31, so a loaded lesson can be told apart from any
    // standard level.
    for (int n : {1, 5, 11}) WriteLevel("Levels/Tut" + std::to_string(n), 20 + n);
    WriteLevel("PlayerLevels/mine", 99);
    Game->State = GameStateStartLevel;
    Game->Stage = 0;
    // A flow that waits for ever fails the test instead of hanging it.
    headless::SetPresentHook([](int present) {
      // After 300 presents the flow throws StopRun, so the EXPECT_NO_THROW around NextLevel fails
      // that case and the loop goes on.
      if (present > 300) throw headless::StopRun{};
    });
  }

  // Each level file tells which it is by its brick style and player column.
  void WriteLevel(const std::string& path, int mark) {
    LevelData level;
    level.rooms = {{0, 0}};
    // The mark is stored modulo RoomColumns, which is why the checks for marks 70 and 99 compare
    // against the remainder.
    level.player = {std::uint8_t(mark % RoomColumns), 1, 0, 0};
    folder.Write(path, LevelBytes(level));
  }
  // This turns the player's pixel X back into a column, which is the mark of the level that was
  // loaded.
  static int LoadedMark() { return Player->X / CellPixels; }
};

struct FlowCase {
  const char* name;
  // Presses made in setup are pumped before NextLevel runs, so they act as input that was still
  // pending when play ended.
  std::function<void()> setup;   // state before NextLevel, and presses pending from play
  std::function<void()> input;   // given once the first screen is up
  int state;                     // Game.State afterwards
  std::function<void()> expect;
};

// The pointer over a button of the selection grids (window pixels).
std::function<void()> Choose(int x, int y) {
  // Enter picks the button under the pointer. Four presents later, Space dismisses the intro card
  // that follows the selection.
  return [x, y] {
    headless::MovePointer(x, y);
    headless::Press(VkEnter);
    headless::At(headless::PresentCount() + 4, [] { headless::Press(VkSpace); });   // past the card
  };
}

TEST_F(LevelFlowTest, WhichLevelStarts) {
  const std::vector<FlowCase> cases = {
      {"a new game shows the level selection", [] {}, Choose(100, 60), GameStatePlaying,
       [] {
         EXPECT_EQ(Game->Stage, 2);
         EXPECT_EQ(LastStage, 2);
         EXPECT_EQ(LoadedMark(), 2);
         EXPECT_EQ(SolutionName, "Level 2");
         EXPECT_EQ(SongName, "Song1.ogg");
       }},
      {"the level after a completed one, card skipped by a pending press",
       [] {
         Game->Stage = 4;
         headless::Press(VkSpace);
       },
       [] {}, GameStatePlaying,
       [] {
         EXPECT_EQ(Game->Stage, 5);
         EXPECT_EQ(LoadedMark(), 5);
         // No frame was presented, so the pending Space skipped the card before it was ever drawn.
         EXPECT_EQ(headless::PresentCount(), 0);
       }},
      {"a level that cannot be loaded goes back to the title",
       [] {
         Game->Stage = 7;
         headless::Press(VkSpace);
       },
       [] {}, GameStateTitle, [] { EXPECT_EQ(CurrentLevelName, ""); }},
      {"Esc on the card: the level loads, then the title",
       [] { Game->Stage = 2; }, [] { headless::Press(VkEscape); }, GameStateTitle,
       [] {
         // Escape leaves the card only after the stage has advanced and level 3 has loaded, so
         // both are kept when the flow returns to the title.
         EXPECT_EQ(Game->Stage, 3);
         EXPECT_EQ(LoadedMark(), 3);
       }},
      {"Esc on the level selection", [] {}, [] { headless::Press(VkEscape); }, GameStateTitle,
       [] {
         EXPECT_EQ(SelectCancelled, 0);
         EXPECT_EQ(Game->Stage, 0);
       }},
      {"the tutorial starts with the lesson selection",
       [] {
         TutorialMode = 1;
         LevelSource = LevelSourcePlayer;
       },
       Choose(20, 60), GameStatePlaying,
       [] {
         EXPECT_EQ(TutorialLesson, 1);
         EXPECT_EQ(LoadedMark(), 21);
         EXPECT_EQ(SolutionName, "TUT1");
       }},
      {"the next lesson follows without a selection",
       [] {
         TutorialMode = 1;
         TutorialLesson = 4;
         LevelSource = LevelSourcePlayer;
         // The expected Song2 is LevelSong(30), so the song for a lesson comes from LastStage and
         // not from the lesson number.
         LastStage = 30;
         headless::Press(VkEnter);
       },
       [] {}, GameStatePlaying,
       [] {
         EXPECT_EQ(TutorialLesson, 5);
         EXPECT_EQ(NextLevelName, "Tut5");
         EXPECT_EQ(LoadedMark(), 25);
         EXPECT_EQ(SongName, "Song2.ogg");
       }},
      {"no lesson after the last",
       [] {
         TutorialMode = 1;
         TutorialLesson = 11;
         LevelSource = LevelSourcePlayer;
       },
       [] {}, GameStateTitle,
       [] {
         // With lesson 11 as the last one, the flow goes to the title without drawing anything and
         // without advancing TutorialLesson.
         EXPECT_EQ(headless::PresentCount(), 0);
         EXPECT_EQ(TutorialLesson, 11);
       }},
      {"the editor's test level",
       [] {
         LevelSource = LevelSourcePlayer;
         NextLevelName = "mine";
         headless::Press(VkEnter);
       },
       [] {}, GameStatePlaying,
       [] {
         EXPECT_EQ(LoadedMark(), 99 % RoomColumns);
         EXPECT_EQ(SolutionName, "MINE");
         EXPECT_EQ(SongName, "Song1.ogg");
       }},
      {"a death in level 70 restarts it, not the ending",
       [] {
         // Advancing from 69 reaches 70. Stage 70 is still a playable level; only finishing it
         // leads to the ending.
         Game->Stage = 69;
         headless::Press(VkSpace);
       },
       [] {}, GameStatePlaying,
       [] {
         EXPECT_EQ(Game->Stage, 70);
         EXPECT_EQ(LoadedMark(), 70 % RoomColumns);
         EXPECT_EQ(SongName, "Song3.ogg");
       }},
      {"a playback restart of level 1 skips the selection",
       [] {
         PlaybackMode = 1;
         headless::Press(VkEnter);
       },
       [] {}, GameStatePlaying,
       [] {
         EXPECT_EQ(headless::PresentCount(), 0);
         EXPECT_EQ(Game->Stage, 1);
         EXPECT_EQ(LoadedMark(), 1);
         EXPECT_EQ(SolutionName, "Level 1");
         EXPECT_EQ(PlaybackMode, 0);   // no solution file: played by hand
       }},
      {"the ending after level 70, left with Space",
       [] { Game->Stage = 70; }, [] { headless::Press(VkSpace); }, GameStateTitle,
       [] {
         EXPECT_GT(headless::PresentCount(), 0);
         // The ending switches the music to Song2, and the stage stays at 70.
         EXPECT_EQ(CurrentMusicPath, "Music/Song2.ogg");
         EXPECT_EQ(Game->Stage, 70);
       }},
      {"the ending, left with Esc", [] { Game->Stage = 70; }, [] { headless::Press(VkEscape); }, GameStateTitle,
       [] { EXPECT_GT(headless::PresentCount(), 0); }},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.setup();
    // Pending presses are delivered before the input is scheduled, so setup presses are seen ahead
    // of anything the input adds.
    headless::PumpNow();   // presses made during play have arrived
    // The case's input runs at the first present, which is once the first screen is up.
    headless::At(1, c.input);
    EXPECT_NO_THROW(NextLevel());
    EXPECT_EQ(Game->State, c.state);
    c.expect();
  }
}

// ResetActors keeps the player's X, score and lives. It sets action, direction, frame and jump
// frame to 0, 1, 5 and 124, returns the state to playing, and rewinds RecordIndex. It also zeroes
// each enemy's LifeSpan and CoffineCounter but leaves its x.
TEST_F(LevelFlowTest, ResetActorsKeepsPositionAndScore) {
  Player->X = 48;
  Player->Score = 1500;
  Player->Lives = 3;
  Player->Action = ActionJump;
  Player->Direction = 0;
  RecordIndex = 17;
  const auto enemy = bbEnemies::New();
  enemy->LifeSpan = enemy->CoffineCounter = 5;
  enemy->x = 300;
  ResetActors();
  EXPECT_EQ(std::vector<int>({Player->X, Player->Score, Player->Lives}), std::vector<int>({48, 1500, 3}));
  EXPECT_EQ(std::vector<int>({Player->Action, Player->Direction, Player->Frame, Player->JumpFrame}),
            std::vector<int>({0, 1, 5, 124}));
  EXPECT_EQ(Game->State, GameStatePlaying);
  EXPECT_EQ(RecordIndex, 0);
  EXPECT_EQ(std::vector<int>({enemy->LifeSpan, enemy->CoffineCounter, enemy->x}), std::vector<int>({0, 0, 300}));
}

}  // namespace
