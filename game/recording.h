// The input recording: run-length pairs of (input code, frames) made while
// a level is played, and the solution files that store and replay them.
//
// A solution file ("<SolutionName>.sol") holds N, the index of the last pair
// (signed 32-bit, little-endian), then N + 1 pairs of a one-byte input code
// and a signed 32-bit frame count. The writer stores the recorder's counts;
// the reader adds 1 to each and replaces the last pair, which is not part of
// the run, with a copy of the one before it.
#pragma once
#include <array>
#include <string>

constexpr int RecordingPairs = 5001;
constexpr int LastRecordingPair = RecordingPairs - 1;   // 5000
constexpr int InputExit = 100;   // the input code the exit door records
constexpr int SkippedJumpRun = 37;   // a side jump's pair of this many frames loses its last one in playback

extern std::array<std::array<int, RecordingPairs>, 2> Recording;   // [0] input code, [1] run length
extern int RecordIndex;        // the pair being recorded or played
extern int RunLength;          // frames of the current run
extern int CurrentInputCode;   // this frame's input code
extern int LastInputCode;      // the code of the run being counted
extern int LastLoadedPair;     // N of the solution last loaded: playback holds there
extern int StraightJumpFrom;   // RunLength where a straight jump began inside a side jump's run; -1 none
// Recording steps made ahead of the frames before this one: a jump's start
// frame and a fall's first frame make two steps, their landing frame none,
// and meanwhile playback reads each new code that many frames late.
extern int StepsAhead;
extern int FrameSteps;   // recording steps made in this frame so far

// Reads BaseDir + the level's solution file into Recording; a missing file
// turns PlaybackMode off, so the level is played by hand. The whole file is
// checked first: 1 <= N <= 5000 and exactly 4 + 5 (N + 1) bytes, else it
// counts as missing.
void LoadSolution();
// Writes the recording into LevelDir as the level's solution through the
// safe write (on failure the old file stays). Nothing is written during the
// tutorial or for a name that fails NameIsSafe. True when the file was written.
bool SaveSolution();

// One recording step with CurrentInputCode: a code equal to the run's adds a
// frame to it; another code stores the finished run at RecordIndex and starts
// a new one. Once pair 5000 is stored the index holds there.
//
// Two rules keep every recording replaying frame for frame:
// - A side jump's run of 36 steps is read back as 37 frames, and playback
//   ends it one frame early; it is stored followed by the pair (0, 0), which
//   playback spends on that frame instead of taking it from the next run.
// - A straight jump started while a side jump's code is current records
//   nothing in its first frame (StartJump marks StraightJumpFrom); the next
//   step splits the run there, so playback starts the straight jump with
//   code 5 instead of a second side jump with the side jump's code.
void RecordInputStep();
// Counts the frame before in StepsAhead; live play, at each frame's input.
void BeginRecordingFrame();
// A throw's recording step. A throw always starts a pair of its own, so that
// playback throws at the first frame of that pair and at no other. The run
// it ends gives up the steps made ahead, so that the pair starts in the
// frame of the throw, and the throw's run takes them over, so that the runs
// after it start where they would have. `busy`: the player is in an action
// (a jump, a fall, a door passage, dying), whose frame counts without the
// throw's own step.
void RecordThrow(bool busy);
// One frame of playback, after the frame's input was taken: counts the frame
// and moves to the next pair when the current one has run its frames. The
// index never moves past the last pair loaded.
void AdvancePlayback();

// A solution name may become part of a path only when it is a name the game
// may give a file of its own (IsUsableFileName): no folder separator, ":"
// or control character, not "." or "..", at most 60 characters.
bool NameIsSafe(const std::string& name);

// Removes the solution a test play of the player level `levelName` recorded,
// whatever the letter case of its file: the level it was recorded on is gone.
void ForgetPlayerSolution(const std::string& levelName);
