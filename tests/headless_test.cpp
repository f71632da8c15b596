// The headless backend's controls: scheduled actions and the present hook,
// the record of openings, screenshots, the file requester's answers, and
// the program's exit.
#include "platform/png_file.h"
#include "test_support.h"

#include <utility>
#include <vector>

namespace {

using HeadlessTest = PlatformTest;

// Scheduled actions and the hook run inside a present; what they inject is
// there when the present returns.
TEST_F(HeadlessTest, ActionsAndHookRunInsideTheirPresent) {
  OpenScreen(800, 600, 0, 60);
  std::vector<int> hookCalls;
  // The action runs during the third present, so the Escape it presses is counted only from then:
  // the pushed counts are 0, 0, 1.
  headless::At(3, [] { headless::Press(VkEscape); });
  // The hook gets each present's number from 1; throwing StopRun at the fourth leaves
  // PresentScreen before the loop pushes a fourth count.
  headless::SetPresentHook([&](int present) {
    hookCalls.push_back(present);
    if (present == 4) throw headless::StopRun{};
  });
  std::vector<int> escapes;
  EXPECT_THROW(
      for (;;) {
        PresentScreen(-1);
        escapes.push_back(KeyPresses(VkEscape));
      },
      headless::StopRun);
  EXPECT_EQ(escapes, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(hookCalls, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(headless::PresentCount(), 4);
}

TEST_F(HeadlessTest, OpeningsAreRecordedAndResetForgetsThem) {
  OpenScreen(800, 600, 0, 60);
  // A second opening replaces the depth and rate, and both openings are counted.
  OpenScreen(800, 600, 32, 85);
  EXPECT_EQ(headless::OpenCount(), 2);
  EXPECT_EQ(headless::CurrentDepth(), 32);
  EXPECT_EQ(headless::CurrentRate(), 85);
  PresentScreen(-1);
  // Reset must drop this action; otherwise the six presents below would reach present 5 and fail.
  headless::At(5, [] { ADD_FAILURE() << "an action of an earlier run"; });
  // The held key must be forgotten by Reset too, so KeyHeld reads 0 afterwards.
  headless::KeyDown(VkUp);
  headless::Reset();
  EXPECT_EQ(headless::OpenCount(), 0);
  EXPECT_EQ(headless::PresentCount(), 0);
  // After Reset the clock starts again at 10000 ms.
  EXPECT_EQ(headless::NowMs(), 10000);
  OpenScreen(800, 600, 0, 60);
  for (int i = 0; i < 6; ++i) PresentScreen(-1);
  EXPECT_EQ(KeyHeld(VkUp), 0);
}

TEST_F(HeadlessTest, ScreenshotHoldsTheCanvas) {
  OpenScreen(800, 600, 0, 60);
  SetDrawColour(10, 200, 30);
  FillRectangle(5, 7, 1, 1);
  PresentScreen(-1);
  ASSERT_TRUE(headless::SaveScreenshot(folder.File("shot.png")));
  const Bytes file = folder.Read("shot.png");
  PngPicture picture;
  ASSERT_TRUE(DecodePng(file.data(), file.size(), picture));
  ASSERT_EQ(picture.width, 800);
  ASSERT_EQ(picture.height, 600);
  // The decoded pixels are row by row, so (5, 7) is at 7 * 800 + 5 = 5605.
  EXPECT_EQ(picture.pixels[7 * 800 + 5], headless::PixelOf(5, 7));
  // The low 24 bits hold the colour: 10, 200, 30 are 0x0A, 0xC8, 0x1E.
  EXPECT_EQ(headless::PixelOf(5, 7) & 0xFFFFFF, 0x0AC81Eu);
  // Coordinates off the canvas read as 0.
  EXPECT_EQ(headless::PixelOf(-1, 0), 0u);
  EXPECT_EQ(headless::PixelOf(800, 0), 0u);
}

// With drawing skipped no operation changes the canvas, the clear included;
// a fresh run draws again.
TEST_F(HeadlessTest, SkippedDrawingLeavesTheCanvasAndResetEndsIt) {
  OpenScreen(800, 600, 0, 60);
  SetDrawColour(10, 20, 30);
  FillRectangle(0, 0, 800, 600);
  const std::uint32_t before = headless::PixelOf(400, 300);
  headless::SkipDrawing(true);
  SetDrawColour(200, 100, 50);
  FillRectangle(0, 0, 800, 600);
  DrawSegment(0, 0, 799, 599);
  FillEllipse(100, 100, 300, 200);
  DrawSystemText("text", 390, 290);
  // The clear is skipped as well, so the canvas still holds the first fill.
  ClearScreen();
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {400, 300}, {250, 200}, {799, 599}})
    EXPECT_EQ(headless::PixelOf(x, y), before) << x << ", " << y;
  // Reset turns skipping off again.
  headless::Reset();
  OpenScreen(800, 600, 0, 60);
  SetDrawColour(200, 100, 50);
  FillRectangle(0, 0, 800, 600);
  EXPECT_NE(headless::PixelOf(400, 300), before) << "a fresh run draws again";
}

TEST_F(HeadlessTest, FileRequesterAnswersFromTheQueue) {
  headless::QueueFileAnswer("/levels/Mine");
  EXPECT_EQ(AskForFile("Load", "", 0, "/levels/"), "/levels/Mine");
  // The queue now holds nothing, so this request gets an empty answer.
  EXPECT_EQ(AskForFile("Save", "", 1, "/levels/"), "") << "an empty queue cancels";
  // Both requests are counted, whether they were answered or not.
  EXPECT_EQ(headless::FileRequests(), 2);
}

TEST_F(HeadlessTest, ExitProgramIsObservable) {
  try {
    // With exits caught, ExitProgram throws ProgramExit instead of ending the process, so FAIL is
    // reached only if it returns.
    ExitProgram();
    FAIL() << "ExitProgram returned";
  } catch (const headless::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

TEST(HeadlessDeathTest, ExitProgramEndsWithCodeZero) {
  // This test has no fixture, so it resets the backend itself. With catching off, ExitProgram
  // really ends the death test's child, and EXPECT_EXIT checks that the exit code is 0.
  headless::Reset();
  headless::CatchExits(false);
  EXPECT_EXIT(ExitProgram(), testing::ExitedWithCode(0), "");
  // Catching is turned back on so that later tests get the throw again.
  headless::CatchExits(true);
}

}  // namespace
