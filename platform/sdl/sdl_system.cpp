// The SDL backend's start, clock, chance, audio device and exit.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/file_requester.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sound_mixer.h"

namespace {

SDL_AudioDeviceID AudioDevice = 0;   // 0: no device, the game runs silent
double SilentMixerMs = -1;           // the clock when the silent mixer last moved on; -1 before the first move

void FeedMixer(void*, Uint8* stream, int bytes) {
  MixAudio(reinterpret_cast<std::int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

// SDL falls back on video drivers that show nothing when no window system
// answers; the game would then run unseen until killed. They are taken only
// when asked for by name through SDL's own setting.
bool ShowsNothing(const char* driver) {
  for (const char* blind : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, blind) == 0) return true;
  return false;
}

void RefuseBlindDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || !ShowsNothing(driver)) return;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && SDL_strcasecmp(asked, driver) == 0) return;
  BackendExit(1, std::string("Quorvex: no display could be opened (no window system answered; SDL offered only its \"") +
                     driver + "\" video driver, which shows nothing).");
}

// Runs `quietly` with standard error sent nowhere: the window-system and
// sound libraries print pages of their own diagnostics while SDL tries each
// in turn, and the game says what matters in one line.
template <typename F>
void WithoutLibraryNoise(F quietly) {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  if (saved >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
  if (nowhere >= 0) close(nowhere);
  quietly();
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
}

}  // namespace

void BackendInit() {
  // SDL would turn SIGINT and SIGTERM into a quit request, which the game
  // does not read; without its handlers Ctrl+C and kill end the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  int started = -1;
  WithoutLibraryNoise([&] { started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER); });
  if (started != 0) BackendExit(1, std::string("Cannot start the display: ") + SDL_GetError());
  RefuseBlindDisplay();
  SdlOpenAudio();
  SDL_StartTextInput();
}

void SdlOpenAudio() {
  std::string problem;
  WithoutLibraryNoise([&] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      problem = SDL_GetError();
      return;
    }
    SDL_AudioSpec want{};
    want.freq = MixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = FeedMixer;
    // No changes allowed: SDL converts to whatever the device needs.
    AudioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (AudioDevice == 0) {
      problem = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  });
  if (AudioDevice == 0) {
    std::fprintf(stderr, "Quorvex: no sound device (%s); the game plays silent.\n", problem.c_str());
    return;
  }
  SDL_PauseAudioDevice(AudioDevice, 0);
}

void SdlCloseAudio() {
  if (AudioDevice == 0) return;
  SDL_CloseAudioDevice(AudioDevice);
  AudioDevice = 0;
}

void SdlAdvanceSilentMixer() {
  if (AudioDevice != 0) return;
  const double now = BackendNowMs();
  if (SilentMixerMs < 0) SilentMixerMs = now;
  const int frames = static_cast<int>((now - SilentMixerMs) * MixRate / 1000.0);
  if (frames <= 0) return;
  AdvanceMixer(frames);
  SilentMixerMs += frames * 1000.0 / MixRate;
}

// Starts at 1000 ms so that the game's clock is above 0 from its first reading.
double BackendNowMs() {
  static const Uint64 start = SDL_GetPerformanceCounter();
  static const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  return 1000.0 + static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs;
}

void BackendSleepMs(double ms) {
  if (ms <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// SDL has no file requester of its own: the game draws one on the canvas.
std::string BackendAskForFile(const std::string& title, const std::string& fileTypes, int saveFlag,
                              const std::string& startFolder) {
  return RunFileRequester(title, fileTypes, saveFlag, startFolder);
}

double BackendRandomUnit() {
  static std::mt19937_64 generator(
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return static_cast<double>(generator() >> 11) * 0x1.0p-53;   // 53 random bits: never 1.0
}

void BackendExit(int code, const std::string& message) {
  SdlCloseAudio();
  SdlClosePad();
  SdlCloseScreen();
  SDL_Quit();
  if (!message.empty()) {
    std::fputs(message.c_str(), stderr);
    if (message.back() != '\n') std::fputc('\n', stderr);
  }
  std::exit(code);
}
