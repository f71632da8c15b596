// How the SDL backend turns SDL's keys, buttons, text and pad readings into
// the game's input codes: virtual-key codes, mouse buttons 1 and 2, Latin-1
// characters, pad directions -1/0/+1. Pure functions over SDL's enums only,
// so the tables are tested without a display.
#pragma once
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>
#include <string>
#include <vector>

// The virtual-key code of a key, or 0 for a key the game has no code for.
// Letters follow the keyboard layout (the symbol), so A is where the layout
// puts it; digits, arrows, function and keypad keys follow the position (the
// scancode), so they do not move with the layout.
constexpr int VirtualKeyOf(SDL_Keycode sym, SDL_Scancode scancode) {
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + static_cast<int>(sym - SDLK_a);
  if (sym == SDLK_MINUS) return 189;
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return 'A' + static_cast<int>(scancode - SDL_SCANCODE_A);   // a layout whose letter keys give no Latin letter
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + static_cast<int>(scancode - SDL_SCANCODE_1);
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return 112 + static_cast<int>(scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) return 124 + static_cast<int>(scancode - SDL_SCANCODE_F13);
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return 97 + static_cast<int>(scancode - SDL_SCANCODE_KP_1);
  switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN: return 13;
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return 18;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
    case SDL_SCANCODE_SCROLLLOCK: return 145;
    default: return 0;
  }
}

// The character a key-down types besides any text: Backspace, Enter and Esc
// reach the typed-character queue as 8, 13 and 27; other keys type nothing here.
constexpr int TypedCodeOfKey(int vk) {
  return (vk == 8 || vk == 13 || vk == 27) ? vk : 0;
}

// SDL's left button is the game's button 1 and its right button (3) the
// game's button 2; the middle button and the rest give 0.
constexpr int MouseButtonOf(int sdlButton) {
  if (sdlButton == SDL_BUTTON_LEFT) return 1;
  if (sdlButton == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

// The Latin-1 codes of UTF-8 text; characters above 255 and broken
// sequences are dropped.
inline std::vector<int> Latin1FromUtf8(const std::string& text) {
  std::vector<int> codes;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {   // a stray continuation byte or a cut sequence
      ++i;
      continue;
    }
    long code = length == 1 ? lead : lead & (0x7F >> length);
    bool wellFormed = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) wellFormed = false;
      code = (code << 6) | (next & 0x3F);
    }
    if (length > 1 && code < 0x80) wellFormed = false;   // an overlong form of an ASCII code
    if (!wellFormed) {
      ++i;
      continue;
    }
    if (code <= 255) codes.push_back(static_cast<int>(code));
    i += length;
  }
  return codes;
}

// A stick axis (-32768..32767) as a direction: beyond half the range either
// way counts, the inner half is the dead zone.
constexpr int PadAxisDirection(int value) {
  if (value <= -16384) return -1;
  if (value >= 16384) return 1;
  return 0;
}

// The d-pad wins over the stick on an axis where it is pressed.
constexpr int MergePadDirection(int dpad, int stick) { return dpad != 0 ? dpad : stick; }

// Opposite d-pad buttons held together cancel out.
constexpr int DpadDirection(bool negative, bool positive) { return (positive ? 1 : 0) - (negative ? 1 : 0); }
