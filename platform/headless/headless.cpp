// The headless backend: no window and no audio device. Time is a virtual
// clock that only presents, sleeps and tests move; input comes from a script
// and reaches the game at the same pump points as real events would; every
// present runs the test's scheduled actions and its hook.
#include "platform/headless/headless.h"

#include "platform/backend.h"
#include "platform/file_requester.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "platform/sound_mixer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr double StartMs = 10000.0;   // above 0, as the game's clock must be from the start
constexpr std::uint64_t DefaultSeed = 0x51a7e5eedULL;
constexpr int DefaultRate = 60;

struct HeadlessState {
  double nowMs = StartMs;
  double mixerFrames = 0;   // 44.1 kHz frames owed to the mixer, below 1
  double deadline = StartMs;   // the previous present's deadline
  int rate = DefaultRate;
  int depth = 0;
  int openCount = 0;
  int presentCount = 0;
  std::deque<std::function<void()>> pendingInput;
  std::multimap<int, std::function<void()>> actions;
  std::function<void(int)> presentHook;
  std::deque<std::string> fileAnswers;
  int fileRequests = 0;
  headless::FileRequest lastFileRequest;
  bool drawnRequester = false;
  bool catchExits = true;
  std::mt19937_64 random{DefaultSeed};
  bool inputArrived = false;   // input reached the game since the last present
  int quietPresents = 0;       // presents in a row that brought no input with nothing scheduled
};

// Outlives Reset: the test program sets it once for every test it runs.
int WaitLimit = 0;

HeadlessState& State() {
  static HeadlessState state;
  return state;
}

// Moves the virtual clock on and lets the mixer use up the samples of that time.
void AdvanceClockTo(double ms) {
  HeadlessState& s = State();
  if (!(ms > s.nowMs)) return;
  s.mixerFrames += (ms - s.nowMs) * (MixRate / 1000.0);
  s.nowMs = ms;
  while (s.mixerFrames >= 1.0) {
    const double chunk = std::min(std::floor(s.mixerFrames), double(1 << 20));
    AdvanceMixer(static_cast<int>(chunk));
    s.mixerFrames -= chunk;
  }
}

void Deliver() {
  // Taken out first: whatever an event leads to queuing waits for the next pump.
  std::deque<std::function<void()>> events;
  events.swap(State().pendingInput);
  if (!events.empty()) State().inputArrived = true;
  for (auto& event : events) event();
}

void Queue(std::function<void()> event) { State().pendingInput.push_back(std::move(event)); }

// A key-down as the SDL backend delivers it: Backspace, Enter and Esc also
// reach the typed-character queue as 8, 13 and 27, auto-repeats included.
void QueueKeyDown(int vk, bool autoRepeat) {
  Queue([vk, autoRepeat] {
    InputKeyDown(vk, autoRepeat);
    if (vk == VkBackspace || vk == VkEnter || vk == VkEscape) InputTypedChar(vk);
  });
}

void RunActions(int present) {
  auto& actions = State().actions;
  auto [first, last] = actions.equal_range(present);
  std::vector<std::function<void()>> due;
  for (auto it = first; it != last; ++it) due.push_back(std::move(it->second));
  actions.erase(first, last);
  for (auto& action : due) action();
}

// A present that brought no input while nothing is scheduled any more counts
// towards the wait limit; past it the run is a loop waiting for what the test
// never gives, and it ends with an exception that says so.
void CountQuietPresent() {
  HeadlessState& s = State();
  const bool scheduled = s.actions.upper_bound(s.presentCount) != s.actions.end();
  s.quietPresents = s.inputArrived || scheduled ? 0 : s.quietPresents + 1;
  s.inputArrived = false;
  if (WaitLimit > 0 && s.quietPresents > WaitLimit)
    throw headless::WaitedTooLong(std::to_string(WaitLimit) +
                                  " presents in a row without input, and none scheduled: the screen waits for "
                                  "input the test never gives");
}

}  // namespace

// ---------------------------------------------------------------- backend

void BackendInit() {}

void BackendOpenScreen(int depth, int rate) {
  HeadlessState& s = State();
  s.depth = depth;
  s.rate = rate > 0 ? rate : DefaultRate;
  ++s.openCount;
  s.deadline = s.nowMs;
}

// Paced like the real window: the next deadline is one period after the
// previous one, and a late present restarts the deadlines from now. Input
// that the scheduled actions or the hook inject is delivered before the
// present returns, so the game's next frame sees it.
void BackendPresent(const std::uint32_t* pixels) {
  (void)pixels;   // the canvas is read through CanvasPixels when a test asks
  HeadlessState& s = State();
  double next = s.deadline + 1000.0 / s.rate;
  if (s.nowMs > next) next = s.nowMs;
  AdvanceClockTo(next);
  s.deadline = next;
  const int present = ++s.presentCount;
  Deliver();
  RunActions(present);
  if (s.presentHook) {
    auto hook = s.presentHook;   // the hook may replace itself
    hook(present);
  }
  Deliver();
  CountQuietPresent();
}

void BackendPumpEvents() { Deliver(); }

double BackendNowMs() { return State().nowMs; }

void BackendSleepMs(double ms) { AdvanceClockTo(State().nowMs + ms); }

// There is no system pointer and no window to name.
void BackendHidePointer() {}

void BackendPlacePointer(int x, int y) {
  (void)x;
  (void)y;   // the core has the position already
}

void BackendSetTitle(const std::string& title) { (void)title; }

std::string BackendAskForFile(const std::string& title, const std::string& fileTypes, int saveFlag,
                              const std::string& startFolder) {
  HeadlessState& s = State();
  ++s.fileRequests;
  s.lastFileRequest = {title, fileTypes, saveFlag, startFolder};
  if (s.fileAnswers.empty())
    return s.drawnRequester ? RunFileRequester(title, fileTypes, saveFlag, startFolder) : std::string();
  std::string answer = s.fileAnswers.front();
  s.fileAnswers.pop_front();
  return answer;
}

void BackendExit(int code, const std::string& message) {
  if (State().catchExits) throw headless::ProgramExit{code, message};
  if (!message.empty()) std::fputs(message.c_str(), stderr);
  std::fflush(stderr);
  std::exit(code);
}

double BackendRandomUnit() {
  return static_cast<double>(State().random() >> 11) * 0x1.0p-53;
}

// ---------------------------------------------------------------- test controls

namespace headless {

void Reset() {
  State() = HeadlessState{};
  InputResetAll();
  CanvasReset();
  ResetChannels();
  ResetFileRequester();
  FilesFailStore(0);
  FilesFailClose(false);
}

void FailNthStore(int nth) { FilesFailStore(nth); }
void FailNextClose() { FilesFailClose(true); }

void CatchExits(bool on) { State().catchExits = on; }

void LimitWaiting(int presents) {
  WaitLimit = presents;
  State().quietPresents = 0;
}

void SkipDrawing(bool skip) { CanvasSkipDrawing(skip); }

void SetPresentHook(std::function<void(int present)> hook) { State().presentHook = std::move(hook); }

void At(int present, std::function<void()> action) { State().actions.emplace(present, std::move(action)); }

int PresentCount() { return State().presentCount; }
int CurrentRate() { return State().rate; }
int CurrentDepth() { return State().depth; }
int OpenCount() { return State().openCount; }

double NowMs() { return State().nowMs; }
void AdvanceMs(double ms) { AdvanceClockTo(State().nowMs + ms); }

void KeyDown(int vk) { QueueKeyDown(vk, false); }
void KeyUp(int vk) { Queue([vk] { InputKeyUp(vk); }); }
void Press(int vk) {
  KeyDown(vk);
  KeyUp(vk);
}
void AutoRepeat(int vk) { QueueKeyDown(vk, true); }
void TypeText(const std::string& latin1) {
  for (const char c : latin1) {
    const int code = static_cast<unsigned char>(c);
    Queue([code] { InputTypedChar(code); });
  }
}
void MovePointer(int x, int y) { Queue([x, y] { InputPointerMoved(x, y); }); }
void ButtonDown(int button) { Queue([button] { InputButtonDown(button); }); }
void ButtonUp(int button) { Queue([button] { InputButtonUp(button); }); }
void Click(int button) {
  ButtonDown(button);
  ButtonUp(button);
}
void PadDirection(int x, int y) { Queue([x, y] { InputPadDirection(x, y); }); }
void PadButton(int button) { Queue([button] { InputPadButtonDown(button); }); }
void PumpNow() { Deliver(); }

void QueueFileAnswer(const std::string& path) { State().fileAnswers.push_back(path); }
int FileRequests() { return State().fileRequests; }
FileRequest LastFileRequest() { return State().lastFileRequest; }
void UseDrawnRequester(bool on) { State().drawnRequester = on; }

void SetRandomSeed(std::uint64_t seed) { State().random.seed(seed); }

const std::uint32_t* Pixels() { return CanvasPixels(); }

std::uint32_t PixelOf(int x, int y) {
  if (x < 0 || y < 0 || x >= CanvasWidth || y >= CanvasHeight) return 0;
  return CanvasPixels()[y * CanvasWidth + x];
}

bool SaveScreenshot(const std::string& pngPath) { return WritePng(pngPath, CanvasPixels(), CanvasWidth, CanvasHeight, false); }

}  // namespace headless
