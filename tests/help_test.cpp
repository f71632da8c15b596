// The help screen: pages turned by Space or a click, one page a frame, and
// what is left pending when it closes.
#include "game/help.h"
#include "screen_fixture.h"

#include <functional>
#include <vector>

namespace {

class HelpTest : public ScreenTest {
 protected:
  // Runs the screen with `input` given at each present (from 1), Esc after
  // the last; returns the heading of the text page shown at each present
  // ("" for the legend).
  static std::vector<std::string> Run(const std::vector<std::function<void()>>& input) {
    std::vector<std::string> headings;
    const int first = headless::PresentCount();
    headless::SetPresentHook([&](int present) {
      const int n = present - first;
      headings.push_back(HelpLines[0]);
      HelpLines[0].clear();
      if (n <= int(input.size())) input[n - 1]();
      else headless::Press(VkEscape);
      if (n > 50) throw headless::StopRun{};
    });
    HelpScreen();
    headless::SetPresentHook(nullptr);
    return headings;
  }
};

const std::string Legend, Page1 = "line 87", Page2 = "line 106";
void Space() { headless::Press(VkSpace); }
void Nothing() {}

TEST_F(HelpTest, PagesTurnInACycle) {
  EXPECT_EQ(Run({Space, Space, Nothing, Space}), std::vector<std::string>({Legend, Page1, Page2, Page2, Legend}));
  EXPECT_EQ(Run({Nothing}), std::vector<std::string>({Legend, Legend})) << "every opening starts at the legend";
}

TEST_F(HelpTest, ASpaceAndAClickInOneFrameTurnOnePage) {
  auto both = [] {
    headless::Press(VkSpace);
    headless::Click(MouseLeft);
  };
  EXPECT_EQ(Run({both, Nothing}), std::vector<std::string>({Legend, Page1, Page1}));
  EXPECT_EQ(KeyPresses(VkSpace), 0);
  EXPECT_EQ(ButtonPresses(MouseLeft), 0);
}

// The Space that comes with the Esc turns nothing and does not reach the
// title menu, where it would open the help again.
TEST_F(HelpTest, EscWithSpaceLeavesAndUsesTheSpaceUp) {
  const int first = headless::PresentCount();
  headless::SetPresentHook([first](int present) {
    if (present == first + 1) {
      headless::Press(VkEscape);
      headless::Press(VkSpace);
      headless::Click(MouseLeft);
    }
    if (present > first + 5) throw headless::StopRun{};
  });
  HelpScreen();
  EXPECT_EQ(headless::PresentCount(), first + 1);
  EXPECT_TRUE(HelpLines[0].empty()) << "no text page was shown";
  EXPECT_EQ(KeyPresses(VkSpace), 0);
  EXPECT_EQ(ButtonPresses(MouseLeft), 0);
}

TEST_F(HelpTest, TextPagesKeepTheirSmallLettersAndSkipCharactersWithoutGlyphs) {
  Lang[88] = "";
  Lang[89] = "caf\xE9 ~ \x01";
  const std::vector<std::string> headings = Run({Space});
  EXPECT_EQ(HelpLines[1], "");
  EXPECT_EQ(HelpLines[2], "caf\xE9 ~ \x01");
  EXPECT_EQ(HelpLines[18], "line 105");
  EXPECT_EQ(HelpLines[19], "") << "page 1 has 19 lines";
}

}  // namespace
