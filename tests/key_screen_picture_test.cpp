// The key redefinition screen as three keys have been chosen: their names in
// capitals, one under the other in the order chosen, against its reference
// picture.
#include "game/dialog.h"
#include "game/key_redefinition.h"
#include "reference_picture.h"
#include "screen_fixture.h"

namespace {

using KeyScreenPictureTest = ScreenTest;

TEST_F(KeyScreenPictureTest, ChosenKeysAreListedInTheOrderChosen) {
  DialogAnswer = AnswerNone;
  folder.Write("keys.cfg", std::string("Left arrow,37\nRight arrow,39\nSpace,32\n"));
  // One key pressed after each of the first three frames; the fourth frame,
  // which takes the third key, is the one compared.
  const int first = headless::PresentCount();
  headless::SetPresentHook([first](int present) {
    const int keys[] = {37, 39, 32};
    const int n = present - first;
    if (n > 3) throw headless::StopRun{};
    headless::Press(keys[n - 1]);
  });
  EXPECT_THROW(RedefineKeysScreen(), headless::StopRun);
  headless::SetPresentHook(nullptr);
  EXPECT_EQ(KeysChosen, 3);
  ExpectScreenMatches("key_screen");
}

}  // namespace
