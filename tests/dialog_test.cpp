// The quit question: which keys and which parts of the box answer it, and
// what each answer does on the title, in play and elsewhere.
#include "game/dialog.h"
#include "game/music.h"
#include "game/records.h"
#include "game/states.h"
#include "test_support.h"

#include <functional>

namespace {

// Fixture that runs QuitDialog headlessly and reduces each run to a one-word outcome that the
// tests compare against.
class QuitDialogTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    CreateSingleRecords();
  }

  // Opens the dialog with Game.State `state`, gives `input` once the box is
  // up, and tells how it ended: "yes" (left for the caller), "no", or "open"
  // when ten frames pass without an answer.
  std::string Ask(int state, const std::function<void()>& input) {
    Game->State = state;
    // The answer is cleared first because QuitDialog, when an answer is already set, shows no box
    // and just clears it, as the last test shows.
    DialogAnswer = AnswerNone;
    // The input is queued for frame 1, so it arrives once the box has been presented.
    headless::At(1, input);
    // At the tenth present the hook throws StopRun, which unwinds out of QuitDialog, so an
    // unanswered box reports "open" instead of waiting forever.
    headless::SetPresentHook([](int present) {
      if (present >= 10) throw headless::StopRun{};
    });
    try {
      QuitDialog();
    } catch (const headless::StopRun&) {
      return "open";
    }
    // "?" catches any other value, such as AnswerNo left set, and it fails every expected outcome.
    return DialogAnswer == AnswerYes ? "yes" : DialogAnswer == AnswerNone ? "no" : "?";
  }
};

// Builds the input as a callable so it can be passed to Ask or invoked inside a larger case.
std::function<void()> ClickAt(int x, int y) {
  return [x, y] {
    headless::MovePointer(x, y);
    headless::Click(MouseLeft);
  };
}

TEST_F(QuitDialogTest, KeysAndButtons) {
  struct Case {
    const char* name;
    std::function<void()> input;
    const char* outcome;
  };
  // The corner and near-miss clicks pin the hit boxes as inclusive ranges: Yes covers x 311 to 369
  // and y 361 to 419, and No covers x 396 to 454. When inputs conflict, the later one wins.
  const std::vector<Case> cases = {
      {"Y", [] { headless::Press(89); }, "yes"},
      {"N", [] { headless::Press(78); }, "no"},
      {"Y and N together", [] {
         headless::Press(89);
         headless::Press(78);
       }, "no"},
      {"Y with a click on No", [] {
         headless::Press(89);
         ClickAt(420, 390)();
       }, "no"},
      {"N with a click on Yes", [] {
         headless::Press(78);
         ClickAt(340, 390)();
       }, "yes"},
      {"another key", [] {
         headless::Press(VkSpace);
         headless::Press(VkEnter);
       }, "open"},
      {"Yes, top-left corner", ClickAt(311, 361), "yes"},
      {"Yes, bottom-right corner", ClickAt(369, 419), "yes"},
      {"No, top-left corner", ClickAt(396, 361), "no"},
      {"No, bottom-right corner", ClickAt(454, 419), "no"},
      {"left of Yes", ClickAt(310, 390), "open"},
      {"between the buttons", ClickAt(380, 390), "open"},
      {"right of No", ClickAt(455, 390), "open"},
      {"above Yes", ClickAt(340, 360), "open"},
      {"below No", ClickAt(420, 420), "open"},
      {"hovering over Yes without a click", [] { headless::MovePointer(340, 390); }, "open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    // In the editor state a yes is only left in DialogAnswer.
    EXPECT_EQ(Ask(GameStateEditor, c.input), c.outcome);
  }
}

TEST_F(QuitDialogTest, YesOnTheTitleEndsTheProgram) {
  try {
    Ask(GameStateTitle, [] { headless::Press(89); });
    ADD_FAILURE() << "the program did not end";
  } catch (const headless::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

TEST_F(QuitDialogTest, YesInPlayReturnsToTheTitleAndStopsTheMusic) {
  RegisterBuiltInFiles();
  const Sound song = LoadSoundClip("incbin::Sfx/Gold.ogg", 1);
  MusicChannel = StartSound(song);
  ASSERT_EQ(ChannelBusy(MusicChannel), 1);
  // In play, QuitDialog acts on yes itself and resets the answer to none, so Ask sees "no".
  EXPECT_EQ(Ask(GameStatePlaying, [] { headless::Press(89); }), "no");   // the answer is consumed
  EXPECT_EQ(Game->State, GameStateTitle);
  EXPECT_EQ(ChannelBusy(MusicChannel), 0);
}

TEST_F(QuitDialogTest, NoInPlaySetsThePlayViewAgain) {
  // The clip and offset start at the full screen, so the checks show that no restores the play
  // view.
  SetClipRect(0, 0, ScreenPixelWidth, ScreenPixelHeight);
  SetDrawOffset(0, 0);
  EXPECT_EQ(Ask(GameStatePlaying, [] { headless::Press(78); }), "no");
  EXPECT_EQ(Game->State, GameStatePlaying);
  int x, y, w, h;
  GetClipRect(x, y, w, h);
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({PlayViewLeft, 0, PlayViewWidth, PlayViewHeight}));
  GetDrawOffset(x, y);
  EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({PlayViewLeft, 0}));
}

TEST_F(QuitDialogTest, AnAnswerGivenBeforeOpeningShowsNoBox) {
  Game->State = GameStateEditor;
  DialogAnswer = AnswerNo;
  QuitDialog();
  EXPECT_EQ(DialogAnswer, AnswerNone);
  EXPECT_EQ(headless::PresentCount(), 0);
}

}  // namespace
