// The editor's tools in the room: where each family may be placed, what a
// placement writes, the limits, deletion under the cursor, and painting and
// erasing with held buttons.
#include "editor/room_clearing.h"
#include "editor_fixture.h"

#include <functional>

namespace {

using EditorToolsTest = EditorTest;

int Records() { return ItemList->Count() + EnemyList->Count() + TrapList->Count() + StatueList->Count(); }

// Each family at the edge of its area: the first cell inside is taken, the
// cell just outside is refused, with the pointer resting in that cell.
TEST_F(EditorToolsTest, EachFamilyPlacesOnlyInsideItsArea) {
  struct Case {
    const char* name;
    int tool, column, row;
    bool placed;
  };
  for (const Case& c : std::vector<Case>{{"knife at the top-left cell", EditToolKnife, 0, 0, true},
                                         {"gold in row 21", EditToolGold, 31, 21, true},
                                         {"scoop in row 22", EditToolScoop, 5, 22, false},
                                         {"statue at the top-left cell", EditToolStatue, 0, 0, true},
                                         {"statue in row 22", EditToolStatueB, 4, 22, false},
                                         {"walker at (1, 2)", EditToolWalker, 1, 2, true},
                                         {"walker in row 1", EditToolWalker, 1, 1, false},
                                         {"hopper in column 0", EditToolHopper, 0, 5, false},
                                         {"wall builder at (1, 1)", EditToolWallBuilder, 1, 1, true},
                                         {"wall builder in row 0", EditToolWallBuilder, 3, 0, false},
                                         {"door in row 22", EditToolOneWayDoorRight, 3, 22, false}}) {
    SCOPED_TRACE(c.name);
    EnterEditor();
    PlaceAt(c.tool, c.column, c.row);
    EXPECT_EQ(Records(), c.placed ? 1 : 0);
  }
}

// The top edge of the item and statue areas, pixel by pixel, with the cursor
// cell in the room's top-left corner: a statue stands clear of the room's
// top rows, where an item may still be dropped.
TEST_F(EditorToolsTest, TopEdgeOfTheItemAndStatueAreas) {
  struct Case {
    int tool, pointerY;
    bool placed;
  };
  for (const Case& c : std::vector<Case>{{EditToolKnife, 8, false},
                                         {EditToolKnife, 9, true},
                                         {EditToolStatue, 16, false},
                                         {EditToolStatue, 17, true}}) {
    SCOPED_TRACE(testing::Message() << "tool " << c.tool << " at y " << c.pointerY);
    EnterEditor();
    SelectedTool = c.tool;
    CursorX = CursorY = 0;
    PlaceWithSelectedTool(12, c.pointerY);
    EXPECT_EQ(Records(), c.placed ? 1 : 0);
  }
}

TEST_F(EditorToolsTest, StartAndExitDoorAreasAndMoves) {
  PlaceAt(EditToolPlayerStart, 1, 1);
  EXPECT_EQ(Player->Exist, 0) << "row 1 is above the start's area";
  PlaceAt(EditToolPlayerStart, 31, 21);
  EXPECT_EQ(Player->Exist, 1);
  EXPECT_EQ(StartX, 31);
  EXPECT_EQ(StartY, 21);

  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) SetCell(x, y, TileStone);
  PlaceAt(EditToolExitDoor, 28, 5);
  EXPECT_EQ(ExitDoor->State, DoorUnplaced) << "its 4 x 4 cells would leave the room";
  PlaceAt(EditToolExitDoor, 27, 19);
  EXPECT_EQ(ExitDoor->State, DoorClosed);
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 4; ++dx) EXPECT_EQ(Cell(27 + dx, 19 + dy), TileEmpty);
  PlaceAt(EditToolExitDoor, 2, 2);
  EXPECT_EQ(ExitDoor->x, 2);
  EXPECT_EQ(Cell(27, 19), TileEmpty) << "the old place keeps its cells";
  EXPECT_EQ(Cell(6, 2), TileStone);
  EXPECT_EQ(Cell(5, 5), TileEmpty);
}

// A click uses the cell the pointer rested in at the previous frame; a fast
// move from outside a family's area places nothing.
TEST_F(EditorToolsTest, ClickUsesThePreviousFramesCell) {
  SelectedTool = EditToolExitDoor;
  PointAt(30 * 24 + 5, 22 * 24 + 5);
  headless::MovePointer(5 * 24 + 5, 5 * 24 + 5);
  headless::Click(MouseLeft);
  headless::PumpNow();
  EditorFrame();
  EXPECT_EQ(ExitDoor->State, DoorUnplaced);
  ClickCell(5, 5);
  EXPECT_EQ(ExitDoor->State, DoorClosed);
  EXPECT_EQ(ExitDoor->x, 5);
  // Items take the pointer's own cell at the click.
  SelectedTool = EditToolKnife;
  PointAt(3 * 24, 3 * 24);
  headless::MovePointer(9 * 24 + 1, 8 * 24 + 1);
  headless::Click(MouseLeft);
  headless::PumpNow();
  EditorFrame();
  ASSERT_EQ(ItemList->Count(), 1);
  EXPECT_EQ(ItemList->First()->X, 9);
  EXPECT_EQ(ItemList->First()->Y, 8);
}

TEST_F(EditorToolsTest, LimitsRefuseOneMoreAndDeletionMakesRoom) {
  struct Case {
    const char* name;
    int tool, limit;
    std::function<int()> count;
  };
  for (const Case& c : std::vector<Case>{{"gold", EditToolGold, MaxGold, [] { return GoldCount; }},
                                         {"traps", EditToolWallBuilder, MaxTraps, [] { return TrapCount; }},
                                         {"enemies", EditToolWalker, MaxEnemies, [] { return EnemyCount; }},
                                         {"statues", EditToolStatue, MaxStatues, [] { return StatueCount; }},
                                         {"items", EditToolKnife, MaxItems, [] { return ItemCount; }}}) {
    SCOPED_TRACE(c.name);
    EnterEditor();
    // Spread over rooms so traps find empty cells; the limits are level-wide.
    for (int i = 0; i <= c.limit; ++i) {
      const int room = i % 36;
      CurrentRoomX = room % 6;
      CurrentRoomY = room / 6;
      RoomUsed[CurrentRoomX][CurrentRoomY] = 1;
      PlaceAt(c.tool, 2 + 3 * ((i / 36) % 9), 4 + 4 * (i / (36 * 9)));
    }
    EXPECT_EQ(c.count(), c.limit) << "one past the limit is refused";
    CurrentRoomX = CurrentRoomY = 0;
    DeleteAt(3, 5);
    EXPECT_LT(c.count(), c.limit);
    PlaceAt(c.tool, 2, 4);
    EXPECT_EQ(c.count(), c.limit);
  }
}

TEST_F(EditorToolsTest, GoldSetsTheDoorsNumberAndNeverGoesBelowNone) {
  PlaceAt(EditToolGold, 4, 4);
  PlaceAt(EditToolGold, 10, 4);
  EXPECT_EQ(ExitDoor->Frame, 2);
  PlaceAt(EditToolExitDoor, 20, 10);
  EXPECT_EQ(ExitDoor->Frame, 2);
  DeleteAt(5, 5);
  EXPECT_EQ(GoldCount, 1);
  EXPECT_EQ(ExitDoor->Frame, 1);
  GoldCount = 0;   // a count already at nothing stays there
  DeleteAt(11, 5);
  EXPECT_EQ(GoldCount, 0);
  EXPECT_EQ(ExitDoor->Frame, 0);
  EXPECT_EQ(ItemCount, 0);
}

// What each trap writes into the map, its height, picture and column.
TEST_F(EditorToolsTest, TrapPlacementByKind) {
  struct Case {
    const char* name;
    int tool, column, row, solidRow;   // solidRow: a brick row across the room below the click
    int x, y, height, frame;
    std::vector<std::tuple<int, int, int>> cells;   // column, row, code
  };
  for (const Case& c : std::vector<Case>{
           {"sliding door right", 15, 5, 6, 8, 4, 6, 3, 0, {{5, 6, 1}, {5, 7, 1}}},
           {"sliding door left", 16, 5, 6, 8, 5, 6, 3, 3, {{5, 6, 1}, {5, 7, 1}}},
           {"one-way door left", 17, 5, 6, 8, 4, 6, 3, 12, {{5, 6, 1}, {5, 7, 1}}},
           {"one-way door right", 18, 5, 6, 8, 5, 6, 3, 15, {{5, 6, 1}, {5, 7, 1}}},
           {"tall door", 18, 5, 6, 20, 5, 6, 5, 23, {{5, 9, 1}, {5, 10, 0}}},
           {"door into the room below", 15, 5, 21, 0, 4, 21, 5, 8, {{5, 24, 1}}},
           {"vanishing ladder", 14, 5, 6, 10, 5, 6, 4, 26, {{5, 6, 4}, {6, 6, 99}, {5, 9, 4}, {6, 9, 99}, {5, 10, 1}}},
           {"wall builder on the floor", 11, 5, 8, 10, 5, 8, 0, 23, {{5, 8, 0}, {5, 9, 0}}},
           {"wall builder with room below", 11, 5, 4, 10, 5, 4, 4, 23, {{5, 6, 0}}},
           {"crumbling floor", 12, 5, 5, 0, 5, 4, 0, 24, {{5, 5, 88}, {8, 5, 88}, {9, 5, 0}, {5, 4, 0}}},
           {"stone block", 13, 5, 5, 0, 5, 5, 0, 25, {{5, 5, 1}, {6, 6, 1}, {7, 5, 0}}},
           {"floor past the room's edge", 12, 30, 5, 0, 30, 4, 0, 24, {{31, 5, 88}, {32, 5, 88}, {33, 5, 88}}}}) {
    SCOPED_TRACE(c.name);
    LevelMap.Clear();
    TrapList->Clear();
    TrapCount = 0;
    for (int x = 0; x < 32; ++x)
      if (c.solidRow > 0) SetCell(x, c.solidRow, TileBrick);
    PlaceAt(c.tool, c.column, c.row);
    ASSERT_EQ(TrapList->Count(), 1);
    const auto trap = TrapList->First();
    EXPECT_EQ(trap->Kind, c.tool - EditToolWallBuilder);
    EXPECT_EQ(trap->X, c.x);
    EXPECT_EQ(trap->Y, c.y);
    EXPECT_EQ(trap->Height, c.height);
    EXPECT_EQ(trap->Frame, c.frame);
    EXPECT_EQ(trap->ID, 5);
    for (const auto& [x, y, code] : c.cells) EXPECT_EQ(LevelMap(x, y), code) << x << "," << y;
    // Deleting it gives back exactly the cells it wrote.
    DeleteAt(c.column, c.row);
    EXPECT_EQ(TrapList->Count(), 0);
    for (const auto& [x, y, code] : c.cells)
      EXPECT_EQ(LevelMap(x, y), code == TileBrick && y == c.solidRow ? TileBrick : TileEmpty) << x << "," << y;
  }
}

TEST_F(EditorToolsTest, TrapNeedsTwoEmptyCells) {
  SetCell(5, 7, TileStone);
  PlaceAt(EditToolWallBuilder, 5, 6);
  PlaceAt(EditToolWallBuilder, 5, 7);
  EXPECT_EQ(TrapCount, 0);
  PlaceAt(EditToolWallBuilder, 5, 5);
  EXPECT_EQ(TrapCount, 1);
}

TEST_F(EditorToolsTest, DeletionFindsEveryRecordUnderTheCursor) {
  PlaceAt(EditToolKnife, 4, 4);
  PlaceAt(EditToolWalker, 4, 4);
  PlaceAt(EditToolStatueB, 4, 4);
  PlaceAt(int(EditToolWallBuilder) + int(TrapCrumblingFloor), 5, 6);
  BackStyle = 7;   // statues are found by their two variants whatever the background
  PlaceAt(EditToolPlayerStart, 4, 4);
  PlaceAt(EditToolExitDoor, 12, 12);
  PlaceAt(EditToolKnife, 20, 4);
  DeleteAt(5, 5);
  EXPECT_EQ(ItemCount, 1);
  EXPECT_EQ(EnemyCount, 0);
  EXPECT_EQ(StatueCount, 0);
  EXPECT_EQ(TrapCount, 0);
  EXPECT_EQ(Cell(5, 6), TileEmpty);
  EXPECT_EQ(Player->Exist, 1) << "the start and the door go only with their room";
  EXPECT_EQ(ExitDoor->State, DoorClosed);
  // A record of another room at the same cell stays.
  CurrentRoomX = 1;
  RoomUsed[1][0] = 1;
  PlaceAt(EditToolKnife, 20, 4);
  CurrentRoomX = 0;
  DeleteAt(21, 5);
  EXPECT_EQ(ItemCount, 1);
}

// A right click over a shown panel, or one the room map takes, deletes nothing.
TEST_F(EditorToolsTest, RightClicksOnPanelsDeleteNothing) {
  PanelsShown = 1;
  CurrentRoomX = 2;
  CurrentRoomY = 1;
  RoomUsed[2][1] = 1;
  PlaceAt(EditToolKnife, 28, 19);
  PlaceAt(EditToolKnife, 27, 0);
  ClickAt(690, 30, MouseRight);   // the side panel's tool grid, over the knife at (27, 0)
  EXPECT_EQ(ItemCount, 2);
  CurrentRoomX = CurrentRoomY = 0;
  EXPECT_EQ(ItemCount, 2);
  headless::At(headless::PresentCount() + 3, [] {
    headless::TypeText("n");
    headless::Press(VkEnter);
  });
  // The room map at room (2, 1): the question is asked and answered no.
  PointAt(676, 492);
  RoomUsed[0][0] = 1;
  headless::Click(MouseRight);
  headless::PumpNow();
  EditorFrame();
  EXPECT_EQ(CurrentRoomX, 2);
  EXPECT_EQ(CurrentRoomY, 1);
  EXPECT_EQ(ItemCount, 2);
  // With the panels hidden the same cell is room, and the click deletes.
  PanelsShown = 0;
  ClickAt(690, 30, MouseRight);
  EXPECT_EQ(ItemCount, 1);
}

struct BrushCase {
  const char* name;
  int tool, start, startRight;
  int button;
  int after, afterRight;
};

TEST_F(EditorToolsTest, BrushesPaintAndEraseOnlyWhatTheyMay) {
  for (const BrushCase& c : std::vector<BrushCase>{{"brick over empty", 1, 0, 0, MouseLeft, 1, 0},
                                                   {"brick over stone", 1, 2, 0, MouseLeft, 1, 0},
                                                   {"brick over ladder", 1, 3, 99, MouseLeft, 1, 99},
                                                   {"brick over vanishing ladder", 1, 4, 99, MouseLeft, 4, 99},
                                                   {"brick over hidden solid", 1, 88, 0, MouseLeft, 88, 0},
                                                   {"brick over a ladder's right half", 1, 99, 0, MouseLeft, 99, 0},
                                                   {"ladder over empty", 3, 0, 0, MouseLeft, 3, 99},
                                                   {"ladder beside a floor cell", 3, 88, 88, MouseLeft, 88, 99},
                                                   {"erase a ladder", 1, 3, 99, MouseRight, 0, 0},
                                                   {"erase stone", 2, 2, 1, MouseRight, 0, 1},
                                                   {"erase a right half", 1, 99, 0, MouseRight, 99, 0},
                                                   {"erase a door cell", 1, 88, 0, MouseRight, 88, 0}}) {
    SCOPED_TRACE(c.name);
    LevelMap.Clear();
    SetCell(10, 10, c.start);
    SetCell(11, 10, c.startRight);
    SelectedTool = c.tool;
    ClickDelay = 0;
    headless::MovePointer(10 * 24 + 3, 10 * 24 + 3);
    headless::ButtonDown(c.button);
    headless::PumpNow();
    EditorFrame();
    headless::ButtonUp(c.button);
    headless::PumpNow();
    EXPECT_EQ(Cell(10, 10), c.after);
    EXPECT_EQ(Cell(11, 10), c.afterRight);
  }
}

TEST_F(EditorToolsTest, HeldButtonsAtTheEdgesAndPanels) {
  // The ladder brush in the last column paints the two last columns.
  SelectedTool = EditToolLadder;
  ClickDelay = 0;
  headless::MovePointer(31 * 24 + 5, 3 * 24);
  headless::ButtonDown(MouseLeft);
  headless::PumpNow();
  EditorFrame();
  EXPECT_EQ(Cell(30, 3), TileLadder);
  EXPECT_EQ(Cell(31, 3), TileLadderRight);
  EXPECT_EQ(Cell(0, 3, 1, 0), TileEmpty);
  headless::ButtonUp(MouseLeft);

  // With the panels shown, painting stops above the bottom panel; erasing goes on.
  PanelsShown = 1;
  SelectedTool = EditToolBrick;
  SetCell(12, 21, TileStone);
  headless::MovePointer(300, 510);
  headless::ButtonDown(MouseLeft);
  headless::PumpNow();
  EditorFrame();
  EXPECT_EQ(Cell(12, 21), TileStone);
  headless::ButtonUp(MouseLeft);
  headless::ButtonDown(MouseRight);
  headless::PumpNow();
  EditorFrame();
  EXPECT_EQ(Cell(12, 21), TileEmpty);
  headless::ButtonUp(MouseRight);

  // A pointer dragged past the window's left edge paints column 0, never the room to the left.
  PanelsShown = 0;
  CurrentRoomX = 1;
  RoomUsed[1][0] = 1;
  headless::MovePointer(-40, 48);
  headless::ButtonDown(MouseLeft);
  headless::PumpNow();
  EditorFrame();
  EXPECT_EQ(Cell(0, 2, 1, 0), TileBrick);
  EXPECT_EQ(Cell(31, 2, 0, 0), TileEmpty);
  headless::ButtonUp(MouseLeft);
}

TEST_F(EditorToolsTest, PaintingWaitsForTheClickDelay) {
  EnterEditor();
  headless::MovePointer(48, 48);
  headless::ButtonDown(MouseLeft);
  headless::PumpNow();
  int firstPainted = 0;
  for (int frame = 1; frame <= 12 && firstPainted == 0; ++frame) {
    EditorFrame();
    if (Cell(2, 2) == TileBrick) firstPainted = frame;
  }
  EXPECT_EQ(firstPainted, 10);
}

TEST_F(EditorToolsTest, NothingHappensInARoomThatDoesNotExist) {
  CurrentRoomX = 3;
  PlaceAt(EditToolKnife, 5, 5);
  PlaceAt(EditToolExitDoor, 5, 5);
  SelectedTool = EditToolBrick;
  ClickDelay = 0;
  headless::MovePointer(48, 48);
  headless::ButtonDown(MouseLeft);
  headless::PumpNow();
  EditorFrame();
  EXPECT_EQ(ItemCount, 0);
  EXPECT_EQ(ExitDoor->State, DoorUnplaced);
  EXPECT_EQ(Cell(2, 2, 3, 0), TileEmpty);
}

}  // namespace
