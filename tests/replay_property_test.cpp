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
#include <iostream>
#include <iterator>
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
  int tool = 0;          // what the player holds
  int weapons = 0;       // thrown weapons in the level
  int line = 0;          // the input line in force (live play)
  bool operator==(const Sample& o) const {
    return x == o.x && y == o.y && roomX == o.roomX && roomY == o.roomY && action == o.action && tool == o.tool &&
           weapons == o.weapons;
  }
};

std::ostream& operator<<(std::ostream& out, const Sample& s) {
  return out << "(" << s.x << ", " << s.y << ") room " << s.roomX << "," << s.roomY << " action " << s.action
             << " tool " << s.tool << " weapons " << s.weapons << " counter " << s.walkCounter << " code " << s.code;
}

int ThrownWeapons() {
  int n = 0;
  for (const auto& weapon : *WeaponList) n += weapon->State != WeaponGone ? 1 : 0;
  return n;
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

// Four rooms in a square whose borders the player crosses every way: walking
// and jumping across the open side borders (the row wraps at both ends), a
// gap in the first room's floor to fall into the room below, a ladder that
// runs through both rooms of the second column and wraps at its ends, knives
// and boomerangs hanging at a jump's height, stone to dig with the tools on
// the floors, a one-cell block to jump onto. The player starts at one of
// `starts`.
struct PlayerStart { int x, y, roomX, roomY; };
const PlayerStart BorderStarts[] = {{2, 18, 0, 0}, {27, 18, 0, 0}, {10, 18, 1, 0}, {28, 18, 1, 1}, {12, 18, 0, 1}};

std::string BordersLevel(const PlayerStart& start) {
  using Room = std::vector<std::string>;
  const auto fill = [](Room& room, int x0, int y0, int x1, int y1, char c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) room[std::size_t(y)][std::size_t(x)] = c;
  };
  const auto emptyRoom = [&fill] {
    Room room(RoomRows, std::string(RoomColumns, '.'));
    fill(room, 0, 20, RoomColumns - 1, RoomRows - 1, '#');
    return room;
  };
  const auto ladder = [&fill](Room& room) {
    fill(room, 6, 0, 6, RoomRows - 1, 'H');
    fill(room, 7, 0, 7, RoomRows - 1, 'h');
  };
  Room topLeft = emptyRoom(), topRight = emptyRoom(), bottomLeft = emptyRoom(), bottomRight = emptyRoom();
  fill(topLeft, 22, 20, 24, RoomRows - 1, '.');   // the gap down into the room below
  fill(topLeft, 14, 19, 14, 19, '#');             // a block to jump onto
  ladder(topRight);
  ladder(bottomRight);
  fill(topRight, 24, 18, 24, 19, '%');            // walls for the drill and the hammer
  fill(bottomRight, 20, 18, 20, 19, '%');
  fill(bottomLeft, 8, 20, 11, 20, '%');           // a floor for the scoop and the pick
  std::string text = "style 0 0\n";
  const std::pair<const char*, const Room*> rooms[] = {
      {"room 0 0", &topLeft}, {"room 1 0", &topRight}, {"room 0 1", &bottomLeft}, {"room 1 1", &bottomRight}};
  for (const auto& [name, room] : rooms) {
    text += std::string(name) + "\n";
    for (const std::string& row : *room) text += row + "\n";
  }
  text += "player " + std::to_string(start.x) + " " + std::to_string(start.y) + " room " +
          std::to_string(start.roomX) + " " + std::to_string(start.roomY) + "\n";
  text += "item knife 29 16 room 0 0\nitem boomerang 3 16 room 1 0\nitem knife 18 16 room 0 1\n"
          "item boomerang 26 16 room 1 1\nitem knife 12 16 room 1 0\n"
          "item drill 20 18 room 1 0\nitem hammer 16 18 room 1 1\nitem scoop 4 18 room 0 1\n"
          "item pick 14 18 room 0 1\n"
          "gold 16 2 room 0 0\ndoor 2 2 room 1 0\n";
  return text;
}

// Seeded random input for the border rooms: runs of 1 to 30 frames with each
// arrow held or not on its own (both sideways arrows together about one run
// in five), Space at a third of the runs' first frames.
std::vector<ScriptLine> RandomBorderInput(std::mt19937& random, int frames) {
  std::vector<ScriptLine> lines;
  const auto chance = [&random](int percent) { return int(random() % 100) < percent; };
  for (int total = 0; total < frames;) {
    ScriptLine line;
    line.left = chance(45);
    line.right = chance(45);
    line.up = chance(15);
    line.down = chance(15);
    line.space = chance(33);
    line.frames = 1 + int(random() % 30);
    total += line.frames;
    lines.push_back(line);
  }
  return lines;
}

struct ReplayCase {
  std::string name;
  std::string level;       // a shipped level's file name, or the text of a test level
  std::vector<ScriptLine> input;
  int frames;
  int walkCounter;         // the walking counter at both plays' first frame; -1: as the level start left it
  // The walking counter the play before the level left, when it was recorded
  // and when it is played back (a direct start also takes the side of the
  // last step from it).
  int carriedWhenRecorded = 0, carriedWhenPlayed = 0;
  bool directStart = false;   // StartDirectly instead of the level flow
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
  void Start(int playback, int walkCounter, int carried) const {
    FreshLevel();
    headless::SkipDrawing(true);
    Game->Stage = 0;
    Game->State = GameStateStartLevel;
    LevelSource = LevelSourcePlayer;
    NextLevelName = "CASE";
    PlaybackMode = playback;
    Player->Lives = 3;
    Player->FrameRate = carried;
    solutions::RunLevelFlow();
    if (walkCounter >= 0) Player->FrameRate = walkCounter;
  }

  // The same start without the intro card and its snapshot of the screen,
  // which cost more than the play of a short sequence: the actors reset,
  // the level loaded and, in playback, its solution.
  static void StartDirectly(int playback, int carried) {
    headless::SkipDrawing(true);
    Game->Stage = 0;
    LevelSource = LevelSourcePlayer;
    NextLevelName = SolutionName = "CASE";
    PlaybackMode = playback;
    Player->Lives = 3;
    Player->FrameRate = carried;
    Player->LastDirection = carried % 2 == 0 ? FacingLeft : FacingRight;
    ContactOffsetX = carried % 3 == 0 ? 0 : Player->LastDirection == FacingLeft ? -ContactShift : ContactShift;
    ResetActors();
    ASSERT_TRUE(LoadLevel(NextLevelName));
    if (PlaybackMode == 1) LoadSolution();
  }

  // Plays the input (none in playback) for `frames` frames or until play
  // ends; the player's place after every frame.
  static std::vector<Sample> Play(const std::vector<ScriptLine>& input, int frames) {
    std::vector<Sample> trace;
    solutions::PlayToEnd(input, frames, [&trace](int, int line) {
      trace.push_back({Player->X, Player->Y, CurrentRoomX, CurrentRoomY, Player->Action, Player->FrameRate,
                       PlaybackMode == 1 ? Recording[0][RecordIndex] : CurrentInputCode, Player->State,
                       ThrownWeapons(), line});
    });
    return trace;
  }

  // Plays the case live, keeps the recording, plays the file back and
  // compares the player's place frame for frame.
  std::vector<Sample> ExpectExactReplay(const ReplayCase& c, std::size_t index) {
    SCOPED_TRACE(c.name + " (" + (c.level.size() < 12 ? c.level : "test level") + ", case " +
                 std::to_string(index) + ")");
    InstallLevel(c);
    const auto start = [this, &c](int playback, int carried) {
      if (c.directStart) StartDirectly(playback, carried);
      else Start(playback, c.walkCounter, carried);
    };
    start(0, c.carriedWhenRecorded);
    EXPECT_EQ(Game->State, GameStatePlaying);
    const std::vector<Sample> live = Play(c.input, c.frames);
    KeepRecording(c.directStart);
    EXPECT_GT(live.size(), 10u);

    start(1, c.carriedWhenPlayed);
    EXPECT_EQ(Game->State, GameStatePlaying);
    EXPECT_EQ(PlaybackMode, 1) << "the solution was found";
    const std::vector<Sample> replayed = Play({}, int(live.size()) + 1);
    EXPECT_GE(replayed.size(), live.size() + 1) << "the replay ended early";
    for (std::size_t k = 0; k < live.size() && k + 1 < replayed.size(); ++k)
      if (!(replayed[k + 1] == live[k])) {
        ADD_FAILURE() << "frame " << k << ": live " << live[k] << ", replayed " << replayed[k + 1]
                      << Context(live, replayed, k);
        break;
      }
    return live;
  }

  // Keeps the recording as the exit would: the run in progress is closed by
  // the exit's code, then the file is written.
  // `quickly`: the bytes SaveSolution would write, without the safe write's
  // sync to the disk, which costs more than a short sequence's play.
  void KeepRecording(bool quickly) const {
    if (RecordIndex > 0 && Recording[0][RecordIndex - 1] == InputExit) return;   // kept at the exit
    CurrentInputCode = InputExit;
    RecordInputStep();
    if (!quickly) {
      ASSERT_TRUE(SaveSolution());
      return;
    }
    Bytes bytes;
    const auto int32 = [&bytes](int v) {
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(std::uint32_t(v) >> shift));
    };
    int32(RecordIndex);
    for (int i = 0; i <= RecordIndex; ++i) {
      bytes.push_back(std::uint8_t(Recording[0][i]));
      int32(Recording[1][i]);
    }
    folder.Write("PlayerLevels/" + SolutionName + ".sol", bytes);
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
  // The walking counter that a dig leaves times the jump right after it,
  // from every counter the dig may start with; live play counts it from the
  // codes it records, as playback does, not from keys that no code keeps.
  for (int counter = 0; counter <= solutions::MaxCarriedFrameRate; ++counter) {
    cases.push_back({"a dig down, then a jump at once", MovesLevel,
                     Script("right 95\ndown+space 1\nnone 44\nspace 1\nnone 30\n"), 200, counter});
    cases.push_back({"a dig sideways, then a jump at once with an arrow held", MovesLevel,
                     Script("right 12\nright+space 1\nnone 88\nleft+space 1\nleft 30\n"), 200, counter});
  }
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

// The routes that once left their recording when played back, each in the
// border rooms with the counter the play before left at one value when
// recorded and another when played back.
TEST_F(ReplayPropertyTest, RoutesThatDriftedReplayFrameForFrame) {
  const PlayerStart besideTheKnife = {27, 18, 0, 0}, atTheRightEdge = {28, 18, 1, 1}, atTheLeftEdge = {2, 18, 0, 0};
  struct Route {
    const char* name;
    PlayerStart start;
    const char* input;
    int frames;
  };
  const std::vector<Route> routes = {
      // The jump's codes reached the action step in playback and threw the
      // knife the moment it was taken; the later throw became a jump.
      {"a knife taken in the middle of a jump, thrown later", besideTheKnife,
       "right 4\nright+space 1\nright 10\nnone 20\nspace 1\nnone 20\nright+space 1\nright 30\n", 140},
      {"a knife taken in the middle of a jump and thrown in it", besideTheKnife,
       "right 4\nright+space 1\nnone 14\nspace 1\nnone 40\nleft+space 1\nleft 30\n", 140},
      // Live the key changed room in the middle of the jump, played back
      // only after it.
      {"a side jump across a border with the arrow held", atTheRightEdge, "right 14\nright+space 1\nright 60\n", 110},
      // Live the left arrow changed room, played back the code of both
      // arrows (down) did not.
      {"both arrows held at a room's edge", atTheLeftEdge, "left 17\nleft+right 10\nleft 10\nright 30\n", 80},
      // The carried counter made the jump 35 frames long once and 36 the
      // other time; the walk after it came out a step short.
      {"a side jump, then walking at once", atTheLeftEdge, "right 40\nright+space 1\nright 60\n", 120},
  };
  std::size_t index = 0;
  for (const Route& route : routes)
    for (int recorded = 0; recorded <= solutions::MaxCarriedFrameRate; ++recorded)
      for (int played = 0; played <= solutions::MaxCarriedFrameRate; ++played) {
        // Every pair of counters for the route they made drift, eight pairs
        // for the others.
        const bool counterRoute = &route == &routes.back();
        if (!counterRoute && played != solutions::MaxCarriedFrameRate - recorded) continue;
        // The whole level flow once per route, a direct start for the others.
        const bool flow = recorded == 0 && played == solutions::MaxCarriedFrameRate;
        ExpectExactReplay({std::string(route.name) + ", counter " + std::to_string(recorded) + " recorded, " +
                               std::to_string(played) + " played",
                           BordersLevel(route.start), Script(route.input), route.frames, -1, recorded, played, !flow},
                          index++);
      }
}

// What the random sequences over the border rooms made the player do, so a
// change to the rooms or the input that stops reaching a move is noticed.
struct BorderCoverage {
  int jumpPickups = 0;      // a knife or boomerang taken in the middle of a jump
  int jumpThrows = 0;       // thrown in the middle of a jump
  int jumpCrossings = 0;    // a side border crossed by a jump
  int walkCrossings = 0;    // a side border crossed by walking
  int fallCrossings = 0;    // a fall into the room below
  int climbCrossings = 0;   // a climb into the room above or below
  int bothArrowsAtEdge = 0; // frames at a side edge with both sideways arrows held
  int digs = 0;

  void Count(const std::vector<Sample>& live, const std::vector<ScriptLine>& input) {
    for (std::size_t k = 1; k < live.size(); ++k) {
      const Sample& before = live[k - 1];
      const Sample& now = live[k];
      const bool jumping = now.action == ActionJump;
      if (jumping && before.tool == ToolNone && (now.tool == ToolKnife || now.tool == ToolBoomerang)) ++jumpPickups;
      if (now.weapons > before.weapons && (jumping || before.action == ActionJump)) ++jumpThrows;
      if (now.roomX != before.roomX) ++(jumping ? jumpCrossings : walkCrossings);
      if (now.roomY != before.roomY) ++(now.action == ActionFall ? fallCrossings : climbCrossings);
      if ((now.action == ActionDigSideways || now.action == ActionDigDown) && before.action != now.action) ++digs;
      const ScriptLine& keys = input[std::size_t(now.line - 1)];
      if (keys.left && keys.right && (before.x < 3 || before.x > 757)) ++bothArrowsAtEdge;
    }
  }
};

// Thousands of seeded random sequences over the border rooms. Each is
// recorded after play that left the walking counter at one value and played
// back after play that left it at another, every pair of values in turn.
TEST_F(ReplayPropertyTest, RandomSequencesAcrossBordersReplayFrameForFrame) {
#ifdef QV_SANITIZED
  constexpr int Sequences = 256;   // the code under test runs several times slower
#else
  constexpr int Sequences = 2048;
#endif
  constexpr int Frames = 200;
  BorderCoverage seen;
  for (int sequence = 0; sequence < Sequences && !HasFailure(); ++sequence) {
    std::mt19937 random{std::uint32_t(sequence)};
    std::vector<ScriptLine> input = RandomBorderInput(random, Frames);
    for (std::size_t i = 0; i < input.size(); ++i) input[i].sourceLine = int(i) + 1;
    const ReplayCase c{"random input across the borders, seed " + std::to_string(sequence),
                       BordersLevel(BorderStarts[sequence % std::size(BorderStarts)]),
                       input,
                       Frames,
                       -1,
                       sequence % 8,
                       sequence / 8 % 8,
                       true};
    seen.Count(ExpectExactReplay(c, std::size_t(sequence)), input);
  }
  if (HasFailure()) return;
  EXPECT_GT(seen.jumpPickups, 0);
  EXPECT_GT(seen.jumpThrows, 0);
  EXPECT_GT(seen.jumpCrossings, 0);
  EXPECT_GT(seen.walkCrossings, 0);
  EXPECT_GT(seen.fallCrossings, 0);
  EXPECT_GT(seen.climbCrossings, 0);
  EXPECT_GT(seen.bothArrowsAtEdge, 0);
  EXPECT_GT(seen.digs, 0);
  std::cout << "jump pickups " << seen.jumpPickups << ", jump throws " << seen.jumpThrows << ", jump crossings "
            << seen.jumpCrossings << ", walk crossings " << seen.walkCrossings << ", falls " << seen.fallCrossings
            << ", climbs " << seen.climbCrossings << ", both arrows at an edge " << seen.bothArrowsAtEdge << ", digs "
            << seen.digs << "\n";
}

}  // namespace
