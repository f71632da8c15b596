// The SDL backend's display: one window (800x600, or the desktop in full
// screen with the picture scaled to fit, aspect kept, black borders), the
// canvas uploaded to a streaming texture at each present, and the pacing of
// presents.
//
// Pacing: every present waits for a deadline one period after the previous
// present, and a late present starts the schedule afresh from now. In a
// window the period is that of the rate the game asked for and nothing else
// paces, so a hidden or minimised window (where a vertical blank no longer
// waits) lets through the same number of frames. In full screen the present
// also waits for the vertical blank, and a deadline at the display's own
// refresh rate keeps it at that rate where the wait is missing.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

SDL_Window* Window = nullptr;
SDL_Renderer* Renderer = nullptr;
SDL_Texture* Texture = nullptr;
std::string Title;
bool PointerHidden = false;
double FramePeriodMs = 1000.0 / 60;
double LastPresentMs = -1;   // -1: nothing presented since the display opened
constexpr double FullScreenSlackMs = 0.5;

int DisplayRefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void FailDisplay(const char* what) {
  BackendExit(1, std::string("Cannot open the display (") + what + "): " + SDL_GetError());
}

// Waits for the next deadline; a present that comes late reschedules from now.
void WaitForDeadline() {
  const double now = BackendNowMs();
  if (LastPresentMs >= 0 && now < LastPresentMs + FramePeriodMs) {
    BackendSleepMs(LastPresentMs + FramePeriodMs - now);
    LastPresentMs += FramePeriodMs;
  } else {
    LastPresentMs = now;
  }
}

}  // namespace

void SdlCloseScreen() {
  if (Texture) SDL_DestroyTexture(Texture);
  if (Renderer) SDL_DestroyRenderer(Renderer);
  if (Window) SDL_DestroyWindow(Window);
  Texture = nullptr;
  Renderer = nullptr;
  Window = nullptr;
}

void BackendOpenScreen(int depth, int rate) {
  SdlCloseScreen();
  const bool fullScreen = depth != 0;
  const Uint32 windowFlags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  Window = SDL_CreateWindow(Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, CanvasWidth,
                            CanvasHeight, windowFlags);
  if (!Window) FailDisplay("window");

  // The scaled full-screen picture is smoothed; a window shows it 1:1.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const Uint32 rendererFlags = fullScreen ? SDL_RENDERER_PRESENTVSYNC : 0;
  Renderer = SDL_CreateRenderer(Window, -1, rendererFlags);
  if (!Renderer) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
  if (!Renderer) FailDisplay("renderer");
  // The logical size letterboxes the picture and maps pointer events back
  // to 800x600 picture coordinates.
  SDL_RenderSetLogicalSize(Renderer, CanvasWidth, CanvasHeight);
  Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, CanvasWidth,
                              CanvasHeight);
  if (!Texture) FailDisplay("texture");

  FramePeriodMs = 1000.0 / (rate > 0 ? rate : 60);
  if (fullScreen) {
    // The system gives the refresh rate in whole hertz (59.94 may read 59):
    // half a millisecond of slack keeps the deadline from falling just after
    // a vertical blank, which would halve the frame rate.
    const int refresh = DisplayRefreshRate(Window);
    if (refresh > 0) FramePeriodMs = 1000.0 / refresh - FullScreenSlackMs;
  }
  LastPresentMs = -1;

  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
  SDL_RenderClear(Renderer);
  if (PointerHidden) SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
}

void BackendPresent(const std::uint32_t* pixels) {
  if (Renderer) {
    SDL_UpdateTexture(Texture, nullptr, pixels, CanvasWidth * static_cast<int>(sizeof(std::uint32_t)));
    SDL_RenderClear(Renderer);   // the borders around the scaled picture stay black
    SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
    WaitForDeadline();
    SDL_RenderPresent(Renderer);
  } else {
    WaitForDeadline();
  }
  BackendPumpEvents();
}

void BackendSetTitle(const std::string& title) {
  Title = title;
  if (Window) SDL_SetWindowTitle(Window, Title.c_str());
}

void BackendHidePointer() {
  PointerHidden = true;
  SDL_ShowCursor(SDL_DISABLE);
}

// Moves the system pointer to the centre of the picture pixel (x, y), so that
// SDL's mapping of the window position back to the picture gives (x, y) again.
// Motion still queued from before the move would undo it, so it is dropped.
void BackendPlacePointer(int x, int y) {
  if (!Window || !Renderer) return;
  int windowX = 0;
  int windowY = 0;
  SDL_RenderLogicalToWindow(Renderer, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, &windowX,
                            &windowY);
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
  SDL_WarpMouseInWindow(Window, windowX, windowY);
}
