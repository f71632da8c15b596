// Whole levels on the headless backend: "Level 1" played by scripted keys
// from the level selection to the next level's intro card, and a small test
// level played by hand, kept as its solution and replayed through F8 with
// the same positions frame by frame.
#include "game/lang_lines.h"
#include "game/level_format.h"
#include "game/play_loop.h"
#include "player_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// One part of a route: arrows held (and Space at its first frame) until the
// condition holds; `until` sees the frames already spent on the part.
struct Move {
  const char* name;
  std::vector<int> keys;
  bool space;
  std::function<bool(int frames)> until;
};

Move Walk(const char* name, int vk, std::function<bool()> until) {
  return {name, {vk}, false, [until](int) { return until(); }};
}
Move Rest(int frames) {
  return {"rest", {}, false, [frames](int spent) { return spent >= frames; }};
}
Move JumpMove(int vk) {
  return {"jump", {vk}, true, [](int spent) { return spent >= 1; }};
}
// Until the player is free again after the move in progress.
Move Settle() {
  return {"settle", {}, false, [](int) { return Player->Action == ActionFree; }};
}
Move Climb(const char* name, int vk, int y) {
  return {name, {vk}, false, [y](int) { return Player->Y == y && Player->Action == ActionFree; }};
}

struct Sample {
  int x, y, roomX, roomY, action;
  bool operator==(const Sample&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Sample& s) {
  return out << "(" << s.x << ", " << s.y << ") room " << s.roomX << "," << s.roomY << " action " << s.action;
}

Sample Now() { return {Player->X, Player->Y, CurrentRoomX, CurrentRoomY, Player->Action}; }

class ReplayTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    StartGame();
    MakeFolder(ShotFolder());
  }

  // A game of standard levels at its start, with the texts the level flow
  // shows and builds file names from.
  static void StartGame() {
    Lang[LangLessonPrefix] = "Lesson ";
    Lang[LangLevelPrefix] = "Level ";
    Lang[LangPressToStart] = "Press space";
    Lang[LangReplay] = "Playback";
    Lang[LangChooseHint] = "Choose a level";
    Game->Stage = 0;
    Game->State = GameStateStartLevel;
    LevelSource = LevelSourceStandard;
    Player->Lives = 3;
  }

  static std::string ShotFolder() { return std::string(QV_BINARY_DIR "/replay-shots"); }
  static void Shot(const std::string& name) { headless::SaveScreenshot(ShotFolder().append("/").append(name).append(".png")); }

  // Plays frames until the state leaves play, driving the route from the
  // present hook: after each frame the sample is taken, then the keys of the
  // route's current part are set for the next frame.
  std::vector<Sample> PlayRoute(const std::vector<Move>& route, int frameLimit,
                                const std::function<void(int frame)>& atFrame = nullptr) {
    std::vector<Sample> trace;
    std::size_t part = 0;
    int spent = 0;
    const int first = headless::PresentCount();
    headless::SetPresentHook([&](int present) {
      const int frame = present - first;
      trace.push_back(Now());
      if (atFrame) atFrame(frame);
      if (frame > frameLimit) throw headless::StopRun{};
      while (part < route.size() && route[part].until(spent)) {
        ++part;
        spent = 0;
      }
      Hold({});
      if (part < route.size()) {
        for (int vk : route[part].keys) headless::KeyDown(vk);
        if (route[part].space && spent == 0) headless::Press(VkSpace);
        ++spent;
      }
      headless::PumpNow();
    });
    EXPECT_NO_THROW(PlayLoop()) << "stuck in part " << (part < route.size() ? route[part].name : "after the route");
    headless::SetPresentHook(nullptr);
    return trace;
  }

  // The level flow with the intro card passed by Space at its first frame;
  // the card's picture is kept as `shot` when named.
  static void StartLevel(const std::string& shot = "") {
    bool taken = shot.empty();
    headless::SetPresentHook([shot, taken](int) mutable {
      if (!taken) Shot(shot);
      taken = true;
      headless::Press(VkSpace);
      headless::PumpNow();
    });
    NextLevel();
    headless::SetPresentHook(nullptr);
  }
};

TEST_F(ReplayTest, Level1FromTheSelectionToTheNextCard) {
  for (const char* name : {"Level 1", "Level 2"})
    folder.Write(std::string("Levels/") + name, ReadBytes(std::string(QV_SOURCE_DIR "/assets/Levels/") + name));
  // The selection: level 1 under the pointer, chosen with Enter.
  headless::MovePointer(40, 60);
  headless::At(headless::PresentCount() + 1, [] { headless::Press(VkEnter); });
  StartLevel();
  ASSERT_EQ(Game->State, GameStatePlaying);
  ASSERT_EQ(Game->Stage, 1);
  ASSERT_EQ(ExitDoor->Frame, 3) << "three gold pieces";

  const auto x = [](auto test) { return [test] { return test(Player->X); }; };
  const std::vector<Move> route = {
      Walk("right over the gold", VkRight, x([](int v) { return v >= 651; })),
      Walk("back to the right ladder", VkLeft, x([](int v) { return v <= 503; })),
      Climb("up to the middle floor", VkUp, 312),
      Walk("left over the gold", VkLeft, x([](int v) { return v <= 60; })),
      Walk("right to the left ladder", VkRight, x([](int v) { return v >= 240; })),
      Climb("up to the top floor", VkUp, 144),
      Walk("right over the gold", VkRight, x([](int v) { return v >= 660; })),
      Walk("back to the ladder", VkLeft, x([](int v) { return v <= 263; })),
      Climb("down to the middle floor", VkDown, 312),
      Walk("right to the right ladder", VkRight, x([](int v) { return v >= 480; })),
      Climb("down to the bottom", VkDown, 504),
      Walk("left into the door", VkLeft, x([](int v) { return v <= 120; })),
  };
  int exitFrame = -1;
  PlayRoute(route, 3000, [&exitFrame](int frame) {
    if (frame == 1) Shot("level1-start");
    if (Player->Y == 144 && Player->X == 450) Shot("level1-top-floor");
    if (Player->Action == ActionExit && exitFrame < 0) exitFrame = frame;
    if (exitFrame >= 0 && frame == exitFrame + 100) Shot("level1-exit");
  });
  EXPECT_EQ(Game->State, GameStateStartLevel);
  EXPECT_EQ(ItemList->Count(), 0) << "every gold piece taken";
  EXPECT_EQ(folder.Read("Played.Bin").at(0), 1) << "level 1 marked completed";

  StartLevel("level2-card");
  EXPECT_EQ(Game->State, GameStatePlaying);
  EXPECT_EQ(Game->Stage, 2);
  EXPECT_EQ(CurrentLevelName.empty(), false);
}

struct LevelRoute {
  const char* name;
  int stage;          // Game.Stage before the level flow; -1 for the first lesson
  std::vector<Move> route;
};

// The next levels, each by its own route, from the intro card to the exit.
TEST_F(ReplayTest, LevelsPlayToTheirExit) {
  const auto x = [](auto test) { return [test] { return test(Player->X); }; };
  const auto space = [](const char* name) { return Move{name, {}, true, [](int spent) { return spent >= 1; }}; };
  const std::vector<LevelRoute> levels = {
      {"Level 11", 10,
       {Walk("to the ladder over the hammer", VkRight, x([](int v) { return v >= 264; })),
        Climb("up", VkUp, 312), Walk("left over the gold", VkLeft, x([](int v) { return v <= 60; })),
        Walk("back to the ladder", VkRight, x([](int v) { return v >= 264; })), Climb("down", VkDown, 504),
        Walk("into the stone wall", VkRight, x([](int v) { return v >= 339; })), space("hammer"), Settle(),
        Walk("over the gold into the next room", VkRight,
             [] { return CurrentRoomX == 1 && Player->X >= 193; }),
        space("drill"), Settle(),
        Walk("over the knife and the gold to the door", VkRight, x([](int v) { return v >= 598; }))}},
      {"Level 6", 5,
       {Walk("over the scoop to the gold", VkRight, x([](int v) { return v >= 303; })),
        Walk("back beside the thin stone", VkLeft, x([](int v) { return v <= 255; })), space("scoop"), Settle(),
        Walk("into the hole", VkLeft, [] { return Player->Action == ActionFall; }), Settle(),
        Walk("over the gold", VkRight, x([](int v) { return v >= 282; })),
        Walk("over the pick to the thick stone", VkLeft, x([](int v) { return v <= 117; })), space("pick"),
        Settle(), Walk("into the deep hole", VkLeft, [] { return Player->Action == ActionFall; }), Settle(),
        Walk("over the gold to the ladder", VkRight, x([](int v) { return v >= 528; })), Climb("up", VkUp, 240),
        Walk("over the ledge's gold", VkRight, x([](int v) { return v >= 645; })),
        Walk("back to the ladder", VkLeft, x([](int v) { return v <= 528; })), Climb("down", VkDown, 504),
        Walk("to the door", VkRight, x([](int v) { return v >= 670; }))}},
      {"Tut1", -1,
       {Walk("over the gold to the first ladder", VkRight, x([](int v) { return v >= 408; })),
        Climb("up to the middle floor", VkUp, 336),
        Walk("over the gold to the second ladder", VkLeft, x([](int v) { return v <= 96; })),
        Climb("up to the top floor", VkUp, 168),
        Walk("over the last gold and off the open end", VkRight, [] { return Player->Action == ActionFall; }),
        Settle(), Walk("into the open door", VkRight, x([](int v) { return v >= 672; }))}},
  };
  for (const LevelRoute& level : levels) {
    SCOPED_TRACE(level.name);
    FreshLevel();
    StartGame();
    const std::string file = level.name;
    folder.Write("Levels/" + file, ReadBytes(std::string(QV_SOURCE_DIR "/assets/Levels/") + file));
    Game->Stage = level.stage;
    Game->State = GameStateStartLevel;
    if (level.stage < 0) {
      // The first lesson, chosen on the lesson selection; without its
      // solution it is played by hand.
      TutorialMode = 1;
      TutorialLesson = 0;
      LevelSource = LevelSourcePlayer;
      headless::MovePointer(20, 60);
      headless::At(headless::PresentCount() + 1, [] { headless::Press(VkEnter); });
    }
    StartLevel();
    ASSERT_EQ(Game->State, GameStatePlaying);
    ASSERT_EQ(PlaybackMode, 0);
    int digs = 0;
    PlayRoute(level.route, 3000, [&](int) {
      if (Player->Action != ActionDigSideways && Player->Action != ActionDigDown) return;
      if (DigTimer == 7 && DigStage % 3 == 1) Shot(file + "-dig" + std::to_string(++digs));
    });
    EXPECT_EQ(Game->State, GameStateStartLevel);
    EXPECT_EQ(ItemList->Count(), 0) << "every gold piece and tool taken";
    TutorialMode = 0;
    LevelSource = LevelSourceStandard;
  }
}

// Two rooms: a gap to jump, a ladder to an upper floor, a fall from its end
// and a walk through the room edge to the door.
LevelData TrialLevel() {
  LevelData level;
  level.rooms = {{0, 0}, {1, 0}};
  for (int room = 0; room < 2; ++room) {
    for (int c = 0; c < RoomColumns; ++c) {
      level.Tile(room, 0, c, 0) = TileBrick;
      level.Tile(room, 0, c, 23) = TileBrick;
      level.Tile(room, 0, c, 20) = TileBrick;
    }
    for (int r = 0; r < RoomRows; ++r) level.Tile(room, 0, room == 0 ? 0 : 31, r) = TileBrick;
  }
  level.Tile(0, 0, 10, 20) = level.Tile(0, 0, 11, 20) = TileEmpty;   // the gap
  for (int c = 16; c <= 25; ++c) level.Tile(0, 0, c, 14) = TileBrick;   // the upper floor
  for (int r = 14; r <= 19; ++r) {
    level.Tile(0, 0, 18, r) = TileLadder;
    level.Tile(0, 0, 19, r) = TileLadderRight;
  }
  level.player = {2, 18, 0, 0};
  level.items = {{14, 18, ItemGold, ItemGold * 8, 0, 0},
                 {22, 12, ItemGold, ItemGold * 8, 0, 0},
                 {5, 18, ItemGold, ItemGold * 8, 1, 0}};
  level.exitDoor = {10, 16, 3, 1, 0};
  return level;
}

// The walking pose's counter carries over from the level played before, and
// it decides whether a jump's first step comes in its first frame or its
// second. The trial level rests after each landing, so its solution replays
// to the exit whichever counter the recording and the replay start with.
struct ReplayCase {
  const char* name;
  int recordedFrom;     // the counter as the recorded play starts
  int replayedFrom;     // as the replay starts; -1: what the recorded play left
  int lag;              // replay frames minus recorded frames at the exit
};

TEST_F(ReplayTest, TestLevelReplaysItsSolution) {
  const std::vector<ReplayCase> cases = {
      // 62 steps to the gap leave the counter above 0 in both plays: 35-frame
      // jumps. The reader lengthens the first run by a frame, so the replay
      // runs one frame behind the recorded play, frame for frame.
      {"the same jump in both", 0, -1, 1},
      // Both jumps take 36 frames and are read back as a run of 37, whose
      // last frame the replay skips; the recorder stores the pair (0, 0)
      // after such a run for that frame, so the replay stays one frame
      // behind, as after every other jump.
      {"36-frame jumps in both", 2, 2, 1},
      // One jump 35 frames, the other 36: positions differ during the jump.
      {"a longer jump in the replay", 0, 2, 1},
      {"a shorter jump in the replay", 2, 0, 1},
  };
  for (const ReplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    StartGame();
    // Nothing is drawn: the places of the two plays are what is compared
    // (the levels above are played drawn).
    headless::SkipDrawing(true);
    folder.Write("PlayerLevels/trial", LevelBytes(TrialLevel()));
    LevelSource = LevelSourcePlayer;
    NextLevelName = "trial";
    Game->State = GameStateStartLevel;
    StartLevel();
    ASSERT_EQ(Game->State, GameStatePlaying);
    ASSERT_EQ(std::vector<int>({Player->X, Player->Y}), std::vector<int>({48, 432}));
    Player->FrameRate = c.recordedFrom;

    const auto x = [](auto test) { return [test] { return test(Player->X); }; };
    const std::vector<Move> route = {
        Walk("to the gap", VkRight, x([](int v) { return v >= 234; })),
        Rest(10),
        JumpMove(VkRight),
        Settle(),
        Rest(10),
        Walk("over the gold to the ladder", VkRight, x([](int v) { return v >= 420; })),
        Climb("up the ladder", VkUp, 288),
        Rest(5),
        Walk("off the upper floor", VkRight, [] { return Player->Action == ActionFall; }),
        Settle(),
        Rest(10),
        Walk("into the next room and the door", VkRight, [] { return CurrentRoomX == 1 && Player->X >= 262; }),
    };
    const std::vector<Sample> byHand = PlayRoute(route, 3000);
    ASSERT_EQ(Game->State, GameStateStartLevel);
    ASSERT_EQ(PathKind(LevelDir + "TRIAL.sol"), 1) << "the solution was kept";

    // The same level again, by hand: F8 in its first frame restarts it with
    // the solution playing.
    StartLevel();
    ASSERT_EQ(PlaybackMode, 0);
    headless::Press(VkF8);
    headless::PumpNow();
    RunPlayFrame();
    ASSERT_EQ(Game->State, GameStateStartLevel);
    StartLevel();
    ASSERT_EQ(PlaybackMode, 1);
    if (c.replayedFrom >= 0) Player->FrameRate = c.replayedFrom;
    const std::vector<Sample> replayed = PlayRoute({}, 3000);
    EXPECT_EQ(Game->State, GameStateStartLevel) << "the replay completed the level";
    EXPECT_EQ(int(replayed.size()) - int(byHand.size()), c.lag);
    if (c.replayedFrom >= 0) continue;
    for (std::size_t k = 0; k < byHand.size(); ++k) {
      ASSERT_EQ(replayed[k + 1], byHand[k]) << "frame " << k + 1;
    }
  }
}

}  // namespace
