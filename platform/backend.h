// What the shared platform core asks of a backend, and what a backend feeds
// back into the core. The SDL backend (platform/sdl) and the headless backend
// (platform/headless) each implement the Backend* functions; exactly one of
// them is linked into a program.
#pragma once
#include <cstdint>
#include <string>

// ---- implemented by each backend
void BackendOpenScreen(int depth, int rate);   // the canvas is already reset by the core
void BackendPresent(const std::uint32_t* pixels);   // pace, show the canvas, pump events
void BackendPumpEvents();          // deliver pending input to the core's input state
double BackendNowMs();             // monotonic milliseconds
void BackendSleepMs(double ms);    // real sleep, or the virtual clock moving on
void BackendHidePointer();
void BackendPlacePointer(int x, int y);   // the core has already updated its position
void BackendSetTitle(const std::string& title);
std::string BackendAskForFile(const std::string& title, const std::string& fileTypes, int saveFlag,
                              const std::string& startFolder);
[[noreturn]] void BackendExit(int code, const std::string& message);   // message to stderr when not empty
void BackendInit();
double BackendRandomUnit();        // uniform in [0, 1)

// ---- implemented by the core (platform/input.cpp), called by a backend
void InputKeyDown(int vk, bool autoRepeat);
void InputKeyUp(int vk);
void InputTypedChar(int latin1);
void InputPointerMoved(int x, int y);   // 800x600 picture coordinates
void InputButtonDown(int button);
void InputButtonUp(int button);
void InputPadDirection(int x, int y);
void InputPadButtonDown(int button);
void InputResetAll();                   // forget everything (a fresh headless run)

// ---- implemented by the core (platform/canvas.cpp)
void CanvasReset();        // drawing state afresh, drawing on and the canvas black
void CanvasSkipDrawing(bool skip);   // while on, drawing operations leave the canvas as it is
const std::uint32_t* CanvasPixels();

// ---- implemented by the core (platform/files.cpp), for the headless backend's tests
// A disk that fails on purpose: the nth store from now (1 = the next one)
// writes nothing and fails as a full disk would; the next close of a disk
// file fails when `on`. Each fault happens once; 0 and false take it back.
void FilesFailStore(int nth);
void FilesFailClose(bool on);
