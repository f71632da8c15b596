// The level and lesson selection grids, driven by the pointer and the arrows.
#include "game/dialog.h"
#include "game/level_flow.h"
#include "game/records.h"
#include "game/selection.h"
#include "game/startup.h"
#include "test_support.h"

#include <functional>

namespace {

// The cases fit index = 10·row + column, with column (px − 10)/75 and row (py − 40)/75 in integer
// division. For example, (749, 554) gives column 9 and row 6, so 69. Negative results truncate to
// 0, and columns past the tenth are not clamped, so (760, 40) reaches 10 and (799, 599) reaches
// 80.
TEST(SelectionGrid, ButtonUnderThePointer) {
  struct Case {
    int px, py, index;
  };
  for (const Case& c : std::vector<Case>{{10, 40, 0},
                                         {0, 0, 0},        // left of and above the grid: first column and row
                                         {84, 114, 0},
                                         {85, 40, 1},
                                         {760, 40, 10},    // right of the last column: the next row's first
                                         {749, 554, 69},
                                         {749, 564, 69},   // the strip below the last row still counts
                                         {10, 565, 70},
                                         {799, 599, 80}}) {
    SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
    EXPECT_EQ(ButtonIndexAt(c.px, c.py), c.index);
  }
}

// Stage starts at −1 so a test can tell that no level was chosen. The hook stops any screen after
// 50 presents; Run expects no throw, so every case must end its screen before then.
class SelectionTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    CreateSingleRecords();
    Game->Stage = -1;
    headless::SetPresentHook([](int present) {
      if (present > 50) throw headless::StopRun{};
    });
  }

  // Runs a screen with the pointer starting at (x, y) and the given presses
  // in the frames that follow, one action a frame.
  void Run(void (*screen)(), int x, int y, const std::vector<std::function<void()>>& steps) {
    PlacePointer(x, y);
    // Step i fires at present i + 1, so each action lands in its own frame.
    for (std::size_t i = 0; i < steps.size(); ++i) headless::At(int(i) + 1, steps[i]);
    EXPECT_NO_THROW(screen());
    EXPECT_EQ(DialogAnswer, AnswerNone);
  }
};

auto PressKey(int vk) {
  return [vk] { headless::Press(vk); };
}

TEST_F(SelectionTest, LevelChosenWithArrowsAndPointer) {
  struct Case {
    const char* name;
    int x, y;
    std::vector<std::function<void()>> steps;
    int stage;
    int cancelled;
  };
  const std::vector<Case> cases = {
      {"two to the right, one down", 20, 50, {PressKey(VkRight), PressKey(VkRight), PressKey(VkDown), PressKey(VkEnter)}, 12, 0},
      {"arrows past the top-left corner stay on level 1", 20, 50,
       {PressKey(VkLeft), PressKey(VkUp), PressKey(VkUp), PressKey(VkSpace)}, 0, 0},
      {"a click below the last row is dropped", 100, 580,
       {[] { headless::Click(MouseLeft); }, PressKey(VkEscape)}, -1, 1},
      {"Esc and a click in the same frame", 100, 60,
       {[] {
         headless::Click(MouseLeft);
         headless::Press(VkEscape);
       }},
       1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins from the state SetUp gives: fresh records, stage −1 and the stopping hook.
    SetUp();
    Run(LevelSelectScreen, c.x, c.y, c.steps);
    EXPECT_EQ(Game->Stage, c.stage);
    EXPECT_EQ(SelectCancelled, c.cancelled);
  }
}

TEST_F(SelectionTest, LessonChosen) {
  struct Case {
    const char* name;
    int x, y;
    std::vector<std::function<void()>> steps;
    int lesson;
  };
  const std::vector<Case> cases = {
      {"lesson 11 in the second row", 20, 130, {PressKey(VkEnter)}, 11},
      {"right of lesson 10 counts as lesson 11", 770, 60, {PressKey(VkEnter)}, 11},
      {"arrow down from lesson 2", 90, 60, {PressKey(VkDown), PressKey(VkLeft), PressKey(VkEnter)}, 11},
      {"past the lessons nothing is chosen", 20, 250, {PressKey(VkEnter), PressKey(VkEscape)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Run(TutorialSelectScreen, c.x, c.y, c.steps);
    EXPECT_EQ(TutorialLesson, c.lesson);
  }
}

TEST_F(SelectionTest, AnAnswerGivenBeforeShowsNothing) {
  // With an answer already set, each screen returns before presenting anything and resets the
  // answer to AnswerNone.
  for (void (*screen)() : {LevelSelectScreen, TutorialSelectScreen}) {
    DialogAnswer = AnswerYes;
    screen();
    EXPECT_EQ(DialogAnswer, AnswerNone);
    EXPECT_EQ(headless::PresentCount(), 0);
  }
}

}  // namespace
