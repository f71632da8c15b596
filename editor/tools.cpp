// Placement, deletion, painting and erasing in the current room, and the tool
// outline. Each family of tools has its own area of the room, given as the
// pointer positions a click may come from; the records of every family except
// the items take the cursor cell of the previous frame, so that cell must lie
// inside the family's area too, or the click is ignored.
#include "editor/tools.h"

#include "editor/editor.h"
#include "editor/editor_drawing.h"
#include "editor/record_removal.h"
#include "editor/room_clearing.h"
#include "game/codes.h"
#include "game/level_file.h"
#include "game/records.h"
#include "game/text.h"
#include "game/resources.h"
#include "game/startup.h"
#include "platform/platform.h"

#include <cstdlib>
#include <functional>

namespace {

// The probe that finds records is the pointer picture at the cursor cell.

// Where a family's click may come from: left < x <= right, top < y <= bottom.
struct PlacementArea {
  int left, right, top, bottom;
  bool HoldsPointer(int x, int y) const { return x > left && x <= right && y > top && y <= bottom; }
  // A cell belongs to the area when some pointer position inside it does.
  bool HoldsCell(int column, int row) const {
    return column * CellPixels + CellPixels - 1 > left && column * CellPixels <= right &&
           row * CellPixels + CellPixels - 1 > top && row * CellPixels <= bottom;
  }
};
constexpr PlacementArea ItemArea{8, 755, 8, 509};
constexpr PlacementArea StatueArea{8, 755, 16, 509};
constexpr PlacementArea EnemyArea{24, 755, 48, 509};   // the player start's too
constexpr PlacementArea TrapArea{24, 755, 24, 509};
// The exit door's 4 x 4 cells stay inside the room.
constexpr PlacementArea DoorArea{24, RoomPixelWidth - 4 * CellPixels - 1, 24, 568 - 4 * CellPixels - 1};


constexpr int ProbeSize = 48;           // the probe's frame size
constexpr int TrapBoxSize = 96;         // the box a trap is found in, from its cell
constexpr int LowestRunRow = 22;        // a run of empty cells never goes below this row
constexpr int DoorRunRows = 4;          // a door fills at most this many cells of its column
constexpr int TrapFrameBase = 12;       // a trap tool's picture is tool + 12
constexpr int TrapIdBase = 5;
constexpr int HopperFrame = 14;
constexpr int PanelRight = 640;         // the room left of the side panel
constexpr int PanelBottom = 489;        // the room above the bottom panel
constexpr int EraseBottom = 567;       // held erasing stops short of the room's last pixel rows
constexpr int OutlineRight = 639, OutlineBottom = 449;   // the outline is not drawn over the panels
constexpr int OutlineRed = 255, OutlineGreen = 100, OutlineBlue = 255;

int MapColumn(int column) { return CurrentRoomX * RoomColumns + column; }
int MapRow(int row) { return CurrentRoomY * RoomRows + row; }
int RoomCell(int column, int row) { return LevelMap(MapColumn(column), MapRow(row)); }
void SetRoomCell(int column, int row, int code) { LevelMap.Set(MapColumn(column), MapRow(row), code); }

bool InCurrentRoom(int roomX, int roomY) { return roomX == CurrentRoomX && roomY == CurrentRoomY; }

// Empty cells down column `column` of the current room from `row`, at most
// `limit` of them.
int EmptyRun(int column, int row, int limit) {
  int run = 0;
  while (run < limit && RoomCell(column, row + run) == TileEmpty) ++run;
  return run;
}
int EmptyRunToFloor(int column, int row) { return row > LowestRunRow ? 0 : EmptyRun(column, row, LowestRunRow - row + 1); }

// Doors of these kinds stand one column left of the column they fill.
bool DoorStandsLeft(int kind) { return kind == TrapSlidingDoorRight || kind == TrapOneWayDoorLeft; }

// The cells a trap's placement writes, with the code it writes there; its
// deletion sets the same cells back to empty. Cells past the room's edge
// belong to the neighbouring room's cells of the map.
void ForEachTrapCell(const bbTraps& trap, const std::function<void(int mapX, int mapY, int code)>& visit) {
  const int x = trap.Roomx * RoomColumns + trap.X;
  const int y = trap.Roomy * RoomRows + trap.Y;
  switch (trap.Kind) {
    case TrapWallBuilder: return;
    case TrapCrumblingFloor:
      for (int dx = 0; dx < 4; ++dx) visit(x + dx, y + 1, TileHiddenSolid);
      return;
    case TrapStoneBlock:
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) visit(x + dx, y + dy, TileBrick);
      return;
    case TrapVanishingLadder:
      for (int dy = 0; dy < trap.Height; ++dy) {
        visit(x, y + dy, TileVanishingLadder);
        visit(x + 1, y + dy, TileLadderRight);
      }
      return;
    default: {
      const int solidColumn = DoorStandsLeft(trap.Kind) ? x + 1 : x;
      for (int dy = 0; dy <= trap.Height - 2; ++dy) visit(solidColumn, y + dy, TileBrick);
    }
  }
}

void Stamp(const bbTraps& trap) {
  ForEachTrapCell(trap, [](int mapX, int mapY, int code) { LevelMap.Set(mapX, mapY, code); });
}
void Unstamp(const bbTraps& trap) {
  ForEachTrapCell(trap, [](int mapX, int mapY, int) { LevelMap.Set(mapX, mapY, TileEmpty); });
}

// A door's picture by kind and height c (3 to 5).
int DoorFrame(int kind, int height) {
  switch (kind) {
    case TrapSlidingDoorRight: return 4 * height - 12;
    case TrapSlidingDoorLeft: return 4 * height - 9;
    case TrapOneWayDoorLeft: return 4 * height;
    default: return 4 * height + 3;
  }
}

void PlaceItem(int kind, int column, int row) {
  if (ItemCount >= MaxItems) return;
  if (kind == ItemGold && GoldCount >= MaxGold) return;
  auto item = bbItems::New();
  item->X = column;
  item->Y = row;
  item->kind = kind;
  item->frame = kind * 8;
  item->RoomX = CurrentRoomX;
  item->RoomY = CurrentRoomY;
  ItemCount += 1;
  if (kind == ItemGold) {
    GoldCount += 1;
    ExitDoor->Frame = GoldCount;
  }
}

void PlaceStatue(int variant, int column, int row) {
  if (StatueCount >= MaxStatues) return;
  auto statue = bbstatuses::New();
  statue->x = column;
  statue->y = row;
  statue->frame = variant;
  statue->roomx = CurrentRoomX;
  statue->roomy = CurrentRoomY;
  StatueCount += 1;
}

void PlaceEnemy(int kind, int column, int row) {
  if (EnemyCount >= MaxEnemies) return;
  auto enemy = bbEnemies::New();
  enemy->Kind = kind;
  enemy->x = column;
  enemy->y = row;
  enemy->CoffineX = column * CellPixels;
  enemy->CoffineY = row * CellPixels - CellPixels;
  enemy->OriginRoomX = CurrentRoomX;
  enemy->OriginRoomY = CurrentRoomY;
  enemy->frame = kind == EnemyHopper ? HopperFrame : 2 * (kind + EditToolWalker) - 16;
  EnemyCount += 1;
}

void PlacePlayerStart(int column, int row) {
  Player->RoomX = CurrentRoomX;
  Player->RoomY = CurrentRoomY;
  Player->Exist = 1;
  Player->X = StartX = column;
  Player->Y = StartY = row;
}

// Moving the door leaves the cells of its old place as they are.
void PlaceExitDoor(int column, int row) {
  ExitDoor->roomx = CurrentRoomX;
  ExitDoor->roomy = CurrentRoomY;
  ExitDoor->State = DoorClosed;
  ExitDoor->x = column;
  ExitDoor->y = row;
  ExitDoor->Frame = GoldCount;
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 4; ++dx) SetRoomCell(column + dx, row + dy, TileEmpty);
}

bool ToolIn(int first, int last) { return SelectedTool >= first && SelectedTool <= last; }

}  // namespace

bool CurrentRoomExists() { return RoomUsed[CurrentRoomX][CurrentRoomY] == 1; }

void PlaceTrap(int kind, int column, int row) {
  if (TrapCount >= MaxTraps) return;
  if (RoomCell(column, row) != TileEmpty || RoomCell(column, row + 1) != TileEmpty) return;
  auto trap = bbTraps::New();
  trap->X = column;
  trap->Y = row;
  trap->Kind = kind;
  trap->Roomx = CurrentRoomX;
  trap->Roomy = CurrentRoomY;
  trap->ID = TrapCount + TrapIdBase;
  trap->Frame = kind + EditToolWallBuilder + TrapFrameBase;
  TrapCount += 1;
  switch (kind) {
    case TrapWallBuilder: trap->Height = EmptyRunToFloor(column, row + 2); break;
    case TrapCrumblingFloor: trap->Y = row - 1; break;
    case TrapStoneBlock: break;
    case TrapVanishingLadder: trap->Height = EmptyRunToFloor(column, row); break;
    default:
      trap->Height = 1 + EmptyRun(column, row, DoorRunRows);
      trap->Frame = DoorFrame(kind, trap->Height);
      if (DoorStandsLeft(kind)) trap->X = column - 1;
  }
  Stamp(*trap);
  // The ladder's top cell is a ladder even when nothing lies empty below it.
  if (kind == TrapVanishingLadder) {
    SetRoomCell(column, row, TileVanishingLadder);
    SetRoomCell(column + 1, row, TileLadderRight);
  }
}

void PlaceWithSelectedTool(int pointerX, int pointerY) {
  if (!CurrentRoomExists()) return;
  const int column = CursorX / CellPixels;
  const int row = CursorY / CellPixels;
  const auto placeable = [&](const PlacementArea& area) {
    return area.HoldsPointer(pointerX, pointerY) && area.HoldsCell(column, row);
  };
  if (ToolIn(EditToolKnife, EditToolGold)) {
    if (ItemArea.HoldsPointer(pointerX, pointerY))
      PlaceItem(SelectedTool - EditToolKnife, pointerX / CellPixels, pointerY / CellPixels);
  } else if (ToolIn(EditToolStatue, EditToolStatueB)) {
    if (placeable(StatueArea)) PlaceStatue(SelectedTool - EditToolStatue, column, row);
  } else if (ToolIn(EditToolWalker, EditToolHopper)) {
    if (placeable(EnemyArea)) PlaceEnemy(SelectedTool - EditToolWalker, column, row);
  } else if (ToolIn(EditToolWallBuilder, EditToolOneWayDoorRight)) {
    if (placeable(TrapArea)) PlaceTrap(SelectedTool - EditToolWallBuilder, column, row);
  } else if (SelectedTool == EditToolPlayerStart) {
    if (placeable(EnemyArea)) PlacePlayerStart(column, row);
  } else if (SelectedTool == EditToolExitDoor) {
    if (placeable(DoorArea)) PlaceExitDoor(column, row);
  }
}

void DeleteAtCursor() {
  if (!CurrentRoomExists()) return;
  const bool underPanels = PanelsShown == 1 && (CursorX > PanelRight || CursorY > PanelBottom);
  if (underPanels) return;
  const auto probeTouches = [](const Image& image, int column, int row, int frame) {
    return FramePixelsOverlap(ItemsImage, CursorX, CursorY, PointerFrame, image, column * CellPixels,
                              row * CellPixels, frame);
  };
  RemoveMatching(
      *ItemList,
      [&](const bbItems& item) {
        return InCurrentRoom(item.RoomX, item.RoomY) && probeTouches(ItemsImage, item.X, item.Y, item.frame);
      },
      UncountItem);
  RemoveMatching(
      *EnemyList,
      [&](const bbEnemies& enemy) {
        return InCurrentRoom(enemy.OriginRoomX, enemy.OriginRoomY) &&
               probeTouches(EnemiesImage, enemy.x, enemy.y, enemy.frame);
      },
      [](const bbEnemies&) { EnemyCount -= 1; });
  // Statues are found by their two variants, whatever the background style.
  RemoveMatching(
      *StatueList,
      [&](const bbstatuses& statue) {
        return InCurrentRoom(statue.roomx, statue.roomy) && probeTouches(StatusImage, statue.x, statue.y, statue.frame);
      },
      [](const bbstatuses&) { StatueCount -= 1; });
  RemoveMatching(
      *TrapList,
      [](const bbTraps& trap) {
        const int x = trap.X * CellPixels, y = trap.Y * CellPixels;
        return InCurrentRoom(trap.Roomx, trap.Roomy) && std::abs(CursorX - x) <= CellPixels &&
               x <= CursorX + ProbeSize && CursorX <= x + TrapBoxSize && y <= CursorY + ProbeSize &&
               CursorY <= y + TrapBoxSize;
      },
      [](const bbTraps& trap) {
        Unstamp(trap);
        TrapCount -= 1;
      });
}

void PaintAndEraseHeld() {
  if (!CurrentRoomExists() || SelectedTool > EditToolLadder) return;
  const int pointerX = EditorPointerX(), pointerY = EditorPointerY();
  const int row = pointerY / CellPixels;
  const bool hidden = PanelsShown == 0;
  if (ButtonHeld(MouseLeft) && (hidden || (CursorX <= PanelRight && CursorY <= PanelBottom)) &&
      pointerX < RoomPixelWidth && pointerY < RoomPixelHeight) {
    int column = pointerX / CellPixels;
    if (SelectedTool == EditToolLadder && column == RoomColumns - 1) column -= 1;
    if (RoomCell(column, row) <= TileLadder) SetRoomCell(column, row, SelectedTool);
    if (SelectedTool == EditToolLadder) SetRoomCell(column + 1, row, TileLadderRight);
  }
  if (ButtonHeld(MouseRight) && (hidden || CursorX <= PanelRight) && pointerX < RoomPixelWidth &&
      pointerY <= EraseBottom) {
    const int column = pointerX / CellPixels;
    const int code = RoomCell(column, row);
    if (code <= TileLadder) SetRoomCell(column, row, TileEmpty);
    if (code == TileLadder) SetRoomCell(column + 1, row, TileEmpty);
  }
}

bool DrawToolOutline() {
  if (PanelsShown == 1 && (EditorPointerX() > OutlineRight || EditorPointerY() > OutlineBottom)) return false;
  SetDrawColour(OutlineRed, OutlineGreen, OutlineBlue);
  DrawOutline(CursorX, CursorY, CursorX + ToolWidths[SelectedTool - 1], CursorY + ToolHeights[SelectedTool - 1]);
  return true;
}
