// The headless backend's controls for tests and tools: a virtual clock,
// scripted input, a hook at every present, screenshots, and an observable
// exit. Nothing here waits for real time.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace headless {

// Thrown by ExitProgram and by the end-of-file failure while exits are
// caught (the default in tests is to catch them; see CatchExits).
struct ProgramExit {
  int code;
  std::string message;
};

// Thrown by a present when a screen loop has waited past the limit set with
// LimitWaiting: no input came and none was scheduled any more.
struct WaitedTooLong : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown by a test's own present hook to stop a screen loop that never
// returns by itself.
struct StopRun {};

// A fresh run: clock back to its start, input, canvas, drawing state and
// channels forgotten, present count 0, hooks and scripts removed, the seed
// reset. Built-in files and loaded images stay.
void Reset();

// When on (the default), ExitProgram and fatal errors throw ProgramExit
// instead of ending the process.
void CatchExits(bool on);

// A loop that waits for input nobody gives would run for ever. With a limit
// above 0, the present that ends more than `presents` presents in a row
// without input arriving, while no action is scheduled (At), throws
// WaitedTooLong. The limit outlives Reset; 0 (the start) means none.
void LimitWaiting(int presents);

// Called after every PresentScreen with the number of presents so far
// (1 for the first). It may inspect the canvas, inject input or throw StopRun.
void SetPresentHook(std::function<void(int present)> hook);
// Runs action inside present number `present` (after the picture is taken),
// before the present hook.
void At(int present, std::function<void()> action);
int PresentCount();
int CurrentRate();            // the rate given to the last OpenScreen
int CurrentDepth();           // the depth given to the last OpenScreen
int OpenCount();              // how many times OpenScreen was called

// Virtual clock in milliseconds (starts at 10000).
double NowMs();
void AdvanceMs(double ms);

// Input as a keyboard, mouse and pad would give it; delivered at the next
// pump point (a present, ClearKeyboard, ClearMouse, a blocking wait).
void KeyDown(int vk);
void KeyUp(int vk);
void Press(int vk);           // key down and up
void AutoRepeat(int vk);      // an OS auto-repeat of a held key
void TypeText(const std::string& latin1);
void MovePointer(int x, int y);
void ButtonDown(int button);
void ButtonUp(int button);
void Click(int button);       // button down and up
void PadDirection(int x, int y);
void PadButton(int button);
void PumpNow();               // deliver pending input at once

// Answers for AskForFile, taken in order. With the queue empty the request
// is cancelled (""), or, once UseDrawnRequester is on, the drawn requester
// runs on the scripted input.
void QueueFileAnswer(const std::string& path);
void UseDrawnRequester(bool on);
int FileRequests();
struct FileRequest {
  std::string title;
  std::string fileTypes;
  int saveFlag = 0;
  std::string startFolder;
};
FileRequest LastFileRequest();   // the arguments of the last AskForFile

void SetRandomSeed(std::uint64_t seed);

// A full disk on demand: the nth store into a disk file from now (1 = the
// next) writes nothing and fails; FailNextClose makes the next close of a
// disk file fail. Each happens once; Reset takes back any still to come.
void FailNthStore(int nth);
void FailNextClose();

// While on, nothing is drawn: the game runs as it would, its canvas stays as
// it was (for replays timed without the pictures). A fresh run turns it off.
void SkipDrawing(bool skip);

// The canvas as last drawn (0xAARRGGBB, 800x600).
const std::uint32_t* Pixels();
std::uint32_t PixelOf(int x, int y);
bool SaveScreenshot(const std::string& pngPath);

}  // namespace headless
