// The level overview: figures, the room grid and a small map of one room.
// It draws under the play view's offset; the pointer is taken as the window
// reports it, so the point tested is the corner of the pointer picture as it
// is drawn.
#include "game/overview.h"

#include "game/function_keys.h"
#include "game/level_file.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/scene.h"
#include "game/settings.h"
#include "game/states.h"
#include "game/text.h"

#include <string>

namespace {

constexpr int MapTop = 185;     // the room map's first row
constexpr int MapCell = 16;     // one cell of the room map
constexpr int GridLeft = 520;   // the room grid's first outline
constexpr int GridTop = 250;
constexpr int GridStep = 40;
constexpr int GridSquare = 36;  // the green fill inside an outline

// MapImage frames of the small pictures.
constexpr int MapVanishingLadder = 18;
constexpr int MapFirstDoor = 19;
constexpr int MapFirstEnemy = 23;
constexpr int MapFirstItem = 27;
constexpr int MapStoneBlock = 34;
constexpr int MapPlayerStart = 35;
// Map2Image frames.
constexpr int Map2ExitDoor = 0;
constexpr int Map2CrumblingFloor = 1;

bool IsShownRoom(int roomX, int roomY) { return roomX == OverviewRoomX && roomY == OverviewRoomY; }

void DrawOnMap(const Image& image, int column, int row, int frame) {
  DrawInWhite(image, MapCell * column, MapTop + MapCell * row, frame);
}

void DrawFigures() {
  DrawFixedTextCentred(ToUpperCase(Lang[134]), 384, 10, 0);
  DrawFixedTextCentred("&&&&&&&&&&&&&&&&&&&&", 384, 30, 1);
  DrawFixedText(ToUpperCase(Lang[135]), 270, 65, 0);
  DrawFixedText(LevelSource == LevelSourceStandard ? std::to_string(Game->Stage) : ToUpperCase(Lang[136]), 385,
                65, 1);
  const struct {
    int line, x, y, value;
  } figures[] = {{137, 10, 100, RoomCount},  {138, 400, 100, ItemCount}, {139, 10, 130, EnemyCount},
                 {140, 400, 130, TrapCount}, {141, 10, 160, GoldCount},  {142, 400, 160, ExitDoor->Frame}};
  for (const auto& figure : figures) {
    DrawFixedText(ToUpperCase(Lang[figure.line]), figure.x, figure.y, 0);
    DrawFixedText(std::to_string(figure.value), figure.x + 260, figure.y, 1);
  }
  DrawFixedText(ToUpperCase(Lang[143]), 540, 230, 0);
  DrawFixedText(ToUpperCase(Lang[144]), 530, 505, 1);
  DrawFixedText(ToUpperCase(Lang[145]), 555, 530, 1);
  DrawFixedTextCentred(ToUpperCase(Lang[146]), 384, 578, 0);
}

void DrawRoomGrid() {
  for (int r = 0; r < RoomsAcross; ++r) {
    for (int c = 0; c < RoomsAcross; ++c) {
      const int x = GridLeft + GridStep * c;
      const int y = GridTop + GridStep * r;
      SetDrawColour(255, 255, 255);
      DrawOutline(x, y, x + GridStep - 1, y + GridStep - 1);
      if (RoomUsed[c][r] == 1) {
        SetDrawColour(0, 255, 0);
        FillRectangle(x + 2, y + 2, GridSquare, GridSquare);
      }
    }
  }
  SetDrawColour(255, 0, 0);
  FillRectangle(GridLeft + 2 + GridStep * OverviewRoomX, GridTop + 2 + GridStep * OverviewRoomY, GridSquare,
                GridSquare);
}

// A click inside the grid's outlines chooses an existing room.
void TakeGridClick(int pointerY) {
  if (ButtonPresses(MouseLeft) == 0) return;
  const int px = PointerX();
  const int gridEnd = GridStep * RoomsAcross;
  if (px <= GridLeft || px >= GridLeft + gridEnd || pointerY <= GridTop || pointerY >= GridTop + gridEnd) return;
  const int c = (px - GridLeft) / GridStep;
  const int r = (pointerY - GridTop) / GridStep;
  if (RoomUsed[c][r] != 1) return;
  OverviewRoomX = c;
  OverviewRoomY = r;
}

void DrawRoomTiles() {
  for (int r = 0; r < RoomRows; ++r) {
    for (int c = 0; c < RoomColumns; ++c) {
      const int t = LevelMap(OverviewRoomX * RoomColumns + c, OverviewRoomY * RoomRows + r);
      if (t == TileBrick || t == TileStone || t == TileLadder) DrawOnMap(MapImage, c, r, 3 * BrickStyle + t - 1);
      else if (t == TileVanishingLadder) DrawOnMap(MapImage, c, r, MapVanishingLadder);
    }
  }
}

void DrawRoomItems() {
  for (const auto& item : *ItemList) {
    if (IsShownRoom(item->RoomX, item->RoomY)) DrawOnMap(MapImage, item->X, item->Y, MapFirstItem + item->kind);
  }
}

// Wall builders show nothing; a door shows one piece less than its height.
void DrawRoomTraps() {
  for (const auto& trap : *TrapList) {
    if (!IsShownRoom(trap->Roomx, trap->Roomy)) continue;
    switch (trap->Kind) {
      case TrapCrumblingFloor: DrawOnMap(Map2Image, trap->X, trap->Y, Map2CrumblingFloor); break;
      case TrapStoneBlock: DrawOnMap(MapImage, trap->X, trap->Y, MapStoneBlock); break;
      case TrapVanishingLadder: DrawOnMap(MapImage, trap->X, trap->Y, MapVanishingLadder); break;
      case TrapSlidingDoorRight:
      case TrapSlidingDoorLeft:
      case TrapOneWayDoorLeft:
      case TrapOneWayDoorRight:
        for (int k = 0; k <= trap->Height - 2; ++k)
          DrawOnMap(MapImage, trap->X, trap->Y + k, MapFirstDoor + trap->Kind - TrapSlidingDoorRight);
        break;
      default: break;
    }
  }
}

// Enemies show where they come out, killed ones too: their coffin's cell is
// one row above the start cell.
void DrawRoomEnemies() {
  for (const auto& enemy : *EnemyList) {
    if (!IsShownRoom(enemy->OriginRoomX, enemy->OriginRoomY)) continue;
    DrawOnMap(MapImage, enemy->CoffineX / CellPixels, enemy->CoffineY / CellPixels + 1, MapFirstEnemy + enemy->Kind);
  }
}

void DrawRoomMap() {
  DrawRoomTiles();
  DrawRoomItems();
  DrawRoomTraps();
  if (IsShownRoom(ExitDoor->roomx, ExitDoor->roomy)) DrawOnMap(Map2Image, ExitDoor->x, ExitDoor->y, Map2ExitDoor);
  if (IsShownRoom(Player->RoomX, Player->RoomY))
    DrawOnMap(MapImage, StartX / CellPixels, StartY / CellPixels, MapPlayerStart);
  DrawRoomEnemies();
}

}  // namespace

void ShowLevelOverview() {
  const int pointerY = PointerY();
  DrawBackground();
  SetDrawColour(0, 0, 0);
  FillRectangle(0, 0, 800, MapTop);
  FillRectangle(512, 0, 300, 600);
  FillRectangle(0, 569, 800, 40);
  DrawFigures();
  DrawRoomGrid();
  TakeGridClick(pointerY);
  DrawRoomMap();
  DrawInWhite(ItemsImage, PointerX(), pointerY, PointerFrame);
  PresentScreen(-1);
  DrawSideBars();
}
