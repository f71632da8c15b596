// A small program on the SDL backend for the window test. It shows four
// coloured quadrants, drawn once (the canvas keeps them across presents),
// and ends with an exit code that tells what it received:
//   A -> 10, Space -> 11, Esc -> 12, a left click -> 13 (after printing
//   "click X Y" in picture coordinates), nothing for 60 seconds -> 3.
// After its first present it prints "shown"; after its first second, how
// many presents went through and "ready". With the argument "fullscreen"
// it opens full screen, and P places the pointer at picture pixel (200, 150)
// and prints "placed": the test presses it once the window has the size it
// is checked at.
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/platform.h"

namespace {

struct Quadrant {
  int x, y, r, g, b;
};
constexpr Quadrant Quadrants[] = {
    {0, 0, 255, 0, 0}, {400, 0, 0, 255, 0}, {0, 300, 0, 0, 255}, {400, 300, 255, 255, 0}};

void DrawQuadrants() {
  for (const Quadrant& q : Quadrants) {
    SetDrawColour(q.r, q.g, q.b);
    FillRectangle(q.x, q.y, 400, 300);
  }
}

struct KeyExit {
  int vk;
  int code;
};
constexpr KeyExit KeyExits[] = {{'A', 10}, {VkSpace, 11}, {VkEscape, 12}};

}  // namespace

int main(int argc, char** argv) {
  const bool fullScreen = argc > 1 && std::string(argv[1]) == "fullscreen";
  InitPlatform();
  WindowTitle("Quorvex probe");
  OpenScreen(800, 600, fullScreen ? 32 : 0, 60);
  DrawQuadrants();

  const std::uint32_t start = timeGetTime();
  int presents = 0;
  bool ready = false;
  for (;;) {
    PresentScreen(-1);
    if (++presents == 1) {
      std::printf("shown\n");
      std::fflush(stdout);
    }
    const std::uint32_t elapsed = timeGetTime() - start;
    if (!ready && elapsed >= 1000) {
      std::printf("presents in the first second: %d\n", presents);
      std::printf("ready\n");
      std::fflush(stdout);
      ready = true;
    }
    if (fullScreen && KeyPresses('P') > 0) {
      PlacePointer(200, 150);
      std::printf("placed\n");
      std::fflush(stdout);
    }
    for (const KeyExit& k : KeyExits)
      if (KeyPresses(k.vk) > 0) BackendExit(k.code, std::string());
    if (ButtonPresses(MouseLeft) > 0) {
      std::printf("click %d %d\n", PointerX(), PointerY());
      std::fflush(stdout);
      BackendExit(13, std::string());
    }
    if (elapsed > 60000) BackendExit(3, "no key arrived");
  }
}
