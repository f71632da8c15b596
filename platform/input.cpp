// The input state the game queries: press counters and held flags per
// virtual-key code and mouse button, the queue of typed characters, the
// pointer and the pad. A backend feeds events in through the Input*
// functions whenever it pumps (at a present, a clear or a blocking wait), so
// what a query sees changes only at those points.
#include "platform/backend.h"
#include "platform/platform.h"

#include <array>
#include <deque>

namespace {

constexpr int KeyCount = 256;
constexpr int ButtonCount = 3;       // 1 left, 2 right; 0 unused
constexpr int PadButtonCount = 32;   // 1 is the pad's first face button
constexpr std::size_t TypedLimit = 256;   // a queue nobody reads must not grow without end

struct InputState {
  std::array<int, KeyCount> keyPresses{};
  std::array<bool, KeyCount> keyHeld{};
  std::deque<int> typed;
  int pointerX = 0;
  int pointerY = 0;
  std::array<int, ButtonCount> buttonPresses{};
  std::array<bool, ButtonCount> buttonHeld{};
  int padX = 0;
  int padY = 0;
  std::array<int, PadButtonCount> padPresses{};
};

InputState input;

bool ValidKey(int vk) { return vk >= 0 && vk < KeyCount; }
bool ValidButton(int button) { return button >= 1 && button < ButtonCount; }
bool ValidPadButton(int button) { return button >= 1 && button < PadButtonCount; }

int TakeCount(int& count) {
  const int taken = count;
  count = 0;
  return taken;
}

int Direction(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

void PushTyped(int code) {
  if (input.typed.size() < TypedLimit) input.typed.push_back(code);
}

}  // namespace

// ---------------------------------------------------------------- events

// An auto-repeat is no new press, but it marks the key held again (a key held
// through ClearKeyboard comes back with it). The characters a key types come
// separately, through InputTypedChar.
void InputKeyDown(int vk, bool autoRepeat) {
  if (!ValidKey(vk)) return;
  if (!autoRepeat) ++input.keyPresses[vk];
  input.keyHeld[vk] = true;
}

void InputKeyUp(int vk) {
  if (ValidKey(vk)) input.keyHeld[vk] = false;
}

void InputTypedChar(int latin1) {
  if (latin1 > 0 && latin1 <= 255) PushTyped(latin1);
}

void InputPointerMoved(int x, int y) {
  input.pointerX = x;
  input.pointerY = y;
}

void InputButtonDown(int button) {
  if (!ValidButton(button)) return;
  ++input.buttonPresses[button];
  input.buttonHeld[button] = true;
}

void InputButtonUp(int button) {
  if (ValidButton(button)) input.buttonHeld[button] = false;
}

void InputPadDirection(int x, int y) {
  input.padX = Direction(x);
  input.padY = Direction(y);
}

void InputPadButtonDown(int button) {
  if (ValidPadButton(button)) ++input.padPresses[button];
}

void InputResetAll() { input = InputState{}; }

// ---------------------------------------------------------------- queries

int KeyPresses(int vk) { return ValidKey(vk) ? TakeCount(input.keyPresses[vk]) : 0; }

int KeyHeld(int vk) { return ValidKey(vk) && input.keyHeld[vk] ? 1 : 0; }

// Events already waiting are taken in first, so a key pressed before the
// clear never shows up after it. Mouse and pad presses stay.
void ClearKeyboard(int flag) {
  (void)flag;   // the game passes only 1; every flag clears the same way
  BackendPumpEvents();
  input.keyPresses.fill(0);
  input.keyHeld.fill(false);
  input.typed.clear();
}

int NextTypedChar() {
  if (input.typed.empty()) return 0;
  const int code = input.typed.front();
  input.typed.pop_front();
  return code;
}

int PointerX() { return input.pointerX; }
int PointerY() { return input.pointerY; }

int ButtonPresses(int button) { return ValidButton(button) ? TakeCount(input.buttonPresses[button]) : 0; }

int ButtonHeld(int button) { return ValidButton(button) && input.buttonHeld[button] ? 1 : 0; }

void ClearMouse() {
  BackendPumpEvents();
  input.buttonPresses.fill(0);
  input.buttonHeld.fill(false);
}

void PlacePointer(int x, int y) {
  InputPointerMoved(x, y);
  BackendPlacePointer(x, y);
}

int PadDirectionX(int port) { return port == 0 ? input.padX : 0; }
int PadDirectionY(int port) { return port == 0 ? input.padY : 0; }

int PadButtonPresses(int button, int port) {
  return port == 0 && ValidPadButton(button) ? TakeCount(input.padPresses[button]) : 0;
}

int WaitForKeyPress() {
  for (;;) {
    BackendPumpEvents();
    if (const int code = NextTypedChar()) return code;
    BackendSleepMs(5);
  }
}
