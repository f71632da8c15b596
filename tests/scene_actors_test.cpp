// A room with a trap of every kind, an enemy of every kind (a walker and a
// chaser away from their coffins, a rolling roller, a hopper, and a roller
// turned block over ladders and vanishing ladders) and the lesson form of the
// status bar, drawn as a play frame draws it, against its reference picture.
#include "game/enemies.h"
#include "game/lang_lines.h"
#include "game/play_loop.h"
#include "game/player.h"
#include "game/traps.h"
#include "actor_fixture.h"
#include "reference_picture.h"

namespace {

using SceneActorsTest = ActorTest;

void AddTrap(int kind, int x, int y, int height, int frame) { ActorTest::AddTrap(kind, x, y, height)->Frame = frame; }

// An enemy standing on the bottom floor at column `column`, its picture
// `frame` and phase `phase`, with its coffin at column `coffinColumn`.
std::shared_ptr<bbEnemies> AddEnemy(int kind, int state, int column, int frame, int phase, int coffinColumn) {
  auto enemy = bbEnemies::New();
  enemy->Kind = kind;
  enemy->State = state;
  enemy->x = column * CellPixels;
  enemy->y = 21 * CellPixels;
  enemy->frame = frame;
  enemy->framecounter = phase;
  enemy->Visible = 1;
  enemy->CoffineX = coffinColumn * CellPixels;
  enemy->CoffineY = 20 * CellPixels;
  return enemy;
}

void BuildActorsRoom() {
  BrickStyle = 1;
  BackStyle = 3;
  for (int c = 0; c < RoomColumns; ++c) {
    LevelMap.Set(c, 0, TileBrick);
    LevelMap.Set(c, 11, TileStone);
    LevelMap.Set(c, 23, TileBrick);
  }
  for (int r = 0; r < RoomRows; ++r) {
    LevelMap.Set(0, r, TileBrick);
    LevelMap.Set(31, r, TileBrick);
  }
  // The upper floor: the traps as the editor places them, with the cells
  // they stand on or fill.
  AddTrap(TrapWallBuilder, 29, 3, 6, 12);
  AddTrap(TrapCrumblingFloor, 2, 10, 0, 13);
  for (int c = 2; c < 6; ++c) LevelMap.Set(c, 11, TileHiddenSolid);
  ActorTest::AddBlock(8, 9)->Frame = 14;
  AddTrap(TrapVanishingLadder, 12, 5, 6, 15);
  for (int r = 5; r < 11; ++r) {
    LevelMap.Set(12, r, TileVanishingLadder);
    LevelMap.Set(13, r, TileLadderRight);
  }
  const int doors[] = {TrapSlidingDoorRight, TrapSlidingDoorLeft, TrapOneWayDoorLeft, TrapOneWayDoorRight};
  const int doorFrames[] = {4, 7, 16, 19};   // each kind's picture at a height of 4
  for (int i = 0; i < 4; ++i) {
    const int x = 16 + 4 * i;
    AddTrap(doors[i], x, 7, 4, doorFrames[i]);
    const int solid = doors[i] == TrapSlidingDoorRight || doors[i] == TrapOneWayDoorLeft ? x + 1 : x;
    for (int r = 7; r < 10; ++r) LevelMap.Set(solid, r, TileBrick);
  }
  // The lower floor: the enemies, the walker and the chaser with their
  // coffins behind them.
  AddEnemy(EnemyWalker, EnemyMoving, 5, StandingFrame(EnemyWalker), 0, 2);
  AddEnemy(EnemyChaser, EnemyMoving, 11, StandingFrame(EnemyChaser), 1, 8);
  AddEnemy(EnemyRoller, EnemyMoving, 15, RollerFrame, 1, 15);
  AddEnemy(EnemyHopper, EnemyMoving, 19, HopperHopLeftFrame, 0, 19);
  auto block = AddEnemy(EnemyRoller, EnemyBlock, 24, RollerFrame, 0, 24);
  block->Block1 = TileLadder;
  block->Block2 = TileVanishingLadder;
  block->Block3 = TileVanishingLadder;
  block->Block4 = TileLadder;
  for (int r = 21; r < 23; ++r)
    for (int c = 24; c < 26; ++c) LevelMap.Set(c, r, TileHiddenSolid);
  Player->X = 27 * CellPixels;
  Player->Y = 21 * CellPixels;
  TutorialMode = 1;
  TutorialLesson = 4;
  LessonTitles[4] = "The roller and its block";
  Lang[LangTutorial] = "Lesson";
}

// With QV_UPDATE_REFERENCES set the picture is rewritten from what is drawn
// (only once the new one has been looked at).
TEST_F(SceneActorsTest, TrapsEnemiesAndTheLessonBarMatchTheReferencePicture) {
  BuildActorsRoom();
  DrawPlayScene(DrawPlayer);
  DrawSideBars();
  ExpectScreenMatches("scene_actors");
}

}  // namespace
