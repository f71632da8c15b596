// Input counters, held keys, typed characters, pointer, buttons and pad, as
// the game sees them through the headless backend's scripted events.
#include "platform/backend.h"
#include "test_support.h"

#include <functional>

namespace {

using Script = std::function<void()>;

// Every test here starts from the platform set-up followed by an 800 by 600 screen.
class InputTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    OpenScreen(800, 600, 0, 60);
  }
};

// One row of the table in KeyPressesAndHeld: a script of backend events, then the answers expected
// from the queries on Space.
struct KeyCase {
  const char* name;
  Script script;              // scripted events, pumps, presents and clears
  std::vector<int> presses;   // KeyPresses(Space), queried one after another
  int held;                   // KeyHeld(Space) afterwards
};

TEST_F(InputTest, KeyPressesAndHeld) {
  const int k = VkSpace;
  // Presses read {2, 0} means the first KeyPresses call returns 2 and the second 0, because a
  // query hands back the count and consumes it; KeyHeld is not changed by those queries.
  const std::vector<KeyCase> cases = {
      {"nothing before a pump", [] { headless::Press(VkSpace); }, {0}, 0},
      {"two presses counted, then consumed",
       [] { headless::Press(VkSpace); headless::Press(VkSpace); headless::PumpNow(); }, {2, 0}, 0},
      {"press and release between pumps", [] { headless::Press(VkSpace); headless::PumpNow(); }, {1, 0}, 0},
      {"a pending press survives five frames",
       [] { headless::Press(VkSpace); for (int i = 0; i < 5; ++i) PresentScreen(-1); }, {1, 0}, 0},
      {"held until released", [] { headless::KeyDown(VkSpace); headless::PumpNow(); }, {1, 0}, 1},
      {"released", [] { headless::KeyDown(VkSpace); headless::KeyUp(VkSpace); PresentScreen(-1); }, {1}, 0},
      {"auto-repeat is no press",
       [] { headless::KeyDown(VkSpace); headless::AutoRepeat(VkSpace); headless::AutoRepeat(VkSpace);
            // One key-down and two auto-repeats make one press, and the key is still held after
            // the pump.
            headless::PumpNow(); }, {1, 0}, 1},
      {"clear forgets presses and held",
       [] { headless::KeyDown(VkSpace); headless::Press(VkSpace); headless::PumpNow(); ClearKeyboard(1); }, {0}, 0},
      {"clear takes in waiting events first",
       [] { headless::KeyDown(VkSpace); ClearKeyboard(1); PresentScreen(-1); }, {0}, 0},
      {"a key held through a clear comes back at its next key-down",
       [] { headless::KeyDown(VkSpace); headless::PumpNow(); ClearKeyboard(1);
            // After the clear, the auto-repeat marks the key held again without counting a press,
            // so presses read 0 and held reads 1.
            headless::AutoRepeat(VkSpace); headless::PumpNow(); }, {0}, 1},
      {"released after the clear",
       [] { headless::KeyDown(VkSpace); headless::PumpNow(); ClearKeyboard(1);
            // Its key-up after the clear leaves neither a press nor a held key.
            headless::KeyUp(VkSpace); headless::PumpNow(); }, {0}, 0},
      {"other keys are counted apart",
       [] { headless::Press(VkEnter); headless::KeyDown(VkLeft); headless::PumpNow(); }, {0}, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset drops the backend state, screen included, so each case opens its own screen before its
    // script runs.
    headless::Reset();
    OpenScreen(800, 600, 0, 60);
    c.script();
    std::vector<int> presses;
    // One query per expected entry, in order, so later entries see what the earlier calls
    // consumed.
    for (std::size_t i = 0; i < c.presses.size(); ++i) presses.push_back(KeyPresses(k));
    EXPECT_EQ(presses, c.presses);
    // Held is read after the press queries, which shows that those queries leave it alone.
    EXPECT_EQ(KeyHeld(k), c.held);
  }
}

// Key codes -1, 256 and 100000 and button numbers 0 and 3 go through the direct entry points, with
// no pump, and register no press and no held state.
TEST_F(InputTest, CodesOutsideTheTableAreIgnored) {
  for (const int vk : {-1, 256, 100000}) {
    SCOPED_TRACE(vk);
    InputKeyDown(vk, false);
    EXPECT_EQ(KeyPresses(vk), 0);
    EXPECT_EQ(KeyHeld(vk), 0);
    InputButtonDown(vk);
    EXPECT_EQ(ButtonPresses(vk), 0);
  }
  for (const int button : {0, 3}) {
    InputButtonDown(button);
    EXPECT_EQ(ButtonPresses(button), 0);
  }
}

// What each clear forgets: keyboard, mouse and pad are separate.
struct ClearCase {
  const char* name;
  Script clear;
  // Expected readings after the clear; typed is the first NextTypedChar, 0 when the queue is
  // empty.
  int keyPresses, keyHeld, buttonPresses, buttonHeld, padPresses, typed;
};

TEST_F(InputTest, ClearsForgetTheirOwnDevice) {
  const std::vector<ClearCase> cases = {
      {"nothing cleared", [] {}, 1, 1, 1, 1, 1, 'q'},
      {"ClearKeyboard", [] { ClearKeyboard(1); }, 0, 0, 1, 1, 1, 0},
      {"ClearMouse", [] { ClearMouse(); }, 1, 1, 0, 0, 1, 'q'},
      {"both", [] { ClearMouse(); ClearKeyboard(1); }, 0, 0, 0, 0, 1, 0},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    // One event per device, all taken in by a single pump before the clear runs.
    headless::KeyDown(VkLeft);
    headless::ButtonDown(MouseRight);
    headless::PadButton(1);
    headless::TypeText("q");
    headless::PumpNow();
    c.clear();
    EXPECT_EQ(KeyPresses(VkLeft), c.keyPresses);
    EXPECT_EQ(KeyHeld(VkLeft), c.keyHeld);
    EXPECT_EQ(ButtonPresses(MouseRight), c.buttonPresses);
    EXPECT_EQ(ButtonHeld(MouseRight), c.buttonHeld);
    // Pad presses read 1 in all four rows: neither clear touches the pad.
    EXPECT_EQ(PadButtonPresses(1, 0), c.padPresses);
    // Typed characters go with the keyboard: ClearKeyboard empties the queue, ClearMouse leaves
    // the 'q'.
    EXPECT_EQ(NextTypedChar(), c.typed);
  }
}

// A click is a down and an up, so two clicks count 2 presses without holding; the right button's
// lone down counts 1 and stays held.
TEST_F(InputTest, ButtonsCountLikeKeys) {
  headless::Click(MouseLeft);
  headless::Click(MouseLeft);
  headless::ButtonDown(MouseRight);
  // A present takes in the waiting events just as a pump does.
  PresentScreen(-1);
  EXPECT_EQ(ButtonPresses(MouseLeft), 2);
  EXPECT_EQ(ButtonPresses(MouseLeft), 0);
  EXPECT_EQ(ButtonHeld(MouseLeft), 0);
  EXPECT_EQ(ButtonPresses(MouseRight), 1);
  EXPECT_EQ(ButtonHeld(MouseRight), 1);
}

TEST_F(InputTest, TypedCharactersComeOneAtATime) {
  // The byte 0xE9 comes back as 233, read as unsigned.
  headless::TypeText("a\xe9Z");
  headless::Press(VkBackspace);
  // Unlike key presses, a Backspace auto-repeat also queues a character, so two 8s follow 'Z'.
  headless::AutoRepeat(VkBackspace);
  headless::Press(VkLeft);   // an arrow types nothing
  headless::PumpNow();
  InputTypedChar(0x263A);    // no Latin-1 character: dropped
  InputTypedChar(0);
  std::vector<int> typed;
  // Expected: 'a', 233, 'Z', two 8s, then 0, which is also what an empty queue gives.
  for (int i = 0; i < 6; ++i) typed.push_back(NextTypedChar());
  EXPECT_EQ(typed, (std::vector<int>{'a', 233, 'Z', 8, 8, 0}));
}

TEST_F(InputTest, TypedQueueIsBounded) {
  // A thousand characters with nobody reading; the test fixes no exact limit, only that some are
  // kept and fewer than all.
  headless::TypeText(std::string(1000, 'x'));
  headless::PumpNow();
  int count = 0;
  while (NextTypedChar() != 0) ++count;
  EXPECT_GT(count, 0);
  EXPECT_LT(count, 1000) << "a queue that nobody reads must not grow without end";
}

TEST_F(InputTest, WaitForKeyPressTakesInEventsAndWaits) {
  headless::TypeText("k");
  // No pump here: WaitForKeyPress takes in the waiting events itself, returning a typed key's
  // character and Enter's key code.
  EXPECT_EQ(WaitForKeyPress(), 'k');
  headless::Press(VkEnter);
  EXPECT_EQ(WaitForKeyPress(), VkEnter);
}

TEST_F(InputTest, PointerReadsBackAtOnceAndIgnoresTheOffset) {
  headless::MovePointer(120, 80);
  EXPECT_EQ(PointerX(), 0) << "a move arrives at the next pump";
  PresentScreen(-1);
  EXPECT_EQ(PointerX(), 120);
  EXPECT_EQ(PointerY(), 80);
  SetDrawOffset(16, 0);
  // PlacePointer reads back without any pump, and the draw offset of 16 set just before does not
  // shift the reading.
  PlacePointer(370, 350);
  EXPECT_EQ(PointerX(), 370);
  EXPECT_EQ(PointerY(), 350);
}

TEST_F(InputTest, PadReadsPortZeroOnly) {
  headless::PadDirection(-30000, 5);
  headless::PadButton(1);
  headless::PadButton(1);
  headless::PumpNow();
  // The stick is reduced to -1, 0 or 1: -30000 reads -1, and a deflection of only 5 already reads
  // 1.
  EXPECT_EQ(PadDirectionX(0), -1);
  EXPECT_EQ(PadDirectionY(0), 1);
  // Port 1 reads nothing, although port 0 has both a direction and presses.
  EXPECT_EQ(PadDirectionX(1), 0);
  EXPECT_EQ(PadButtonPresses(1, 1), 0);
  // Two pad presses count 2, and the read consumes them.
  EXPECT_EQ(PadButtonPresses(1, 0), 2);
  EXPECT_EQ(PadButtonPresses(1, 0), 0);
  // Centring the stick reads 0 again after the next pump.
  headless::PadDirection(0, 0);
  headless::PumpNow();
  EXPECT_EQ(PadDirectionX(0), 0);
}

}  // namespace
