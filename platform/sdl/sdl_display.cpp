// The SDL backend's display: one window (800x600, or the desktop in full
// screen with the picture scaled to fit, aspect kept, black borders), and the
// pacing of presents.
//
// A window that shows the picture 1:1 gets it copied into the window's own
// surface: no renderer, no texture, nothing that emulates a graphics card
// where the system has none (a virtual machine, a remote desktop). Full
// screen, and a window that something has resized, go through a renderer
// that scales the picture with nearest-neighbour sampling: every screen
// pixel is one picture pixel, never a blend, so the pixel art stays sharp at
// any size (at a scale that is not whole, some rows and columns are one
// screen pixel wider than others). A filtered step on top would cost more
// than the whole present where the renderer runs on the processor.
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
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

SDL_Window* Window = nullptr;
bool FullScreen = false;
// The scaler, made when the picture is first shown other than 1:1.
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

// True while the window shows the picture pixel for pixel.
bool ShowsOneToOne() {
  if (FullScreen) return false;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(Window, &width, &height);
  return width == CanvasWidth && height == CanvasHeight;
}

void OpenScaler() {
  const Uint32 rendererFlags = FullScreen ? SDL_RENDERER_PRESENTVSYNC : 0;
  Renderer = SDL_CreateRenderer(Window, -1, rendererFlags);
  if (!Renderer) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
  if (!Renderer) FailDisplay("renderer");
  // The logical size letterboxes the picture and maps pointer events back
  // to 800x600 picture coordinates.
  SDL_RenderSetLogicalSize(Renderer, CanvasWidth, CanvasHeight);
  Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, CanvasWidth,
                              CanvasHeight);
  if (!Texture) FailDisplay("texture");
  SDL_SetTextureBlendMode(Texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(Texture, SDL_ScaleModeNearest);
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
}

void PresentScaled(const std::uint32_t* pixels) {
  SDL_UpdateTexture(Texture, nullptr, pixels, CanvasWidth * static_cast<int>(sizeof(std::uint32_t)));
  SDL_RenderClear(Renderer);   // the borders around the scaled picture stay black
  SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
  WaitForDeadline();
  SDL_RenderPresent(Renderer);
}

// Copies the picture into the window's own surface; false when the window
// has none to give.
bool PresentToSurface(const std::uint32_t* pixels) {
  SDL_Surface* surface = SDL_GetWindowSurface(Window);
  if (!surface || surface->w != CanvasWidth || surface->h != CanvasHeight) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  constexpr int RowBytes = CanvasWidth * static_cast<int>(sizeof(std::uint32_t));
  const SDL_PixelFormat* format = surface->format;
  if (format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0xFF00 && format->Bmask == 0xFF) {
    // The usual X and Wayland layout: the picture's own, rows copied as they are.
    auto* to = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < CanvasHeight; ++y) std::memcpy(to + y * surface->pitch, pixels + y * CanvasWidth, RowBytes);
  } else {
    SDL_ConvertPixels(CanvasWidth, CanvasHeight, SDL_PIXELFORMAT_ARGB8888, pixels, RowBytes, format->format,
                      surface->pixels, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  WaitForDeadline();
  SDL_UpdateWindowSurface(Window);
  return true;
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
  FullScreen = depth != 0;
  // The window's own surface stays in system memory: SDL would otherwise put
  // a renderer behind it, the very cost a 1:1 window avoids.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 windowFlags = FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  Window = SDL_CreateWindow(Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, CanvasWidth,
                            CanvasHeight, windowFlags);
  if (!Window) FailDisplay("window");
  if (FullScreen) {
    OpenScaler();
    SDL_RenderClear(Renderer);
  }

  FramePeriodMs = 1000.0 / (rate > 0 ? rate : 60);
  if (FullScreen) {
    // The system gives the refresh rate in whole hertz (59.94 may read 59):
    // half a millisecond of slack keeps the deadline from falling just after
    // a vertical blank, which would halve the frame rate.
    const int refresh = DisplayRefreshRate(Window);
    if (refresh > 0) FramePeriodMs = 1000.0 / refresh - FullScreenSlackMs;
  }
  LastPresentMs = -1;

  if (PointerHidden) SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
}

// A window keeps the cheap 1:1 path until it is shown at another size; from
// then on, until the display is opened again, the scaler draws it.
void BackendPresent(const std::uint32_t* pixels) {
  if (!Window) {
    WaitForDeadline();
  } else if (Renderer || !ShowsOneToOne() || !PresentToSurface(pixels)) {
    if (!Renderer) OpenScaler();
    PresentScaled(pixels);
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
// SDL's mapping of the window position back to the picture (the scaler's, or
// none at 1:1) gives (x, y) again.
// Motion still queued from before the move would undo it, so it is dropped.
void BackendPlacePointer(int x, int y) {
  if (!Window) return;
  int windowX = x;   // 1:1 without the scaler
  int windowY = y;
  if (Renderer)
    SDL_RenderLogicalToWindow(Renderer, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, &windowX,
                              &windowY);
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
  SDL_WarpMouseInWindow(Window, windowX, windowY);
}
