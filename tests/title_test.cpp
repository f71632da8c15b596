// The title menu: moving through its items by keys and pointer, what each
// item starts, and the program's end through the quit question.
#include "game/dialog.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/play_counters.h"
#include "game/records.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/title.h"
#include "test_support.h"

#include <functional>

namespace {

// Each test starts on the title with its records made and StartDir set to the test folder.
class TitleTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    CreateSingleRecords();
    StartDir = folder.Path();
    Game->State = GameStateTitle;
    // After 50 presents the hook throws StopRun, so a title that never leaves ends the test
    // instead of looping.
    headless::SetPresentHook([](int present) {
      if (present > 50) throw headless::StopRun{};
    });
  }
  // One menu frame after `input` has arrived.
  static void FrameAfter(const std::function<void()>& input) {
    input();
    // PumpNow delivers the input before TitleFrame reads it.
    headless::PumpNow();
    TitleFrame();
  }
};

TEST_F(TitleTest, MenuMovesByKeysAndPointer) {
  struct Case {
    const char* name;
    int startItem;
    std::function<void()> input;
    int item;
    // Keys also move the pointer to x 405, 20 pixels below the new item's row. For example, the
    // last item gives 327 + 44 * 5 + 20 = 567.
    int pointerY;   // -1: not moved by the menu
  };
  // Hovering at x 300 lies over the captions. The rows are 44 pixels tall from 327, and the cases
  // mark the edges: 327 selects nothing and 590 is below the menu.
  auto hover = [](int y) { return [y] { headless::MovePointer(300, y); }; };
  const std::vector<Case> cases = {
      {"Up on the first item wraps to the last", 0, [] { headless::Press(VkUp); }, 5, 567},
      {"Down on the last item wraps to the first", 5, [] { headless::Press(VkDown); }, 0, 347},
      {"pointer at y 327 selects nothing", 3, hover(327), 3, -1},
      {"y 328 is the first item", 3, hover(328), 0, -1},
      {"y 371 is the second item", 0, hover(371), 1, -1},
      {"y 547 is the last item", 0, hover(547), 5, -1},
      {"y 589 is still the last item", 0, hover(589), 5, -1},
      {"y 590 is below the menu", 2, hover(590), 2, -1},
      {"left of the captions", 2, [] { headless::MovePointer(260, 400); }, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    // The pointer starts away from every item, so only the case's input can change the selection.
    PlacePointer(100, 100);
    TitleMenu = TitleVisit{};
    TitleMenu.item = c.startItem;
    // cursorY is kept in step with the item as 327 + 44 * item, and the test checks that it stays
    // so.
    TitleMenu.cursorY = 327 + 44 * c.startItem;
    FrameAfter(c.input);
    EXPECT_EQ(TitleMenu.item, c.item);
    EXPECT_EQ(TitleMenu.cursorY, 327 + 44 * c.item);
    if (c.pointerY >= 0) {
      EXPECT_EQ(std::vector<int>({PointerX(), PointerY()}), std::vector<int>({405, c.pointerY}));
    }
  }
}

TEST_F(TitleTest, CreditLineStartsAgainOnceOffScreen) {
  const int width = SystemTextWidth("Quorvex 1.0  -  (c) 2026 Quorvex");
  // The credit moves 2 pixels left each frame. It starts again at 801 once it would end more than
  // its own width left of zero: -width + 1 becomes -width - 1, which is reset to 801.
  for (const auto& [before, after] : std::vector<std::pair<int, int>>{
           {801, 799}, {-width + 2, -width}, {-width + 1, 801}}) {
    SCOPED_TRACE(before);
    TitleMenu.creditX = before;
    TitleFrame();
    EXPECT_EQ(TitleMenu.creditX, after);
  }
}

TEST_F(TitleTest, ItemsThatLeaveTheTitle) {
  struct Case {
    const char* name;
    int item;
    std::function<void()> activate;
    int state;
    std::function<void()> expect;
  };
  const std::vector<Case> cases = {
      {"a new game", ItemStart, [] { headless::Press(VkEnter); }, GameStateStartLevel,
       [] {
         EXPECT_EQ(Game->Stage, 0);
         EXPECT_EQ(Player->Lives, 2);
         EXPECT_EQ(TutorialMode, 0);
         int x, y;
         GetDrawOffset(x, y);
         // A new game sets the draw offset's x to 16.
         EXPECT_EQ(x, 16);
       }},
      {"the tutorial, muted", ItemTutorial, [] { headless::Click(MouseLeft); }, GameStateStartLevel,
       [] {
         EXPECT_EQ(TutorialMode, 1);
         EXPECT_EQ(TutorialLesson, 0);
         EXPECT_EQ(LevelSource, LevelSourcePlayer);
         EXPECT_EQ(MusicVolume, 0.0);
         EXPECT_EQ(SoundVolume, 0.0);
         // The tutorial mutes music and sound but keeps the saved sound volume, so leaving it can
         // restore that volume.
         EXPECT_EQ(SavedSoundVolume, 0.3);
       }},
      {"the editor", ItemEditor, [] { headless::Press(VkSpace); }, GameStateEditor, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again for each case, so every case gets a fresh platform, fresh records and the
    // 50-present limit.
    SetUp();
    MusicVolume = SavedMusicVolume = 1.0;
    SoundVolume = SavedSoundVolume = 0.3;
    headless::At(1, [&c] {
      // The pointer rests on the chosen item; the click may land anywhere.
      headless::MovePointer(300, 330 + 44 * c.item);
    });
    headless::At(3, c.activate);
    // No throw means the title returned before the present limit.
    EXPECT_NO_THROW(TitleScreen());
    EXPECT_EQ(Game->State, c.state);
    c.expect();
  }
}

// Help and options run inside the title: while they are up the menu stands
// still, and Esc brings the menu back with its item and state.
TEST_F(TitleTest, HelpAndOptionsComeBackToTheMenu) {
  struct Case {
    const char* name;
    int item;
    std::function<void()> activate;
  };
  for (const Case& c : std::vector<Case>{
           {"Space on the options", ItemOptions, [] { headless::Press(VkSpace); }},
           {"a click anywhere on the help", ItemHelp, [] {
              headless::MovePointer(40, 40);
              headless::Click(MouseLeft);
            }}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Credit positions taken at presents 6 and 10, while help or options is up, must match. After
    // Esc, by present 14, the credit has moved again.
    int creditInside[2] = {0, 0};
    int creditAfter = 0;
    headless::At(1, [&c] { headless::MovePointer(300, 330 + 44 * c.item); });
    headless::At(3, c.activate);
    headless::At(6, [&] { creditInside[0] = TitleMenu.creditX; });
    headless::At(10, [&] {
      creditInside[1] = TitleMenu.creditX;
      headless::Press(VkEscape);
    });
    headless::At(14, [&] { creditAfter = TitleMenu.creditX; });
    // This hook stops the run at 15 presents. Here the title is expected to still be running, so
    // StopRun must be thrown.
    headless::SetPresentHook([](int present) {
      if (present >= 15) throw headless::StopRun{};
    });
    EXPECT_THROW(TitleScreen(), headless::StopRun);
    EXPECT_EQ(creditInside[0], creditInside[1]);
    EXPECT_NE(creditAfter, creditInside[1]);
    EXPECT_EQ(Game->State, GameStateTitle);
    EXPECT_EQ(TitleMenu.item, c.item);
  }
}

// Entering with tutorial mode on puts back the saved volumes and shows the minimap again.
TEST_F(TitleTest, EnteringRestoresTheTutorialsMutedVolumes) {
  MusicVolume = SoundVolume = 0.0;
  SavedMusicVolume = 0.7;
  SavedSoundVolume = 0.4;
  MinimapShown = 0;
  TutorialMode = 1;
  headless::At(1, [] { headless::Press(VkEnter); });
  TitleScreen();
  EXPECT_EQ(MusicVolume, 0.7);
  EXPECT_EQ(SoundVolume, 0.4);
  EXPECT_EQ(MinimapShown, 1);
}

TEST_F(TitleTest, QuitConfirmedEndsTheProgramWithCodeZero) {
  for (const auto& [name, open] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"Esc", [] { headless::Press(VkEscape); }},
           {"the last item", [] {
              headless::Press(VkUp);
              headless::At(3, [] { headless::Press(VkEnter); });
            }}}) {
    SCOPED_TRACE(name);
    SetUp();
    headless::At(1, open);
    headless::At(8, [] { headless::Press(89); });   // once the question is up
    try {
      TitleScreen();
      ADD_FAILURE() << "the title returned";
    } catch (const headless::ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0);
    }
  }
}

}  // namespace
