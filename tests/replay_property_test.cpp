// Replays that never drift: input played live on a level, the recording
// kept as the level's solution file, then the level started again with the
// file playing: the player must be where it was, frame for frame. Playback
// runs one frame behind live play (the reader lengthens the first run by a
// frame), so replayed frame k + 1 is compared with live frame k.
//
// Each case is a level and an input: the shipped levels and small test
// levels with jumps, falls and digs, under seeded random input and under
// scripts that hold the moves known to be delicate. New cases (pushes and
// door passages once those actors move) are one line of the table.
#include "game/game_reset.h"
#include "game/level_format.h"
#include "player_fixture.h"
#include "tools/solution_maker/solution_play.h"

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using solutions::ScriptLine;

struct Sample {
  int x, y, roomX, roomY, action;
  int walkCounter = 0;   // shown when a case fails, not compared: it only times later moves
  int code = 0;          // the input code recorded or played in the frame
  bool operator==(const Sample& o) const {
    return x == o.x && y == o.y && roomX == o.roomX && roomY == o.roomY && action == o.action;
  }
};

std::ostream& operator<<(std::ostream& out, const Sample& s) {
  return out << "(" << s.x << ", " << s.y << ") room " << s.roomX << "," << s.roomY << " action " << s.action
             << " counter " << s.walkCounter << " code " << s.code;
}

// The frames before the first difference, live beside replayed.
std::string Context(const std::vector<Sample>& live, const std::vector<Sample>& replayed, std::size_t at) {
  std::ostringstream text;
  for (std::size_t k = 0; k < at; ++k)
    if (live[k].walkCounter != replayed[k + 1].walkCounter) {
      text << "\n  the walking counter differs first at frame " << k;
      for (std::size_t j = k > 6 ? k - 6 : 0; j <= k + 2; ++j)
        text << "\n  frame " << j << ": live " << live[j] << " | replayed " << replayed[j + 1];
      break;
    }
  for (std::size_t k = at > 12 ? at - 12 : 0; k <= at; ++k)
    text << "\n  frame " << k << ": live " << live[k] << " | replayed " << replayed[k + 1];
  return text.str();
}

// Seeded random input: runs of 1 to 40 frames of a random set of arrows, a
// quarter of them starting with Space. mt19937's raw output is the same on
// every standard library, so a seed always gives the same input.
std::vector<ScriptLine> RandomInput(std::uint32_t seed, int frames) {
  std::mt19937 random(seed);
  std::vector<ScriptLine> lines;
  for (int total = 0; total < frames;) {
    ScriptLine line;
    const std::uint32_t keys = random();
    // Right and left most of the time, so the player gets somewhere.
    const int direction = int(keys % 8);
    line.left = direction == 1 || direction == 5;
    line.right = direction == 2 || direction == 6;
    line.up = direction == 3 || direction == 7;
    line.down = direction == 4 || (keys >> 3) % 16 == 0;
    line.space = (keys >> 8) % 4 == 0;
    line.frames = 1 + int((keys >> 12) % 40);
    total += line.frames;
    lines.push_back(line);
  }
  return lines;
}

std::vector<ScriptLine> Script(const std::string& text) {
  std::string error;
  std::vector<ScriptLine> lines = solutions::ParseScript(text, error);
  EXPECT_EQ(error, "");
  return lines;
}

// A room of ledges, gaps, a drop and stone walls with the tools to dig them:
// random input meets jumps, falls and digs within a few hundred frames.
const char* const MovesLevel = R"(style 0 0
room 0 0
################################
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#..............................#
#.....###..............%%%.....#
#..............................#
#..............................#
#########..#####Hh.....#####..##
#...............Hh.............#
#...............Hh.............#
#...........%...Hh.....####....#
#...........%...Hh.............#
#######..#######%%%%##...#######
#..............................#
#..............................#
#..............................#
################################
player 1 12 room 0 0
gold 24 12 room 0 0
gold 2 21 room 0 0
item drill 4 12 room 0 0
item scoop 20 17 room 0 0
item hammer 3 17 room 0 0
item pick 27 12 room 0 0
door 12 10 room 0 0
)";

// Two walks to a gap the player jumps, with the landing followed at once by
// more walking; the room's far edge leads into a second room.
const char* const GapLevel = R"(style 1 2
room 0 0
################################
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
#...............................
###########..#######...#########
################################
room 1 0
################################
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
...............................#
################################
################################
player 2 20 room 0 0
gold 14 20 room 0 0
door 20 18 room 1 0
)";

struct ReplayCase {
  const char* name;
  std::string level;       // a shipped level's file name, or the text of a test level
  std::vector<ScriptLine> input;
  int frames;
  int walkCounter;         // the walking pose's counter as both plays start
};

class ReplayPropertyTest : public PlayerTest {
 protected:
  void SetUp() override {
    ResetGameState();
    PlayerTest::SetUp();
    Lang[43] = "Level ";
    Lang[44] = "Press space";
    Lang[55] = "Playback";
  }

  // The case's level as the editor's test level "CASE".
  void InstallLevel(const ReplayCase& c) {
    Bytes bytes;
    if (c.level.find('\n') == std::string::npos) {
      bytes = ReadBytes(std::string(QV_SOURCE_DIR "/assets/Levels/") + c.level);
    } else {
      std::istringstream text(c.level);
      std::string why;
      const auto level = ParseLevelText(text, &why);
      ASSERT_TRUE(level) << why;
      bytes = LevelBytes(*level);
    }
    folder.Write("PlayerLevels/CASE", bytes);
  }

  // The level started through the level flow, with or without its solution.
  // Nothing is drawn: the place of the player is what a replay must repeat.
  // Every routine of the frame still runs; only the canvas leaves its
  // pixels alone, as in the level check and the replay benchmark.
  void Start(int playback, int walkCounter) const {
    FreshLevel();
    headless::SkipDrawing(true);
    Game->Stage = 0;
    Game->State = GameStateStartLevel;
    LevelSource = LevelSourcePlayer;
    NextLevelName = "CASE";
    PlaybackMode = playback;
    Player->Lives = 3;
    solutions::RunLevelFlow();
    Player->FrameRate = walkCounter;
  }

  // Plays the input (none in playback) for `frames` frames or until play
  // ends; the player's place after every frame.
  static std::vector<Sample> Play(const std::vector<ScriptLine>& input, int frames) {
    std::vector<Sample> trace;
    solutions::PlayToEnd(input, frames, [&trace](int, int) {
      trace.push_back({Player->X, Player->Y, CurrentRoomX, CurrentRoomY, Player->Action, Player->FrameRate,
                       PlaybackMode == 1 ? Recording[0][RecordIndex] : CurrentInputCode});
    });
    return trace;
  }

  // Plays the case live, keeps the recording, plays the file back and
  // compares the player's place frame for frame.
  void ExpectExactReplay(const ReplayCase& c, std::size_t index) {
    SCOPED_TRACE(std::string(c.name) + " (" + (c.level.size() < 12 ? c.level : "test level") + ", case " +
                 std::to_string(index) + ")");
    InstallLevel(c);
    Start(0, c.walkCounter);
    ASSERT_EQ(Game->State, GameStatePlaying);
    const std::vector<Sample> live = Play(c.input, c.frames);
    KeepRecording();
    ASSERT_GT(live.size(), 10u);

    Start(1, c.walkCounter);
    ASSERT_EQ(Game->State, GameStatePlaying);
    ASSERT_EQ(PlaybackMode, 1) << "the solution was found";
    const std::vector<Sample> replayed = Play({}, int(live.size()) + 1);
    ASSERT_GE(replayed.size(), live.size() + 1) << "the replay ended early";
    for (std::size_t k = 0; k < live.size(); ++k)
      ASSERT_EQ(replayed[k + 1], live[k]) << "frame " << k << Context(live, replayed, k);
  }

  // Keeps the recording as the exit would: the run in progress is closed by
  // the exit's code, then the file is written.
  static void KeepRecording() {
    if (RecordIndex > 0 && Recording[0][RecordIndex - 1] == InputExit) return;   // kept at the exit
    CurrentInputCode = InputExit;
    RecordInputStep();
    ASSERT_TRUE(SaveSolution());
  }
};

// The moves the recording rules once lost: each of these drifted before the
// recorder kept it, and each names what it pins.
TEST_F(ReplayPropertyTest, DelicateMovesReplayFrameForFrame) {
  std::vector<ReplayCase> cases = {
      // A jump of 36 frames is read back as 37 and playback ends it a frame
      // early: the walk that follows at once came out a step short.
      {"a 36-frame side jump, then walking at once", GapLevel,
       Script("right 70\nright+space 1\nright 60\nright+space 1\nright 120\n"), 300, 2},
      {"the same with 35-frame jumps", GapLevel,
       Script("right 70\nright+space 1\nright 60\nright+space 1\nright 120\n"), 300, 0},
      {"a jump to the left, landing in a walk back", GapLevel,
       Script("right 110\nleft+space 1\nleft 20\nright 30\nright+space 1\nnone 3\nright 60\n"), 300, 2},
      // A straight jump right after a side jump recorded nothing, and its
      // playback made it a second side jump.
      // A press that starts nothing (here a jump under the ledge) recorded
      // nothing, and playback walked on through its frame.
      {"a jump refused under a ledge, in the middle of a walk", MovesLevel,
       Script("right 60\nright+space 1\nright 200\nleft 100\n"), 400, 2},
      // The walking counter times a jump's first step; live play advanced
      // it from the keys, playback from the codes, and a dig's end told
      // them apart.
      {"a dig down, then a side jump", MovesLevel,
       Script("right 95\ndown+space 1\nnone 60\nright+space 1\nright 40\n"), 250, 0},
      {"a dig sideways with the drill, then through", MovesLevel,
       Script("right 12\nright+space 1\nnone 60\nright 100\nright+space 1\nright 100\n"), 400, 2},
  };
  // A straight jump in the first frames after a side jump's landing recorded
  // nothing while the side jump's code was current, and its playback made it
  // a second side jump. Landings of 35- and 36-frame jumps, the press a
  // frame or two after them.
  for (int after = 34; after <= 37; ++after)
    for (int counter : {0, 2})
      cases.push_back({"a side jump, then straight up at once", GapLevel,
                       Script("right 40\nright+space 1\nright " + std::to_string(after) +
                              "\nspace 1\nnone 40\nright 30\n"),
                       160, counter});
  for (std::size_t i = 0; i < cases.size(); ++i) ExpectExactReplay(cases[i], i);
}

// Seeded random input over the test rooms and every shipped level.
TEST_F(ReplayPropertyTest, RandomInputReplaysFrameForFrame) {
  std::vector<ReplayCase> cases;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    cases.push_back({"random input on the moves room", MovesLevel, RandomInput(seed, 700), 700, int(seed % 3)});
    cases.push_back({"random input on the gap rooms", GapLevel, RandomInput(100 + seed, 500), 500, int(seed % 3)});
  }
  // Seed 2007 on Level 3 found the walking counter's drift after a dig.
  for (const char* shipped : {"Level 1", "Level 2", "Level 3", "Tut1"})
    cases.push_back({"random input on a shipped level", shipped, RandomInput(2007, 1100), 1100, 2});
  for (std::size_t i = 0; i < cases.size(); ++i) ExpectExactReplay(cases[i], i);
}

}  // namespace
