// The first levels teach one idea each and can be finished by a new player
// at the first or second try. Level 3 teaches the knife: each of its walkers
// keeps to its own pen (the ladder's foot below the tower, the island), so
// neither it nor its return from the coffin can reach the floor by the
// door's tower, the way to the exit once both are passed.
#include "game/play_loop.h"
#include "player_fixture.h"
#include "tools/solution_maker/solution_play.h"

#include <string>

namespace {

using FirstLevelsTest = PlayerTest;

constexpr int Level3DoorSideColumn = 15;  // the floor's first column beyond the ladder's pen
constexpr int Level3FloorTopRow = 18;     // the first row below the island
// Long enough for each walker to pace its pen, wear out and come back.
constexpr int WatchFrames = 4000;

TEST_F(FirstLevelsTest, Level3WalkersNeverReachTheDoorsSide) {
  folder.Write("PlayerLevels/Level 3", ReadBytes(std::string(QV_SOURCE_DIR "/assets/Levels/Level 3")));
  headless::SkipDrawing(true);
  Game->Stage = 0;
  Game->State = GameStateStartLevel;
  LevelSource = LevelSourcePlayer;
  NextLevelName = "Level 3";
  Player->Lives = 3;
  solutions::RunLevelFlow();
  ASSERT_EQ(Game->State, GameStatePlaying);
  ASSERT_EQ(EnemyList->Count(), 2);
  // The player waits on the tower's top, out of every walker's way: longer
  // without input than a screen waiting for a key may go (the next test
  // starts with the limit again).
  headless::LimitWaiting(0);
  int walkersSeen = 0;
  for (int frame = 0; frame < WatchFrames && Game->State == GameStatePlaying; ++frame) {
    RunPlayFrame();
    for (const auto& enemy : *EnemyList) {
      if (!enemy->Visible) continue;
      ++walkersSeen;
      const bool onTheFloor = enemy->y >= Level3FloorTopRow * CellPixels;
      ASSERT_FALSE(onTheFloor && enemy->x >= Level3DoorSideColumn * CellPixels)
          << "frame " << frame << ": a walker at (" << enemy->x << ", " << enemy->y << ") on the door's side";
    }
  }
  EXPECT_EQ(Game->State, GameStatePlaying) << "the player on the tower is never reached";
  EXPECT_GT(walkersSeen, 0) << "the walkers came out of their coffins";
}

}  // namespace
