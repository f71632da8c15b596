// The key redefinition screen with scripted key presses, its key-name table
// from "keys.cfg", and the full-screen text entry.
#include "game/dialog.h"
#include "game/key_redefinition.h"
#include "screen_fixture.h"

#include <functional>
#include <vector>

namespace {

// Code 65 and the four after it are the codes that keys.cfg names A to E, with 68 left without a
// line.
constexpr int VkA = 65;

class KeyRedefinitionTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    DialogAnswer = AnswerNone;
    // Five lines, one ending in CRLF and one without a comma; code 68 has no line, so its name
    // comes out empty.
    folder.Write("keys.cfg", std::string("A,65\nB,66\r\nC,67\nno comma\nE,69\n"));
  }
  // The screen with one press at each present, in order; Stops after 50.
  static void RunScreen(const std::vector<int>& presses) {
    const int first = headless::PresentCount();
    headless::SetPresentHook([first, presses](int present) {
      // n counts this run's presents from 1, so present n presses presses[n - 1], and later
      // presents press nothing.
      const int n = present - first;
      if (n <= int(presses.size())) headless::Press(presses[n - 1]);
      if (n > 50) throw headless::StopRun{};
    });
    RedefineKeysScreen();
    // Cleared so that presents later in the test press no keys.
    headless::SetPresentHook(nullptr);
  }
};

TEST_F(KeyRedefinitionTest, FiveDifferentKeysAreStored) {
  // The second 65 is a repeat and is not chosen again, so six presses store the five codes 65 to
  // 69.
  RunScreen({VkA, VkA, VkA + 1, VkA + 2, VkA + 3, VkA + 4});
  EXPECT_EQ(folder.Read("dKeys.cfg"), Bytes({65, 66, 67, 68, 69}));
  EXPECT_EQ(std::vector<std::string>(KeyNames.begin(), KeyNames.end()),
            std::vector<std::string>({"A", "B", "C", "", "E"}))
      << "a code with no line is taken with an empty name";
}

TEST_F(KeyRedefinitionTest, AFailedSaveLeavesTheOldKeys) {
  folder.Write("dKeys.cfg", Bytes({37, 38, 39, 40, 32}));
  // The third byte stored fails, so the save fails and the file keeps its five earlier codes.
  headless::FailNthStore(3);
  RunScreen({VkA, VkA + 1, VkA + 2, VkA + 3, VkA + 4});
  EXPECT_EQ(folder.Read("dKeys.cfg"), Bytes({37, 38, 39, 40, 32}));
}

TEST_F(KeyRedefinitionTest, EscAtAnyTimeCancelsTheSaving) {
  // Esc, pressed second, cancels only the saving: the five other keys are still chosen, with 66 in
  // second place.
  RunScreen({VkA, VkEscape, VkA + 1, VkA + 2, VkA + 3, VkA + 4});
  EXPECT_TRUE(folder.Read("dKeys.cfg").empty());
  EXPECT_EQ(DialogAnswer, AnswerNone);
  EXPECT_EQ(KeysChosen, 5) << "Esc itself is never chosen";
  EXPECT_EQ(KeyCodes[1], VkA + 1);
}

TEST_F(KeyRedefinitionTest, ASecondOpeningAsksAgain) {
  RunScreen({VkA, VkA + 1, VkA + 2, VkA + 3, VkA + 4});
  RunScreen({VkA + 4, VkA + 3, VkA + 2, VkA + 1, VkA});
  EXPECT_EQ(folder.Read("dKeys.cfg"), Bytes({69, 68, 67, 66, 65}));
  EXPECT_EQ(KeyNames[0], "E") << "names start afresh";
}

TEST_F(KeyRedefinitionTest, OneScanFillsOnlyThePlacesLeftAndStopsAtARepeat) {
  struct Case {
    const char* name;
    std::vector<int> chosen;
    std::vector<int> pressed;
    std::vector<int> codes;
  };
  const std::vector<Case> cases = {
      {"seven new keys, two places", {1, 2, 3}, {70, 71, 72, 73, 74, 75, 76}, {1, 2, 3, 70, 71}},
      {"a repeat stops the rest of the scan", {50}, {2, 50, 60}, {50, 2, 0, 0, 0}},
      {"keys scanned before a repeat are taken", {60}, {2, 50, 60}, {60, 2, 50, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seed the places already chosen; KeysChosen counts them.
    KeyCodes.fill(0);
    KeysChosen = 0;
    for (int code : c.chosen) KeyCodes[KeysChosen++] = code;
    for (int code : c.pressed) headless::Press(code);
    // One pump takes in all presses, so a single CaptureKeyPress sees them in one scan; in the
    // second row 2 is taken, then 50 repeats a chosen key and 60 is not taken.
    headless::PumpNow();
    CaptureKeyPress();
    EXPECT_EQ(std::vector<int>(KeyCodes.begin(), KeyCodes.end()), c.codes);
    // Clears the leftover presses so the next case starts with none.
    ClearKeyboard(1);
  }
}

TEST_F(KeyRedefinitionTest, TheNameTableHoldsAHundredLinesAtMost) {
  std::string lines;
  for (int i = 1; i <= 150; ++i) lines += "key" + std::to_string(i) + "," + std::to_string(i) + "\n";
  folder.Write("keys.cfg", lines);
  LoadKeyNames();
  EXPECT_EQ(KeyNameOf(100), "key100");
  EXPECT_EQ(KeyNameOf(101), "");
  // Lines are stored from entry 1, so entry 0 stays empty.
  EXPECT_EQ(KeyTable[0][0], "");
  // Reset before removing the file, so names loaded earlier cannot answer the lookup.
  ResetGameState();
  std::remove(folder.File("keys.cfg").c_str());
  LoadKeyNames();
  EXPECT_EQ(KeyNameOf(65), "") << "no file, no names";
  folder.Write("keys.cfg", std::string("Left,37\nno comma\n"));
  LoadKeyNames();
  EXPECT_EQ(KeyTable[1][1], "Left");
  // A line without a comma stays whole in column 0, with column 1 empty.
  EXPECT_EQ(KeyTable[2][0], "no comma");
  EXPECT_EQ(KeyTable[2][1], "");
}

TEST_F(KeyRedefinitionTest, TextEntryEditsALine) {
  struct Case {
    const char* name;
    std::function<void()> typing;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"Backspace on an empty text", [] { headless::Press(VkBackspace); }, ""},
      {"Esc empties but does not leave",
       [] {
         headless::TypeText("abc");
         headless::Press(VkEscape);
         headless::TypeText("d");
       },
       "d"},
      {"typing past the maximum", [] { headless::TypeText("abcdefgh"); }, "abcde"},
      {"Backspace deletes", [] {
         headless::TypeText("xy");
         headless::Press(VkBackspace);
       },
       "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int first = headless::PresentCount();
    // At the first present of each case the typing runs, then Enter ends the entry; c is captured
    // by reference and lives until the entry returns.
    headless::SetPresentHook([first, &c](int present) {
      if (present == first + 1) {
        c.typing();
        headless::Press(VkEnter);
      }
      if (present > first + 100) throw headless::StopRun{};
    });
    // Maximum of 5 characters: in the third row "abcdefgh" keeps "abcde".
    EXPECT_EQ(FullScreenTextEntry(10, 10, "NAME", 5), c.text);
    headless::SetPresentHook(nullptr);
  }
}

}  // namespace
