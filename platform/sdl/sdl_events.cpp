// The SDL backend's input: SDL events turned into the core's key, text,
// pointer, button and pad feeders. The window's close request is not read.
//
// The pad on port 0 is the first game controller plugged in (or present at
// start); a device without a controller mapping is read through the joystick
// API instead: axes 0 and 1, hat 0 and button 0.
#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl_backend.h"

namespace {

SDL_GameController* Controller = nullptr;
SDL_Joystick* Joystick = nullptr;   // used only when the device has no controller mapping
SDL_JoystickID PadId = -1;          // instance id of the device in use
int LastPadX = 0;
int LastPadY = 0;

bool PadOpen() { return Controller != nullptr || Joystick != nullptr; }

// Reads the stick and the d-pad (or hat) and reports the direction when it changed.
void UpdatePadDirection() {
  int x = 0;
  int y = 0;
  if (Controller) {
    const auto held = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(Controller, b) != 0; };
    x = MergePadDirection(DpadDirection(held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)),
                          PadAxisDirection(SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTX)));
    y = MergePadDirection(DpadDirection(held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)),
                          PadAxisDirection(SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTY)));
  } else if (Joystick) {
    const Uint8 hat = SDL_JoystickNumHats(Joystick) > 0 ? SDL_JoystickGetHat(Joystick, 0) : SDL_HAT_CENTERED;
    const int axisX = SDL_JoystickNumAxes(Joystick) > 0 ? SDL_JoystickGetAxis(Joystick, 0) : 0;
    const int axisY = SDL_JoystickNumAxes(Joystick) > 1 ? SDL_JoystickGetAxis(Joystick, 1) : 0;
    x = MergePadDirection(DpadDirection(hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT), PadAxisDirection(axisX));
    y = MergePadDirection(DpadDirection(hat & SDL_HAT_UP, hat & SDL_HAT_DOWN), PadAxisDirection(axisY));
  }
  if (x == LastPadX && y == LastPadY) return;
  LastPadX = x;
  LastPadY = y;
  InputPadDirection(x, y);
}

void OpenPad(int deviceIndex) {
  if (PadOpen()) return;
  if (SDL_IsGameController(deviceIndex)) {
    Controller = SDL_GameControllerOpen(deviceIndex);
    if (Controller) PadId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller));
  } else {
    Joystick = SDL_JoystickOpen(deviceIndex);
    if (Joystick) PadId = SDL_JoystickInstanceID(Joystick);
  }
  UpdatePadDirection();
}

void PointerAt(int x, int y) {
  SdlWindowToPicture(&x, &y);
  InputPointerMoved(std::clamp(x, 0, CanvasWidth - 1), std::clamp(y, 0, CanvasHeight - 1));
}

void HandleKeyDown(const SDL_KeyboardEvent& key) {
  const int vk = VirtualKeyOf(key.keysym.sym, key.keysym.scancode);
  if (vk == 0) return;
  InputKeyDown(vk, key.repeat != 0);
  if (const int typed = TypedCodeOfKey(vk)) InputTypedChar(typed);
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_KEYUP:
      if (const int vk = VirtualKeyOf(event.key.keysym.sym, event.key.keysym.scancode)) InputKeyUp(vk);
      break;
    case SDL_TEXTINPUT:
      for (int code : Latin1FromUtf8(event.text.text)) InputTypedChar(code);
      break;
    case SDL_MOUSEMOTION:
      PointerAt(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      PointerAt(event.button.x, event.button.y);
      if (const int button = MouseButtonOf(event.button.button)) InputButtonDown(button);
      break;
    case SDL_MOUSEBUTTONUP:
      PointerAt(event.button.x, event.button.y);
      if (const int button = MouseButtonOf(event.button.button)) InputButtonUp(button);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) SdlShowWhole();
      break;
    case SDL_JOYDEVICEADDED:   // a controller announces itself as a joystick too; OpenPad prefers the controller API
      OpenPad(event.jdevice.which);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(event.cdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      if (event.jdevice.which == PadId) {
        SdlClosePad();
        for (int i = 0; i < SDL_NumJoysticks() && !PadOpen(); ++i) OpenPad(i);   // another pad takes port 0
        UpdatePadDirection();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (Controller && event.cbutton.which == PadId && event.cbutton.button == SDL_CONTROLLER_BUTTON_A)
        InputPadButtonDown(1);
      UpdatePadDirection();
      break;
    case SDL_JOYBUTTONDOWN:
      if (Joystick && event.jbutton.which == PadId && event.jbutton.button == 0) InputPadButtonDown(1);
      break;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_JOYAXISMOTION:
    case SDL_JOYHATMOTION:
      UpdatePadDirection();
      break;
    default:
      break;   // SDL_QUIT and the window's close request included: the game does not read them
  }
}

}  // namespace

void SdlClosePad() {
  if (Controller) SDL_GameControllerClose(Controller);
  if (Joystick) SDL_JoystickClose(Joystick);
  Controller = nullptr;
  Joystick = nullptr;
  PadId = -1;
}

void BackendPumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  SdlAdvanceSilentMixer();
}
