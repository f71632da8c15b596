// The limit on waiting: a screen that waits for input the test never gives
// ends the test with a message instead of hanging the suite, while a script
// with input still to come lets it wait as long as it needs.
#include "editor/prompts.h"
#include "test_support.h"

namespace {

using WaitLimitTest = PlatformTest;

TEST_F(WaitLimitTest, AWaitWithNothingToComeFails) {
  headless::LimitWaiting(50);
  try {
    PromptLine("Sure? ");
    ADD_FAILURE() << "the prompt returned without Enter";
  } catch (const headless::WaitedTooLong& stop) {
    EXPECT_EQ(headless::PresentCount(), 51);
    EXPECT_NE(std::string(stop.what()).find("never gives"), std::string::npos) << stop.what();
  }
}

TEST_F(WaitLimitTest, InputStillScheduledKeepsTheWaitGoing) {
  headless::LimitWaiting(50);
  headless::At(40, [] { headless::TypeText("y"); });
  headless::At(120, [] { headless::Press(VkEnter); });
  EXPECT_EQ(PromptLine("Sure? "), "y");
  EXPECT_EQ(headless::PresentCount(), 120);
}

}  // namespace
