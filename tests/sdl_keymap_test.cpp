// The SDL backend's tables from SDL's keys, buttons, text and pad readings
// to the game's codes, checked without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/keymap.h"

namespace {

// One key as SDL reports it, by keycode and scancode together, with the code VirtualKeyOf must
// return. The cases show which one decides: letters go by the keycode (SDLK_y on the Z position
// gives 89), but a keycode that is no Latin letter falls back to the position (alpha on B gives
// 66), and digits go by the position when the keycode is a symbol there.
struct KeyCase {
  const char* name;
  SDL_Keycode sym;
  SDL_Scancode scancode;
  int vk;
};

TEST(SdlKeyMap, EveryKeyTheGameReads) {
  for (const auto& c : std::vector<KeyCase>{
           {"letters follow the layout, not the position", SDLK_y, SDL_SCANCODE_Z, 89},
           {"letter key of a layout without Latin letters", 0x3b1 /* Greek alpha */, SDL_SCANCODE_B, 66},
           {"digit 0 is 48, not past 57", SDLK_0, SDL_SCANCODE_0, 48},
           {"digits follow the position on a layout with symbols there", SDLK_AMPERSAND, SDL_SCANCODE_1, 49},
           {"left", SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
           {"up", SDLK_UP, SDL_SCANCODE_UP, 38},
           {"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
           {"down", SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
           {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
           {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
           {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
           {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
           {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
           {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
           {"keypad +", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
           {"keypad -", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
           {"main-row - is 189, not 45", SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
           {"main-row - moved by the layout", SDLK_MINUS, SDL_SCANCODE_SLASH, 189},
           {"keypad 5 is not the digit 5", SDLK_KP_5, SDL_SCANCODE_KP_5, 101},
           {"a key without a code", SDLK_MENU, SDL_SCANCODE_MENU, 0},
       }) {
    SCOPED_TRACE(c.name);
    // A key the game has no code for comes back as 0, as the Menu case shows.
    EXPECT_EQ(VirtualKeyOf(c.sym, c.scancode), c.vk);
  }
}

// Runs of keys whose codes count up together: every key of each run.
struct KeyRun {
  // The run's first key, as keycode and scancode, and its game code. The rest follow by adding the
  // same step to all three.
  const char* name;
  SDL_Keycode firstSym;
  SDL_Scancode firstScancode;
  int count;
  int firstVk;
};

TEST(SdlKeyMap, KeyRuns) {
  for (const auto& run : std::vector<KeyRun>{
           {"lower-case letters a..z", SDLK_a, SDL_SCANCODE_A, 26, 65},
           {"main-row digits 1..9", SDLK_1, SDL_SCANCODE_1, 9, 49},
           {"F1..F12", SDLK_F1, SDL_SCANCODE_F1, 12, 112},
       }) {
    for (int i = 0; i < run.count; ++i) {
      SCOPED_TRACE(std::string(run.name) + ", key " + std::to_string(i));
      // Adding i to both keycode and scancode works because SDL numbers each of these runs
      // consecutively. For example, i = 2 in the letter run is SDLK_c on SDL_SCANCODE_C, which
      // must give 65 + 2 = 67: lower-case keycodes map to the capital letters' codes.
      EXPECT_EQ(VirtualKeyOf(run.firstSym + i, static_cast<SDL_Scancode>(run.firstScancode + i)), run.firstVk + i);
    }
  }
}

TEST(SdlKeyMap, KeysThatAlsoType) {
  // Backspace, Enter and Esc count as typed characters under their own codes; Space, Delete, a
  // letter and main-row minus give 0 here.
  for (int vk : {8, 13, 27}) EXPECT_EQ(TypedCodeOfKey(vk), vk);
  for (int vk : {32, 46, 65, 189}) EXPECT_EQ(TypedCodeOfKey(vk), 0);
}

// Only left and right map, to 1 and 2; every other button gives 0.
TEST(SdlKeyMap, MouseButtons) {
  EXPECT_EQ(MouseButtonOf(SDL_BUTTON_LEFT), 1);
  EXPECT_EQ(MouseButtonOf(SDL_BUTTON_RIGHT), 2);   // SDL numbers it 3
  EXPECT_EQ(MouseButtonOf(SDL_BUTTON_MIDDLE), 0);
  EXPECT_EQ(MouseButtonOf(SDL_BUTTON_X1), 0);
}

struct TextCase {
  const char* name;
  std::string utf8;
  std::vector<int> codes;
};

TEST(SdlKeyMap, TypedTextToLatin1) {
  for (const auto& c : std::vector<TextCase>{
           {"ASCII", "aZ1", {'a', 'Z', '1'}},
           {"e acute is 233", "\xC3\xA9", {233}},
           {"y diaeresis is 255, the last Latin-1 code", "\xC3\xBF", {255}},
           {"euro sign is dropped", "a\xE2\x82\xAC" "b", {'a', 'b'}},
           {"a four-byte character is dropped", "\xF0\x9F\x98\x80" "x", {'x'}},
           {"a cut sequence is dropped", "a\xC3", {'a'}},
           {"a stray continuation byte is dropped", "\xA9" "b", {'b'}},
           {"an overlong ASCII form is dropped", "\xC0\xAF" "c", {'c'}},
       }) {
    SCOPED_TRACE(c.name);
    // Only characters up to 255 are kept. A two-byte sequence decodes as (first & 0x1F) << 6 |
    // (second & 0x3F), so C3 A9 is 3·64 + 41 = 233. Longer characters and broken or overlong
    // sequences drop out, and the text around them goes on.
    EXPECT_EQ(Latin1FromUtf8(c.utf8), c.codes);
  }
}

TEST(SdlKeyMap, PadDirections) {
  struct AxisCase { int value; int direction; };
  for (const auto& c : std::vector<AxisCase>{
           {-32768, -1}, {-16384, -1}, {-16383, 0}, {0, 0}, {16383, 0}, {16384, 1}, {32767, 1}}) {
    SCOPED_TRACE(c.value);
    // The threshold sits at ±16384, half the axis range, so anything from −16383 to 16383 counts
    // as centred.
    EXPECT_EQ(PadAxisDirection(c.value), c.direction);
  }
  // The first argument is the d-pad's direction and the second the stick's; a nonzero d-pad
  // overrides the stick.
  EXPECT_EQ(MergePadDirection(0, 1), 1);     // stick alone
  EXPECT_EQ(MergePadDirection(-1, 1), -1);   // the d-pad wins
  EXPECT_EQ(DpadDirection(true, true), 0);   // opposite buttons cancel
  EXPECT_EQ(DpadDirection(false, true), 1);
}

}  // namespace
