// The SDL backend's display: one window (800x600, or the desktop in full
// screen with the picture scaled to fit, aspect kept, black borders), and the
// pacing of presents.
//
// Where no graphics card draws (a virtual machine, a remote desktop, a
// virtual X display), the picture goes into the window's own surface with
// no renderer at all: shown 1:1 it is copied, at any other size (full
// screen, or a window that something has resized) it is scaled here. Either
// way only the rows that changed since the last present are converted and
// sent, so a screen that waits for the player costs next to nothing.
// Where SDL's renderer runs on a graphics card, full screen and a resized
// window are scaled by it instead. Both scale with nearest-neighbour
// sampling: every screen pixel is one picture pixel, never a blend, so the
// pixel art stays sharp at any size (at a scale that is not whole, some rows
// and columns are one screen pixel wider than others).
//
// Pacing: every present waits for a deadline one period after the previous
// present, and a late present starts the schedule afresh from now. In a
// window the period is that of the rate the game asked for and nothing else
// paces, so a hidden or minimised window (where a vertical blank no longer
// waits) lets through the same number of frames. In full screen the present
// also waits for the vertical blank where the renderer draws, and a deadline
// at the display's own refresh rate keeps it at that rate where the wait is
// missing.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

SDL_Window* Window = nullptr;
bool FullScreen = false;
// The renderer's scaler, made when the picture is first shown other than 1:1
// where a graphics card draws.
SDL_Renderer* Renderer = nullptr;
SDL_Texture* Texture = nullptr;

// The picture in the window's own surface: where it lies, which picture
// column each screen column shows, and the picture last sent, whose rows are
// compared to send only those that changed. A surface of another size or a
// window exposed anew sends everything again.
struct SurfaceView {
  SDL_Surface* surface = nullptr;
  int width = 0, height = 0;   // the surface's size when last sent
  int left = 0, top = 0;       // the scaled picture's upper-left corner
  int scaledWidth = CanvasWidth, scaledHeight = CanvasHeight;
  std::vector<int> sourceColumn;          // for each screen column of the picture
  std::vector<std::uint32_t> sent;        // the picture as last sent
  std::vector<std::uint32_t> row;         // one scaled row in the picture's layout
  std::vector<SDL_Rect> rects;            // the parts of the surface sent by one present
  bool whole = true;                      // the next present sends everything
};
SurfaceView View;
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

// True when the system shows a graphics device that a renderer could draw
// on (a direct rendering node, or the device of a driver that has none).
// Without one, every renderer draws in software.
bool GraphicsDeviceExists() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", error);
}

// True when SDL's renderer would draw on a graphics card. A renderer of
// SDL's own software, or OpenGL on a software rasteriser, costs a good part
// of a core to scale every frame where the surface path costs next to
// nothing. Where a graphics device exists the renderer is asked, once, in a
// hidden window of its own, so that the game's window is never turned into
// an OpenGL one; where none exists nothing is asked, since a software
// rasteriser's set-up alone would take more memory than the whole game.
bool GraphicsCardDraws() {
  static int known = -1;
  if (known >= 0) return known == 1;
  known = 0;
  if (!GraphicsDeviceExists()) return false;
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  if (SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0) {
      known = 1;
      if (std::strncmp(info.name, "opengl", 6) == 0) {
        // The renderer's context is current: its GL_RENDERER names the rasteriser.
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned GlRenderer = 0x1F01;
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
        const std::string rasteriser = name ? reinterpret_cast<const char*>(name) : "";
        for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
          if (rasteriser.find(software) != std::string::npos) known = 0;
      }
    }
    SDL_DestroyRenderer(renderer);
  }
  SDL_DestroyWindow(probe);
  return known == 1;
}

// Lays the picture out on a surface of the given size: scaled by the same
// factor both ways to the largest size that fits, centred.
void LayOut(int width, int height) {
  View.width = width;
  View.height = height;
  const double scale = std::min(static_cast<double>(width) / CanvasWidth, static_cast<double>(height) / CanvasHeight);
  View.scaledWidth = std::max(1, static_cast<int>(CanvasWidth * scale));
  View.scaledHeight = std::max(1, static_cast<int>(CanvasHeight * scale));
  View.left = (width - View.scaledWidth) / 2;
  View.top = (height - View.scaledHeight) / 2;
  View.sourceColumn.resize(View.scaledWidth);
  for (int x = 0; x < View.scaledWidth; ++x) View.sourceColumn[x] = x * CanvasWidth / View.scaledWidth;
  View.row.resize(View.scaledWidth);
}

// The first screen row of the scaled picture that shows picture row y (the
// picture's height for y past the last row).
int FirstScreenRowOf(int y) { return (y * View.scaledHeight + CanvasHeight - 1) / CanvasHeight; }

// Writes one scaled row of the picture into surface row `screenY`.
void WriteRow(SDL_Surface* surface, const std::uint32_t* source, int screenY, bool sameLayout) {
  for (int x = 0; x < View.scaledWidth; ++x) View.row[x] = source[View.sourceColumn[x]];
  const SDL_PixelFormat* format = surface->format;
  auto* to = static_cast<std::uint8_t*>(surface->pixels) + screenY * surface->pitch + View.left * format->BytesPerPixel;
  const int rowBytes = View.scaledWidth * static_cast<int>(sizeof(std::uint32_t));
  if (sameLayout) std::memcpy(to, View.row.data(), rowBytes);
  else SDL_ConvertPixels(View.scaledWidth, 1, SDL_PIXELFORMAT_ARGB8888, View.row.data(), rowBytes, format->format, to,
                         surface->pitch);
}

// Sends the picture to the window's own surface, scaled to fit: only the
// screen rows of picture rows that changed. False when the window has no
// surface to give.
bool PresentToSurface(const std::uint32_t* pixels) {
  SDL_Surface* surface = SDL_GetWindowSurface(Window);
  if (!surface) return false;
  if (surface != View.surface || surface->w != View.width || surface->h != View.height) {
    View.surface = surface;
    LayOut(surface->w, surface->h);
    View.whole = true;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const SDL_PixelFormat* format = surface->format;
  const bool sameLayout =
      format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0xFF00 && format->Bmask == 0xFF;
  constexpr std::size_t PictureSize = static_cast<std::size_t>(CanvasWidth) * CanvasHeight;
  if (View.whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(format, 0, 0, 0));   // the bands beside the picture
    View.sent.assign(pixels, pixels + PictureSize);
  }
  std::vector<SDL_Rect>& rects = View.rects;
  rects.clear();
  constexpr std::size_t RowBytes = CanvasWidth * sizeof(std::uint32_t);
  for (int y = 0; y < CanvasHeight;) {
    // A run of changed picture rows becomes one rectangle of screen rows.
    if (!View.whole && std::memcmp(View.sent.data() + y * CanvasWidth, pixels + y * CanvasWidth, RowBytes) == 0) {
      ++y;
      continue;
    }
    const int first = y;
    while (y < CanvasHeight &&
           (View.whole || std::memcmp(View.sent.data() + y * CanvasWidth, pixels + y * CanvasWidth, RowBytes) != 0)) {
      std::memcpy(View.sent.data() + y * CanvasWidth, pixels + y * CanvasWidth, RowBytes);
      ++y;
    }
    const int top = FirstScreenRowOf(first);
    const int bottom = FirstScreenRowOf(y);
    for (int screenY = top; screenY < bottom; ++screenY)
      WriteRow(surface, pixels + (screenY * CanvasHeight / View.scaledHeight) * CanvasWidth, View.top + screenY,
               sameLayout);
    if (bottom > top) rects.push_back({View.left, View.top + top, View.scaledWidth, bottom - top});
  }
  if (View.whole) rects.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
  View.whole = false;
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  WaitForDeadline();
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(Window, rects.data(), static_cast<int>(rects.size()));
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

void SdlShowWhole() { View.whole = true; }

void SdlWindowToPicture(int* x, int* y) {
  if (Renderer || !Window) return;   // the renderer's logical size maps events itself
  // A point in a band maps past the picture's edge, where the caller clamps it.
  *x = (*x - View.left) * CanvasWidth / View.scaledWidth;
  *y = (*y - View.top) * CanvasHeight / View.scaledHeight;
}

void BackendOpenScreen(int depth, int rate) {
  SdlCloseScreen();
  View = SurfaceView{};
  FullScreen = depth != 0;
  // The window's own surface stays in system memory: SDL would otherwise put
  // a renderer behind it, the very cost a 1:1 window avoids.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 windowFlags = FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  Window = SDL_CreateWindow(Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, CanvasWidth,
                            CanvasHeight, windowFlags);
  if (!Window) FailDisplay("window");
  if (FullScreen && GraphicsCardDraws()) {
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

// A window keeps the surface path until a graphics card is there to scale
// it at another size; from then on, until the display is opened again, the
// renderer draws it. Without one, the surface path scales it too.
void BackendPresent(const std::uint32_t* pixels) {
  if (!Window) {
    WaitForDeadline();
  } else {
    if (!Renderer) {
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(Window, &width, &height);
      const bool oneToOne = width == CanvasWidth && height == CanvasHeight;
      if (oneToOne || !GraphicsCardDraws()) {
        if (PresentToSurface(pixels)) {
          BackendPumpEvents();
          return;
        }
      }
      OpenScaler();
    }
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
  // The centre of the picture pixel on the surface path (1:1 or scaled here).
  int windowX = View.left + ((2 * x + 1) * View.scaledWidth) / (2 * CanvasWidth);
  int windowY = View.top + ((2 * y + 1) * View.scaledHeight) / (2 * CanvasHeight);
  if (Renderer)
    SDL_RenderLogicalToWindow(Renderer, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, &windowX,
                              &windowY);
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
  SDL_WarpMouseInWindow(Window, windowX, windowY);
}
