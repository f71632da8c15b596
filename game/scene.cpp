// Drawing the room shown: background, statues, tiles, exit door, items.
#include "game/scene.h"

#include "game/game_reset.h"
#include "game/level_file.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/text.h"
#include "platform/platform.h"

#include <algorithm>
#include <memory>
#include <vector>

int BackRed = 0;
int BackRedStep = 5;
int BackGreen = 0;
int BackGreenStep = 5;
int StatueGlow = 3;
int StatueGlowStep = 3;
int ItemAnimTick = 0;
int ItemAnimFrame = 0;

namespace {

constexpr int VanishingLadderFrame = 18;
constexpr int CoffinFirstFrame = 24;

// A colour level that bounces between the bounds: the step turns once the
// level passes 1 or 254, and the level itself is not clamped.
void Bounce(int& level, int& step) {
  level += step;
  if (level < 1 || level > 254) step = -step;
}

bool InShownRoom(int roomX, int roomY) { return roomX == CurrentRoomX && roomY == CurrentRoomY; }

int LadderFrame(int style) { return 3 * style + 2; }

// The ladder halves that a roller turned block hides under hidden solid
// cells; the left column first, ladders before vanishing ladders.
void DrawRollerBlockLadders(const bbEnemies& roller, int style) {
  const int lx = roller.x - roller.RoomX * RoomPixelWidth;
  const int ly = roller.y - roller.RoomY * RoomPixelHeight;
  struct Part { int code, x, y; };
  const Part parts[] = {{roller.Block1, lx, ly}, {roller.Block3, lx, ly + CellPixels},
                        {roller.Block2, lx + CellPixels, ly}, {roller.Block4, lx + CellPixels, ly + CellPixels}};
  for (int column = 0; column < 2; ++column)
    for (int code : {TileLadder, TileVanishingLadder})
      for (int row = 0; row < 2; ++row) {
        const Part& p = parts[column * 2 + row];
        if (p.code == code)
          DrawInWhite(BricksImage, p.x, p.y, code == TileLadder ? LadderFrame(style) : VanishingLadderFrame);
      }
}

}  // namespace

void DrawBackground() {
  Bounce(BackRed, BackRedStep);
  Bounce(BackGreen, BackGreenStep);
  SetDrawColour(BackRed, BackGreen, 100);
  // The fill glows through the openings of the wall; the pixels the wall
  // covers outright are not filled only to be drawn over.
  FillRectangleUnderTiles(0, 0, ScreenPixelWidth, ScreenPixelHeight, BackImage, 0, 0, BackStyle);
  TileInWhite(BackImage, 0, 0, BackStyle);
}

void DrawStatues() {
  Bounce(StatueGlow, StatueGlowStep);
  for (const auto& statue : *StatueList) {
    CurrentStatue = statue;
    if (!InShownRoom(statue->roomx, statue->roomy)) continue;
    SetDrawColour(StatueGlow, 0, 0);
    FillRectangle(statue->x * CellPixels + 21, statue->y * CellPixels + 15, 60, 58);
    DrawInWhite(StatusImage, statue->x * CellPixels, statue->y * CellPixels, statue->frame + 2 * BackStyle);
  }
}

void DrawRoomBricks(int firstColumn, int firstRow, int style) {
  // A stone block covers its cells with bricks: the right half of a ladder
  // that stood in its right column shows beside it. A vanishing ladder kept
  // there stays hidden under the block.
  for (const auto& trap : *TrapList) {
    CurrentTrap = trap;
    if (trap->Kind != TrapStoneBlock || !InShownRoom(trap->Roomx, trap->Roomy)) continue;
    const int x = (trap->X + 1) * CellPixels;
    if (trap->Block2 == TileLadder) DrawInWhite(BricksImage, x, trap->Y * CellPixels, LadderFrame(style));
    if (trap->Block4 == TileLadder) DrawInWhite(BricksImage, x, (trap->Y + 1) * CellPixels, LadderFrame(style));
  }

  for (const auto& enemy : *EnemyList) {
    CurrentEnemy = enemy;
    if (enemy->Kind == EnemyWalker || enemy->Kind == EnemyChaser) {
      // The coffin stays in its room whatever the enemy does meanwhile.
      if (InShownRoom(enemy->OriginRoomX, enemy->OriginRoomY))
        DrawInWhite(DoorsImage, enemy->CoffineX, enemy->CoffineY,
                    enemy->CoffineCounter + enemy->Kind * 3 + CoffinFirstFrame);
    } else if (enemy->Kind == EnemyRoller && enemy->State == EnemyBlock && InShownRoom(enemy->RoomX, enemy->RoomY)) {
      DrawRollerBlockLadders(*enemy, style);
    }
  }

  // Each style has three frames: brick, stone, ladder.
  for (int r = 0; r < RoomRows; ++r)
    for (int c = 0; c < RoomColumns; ++c) {
      const int t = LevelMap(firstColumn + c, firstRow + r);
      if (t >= TileBrick && t <= TileLadder)
        DrawInWhite(BricksImage, CellPixels * c, CellPixels * r, 3 * style + t - TileBrick);
      else if (t == TileVanishingLadder)
        DrawInWhite(BricksImage, CellPixels * c, CellPixels * r, VanishingLadderFrame);
    }
}

void DrawExitDoor() {
  if (ExitDoor->State > DoorUnplaced && InShownRoom(ExitDoor->roomx, ExitDoor->roomy))
    DrawInWhite(XDoorImage, ExitDoor->x * CellPixels, ExitDoor->y * CellPixels, ExitDoor->Frame);
}

void DrawItems() {
  ItemAnimTick += 1;
  if (ItemAnimTick == 8) {
    ItemAnimTick = 0;
    ItemAnimFrame = (ItemAnimFrame + 1) % 8;
  }
  for (const auto& item : *ItemList) {
    CurrentItem = item;
    if (InShownRoom(item->RoomX, item->RoomY))
      DrawInWhite(ItemsImage, item->X * CellPixels, item->Y * CellPixels, item->frame + ItemAnimFrame);
  }
}

namespace {
void ResetSceneState() {
  BackRed = BackGreen = 0;
  BackRedStep = BackGreenStep = 5;
  StatueGlow = StatueGlowStep = 3;
  ItemAnimTick = ItemAnimFrame = 0;
}
const GameStateReset sceneReset(ResetSceneState);
}  // namespace
