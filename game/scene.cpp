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

// Whether every pixel of a frame is fully opaque, remembered per frame of
// the last image asked about. Nothing of a fill under such a frame can show
// (the scene is drawn with the full alpha), so the fill is left out.
bool FrameIsOpaque(const Image& image, int frame) {
  static std::weak_ptr<ImageData> known;
  static std::vector<signed char> opaque;   // per frame: -1 not looked at yet, else 0 or 1
  if (!image) return false;
  if (known.lock() != image) {
    known = image;
    opaque.assign(std::size_t(std::max(FrameCount(image), 0)), -1);
  }
  if (frame < 0 || frame >= int(opaque.size())) return false;
  if (opaque[std::size_t(frame)] < 0) {
    const Pixmap pixmap = LockFramePixels(image, frame);
    bool all = pixmap.pixels != nullptr;
    for (int y = 0; all && y < pixmap.height; ++y)
      for (int x = 0; all && x < pixmap.width; ++x) all = (PixelAt(pixmap, x, y) >> 24) == 0xFF;
    UnlockFramePixels(image, frame);
    opaque[std::size_t(frame)] = all ? 1 : 0;
  }
  return opaque[std::size_t(frame)] == 1;
}

int LadderFrame(int style) { return 3 * style + 2; }

// The ladder halves that a roller turned block hides under cells holding 88;
// the left column first, ladders before vanishing ladders.
void DrawRollerBlockLadders(const bbEnemies& roller, int style) {
  const int lx = roller.x - roller.RoomX * 768;
  const int ly = roller.y - roller.RoomY * 576;
  struct Part { int code, x, y; };
  const Part parts[] = {{roller.Block1, lx, ly}, {roller.Block3, lx, ly + CellPixels},
                        {roller.Block2, lx + CellPixels, ly}, {roller.Block4, lx + CellPixels, ly + CellPixels}};
  for (int column = 0; column < 2; ++column)
    for (int code : {3, 4})
      for (int row = 0; row < 2; ++row) {
        const Part& p = parts[column * 2 + row];
        if (p.code == code) DrawInWhite(BricksImage, p.x, p.y, code == 3 ? LadderFrame(style) : VanishingLadderFrame);
      }
}

}  // namespace

void DrawBackground() {
  Bounce(BackRed, BackRedStep);
  Bounce(BackGreen, BackGreenStep);
  SetDrawColour(BackRed, BackGreen, 100);
  if (!FrameIsOpaque(BackImage, BackStyle)) FillRectangle(0, 0, 800, 600);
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
    if (trap->Block2 == 3) DrawInWhite(BricksImage, (trap->X + 1) * CellPixels, trap->Y * CellPixels, LadderFrame(style));
    if (trap->Block4 == 3) DrawInWhite(BricksImage, (trap->X + 1) * CellPixels, (trap->Y + 1) * CellPixels, LadderFrame(style));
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

  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 32; ++c) {
      const int t = LevelMap(firstColumn + c, firstRow + r);
      if (t >= 1 && t <= 3) DrawInWhite(BricksImage, CellPixels * c, CellPixels * r, 3 * style + t - 1);
      else if (t == 4) DrawInWhite(BricksImage, CellPixels * c, CellPixels * r, VanishingLadderFrame);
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
