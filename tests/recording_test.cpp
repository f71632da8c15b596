// The input recording, its playback advance and the solution files.
#include "game/level_flow.h"
#include "game/recording.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "test_support.h"

#include <climits>
#include <cstdio>
#include <cstdint>
#include <unistd.h>
#include <vector>

namespace {

struct Pair { int code, count; };

// Builds solution-file bytes: the last pair's index as a little-endian int32, then for each pair
// one code byte and a little-endian int32 count, so a file with three pairs takes 4 + 3 × 5 = 19
// bytes.
Bytes SolutionBytes(std::int32_t last, const std::vector<Pair>& pairs) {
  Bytes bytes;
  auto int32 = [&bytes](std::int32_t v) {
    // Byte i holds bits 8i to 8i+7 of the value; casting through uint32 first makes -1 come out as
    // four FF bytes.
    for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
  };
  int32(last);
  for (const Pair& p : pairs) {
    bytes.push_back(std::uint8_t(p.code));
    int32(p.count);
  }
  return bytes;
}

class RecordingTest : public PlatformTest {
 protected:
  // Each test, and each case that calls it again, starts with both level folders made, playback
  // on, player levels as the source and the solution named MINE.
  void SetUp() override {
    PlatformTest::SetUp();
    BaseDir = folder.Path() + "/";
    LevelDir = folder.Path() + "/PlayerLevels/";
    MakeFolder(folder.Path() + "/PlayerLevels");
    MakeFolder(folder.Path() + "/Levels");
    LevelSource = LevelSourcePlayer;
    PlaybackMode = 1;
    SolutionName = "MINE";
  }
  // Feeds one code per frame, as play from the level start would, each step going through the
  // recorder.
  static void Record(const std::vector<int>& codes) {
    for (int code : codes) {
      CurrentInputCode = code;
      RecordInputStep();
    }
  }
};

struct StepCase {
  const char* name;
  std::vector<int> codes;     // one code a frame from the level start
  std::vector<Pair> stored;   // pairs 0.. afterwards
  int lastCode, runLength;
};

// The first case traced: the three 0 frames lengthen the starting run of 0 to 3; the first 2
// closes (0, 3) and opens a run at 0, which four more 2s bring to 4; the next 0 closes (2, 4), and
// one more 0 leaves the open run at 1.
TEST_F(RecordingTest, RunLengthSteps) {
  const std::vector<StepCase> cases = {
      {"runs of 0 then 2 then 0", {0, 0, 0, 2, 2, 2, 2, 2, 0, 0}, {{0, 3}, {2, 4}}, 0, 1},
      {"a first frame with a code begins with (0, 0)", {2}, {{0, 0}}, 2, 0},
      {"every frame a new code", {1, 2, 1}, {{0, 0}, {1, 0}, {2, 0}}, 1, 0},
      {"one long run stores nothing yet", {0, 0, 0, 0}, {}, 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Calling SetUp again gives each case an empty recording, so RecordIndex counts only this
    // case's pairs.
    SetUp();
    Record(c.codes);
    ASSERT_EQ(RecordIndex, int(c.stored.size()));
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
      EXPECT_EQ(Recording[0][i], c.stored[i].code) << "pair " << i;
      EXPECT_EQ(Recording[1][i], c.stored[i].count) << "pair " << i;
    }
    EXPECT_EQ(LastInputCode, c.lastCode);
    EXPECT_EQ(RunLength, c.runLength);
  }
}

TEST_F(RecordingTest, SaveAndLoadRoundTrip) {
  Record({0, 0, 0, 2, 2, 2, 2, 2, 0, 0});
  // Slot RecordIndex (here 2) is the open pair that no code has closed yet; the save writes it as
  // well, so whatever it holds reaches the file.
  Recording[0][2] = 7;   // left by an earlier recording: written as it is
  Recording[1][2] = 9;
  ASSERT_TRUE(SaveSolution());
  EXPECT_EQ(folder.Read("PlayerLevels/MINE.sol"), SolutionBytes(2, {{0, 3}, {2, 4}, {7, 9}}));

  Recording = {};
  // The loader adds one frame to each count and replaces the last pair with a copy of the one
  // before it, so (0, 3), (2, 4), (7, 9) come back as (0, 4), (2, 5), (2, 5).
  LoadSolution();
  EXPECT_EQ(PlaybackMode, 1);
  EXPECT_EQ(LastLoadedPair, 2);
  const std::vector<Pair> loaded = {{0, 4}, {2, 5}, {2, 5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Recording[0][i], loaded[i].code) << "pair " << i;
    EXPECT_EQ(Recording[1][i], loaded[i].count) << "pair " << i;
  }
}

TEST_F(RecordingTest, BadSolutionFilesAreRefused) {
  // A file is accepted only with a last index from 1 to 5000 and a length of exactly 4 + 5 × (N +
  // 1) bytes; for N = 2 that is 19 bytes, so 18 and 20 are refused.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"N of 0", SolutionBytes(0, {{1, 5}})},
      {"negative N", SolutionBytes(-1, {})},
      {"N above 5000", SolutionBytes(5001, std::vector<Pair>(5002, {1, 1}))},
      {"largest N", SolutionBytes(INT32_MAX, {{1, 1}})},
      {"short by a byte", [] { Bytes b = SolutionBytes(2, {{1, 1}, {2, 2}, {3, 3}}); b.pop_back(); return b; }()},
      {"a byte too long", [] { Bytes b = SolutionBytes(2, {{1, 1}, {2, 2}, {3, 3}}); b.push_back(0); return b; }()},
      {"under four bytes", Bytes{1, 0}},
      {"empty", Bytes{}},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    SetUp();
    // A marker value: seeing it afterwards shows that the refused load left the table untouched.
    Recording[0][0] = 42;
    folder.Write("PlayerLevels/MINE.sol", bytes);
    LoadSolution();
    EXPECT_EQ(PlaybackMode, 0);
    EXPECT_EQ(Recording[0][0], 42) << "the table is left as it was";
  }
}

// A file far longer than any solution is refused from its length alone: read
// whole, a terabyte would exhaust memory long before the length check.
TEST_F(RecordingTest, OversizedFilesAreRefusedUnread) {
  // The largest file the reader accepts, with index LastRecordingPair and RecordingPairs pairs.
  const Bytes largest = SolutionBytes(LastRecordingPair, std::vector<Pair>(RecordingPairs, {2, 1}));
  const std::vector<std::pair<const char*, std::int64_t>> cases = {
      {"a byte past the largest solution", std::int64_t(largest.size()) + 1},
      {"a terabyte behind a valid head", std::int64_t(1) << 40},
  };
  for (const auto& [name, length] : cases) {
    SCOPED_TRACE(name);
    SetUp();
    Recording[0][0] = 42;
    folder.Write("PlayerLevels/MINE.sol", largest);
    // truncate lengthens the valid file with zero bytes, so its head still reads as a good index
    // and only the file's length tells the two apart.
    ASSERT_EQ(truncate(folder.File("PlayerLevels/MINE.sol").c_str(), length), 0);
    LoadSolution();
    EXPECT_EQ(PlaybackMode, 0);
    EXPECT_EQ(Recording[0][0], 42) << "the table is left as it was";
  }
  // The largest solution itself still loads.
  SetUp();
  folder.Write("PlayerLevels/MINE.sol", largest);
  LoadSolution();
  EXPECT_EQ(PlaybackMode, 1);
  EXPECT_EQ(LastLoadedPair, LastRecordingPair);
}

TEST_F(RecordingTest, CountsSaturateInsteadOfOverflowing) {
  // INT32_MAX plus the frame the loader adds would overflow an int, so the count is held at
  // INT_MAX.
  folder.Write("PlayerLevels/MINE.sol", SolutionBytes(1, {{3, INT32_MAX}, {0, 0}}));
  LoadSolution();
  EXPECT_EQ(PlaybackMode, 1);
  EXPECT_EQ(Recording[1][0], INT_MAX);
}

struct FolderCase {
  const char* name;
  int source, tutorial;
  std::string file;   // where the solution lies
  std::string solutionName;
  bool found;
};

TEST_F(RecordingTest, WhereSolutionsAreRead) {
  const std::vector<FolderCase> cases = {
      {"a test level from PlayerLevels", LevelSourcePlayer, 0, "PlayerLevels/MINE.sol", "MINE", true},
      {"a test level is not read from Levels", LevelSourcePlayer, 0, "Levels/MINE.sol", "MINE", false},
      {"a lesson from Levels", LevelSourcePlayer, 1, "Levels/TUT3.sol", "TUT3", true},
      {"a lesson file in another letter case", LevelSourcePlayer, 1, "Levels/Tut3.sol", "TUT3", true},
      {"a standard level from Levels", LevelSourceStandard, 0, "Levels/Level 4.sol", "Level 4", true},
      {"another language's caption word", LevelSourceStandard, 0, "Levels/Niveau 4.sol", "Level 4", false},
      {"a name with a folder in it", LevelSourcePlayer, 0, "MINE.sol", "../MINE", false},
      {"a name with a separator", LevelSourcePlayer, 0, "PlayerLevels/a/b.sol", "a/b", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // A file inside a subfolder needs that folder made first; "MINE.sol" is written straight into
    // the base folder.
    if (c.file.find('/') != std::string::npos) MakeFolder(folder.File(c.file.substr(0, c.file.rfind('/'))));
    folder.Write(c.file, SolutionBytes(1, {{2, 3}, {0, 0}}));
    LevelSource = c.source;
    TutorialMode = c.tutorial;
    SolutionName = c.solutionName;
    LoadSolution();
    EXPECT_EQ(PlaybackMode, c.found ? 1 : 0);
    // Removing the file keeps a later case from finding this case's solution.
    std::remove(folder.File(c.file).c_str());
  }
}

TEST_F(RecordingTest, NamesThatMayBecomePaths) {
  // The names refused are the empty name, "..", names with a slash, a backslash, a colon, a tab or
  // a NUL, and names longer than MaxFileNameLength; dots inside a name, even "...", pass.
  for (const auto& [name, safe] : std::vector<std::pair<std::string, bool>>{
           {"MINE", true}, {"Level 12", true}, {"A.B", true}, {"", false}, {"..", false},
           {"A..B", true}, {"...", true}, {"a/b", false}, {"a\\b", false}, {"c:x", false}, {"a\tb", false},
           {std::string("a\0b", 3), false}, {std::string(MaxFileNameLength + 1, 'n'), false}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(NameIsSafe(name), safe);
  }
}

TEST_F(RecordingTest, SavingWritesOnlyWhereItMay) {
  Record({0, 1, 1});
  // With TutorialMode set, the save is refused even under the valid name MINE.
  TutorialMode = 1;
  EXPECT_FALSE(SaveSolution()) << "a lesson played by hand";
  TutorialMode = 0;
  SolutionName = "../ESCAPE";
  EXPECT_FALSE(SaveSolution());
  EXPECT_EQ(PathKind(folder.File("ESCAPE.sol")), 0);
  // Neither of the refused saves wrote the level's own file.
  EXPECT_TRUE(folder.Read("PlayerLevels/MINE.sol").empty());
}

// A disk that fills up in the middle of the save: the save says so and the
// solution saved before is still the whole file.
TEST_F(RecordingTest, AFailedSaveKeepsTheSolutionBefore) {
  Record({0, 0, 2, 2, 0});
  ASSERT_TRUE(SaveSolution());
  const Bytes before = folder.Read("PlayerLevels/MINE.sol");
  Record({1, 1, 1, 2});
  // The third store of the next save fails, the way a disk that fills up midway would.
  headless::FailNthStore(3);
  EXPECT_FALSE(SaveSolution());
  EXPECT_EQ(folder.Read("PlayerLevels/MINE.sol"), before);
  EXPECT_EQ(folder.Names("PlayerLevels"), std::vector<std::string>{"MINE.sol"}) << "no temporary file left";
}

// Recording far past the table holds at pair 5000, and the file then saved
// is one the reader accepts.
TEST_F(RecordingTest, RecordingHoldsAtTheLastPair) {
  // The codes alternate between 1 and 2, so every frame closes a pair; 6000 frames would run past
  // pair 5000 if the recorder did not hold there.
  for (int i = 0; i < 6000; ++i) {
    CurrentInputCode = 1 + i % 2;
    RecordInputStep();
  }
  EXPECT_EQ(RecordIndex, LastRecordingPair);
  ASSERT_TRUE(SaveSolution());
  // The held index still saves as a full table of 4 + 5 × RecordingPairs bytes, the largest size
  // the reader accepts.
  EXPECT_EQ(folder.Read("PlayerLevels/MINE.sol").size(), 4u + 5u * RecordingPairs);
  LoadSolution();
  EXPECT_EQ(PlaybackMode, 1);
  EXPECT_EQ(LastLoadedPair, LastRecordingPair);
}

TEST_F(RecordingTest, PlaybackRunsEachPairItsFramesAndHoldsAtTheEnd) {
  folder.Write("PlayerLevels/MINE.sol", SolutionBytes(2, {{0, 1}, {2, 0}, {9, 9}}));
  LoadSolution();
  ASSERT_EQ(PlaybackMode, 1);
  // (0, 2), (2, 1), then the copy (2, 1) held for ever.
  std::vector<int> codes;
  for (int frame = 0; frame < 8; ++frame) {
    // The code in force is read at RecordIndex before each advance, as playback uses it within a
    // frame.
    codes.push_back(Recording[0][RecordIndex]);
    AdvancePlayback();
  }
  EXPECT_EQ(codes, (std::vector<int>{0, 0, 2, 2, 2, 2, 2, 2}));
  // Playback stops advancing at the last pair, index 2, however many frames follow.
  EXPECT_EQ(RecordIndex, 2);
}

}  // namespace
