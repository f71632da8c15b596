// The input recording, its playback advance and the solution files.
#include "game/recording.h"

#include "game/game_reset.h"
#include "game/level_flow.h"
#include "game/player_input.h"
#include "game/startup.h"
#include "game/states.h"
#include "platform/platform.h"

#include <climits>
#include <cstdint>
#include <vector>

std::array<std::array<int, RecordingPairs>, 2> Recording{};
int RecordIndex = 0;
int RunLength = 0;
int CurrentInputCode = 0;
int LastInputCode = 0;
int LastLoadedPair = 0;
int StraightJumpFrom = -1;
int StepsAhead = 0;
int FrameSteps = 1;

namespace {
void ResetRecordingState() {
  Recording = {};
  RecordIndex = RunLength = CurrentInputCode = LastInputCode = LastLoadedPair = StepsAhead = 0;
  FrameSteps = 1;
  StraightJumpFrom = -1;
}
const GameStateReset recordingReset(ResetRecordingState);
}  // namespace

namespace {

constexpr std::int64_t PairBytes = 5;   // one code byte and a 32-bit count
// The longest well-formed file: N = 5000 and its 5001 pairs.
constexpr std::int64_t LargestSolutionBytes = 4 + PairBytes * RecordingPairs;

std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  const std::uint32_t u = std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                          std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
  return static_cast<std::int32_t>(u);
}

// The solution's folder: test levels keep theirs beside them, lessons and
// standard levels in the game's own level folder.
std::string SolutionFolder() {
  return (LevelSource == LevelSourcePlayer && TutorialMode == 0) ? "PlayerLevels/" : "Levels/";
}

// The stored file whose name matches without regard to letter case: lesson
// and test-level names are upper-cased, the files may not be.
std::string FindSolutionFile(const std::string& folder, const std::string& fileName) {
  const std::vector<std::string> files = FilesNamedLike(folder, fileName);
  return folder + (files.empty() ? fileName : files.front());
}

// Stores a finished run at RecordIndex and moves on; the index holds at the last pair.
void StorePair(int code, int steps) {
  Recording[0][RecordIndex] = code;
  Recording[1][RecordIndex] = steps;
  if (RecordIndex < LastRecordingPair) RecordIndex += 1;
}

void StoreRun(int code, int steps) {
  StorePair(code, steps);
  if ((code == InputJumpLeft || code == InputJumpRight) && steps == SkippedJumpRun - 1) StorePair(InputNone, 0);
}

// The side jump's run ends where the straight jump began; the straight
// jump's frames so far become a run of their own.
void SplitAtStraightJump() {
  const int side = LastInputCode;
  StoreRun(side, StraightJumpFrom);
  RunLength -= StraightJumpFrom;
  LastInputCode = InputJumpUp;
  if (CurrentInputCode == side) CurrentInputCode = InputJumpUp;
  StraightJumpFrom = -1;
}

// The file's pairs into Recording when the whole file is well formed.
bool FillRecording(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 4) return false;
  const std::int64_t last = Int32At(bytes, 0);
  if (last < 1 || last > LastRecordingPair) return false;
  if (std::int64_t(bytes.size()) != 4 + PairBytes * (last + 1)) return false;
  for (int i = 0; i <= last; ++i) {
    const std::size_t at = 4 + std::size_t(PairBytes) * std::size_t(i);
    const std::int32_t count = Int32At(bytes, at + 1);
    Recording[0][i] = bytes[at];
    Recording[1][i] = count == INT_MAX ? INT_MAX : count + 1;
  }
  // The pair at N is not part of the run: it repeats the one before.
  Recording[0][last] = Recording[0][last - 1];
  Recording[1][last] = Recording[1][last - 1];
  LastLoadedPair = int(last);
  return true;
}

}  // namespace

// The rule of the names Save as accepts, so that every level the editor can
// save keeps its solution; ".sol" after it keeps even "..." a plain file.
bool NameIsSafe(const std::string& name) { return IsUsableFileName(name); }

void ForgetPlayerSolution(const std::string& levelName) {
  for (const std::string& file : FilesNamedLike(LevelDir, levelName + ".sol")) RemoveFile(LevelDir + file);
}

void RecordInputStep() {
  FrameSteps += 1;
  if (StraightJumpFrom >= 0 && RunLength > StraightJumpFrom) SplitAtStraightJump();
  if (LastInputCode == CurrentInputCode) {
    RunLength += 1;
    return;
  }
  StoreRun(LastInputCode, RunLength);
  LastInputCode = CurrentInputCode;
  RunLength = 0;
}

void BeginRecordingFrame() {
  StepsAhead += FrameSteps - 1;
  FrameSteps = 0;
}

void RecordThrow(bool busy) {
  if (StraightJumpFrom >= 0 && RunLength > StraightJumpFrom) SplitAtStraightJump();
  CurrentInputCode = InputThrow;
  FrameSteps += 1;
  // A run left with no frame of its own (it began in the frame before, in a
  // step made ahead) is dropped whole.
  const int ahead = StepsAhead + FrameSteps - 1;
  const int given = RunLength >= ahead ? ahead : RunLength + 1;
  if (RunLength >= ahead) StoreRun(LastInputCode, RunLength - ahead);
  LastInputCode = InputThrow;
  RunLength = busy ? ahead - 1 : ahead;
  StepsAhead += RunLength - given;
}

void AdvancePlayback() {
  RunLength += 1;
  if (Recording[1][RecordIndex] <= RunLength) {
    RunLength = 0;
    if (RecordIndex < LastLoadedPair && RecordIndex < LastRecordingPair) RecordIndex += 1;
  }
}

void LoadSolution() {
  const std::string folder = BaseDir + SolutionFolder();
  Stream stream;
  if (NameIsSafe(SolutionName)) stream = OpenForReading(FindSolutionFile(folder, SolutionName + ".sol"));
  // A file longer than any solution is refused before a byte of it is read.
  const bool fits = stream && BytesLeft(stream) <= LargestSolutionBytes;
  const std::vector<std::uint8_t> bytes = fits ? FetchAllBytes(stream) : std::vector<std::uint8_t>{};
  CloseByteStream(stream);
  // A missing, short, long or out-of-range file is refused whole: the level
  // is played by hand and the table keeps what it held.
  if (!fits || !FillRecording(bytes)) PlaybackMode = 0;
}

bool SaveSolution() {
  // A lesson played by hand has no solution of the player's to keep.
  if (TutorialMode == 1 || !NameIsSafe(SolutionName)) return false;
  const Stream stream = CreateForWriting(LevelDir + SolutionName + ".sol");
  if (!stream) return false;
  const int last = RecordIndex < LastRecordingPair ? RecordIndex : LastRecordingPair;
  StoreInt32(stream, last);
  for (int i = 0; i <= last; ++i) {
    StoreByte(stream, Recording[0][i]);
    StoreInt32(stream, Recording[1][i]);
  }
  return CloseByteStream(stream);
}
