// The play frame: the all-gold flash, F8, the playback caption, and a level
// recorded by hand that replays the same from its solution file.
#include "game/dialog.h"
#include "game/lang_lines.h"
#include "game/level_format.h"
#include "game/play_loop.h"
#include "game/status_bar.h"
#include "game/world.h"
#include "play_fixture.h"

#include <algorithm>
#include <vector>

namespace {

std::uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b); }

class PlayLoopTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    LayFloor();
  }
  // A floor under the player's feet, so that it stands still without input.
  static void LayFloor() {
    for (int c = 0; c < RoomColumns; ++c) LevelMap.Set(c, 12, TileBrick);
  }
};

// Whether the status bar shows the flash's cover in the picture just presented.
bool BarCovered() { return headless::PixelOf(16 + 2, 590) == Rgb(BackRed, BackGreen, 100); }

TEST_F(PlayLoopTest, AllGoldFlashCoversTheBarEverySecondFrameThenResumesTheSong) {
  CacheSong();
  PlaceDoor(20, 8, 1, DoorClosed);
  AddItem(ItemGold, Player->X / CellPixels, Player->Y / CellPixels);
  std::vector<int> covered;
  headless::SetPresentHook([&covered](int present) {
    if (BarCovered()) covered.push_back(present);
  });
  for (int frame = 1; frame <= 149; ++frame) {
    RunPlayFrame();
    ASSERT_EQ(AllGold, 1) << frame;
    ASSERT_EQ(AllGoldTimer, frame);
    ASSERT_TRUE(MusicChannel) << "the song started before the piece was taken";
    ASSERT_EQ(ChannelBusy(MusicChannel), 0) << "paused through the flash, frame " << frame;
  }
  EXPECT_EQ(ExitDoor->State, DoorOpen);
  RunPlayFrame();
  EXPECT_EQ(AllGold, 0);
  EXPECT_EQ(AllGoldTimer, 0);
  EXPECT_EQ(ChannelBusy(MusicChannel), 1) << "the song resumes as the flash ends";
  std::vector<int> even;
  for (int f = 2; f <= 150; f += 2) even.push_back(f);
  EXPECT_EQ(covered, even);
}

TEST_F(PlayLoopTest, NoFlashInALesson) {
  CacheSong();
  TutorialMode = 1;
  TutorialLesson = 2;
  PlaceDoor(20, 8, 1, DoorClosed);
  AddItem(ItemGold, Player->X / CellPixels, Player->Y / CellPixels);
  for (int frame = 0; frame < 200; ++frame) RunPlayFrame();
  EXPECT_EQ(ExitDoor->State, DoorOpen);
  EXPECT_EQ(AllGold, 1);
  EXPECT_EQ(AllGoldTimer, 0);
  EXPECT_EQ(ChannelBusy(MusicChannel), 0) << "the song waits for the exit";
}

struct RestartCase {
  const char* name;
  int tutorial, playback;
  int stage, state, playbackAfter, difficulty;
};

TEST_F(PlayLoopTest, F8RestartsWithPlaybackSwitched) {
  const std::vector<RestartCase> cases = {
      {"by hand to playback", 0, 0, 4, GameStateStartLevel, 1, DifficultyEasy},
      {"playback back to by hand", 0, 1, 4, GameStateStartLevel, 0, DifficultyEasy},
      {"nothing in a lesson", 1, 1, 5, GameStatePlaying, 1, DifficultyHard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    LayFloor();
    TutorialMode = c.tutorial;
    TutorialLesson = c.tutorial;
    PlaybackMode = c.playback;
    LastLoadedPair = 0;
    Game->Stage = 5;
    Difficulty = DifficultyHard;
    AllGold = 1;   // pressed during the flash
    AllGoldTimer = 40;
    headless::Press(VkF8);
    headless::PumpNow();
    const int before = headless::PresentCount();
    RunPlayFrame();
    EXPECT_EQ(headless::PresentCount(), before + 1) << "the frame still runs to its end";
    EXPECT_EQ(Game->Stage, c.stage);
    EXPECT_EQ(Game->State, c.state);
    EXPECT_EQ(PlaybackMode, c.playbackAfter);
    EXPECT_EQ(Difficulty, c.difficulty);
    EXPECT_EQ(KeyPresses(VkF8), 0) << "the press is consumed";
    ResetActors();   // as the level starts again
    EXPECT_EQ(AllGold, 0) << "the flash is not carried into the restarted level";
    EXPECT_EQ(AllGoldTimer, 0);
  }
}

// Esc asks whether to leave: Y goes back to the title, N back into the
// frame, which still ends with its own flip.
TEST_F(PlayLoopTest, EscapeAsksBeforeLeaving) {
  for (const auto& [answer, state] : std::vector<std::pair<int, int>>{{78, GameStatePlaying}, {89, GameStateTitle}}) {
    SCOPED_TRACE(answer);
    FreshLevel();
    LayFloor();
    headless::Press(VkEscape);
    headless::PumpNow();
    int lastPresent = 0;
    headless::At(headless::PresentCount() + 2, [key = answer] { headless::Press(key); });
    headless::SetPresentHook([&lastPresent](int present) {
      lastPresent = present;
      if (present > 100) throw headless::StopRun{};
    });
    const int before = headless::PresentCount();
    RunPlayFrame();
    EXPECT_EQ(Game->State, state);
    EXPECT_GT(lastPresent, before + 2) << "the dialog's own flips, then the frame's";
    EXPECT_EQ(DialogAnswer, AnswerNone);
  }
}

// The frame kept beside the loop draws without updating the world: a gold
// piece under the player stays. Flag 0 also flips the picture.
TEST_F(PlayLoopTest, PlayFrameDrawsWithoutTheWorld) {
  for (const auto& [flag, presents] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {2, 0}}) {
    SCOPED_TRACE(flag);
    FreshLevel();
    LayFloor();
    AddItem(ItemGold, Player->X / CellPixels, Player->Y / CellPixels);
    const int before = headless::PresentCount();
    PlayFrame(flag);
    EXPECT_EQ(headless::PresentCount() - before, presents);
    EXPECT_EQ(ItemList->Count(), 1);
    EXPECT_EQ(ItemAnimTick, 1) << "the scene was drawn";
  }
}

TEST_F(PlayLoopTest, PlaybackCaptionBlinks) {
  Lang[LangReplay] = "replay";
  PlaybackMode = 1;
  auto captionShown = [] {
    for (int y = 3; y < 19; ++y)
      for (int x = 16 + 19; x < 16 + 19 + 16 * 6; ++x)
        if ((headless::PixelOf(x, y) & 0xFFFFFFu) != 0) return true;
    return false;
  };
  for (const auto& [tutorial, before, shown] : std::vector<std::tuple<int, int, bool>>{
           {0, 39, false}, {0, 40, true}, {0, 78, true}, {0, 79, false}, {1, 40, false}}) {
    SCOPED_TRACE(testing::Message() << "counter " << before << " tutorial " << tutorial);
    TutorialMode = tutorial;
    BlinkCounter = before;
    ClearScreen();
    PlaybackStep();
    EXPECT_EQ(captionShown(), shown);
    int r, g, b;
    GetDrawColour(r, g, b);
    EXPECT_EQ(Rgb(r, g, b), Rgb(255, 255, 255));
  }
  TutorialMode = 0;
  int shownFrames = 0;
  for (int frame = 0; frame < PlaybackBlinkPeriod; ++frame) {
    ClearScreen();
    PlaybackStep();
    shownFrames += captionShown();
  }
  EXPECT_EQ(shownFrames, 39);
}

// Input over ranges of frames: an arrow held, or the action key pressed once.
struct Hold { int vk, from, frames; };

// A level played by hand while recording, its solution saved and loaded, and
// the level played again from the solution with no input: the player passes
// the same positions, one frame later: the recorder counts the leading run
// by its frames and every later run by its frames less one, and the reader
// adds 1 to each, so the leading run replays a frame longer than it was
// played and every later run at its own length.
TEST_F(PlayLoopTest, RecordedInputReplaysTheSamePositions) {
  LevelSource = LevelSourcePlayer;
  SolutionName = "MINE";
  const std::vector<Hold> script = {{VkRight, 3, 10}, {VkLeft, 13, 1}, {VkLeft, 20, 6}, {VkSpace, 30, 1},
                                    {VkRight, 60, 12}, {VkSpace, 66, 1}, {VkLeft, 100, 2}};
  const int frames = 130;
  auto held = [&script](int frame) {
    for (const Hold& h : script)
      if (h.vk != VkSpace && frame >= h.from && frame < h.from + h.frames) return h.vk;
    return 0;
  };
  const int startX = Player->X, startY = Player->Y;
  std::vector<std::pair<int, int>> byHand;
  std::vector<int> heights;
  int down = 0;
  for (int frame = 0; frame < frames; ++frame) {
    const int vk = held(frame);
    if (vk != down) {
      if (down) headless::KeyUp(down);
      if (vk) headless::KeyDown(vk);
      down = vk;
    }
    for (const Hold& h : script)
      if (h.vk == VkSpace && h.from == frame) headless::Press(VkSpace);
    headless::PumpNow();
    RunPlayFrame();
    byHand.emplace_back(Player->X, Player->Y);
    heights.push_back(Player->Y);
  }
  if (down) headless::KeyUp(down);
  headless::PumpNow();
  // The exit records its code, which closes the last run.
  CurrentInputCode = InputExit;
  RecordInputStep();
  ASSERT_TRUE(SaveSolution());
  ASSERT_NE(byHand.back(), std::make_pair(startX, startY)) << "the script moved the player";
  ASSERT_LT(*std::min_element(heights.begin(), heights.end()), startY) << "and made it jump";

  FreshLevel();
  LayFloor();
  LevelSource = LevelSourcePlayer;
  SolutionName = "MINE";
  PlaybackMode = 1;
  LoadSolution();
  ASSERT_EQ(PlaybackMode, 1);
  std::vector<std::pair<int, int>> replayed;
  for (int frame = 0; frame <= frames; ++frame) {
    RunPlayFrame();
    replayed.emplace_back(Player->X, Player->Y);
  }
  EXPECT_EQ(replayed.front(), std::make_pair(startX, startY));
  const std::vector<std::pair<int, int>> behindByOne(replayed.begin() + 1, replayed.end());
  EXPECT_EQ(behindByOne, byHand);
}

// A test level started as the editor starts one: the intro card, then play
// until the player, walking right, has taken the gold, entered the opened
// door and left through it. The walk is recorded and kept as the solution.
TEST_F(PlayLoopTest, ATestLevelIsPlayedToItsExit) {
  LevelData level;
  level.rooms = {{0, 0}};
  for (int c = 0; c < RoomColumns; ++c) level.Tile(0, 0, c, 12) = TileBrick;
  level.player = {10, 10, 0, 0};
  level.items = {{14, 10, ItemGold, ItemGold * 8, 0, 0}};
  level.exitDoor = {20, 8, 1, 0, 0};
  folder.Write("PlayerLevels/mine", LevelBytes(level));
  LevelSource = LevelSourcePlayer;
  NextLevelName = "mine";
  Game->State = GameStateStartLevel;
  headless::At(headless::PresentCount() + 2, [] { headless::Press(VkSpace); });   // past the card
  int playFrames = 0;
  headless::SetPresentHook([&playFrames](int present) {
    if (Game->State == GameStatePlaying) ++playFrames;
    if (present > 1000) throw headless::StopRun{};
  });
  NextLevel();
  ASSERT_EQ(Game->State, GameStatePlaying);
  ASSERT_EQ(Player->X, 240);
  headless::KeyDown(VkRight);
  headless::PumpNow();
  ASSERT_NO_THROW(PlayLoop());
  EXPECT_EQ(Game->State, GameStateStartLevel) << "the level was completed";
  EXPECT_EQ(ItemList->Count(), 0);
  EXPECT_GT(playFrames, 326) << "the exit sequence ran its frames";
  EXPECT_GT(folder.Read("PlayerLevels/MINE.sol").size(), 4u) << "the walk was kept as the solution";
}

}  // namespace
