// The play-time keys: help and pause with their music, what stands still and
// what goes on while paused, the keys' order and consumption, the volume
// switches, F5, playback, the minimap's geometry.
#include "game/function_keys.h"
#include "game/game_reset.h"
#include "game/play_loop.h"
#include "image_fixtures.h"
#include "play_fixture.h"

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

constexpr int ManyPresents = 5000;

class FunctionKeysTest : public PlayTest {
 protected:
  void SetUp() override {
    ResetGameState();
    PlayTest::SetUp();
    for (int c = 0; c < RoomColumns; ++c) LevelMap.Set(c, 12, TileBrick);
    Difficulty = DifficultyEasy;
    Game->State = GameStatePlaying;
    Player->Lives = 3;
    savedHelpPicture = F1Image;
    headless::SetPresentHook([](int present) {
      if (present > ManyPresents) throw headless::StopRun{};
    });
  }
  void TearDown() override {
    F1Image = savedHelpPicture;
    PlayTest::TearDown();
  }
  // A frame of play with these keys pressed just before it.
  static void FrameWith(std::initializer_list<int> keys) {
    for (int key : keys) headless::Press(key);
    headless::PumpNow();
    RunPlayFrame();
  }
  // Presses `key` once the pause has shown `passes` pictures from now.
  static void PressAfter(int passes, int key) {
    headless::At(headless::PresentCount() + passes, [key] { headless::Press(key); });
  }
  // A song that plays, as after the first frame of a level.
  void StartSong() {
    CacheSong();
    RunPlayFrame();
    ASSERT_TRUE(MusicChannel);
    ASSERT_EQ(ChannelBusy(MusicChannel), 1);
  }
  Image savedHelpPicture;
};

// Blue of the help picture's corner pixel on the screen.
int HelpCornerBlue() { return int(headless::PixelOf(266 + 1, 150 + 1) & 0xFF); }

TEST_F(FunctionKeysTest, PauseAndHelpShowTheirPictureAndTreatTheMusic) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    bool musicHeld;
    bool helpShown;
  };
  int pausedBlue = -1;
  for (const Case& c : std::vector<Case>{{"F2 pauses and holds the song", {VkF2}, true, false},
                                         {"F1 shows the help and the song plays on", {VkF1}, false, true},
                                         {"F1 with F2 is the help", {VkF1, VkF2}, false, true}}) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    for (int col = 0; col < RoomColumns; ++col) LevelMap.Set(col, 12, TileBrick);
    F1Image = SolidImage(8, 8, Rgb(0, 0, 255));
    StartSong();
    std::vector<int> busy, blue;
    const int first = headless::PresentCount();
    headless::SetPresentHook([&](int present) {
      if (present > ManyPresents) throw headless::StopRun{};
      if (present == first + 3) {
        busy.push_back(ChannelBusy(MusicChannel));
        blue.push_back(HelpCornerBlue());
      }
    });
    PressAfter(4, VkF2);
    for (int key : c.keys) headless::Press(key);
    headless::PumpNow();
    RunPlayFrame();
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_EQ(busy[0] == 0, c.musicHeld);
    // The first case is the pause: its picture is the scene alone. The help
    // lays the blue picture over the same scene at 70%.
    if (!c.helpShown) pausedBlue = blue[0];
    const int weight = int(std::lround(255 * 0.7));
    EXPECT_EQ(blue[0], c.helpShown ? (255 * weight + pausedBlue * (255 - weight) + 127) / 255 : pausedBlue);
    EXPECT_EQ(headless::PresentCount(), first + 5) << "four pauses passes and the frame's own";
    EXPECT_EQ(ChannelBusy(MusicChannel), 1) << "leaving resumes the song";
    EXPECT_EQ(HelpShown, 0);
    EXPECT_EQ(BlinkCounter, 0);
    headless::SetPresentHook(nullptr);
  }
}

// The help leaves the level's song playing and the pause resumes it: after
// either, play goes on with the same channel, the song not started again.
TEST_F(FunctionKeysTest, HelpAndPauseDoNotStartTheSongAgain) {
  StartSong();
  const Channel song = MusicChannel;
  for (const auto& [name, key] : std::vector<std::pair<const char*, int>>{{"F1", VkF1}, {"F2", VkF2}, {"F1 again", VkF1}}) {
    SCOPED_TRACE(name);
    PressAfter(6, key);
    FrameWith({key});
    RunPlayFrame();
    EXPECT_TRUE(MusicChannel == song) << "the song started again";
    EXPECT_EQ(ChannelBusy(MusicChannel), 1);
  }
}

// The pause caption shows for 75 passes of every 100 from the first: each
// pass is compared with the same pause under an empty caption.
TEST_F(FunctionKeysTest, PauseCaptionBlinks) {
  constexpr int Passes = 205;
  auto captionArea = [this](const std::string& caption) {
    FreshLevel();
    Lang[56] = caption;
    std::vector<std::vector<std::uint32_t>> shown;
    headless::SetPresentHook([&shown](int present) {
      if (present > ManyPresents) throw headless::StopRun{};
      std::vector<std::uint32_t> area;
      for (int y = 290; y < 306; ++y)
        for (int x = 16 + 384 - 48; x < 16 + 384 + 48; ++x) area.push_back(headless::PixelOf(x, y));
      shown.push_back(area);
    });
    PressAfter(Passes, VkF2);
    FrameWith({VkF2});
    headless::SetPresentHook(nullptr);
    return shown;
  };
  const auto with = captionArea("PAUSED");
  const auto without = captionArea("");
  ASSERT_EQ(with.size(), std::size_t(Passes + 1));
  ASSERT_EQ(without.size(), with.size());
  // Present k + 1 shows what pass k drew; the first shows the play frame's picture.
  for (int k = 0; k < Passes; ++k) {
    SCOPED_TRACE(k);
    const bool captionShown = k >= 1 && k % 100 <= 74;
    EXPECT_EQ(with[k] != without[k], captionShown);
  }
}

TEST_F(FunctionKeysTest, LeavingAPauseResumesASongTheFlashHadHeld) {
  StartSong();
  HoldChannel(MusicChannel);
  AllGold = 1;
  AllGoldTimer = 10;
  PressAfter(40, VkF2);
  FrameWith({VkF2});
  EXPECT_EQ(AllGoldTimer, 11) << "the flash stands still while paused; only the frame's own step counts";
  EXPECT_EQ(ChannelBusy(MusicChannel), 1);
}

TEST_F(FunctionKeysTest, EscEndsThePauseAndIsUsedUp) {
  const int first = headless::PresentCount();
  PressAfter(3, VkEscape);
  FrameWith({VkF2});
  EXPECT_EQ(headless::PresentCount(), first + 4) << "no quit question after the pause";
  EXPECT_EQ(Game->State, GameStatePlaying);
  RunPlayFrame();
  EXPECT_EQ(headless::PresentCount(), first + 5);
}

TEST_F(FunctionKeysTest, KeysOfTheFrameThatEndsAPauseStillCount) {
  struct Case {
    const char* name;
    bool f3WithStart;   // F3 with the F2 that starts the pause, else with the one that ends it
    bool overviewOpened;
  };
  for (const Case& c : std::vector<Case>{{"F3 with the starting F2 is cleared by the pause", true, false},
                                         {"F3 with the ending F2 opens the overview next", false, true}}) {
    SCOPED_TRACE(c.name);
    OverviewRoomX = 5;
    const int first = headless::PresentCount();
    headless::At(first + 2, [&c] {
      headless::Press(VkF2);
      if (!c.f3WithStart) headless::Press(VkF3);
    });
    if (c.overviewOpened) headless::At(first + 4, [] { headless::Press(VkEscape); });
    if (c.f3WithStart) FrameWith({VkF2, VkF3});
    else FrameWith({VkF2});
    EXPECT_EQ(OverviewRoomX == 0, c.overviewOpened);
  }
}

TEST_F(FunctionKeysTest, F4SwitchesTheMinimapOnlyWhenEasyButAlwaysUsesThePress) {
  Difficulty = DifficultyHard;
  MinimapShown = 1;
  FrameWith({VkF4});
  EXPECT_EQ(MinimapShown, 1);
  Difficulty = DifficultyEasy;
  RunPlayFrame();
  EXPECT_EQ(MinimapShown, 1) << "the press made in difficulty 2 is gone";
  FrameWith({VkF4});
  EXPECT_EQ(MinimapShown, 0);
  FrameWith({VkF4});
  EXPECT_EQ(MinimapShown, 1);
}

TEST_F(FunctionKeysTest, F6AndF7SwitchTheirLevelAgainstTheSavedOne) {
  struct Case {
    double volume, saved, expected;
  };
  const std::vector<Case> cases = {{0.5, 0.7, 0}, {0, 0, double(0.8f)}, {0, 0.3, 0.3}, {-7e-8, 0.2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " saved " << c.saved);
    MusicVolume = SoundVolume = c.volume;
    SavedMusicVolume = SavedSoundVolume = c.saved;
    MusicChannel = SoundChannel = Channel{};
    SwitchVolume(MusicVolume, SavedMusicVolume, MusicChannel);   // no channel: only the level
    EXPECT_EQ(MusicVolume, c.expected);
    MusicVolume = c.volume;
    FrameWith({VkF6, VkF7});
    EXPECT_EQ(MusicVolume, c.expected);
    EXPECT_EQ(SoundVolume, c.expected);
    EXPECT_EQ(SavedMusicVolume, c.saved);
    EXPECT_EQ(SavedSoundVolume, c.saved);
  }
}

TEST_F(FunctionKeysTest, F5CostsALifeEvenDuringTheExit) {
  PlaceDoor(20, 8, 0, DoorOpen);
  Player->Action = ActionExit;
  FrameWith({VkF5});
  EXPECT_EQ(Player->Lives, 2);
  EXPECT_EQ(Player->Action, ActionDie);
}

TEST_F(FunctionKeysTest, PlaybackReadsNoFunctionKeyButF8) {
  PlaybackMode = 1;
  MinimapShown = 1;
  const int first = headless::PresentCount();
  FrameWith({VkF2, VkF1, VkF5, VkF4});
  EXPECT_EQ(headless::PresentCount(), first + 1);
  EXPECT_EQ(Player->Lives, 3);
  EXPECT_EQ(MinimapShown, 1);
  FrameWith({VkF8});
  EXPECT_EQ(Game->State, GameStateStartLevel);
}

// A pause in the middle of a move: while paused the player stands where he
// was, and afterwards the move ends where it would have without the pause,
// with the same frames recorded, so its replay follows the same road.
TEST_F(FunctionKeysTest, APauseDuringAMoveChangesNothingOfIt) {
  struct Sample {
    int x, y, action;
    bool operator==(const Sample&) const = default;
  };
  struct Run {
    std::vector<Sample> frames;   // after each play frame
    std::vector<int> pausedY;     // at each pause pass
    std::array<std::array<int, RecordingPairs>, 2> recording;
    int index, run;
  };
  struct Case {
    const char* name;
    std::function<void()> start;   // the move, begun before the first frame
    int pausedFrame;               // the frame whose keys open the pause
  };
  const std::vector<Case> cases = {
      {"a fall from the top onto the floor", [] { Player->Y = 0; Player->Action = ActionFall; }, 4},
      {"a fall paused on its first frame", [] { Player->Y = 0; Player->Action = ActionFall; }, 0},
      {"a jump to the right",
       [] {
         headless::KeyDown(VkRight);
         headless::Press(VkSpace);
         headless::PumpNow();
       },
       6},
  };
  constexpr int Frames = 60, PausePasses = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto play = [this, &c](bool pause) {
      FreshLevel();
      for (int col = 0; col < RoomColumns; ++col) LevelMap.Set(col, 12, TileBrick);
      Game->State = GameStatePlaying;
      c.start();
      Run run;
      for (int frame = 0; frame < Frames; ++frame) {
        const int first = headless::PresentCount();
        if (pause && frame == c.pausedFrame) {
          headless::SetPresentHook([&run, first](int present) {
            if (present > first + PausePasses + 1) throw headless::StopRun{};
            run.pausedY.push_back(Player->Y);
          });
          PressAfter(PausePasses, VkF2);
          FrameWith({VkF2});
          headless::SetPresentHook(nullptr);
        } else {
          RunPlayFrame();
        }
        run.frames.push_back({Player->X, Player->Y, Player->Action});
        headless::KeyUp(VkRight);   // a jump goes on without its key
        headless::PumpNow();
      }
      run.recording = Recording;
      run.index = RecordIndex;
      run.run = RunLength;
      return run;
    };
    const Run plain = play(false);
    const Run paused = play(true);
    ASSERT_EQ(plain.frames.back(), (Sample{plain.frames.back().x, 240, ActionFree})) << "landed on the floor";
    ASSERT_EQ(paused.pausedY.size(), std::size_t(PausePasses + 1));
    for (int y : paused.pausedY) EXPECT_EQ(y, paused.pausedY[0]) << "the player moved while paused";
    EXPECT_EQ(paused.pausedY[0], plain.frames[c.pausedFrame].y);
    EXPECT_TRUE(paused.frames == plain.frames) << "the move went another way after the pause";
    EXPECT_TRUE(paused.recording == plain.recording) << "the pause changed what was recorded";
    EXPECT_EQ(paused.index, plain.index);
    EXPECT_EQ(paused.run, plain.run);
    EXPECT_EQ(CurrentRoomY, 0);
  }
}

// A dying or an exit that ends during a pause ends the pause with it, so the
// sequence does not start over: the stage is lowered once, the level is
// completed once.
TEST_F(FunctionKeysTest, ASequenceThatEndsWhilePausedEndsThePause) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int stage;
    int state;
  };
  const std::vector<Case> cases = {
      {"dying", [] { Player->Action = ActionDie; }, 4, GameStateStartLevel},
      {"exit",
       [] {
         PlaceDoor(10, 10, 0, DoorOpen);
         Player->Action = ActionExit;
       },
       5, GameStateStartLevel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Game->State = GameStatePlaying;
    Game->Stage = 5;
    Played.fill(0);
    c.setUp();
    const int first = headless::PresentCount();
    PressAfter(700, VkF2);
    FrameWith({VkF2});
    EXPECT_LT(headless::PresentCount(), first + 400) << "the pause ended with the sequence";
    EXPECT_EQ(Game->Stage, c.stage);
    EXPECT_EQ(Game->State, c.state);
  }
}

TEST_F(FunctionKeysTest, LeavingAPauseSetsTheWalkingPose) {
  struct Case {
    int state, direction, frame;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 2}, {0, 1, 6}, {6, 2, 82}, {10, 2, 130}}) {
    SCOPED_TRACE(testing::Message() << c.state << "," << c.direction);
    Player->State = c.state;
    Player->Direction = c.direction;
    PressAfter(1, VkF2);
    PauseLoop(1);
    EXPECT_EQ(Player->Frame, c.frame);
    RunPlayFrame();   // frame 130 lies past the strip: drawn as nothing, no fault
  }
}

// ------------------------------------------------------------- the minimap

std::uint32_t Blend(std::uint32_t over, std::uint32_t under) {
  auto mix = [](int s, int d) { return (s * 128 + d * 127 + 127) / 255; };
  return Rgb(mix(over >> 16 & 0xFF, under >> 16 & 0xFF), mix(over >> 8 & 0xFF, under >> 8 & 0xFF),
             mix(over & 0xFF, under & 0xFF));
}

TEST_F(FunctionKeysTest, MinimapStandsAwayFromThePlayer) {
  for (const auto& [playerX, left] : std::vector<std::pair<int, int>>{{383, 712}, {384, 41}}) {
    SCOPED_TRACE(playerX);
    const std::uint32_t grey = Rgb(40, 40, 40);
    SetBlendMode(BlendMasked);
    SetDrawColour(40, 40, 40);
    FillRectangle(-16, 0, 800, 600);
    Player->X = playerX;
    DrawMinimap();
    // Room (0, 0) exists and is shown: red over the grey.
    EXPECT_EQ(headless::PixelOf(left + 3, 28), Blend(Rgb(255, 0, 0), Blend(Rgb(0, 255, 0), grey)));
    EXPECT_EQ(headless::PixelOf(left - 1, 28), grey);
    EXPECT_EQ(headless::PixelOf(left + 47, 70), Blend(Rgb(255, 255, 255), grey)) << "the last outline's side";
    EXPECT_EQ(headless::PixelOf(left + 48, 73), grey);
    EXPECT_EQ(headless::PixelOf(left + 20, 24), grey);
  }
}

// The play frame draws the minimap while it is on; F4 in easy switches it
// in the frame of the press, in hard it changes nothing.
TEST_F(FunctionKeysTest, ThePlayFrameDrawsTheMinimapWhileItIsOn) {
  struct Case {
    const char* name;
    int difficulty, shown;
    bool f4, drawn;
  };
  auto minimapArea = [this](const Case& c) {
    FreshLevel();
    Difficulty = c.difficulty;
    MinimapShown = c.shown;
    std::vector<std::uint32_t> area;
    headless::SetPresentHook([&area](int) {
      for (int y = 25; y < 73; ++y)
        for (int x = 16 + 696; x < 16 + 744; ++x) area.push_back(headless::PixelOf(x, y));
    });
    if (c.f4) FrameWith({VkF4});
    else RunPlayFrame();
    headless::SetPresentHook(nullptr);
    return area;
  };
  const auto none = minimapArea({"off", DifficultyEasy, 0, false, false});
  for (const Case& c : std::vector<Case>{{"on", DifficultyEasy, 1, false, true},
                                         {"F4 switches it off", DifficultyEasy, 1, true, false},
                                         {"F4 switches it on", DifficultyEasy, 0, true, true},
                                         {"F4 in hard leaves it on", DifficultyHard, 1, true, true},
                                         {"F4 in hard leaves it off", DifficultyHard, 0, true, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(minimapArea(c) != none, c.drawn);
  }
}

TEST_F(FunctionKeysTest, MinimapCellsAndTheirBlending) {
  const std::uint32_t grey = Rgb(40, 40, 40);
  SetDrawColour(40, 40, 40);
  FillRectangle(-16, 0, 800, 600);
  RoomUsed[2][1] = 1;
  CurrentRoomX = 2;
  CurrentRoomY = 1;
  Player->X = 500;
  DrawMinimap();
  const int left = 41;
  const std::uint32_t green = Blend(Rgb(0, 255, 0), grey);
  const std::uint32_t white = Blend(Rgb(255, 255, 255), grey);
  EXPECT_EQ(headless::PixelOf(left + 3, 28), green) << "room (0, 0)";
  EXPECT_EQ(headless::PixelOf(left + 16 + 3, 25 + 8 + 3), Blend(Rgb(255, 0, 0), green)) << "room (2, 1)";
  EXPECT_EQ(headless::PixelOf(left + 8 + 3, 25), white) << "an outline's side";
  EXPECT_EQ(headless::PixelOf(left + 8, 25), Blend(Rgb(255, 255, 255), white)) << "a corner is drawn twice";
  EXPECT_EQ(headless::PixelOf(left + 8 + 3, 25 + 3), grey) << "inside an outline";
  int r, g, b;
  GetDrawColour(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 0, 0}));
}

}  // namespace
