// Dying, lives and game over; the exit through the open door: the progress
// file, the next level, the end of the tutorial and a player level's solution.
#include "game/lang_lines.h"
#include "game/level_flow.h"
#include "player_fixture.h"

#include <filesystem>
#include <set>
#include <vector>

namespace {

using PlayerLifeTest = PlayerTest;

struct DeathCase {
  const char* name;
  int lives;        // after the cause of the death took its life
  int difficulty;
  int state;        // Game.State after the sequence
  int livesAfter;
  int sourceAfter;
};

TEST_F(PlayerLifeTest, DyingEndsInARestartOrGameOver) {
  const std::vector<DeathCase> cases = {
      {"lives beyond one are not carried over", 2, DifficultyEasy, GameStateStartLevel, 1, LevelSourcePlayer},
      {"the same in difficulty 2", 2, DifficultyHard, GameStateStartLevel, 1, LevelSourcePlayer},
      {"no life left in difficulty 1 plays on", 0, DifficultyEasy, GameStateStartLevel, 1, LevelSourcePlayer},
      {"no life left in difficulty 2 is game over", 0, DifficultyHard, GameStateGameOver, 0, LevelSourceStandard},
  };
  for (const DeathCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Game->Stage = 4;
    Game->State = GameStatePlaying;
    LevelSource = LevelSourcePlayer;
    Difficulty = c.difficulty;
    Player->Lives = c.lives;
    Player->Action = ActionDie;
    MusicChannel = StartSound(LoadSoundClip("incbin::Sfx/Gold.ogg", 1));
    Frames(1);
    EXPECT_EQ(ChannelBusy(MusicChannel), 0) << "the music stops at once";
    EXPECT_EQ(Player->Frame, 126);
    std::set<int> shown;
    for (int frame = 2; frame <= 99; ++frame) {
      Frames(1);
      shown.insert(Player->Frame + Player->FrameCounter);
    }
    EXPECT_EQ(shown, (std::set<int>{126, 127, 128, 129})) << "the dying pictures turn";
    EXPECT_EQ(Player->Frame + Player->FrameCounter, 126 + 12 % 4) << "frame 99: the phase advanced 12 times";
    Frames(1);
    EXPECT_EQ(Player->Frame + Player->FrameCounter, 123) << "frame 100: lying still";
    Frames(50);
    EXPECT_EQ(Game->State, GameStatePlaying) << "frame 150";
    Frames(1);
    EXPECT_EQ(Game->State, c.state);
    EXPECT_EQ(Game->Stage, 3) << "the flow starts the same level again";
    EXPECT_EQ(Player->Lives, c.livesAfter);
    EXPECT_EQ(LevelSource, c.sourceAfter);
    EXPECT_EQ(Player->DyingCounter, 0);
    LevelSource = LevelSourceStandard;
  }
}

// After a death the level flow loads the same standard level again.
TEST_F(PlayerLifeTest, DeathRestartsTheSameLevel) {
  folder.Write("Levels/Level 3", ReadBytes(std::string(QV_SOURCE_DIR "/assets/Levels/Level 3")));
  Lang[LangLevelPrefix] = "Level ";
  Game->Stage = 3;
  Player->Lives = 0;
  Player->Action = ActionDie;
  Player->X = Player->Y = 0;
  Frames(DyingFrames);
  ASSERT_EQ(Game->State, GameStateStartLevel);
  headless::Press(VkSpace);   // past the intro card
  headless::PumpNow();
  NextLevel();
  EXPECT_EQ(Game->State, GameStatePlaying);
  EXPECT_EQ(Game->Stage, 3);
  EXPECT_EQ(CurrentLevelName.empty(), false);
  EXPECT_EQ(Player->Action, ActionFree);
  EXPECT_EQ(Player->X, StartX);
  EXPECT_EQ(Player->Y, StartY);
}

struct ExitCase {
  const char* name;
  int source;
  int tutorial, lesson;
  int playback;
  int state;          // Game.State after the exit
  bool progressFile;  // "Played.Bin" written
  bool solution;      // "<name>.sol" written into the player-level folder
};

TEST_F(PlayerLifeTest, ExitCompletesTheLevel) {
  const std::vector<ExitCase> cases = {
      {"a standard level", LevelSourceStandard, 0, 0, 0, GameStateStartLevel, true, false},
      {"a standard level watched in playback", LevelSourceStandard, 0, 0, 1, GameStateStartLevel, true, false},
      {"a player level played by hand keeps its solution", LevelSourcePlayer, 0, 0, 0, GameStateStartLevel, false,
       true},
      {"a player level in playback stores nothing", LevelSourcePlayer, 0, 0, 1, GameStateStartLevel, false, false},
      {"lesson 10 goes on to the next", LevelSourcePlayer, 1, 10, 1, GameStateStartLevel, false, false},
      {"lesson 11 ends the tutorial", LevelSourcePlayer, 1, 11, 1, GameStateTitle, false, false},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    std::filesystem::remove(folder.File("Played.Bin"));
    std::filesystem::remove(LevelDir + "MINE.sol");
    Played.fill(0);
    Played[2] = 2;
    Game->Stage = 5;
    LevelSource = c.source;
    TutorialMode = c.tutorial;
    TutorialLesson = c.lesson;
    PlaybackMode = c.playback;
    SolutionName = "MINE";
    AllGold = 1;
    PlaceDoor(10, 5, 0, DoorClosed);
    ExitDoor->FrameRate = 29;
    Player->Action = ActionExit;
    bbWeapons::New();
    int frames = 0;
    while (Game->State == GameStatePlaying && frames < 400) {
      ClearScreen();
      Frames(1);
      ++frames;
      if (frames == 1) {
        EXPECT_EQ(ExitDoor->Frame, 17);
        EXPECT_EQ(ExitDoor->State, DoorExiting);
        EXPECT_EQ(AllGold, 0);
      }
      if (frames == 200) {
        EXPECT_EQ(DrawnPixels(240, 216, 48, 72), 0) << "the player is not drawn";
      }
    }
    EXPECT_EQ(frames, 326);
    EXPECT_EQ(Game->State, c.state);
    EXPECT_EQ(PlaybackMode, 0);
    EXPECT_EQ(ExitDoor->Frame, 30);
    EXPECT_EQ(std::vector<int>({ExitDoor->FrameRate, ExitDoor->FrameCounter}), std::vector<int>({0, 0}));
    EXPECT_EQ(WeaponList->Count(), 0);
    const Bytes progress = folder.Read("Played.Bin");
    if (c.progressFile) {
      Bytes expected(70, 0);
      expected[1] = 2;
      expected[4] = 5;
      EXPECT_EQ(progress, expected);
    } else {
      EXPECT_TRUE(progress.empty());
    }
    EXPECT_EQ(PathKind(LevelDir + "MINE.sol") == 1, c.solution);
  }
  LevelSource = LevelSourceStandard;
}

// The exit clears the level of enemies in its first frame; a roller standing
// as a block gives its four cells back first.
TEST_F(PlayerLifeTest, ExitRemovesEnemiesAndGivesRollerCellsBack) {
  auto roller = bbEnemies::New();
  roller->Kind = EnemyRoller;
  roller->State = EnemyBlock;
  roller->HaltingCounter = 1;   // its cells are in place
  roller->x = RoomPixelWidth + 240;
  roller->y = 96;
  roller->Block1 = TileLadder;
  roller->Block2 = TileLadderRight;
  for (int dx = 0; dx < 2; ++dx)
    for (int dy = 0; dy < 2; ++dy) LevelMap.Set(42 + dx, 4 + dy, TileHiddenSolid);
  bbEnemies::New()->Kind = EnemyWalker;
  ExitDoor->FrameRate = 29;
  Player->Action = ActionExit;
  Frames(1);
  EXPECT_EQ(EnemyList->Count(), 0);
  EXPECT_EQ(std::vector<int>({LevelMap(42, 4), LevelMap(43, 4), LevelMap(42, 5), LevelMap(43, 5)}),
            std::vector<int>({TileLadder, TileLadderRight, TileEmpty, TileEmpty}));
}

// The dying sequence sounds in its first frame, the exit in its second, and
// a one-way door closes with a sound as its passage ends.
TEST_F(PlayerLifeTest, SequenceSounds) {
  Player->Action = ActionDie;
  EXPECT_EQ(FramesPlaying(&KilledSound, DyingFrames), std::vector<int>({1}));
  FreshLevel();
  ExitDoor->FrameRate = 29;
  Player->Action = ActionExit;
  EXPECT_EQ(FramesPlaying(&ExitingSound, 100), std::vector<int>({2}));
  FreshLevel();
  auto door = bbTraps::New();
  door->Kind = TrapOneWayDoorRight;
  door->State = TrapMoving;
  Player->Action = ActionPassDoorRight;
  EXPECT_EQ(FramesPlaying(&CloseCofSound, 40), std::vector<int>({30}));
}

// An exit cut short leaves the door's counters; a level made ready puts them
// back so the next exit runs from its first step and clears the enemies.
TEST_F(PlayerLifeTest, ALevelMadeReadyClearsTheDoorCounters) {
  ExitDoor->FrameRate = 29;
  Player->Action = ActionExit;
  Frames(60);
  ASSERT_GT(ExitDoor->FrameCounter, 1);
  ResetActors();
  EXPECT_EQ(std::vector<int>({ExitDoor->FrameRate, ExitDoor->FrameCounter}), std::vector<int>({0, 0}));
  bbEnemies::New()->Kind = EnemyWalker;
  ExitDoor->FrameRate = 29;
  Player->Action = ActionExit;
  Frames(1);
  EXPECT_EQ(EnemyList->Count(), 0);
}

// Standing still shows the standing phase of the side the player faces;
// a held arrow advances the phase every eighth step.
TEST_F(PlayerLifeTest, StandingAndWalkingPhases) {
  Paint({"################################"}, 12);
  for (const auto& [direction, phase] : std::vector<std::pair<int, int>>{{FacingLeft, 0}, {FacingRight, 1}}) {
    Player->Direction = direction;
    Player->FrameCounter = 3;
    Frames(1);
    EXPECT_EQ(Player->FrameCounter, phase);
  }
  Player->FrameCounter = 0;
  Player->FrameRate = 0;
  Hold({VkRight});
  Frames(9);
  EXPECT_EQ(Player->FrameCounter, 1);
  EXPECT_EQ(Player->Frame, 4);
}

// A pose past the picture strip (a tool in use on a ladder, after a pause)
// draws nothing.
TEST_F(PlayerLifeTest, PosePastTheStripDrawsNothing) {
  Player->Direction = FacingLadder;
  for (const auto& [frame, drawn] : std::vector<std::pair<int, bool>>{{129, true}, {130, false}, {-1, false}}) {
    SCOPED_TRACE(frame);
    ClearScreen();
    Player->Frame = frame;
    Player->FrameCounter = 0;
    DrawPlayer();
    EXPECT_EQ(DrawnPixels(Player->X, Player->Y - 24, 48, 72) > 0, drawn);
  }
}

}  // namespace
