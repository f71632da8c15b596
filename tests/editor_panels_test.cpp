// The editor's panels and keys: where a click goes, the tool grid, the room
// map, the style buttons and keys, the wall keys, and room clearing.
#include "editor/room_clearing.h"
#include "editor_fixture.h"

#include <functional>

namespace {

using EditorPanelsTest = EditorTest;

// One click each with the panels shown unless the case says otherwise.
TEST_F(EditorPanelsTest, WhereALeftClickGoes) {
  // Each case clicks one pointer position, with the panels shown or hidden, and then asks its
  // predicate whether the expected change took place.
  struct Case {
    const char* name;
    int x, y;
    bool panels;
    std::function<bool()> happened;
  };
  // Holds when exactly one item exists and it sits at the given cell; with 24-pixel cells, the
  // click at (641, 441) lands in column 641 / 24 = 26 and row 441 / 24 = 18.
  const auto itemAt = [](int column, int row) {
    return [=] {
      return ItemList->Count() == 1 && ItemList->First()->X == column && ItemList->First()->Y == row;
    };
  };
  // Holds when the click changed none of the state any case here can change: no item, the knife
  // still selected, both styles 0 and the single room (0, 0) still current.
  const auto nothing = [] {
    return ItemList->Count() == 0 && SelectedTool == EditToolKnife && BrickStyle == 0 && BackStyle == 0 &&
           CurrentRoomX == 0 && CurrentRoomY == 0 && RoomCount == 1;
  };
  // The style cases follow back = 2 × brick, plus 1 for a B button: style 3 B gives brick 2 and
  // back 2 × 2 + 1 = 5, and style 6 B gives brick 5 and back 11.
  const auto style = [](int brick, int back) { return [=] { return BrickStyle == brick && BackStyle == back; }; };
  // x 641 is still room while 642 starts the tool column, y 442 starts the bottom band, and x 729
  // is the map's last pixel while 730 already lies outside it.
  for (const Case& c : std::vector<Case>{
           {"room corner beside the panels", 641, 441, true, itemAt(26, 18)},
           {"bottom band", 641, 442, true, nothing},
           {"first tool column", 642, 100, true, [] { return SelectedTool == EditToolKnife && HighlightX == 624; }},
           {"highlight on the hit column up to x 691", 691, 20, true,
            [] { return SelectedTool == EditToolBrick && HighlightX == 624 && HighlightY == 0; }},
           {"highlight one column right of the hit", 700, 20, true,
            [] { return SelectedTool == EditToolBrick && HighlightX == 676 && HighlightY == 0; }},
           {"last tool", 720, 430, true, [] { return SelectedTool == EditToolStatueB; }},
           {"map room (0, 0)", 647, 473, true, [] { return CurrentRoomX == 0 && CurrentRoomY == 0 && RoomCount == 1; }},
           {"map room (5, 5)", 729, 552, true,
            [] { return CurrentRoomX == 5 && CurrentRoomY == 5 && RoomUsed[5][5] == 1 && RoomCount == 2; }},
           {"right of the map", 730, 552, true, nothing},
           {"style 1 A", 156, 520, true, style(0, 0)},
           {"style 1 B", 182, 520, true, style(0, 1)},
           {"style 3 A", 260, 500, true, style(2, 4)},
           {"style 3 B", 300, 544, true, style(2, 5)},
           {"style 6 B", 467, 520, true, style(5, 11)},
           {"the tool picture", 468, 520, true, nothing},
           {"above the buttons", 100, 496, true, nothing},
           {"below the buttons", 100, 545, true, nothing},
           {"the level name", 700, 580, true, nothing},
           {"panels hidden: the grid is room", 700, 20, false, itemAt(29, 0)}}) {
    SCOPED_TRACE(c.name);
    // Entering the editor afresh for each case undoes the previous click, so the room added by the
    // map case does not break the later nothing checks.
    EnterEditor();
    PanelsShown = c.panels ? 1 : 0;
    // The knife is chosen before each click so a tool-grid hit shows as a change, and the nothing
    // predicate can check that the tool stayed.
    SelectedTool = EditToolKnife;
    ClickAt(c.x, c.y);
    EXPECT_TRUE(c.happened());
  }
}

// Without a player start, the arrow only shows message 51 and requests no test play. Once a start
// is placed, it requests one for the current level name, and PathKind reports 1 for that name
// under LevelDir.
TEST_F(EditorPanelsTest, TheTestArrowAndTheNameMessage) {
  PanelsShown = 1;
  ClickAt(754, 420);
  EXPECT_EQ(TestPlayRequested, 0);
  EXPECT_EQ(EditorMessage, Lang[51]);
  EXPECT_EQ(MessageTimer, 0) << "the arrow sets no timer";
  CurrentLevelName = "arrow";
  PlaceAt(EditToolPlayerStart, 5, 5);
  ClickAt(754, 420);
  EXPECT_EQ(TestPlayRequested, 1);
  EXPECT_EQ(NextLevelName, "arrow");
  EXPECT_EQ(PathKind(LevelDir + "arrow"), 1);
}

TEST_F(EditorPanelsTest, RoomMapCreatesUpToThirtySixRooms) {
  PanelsShown = 1;
  // Clicks step 14 pixels per room, once for each room of the 6 × 6 map, so the last click leaves
  // room (5, 5) current with every room made.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) ClickAt(650 + 14 * c, 476 + 14 * r);
  EXPECT_EQ(RoomCount, 36);
  EXPECT_EQ(CurrentRoomX, 5);
  EXPECT_EQ(CurrentRoomY, 5);
  // Clicking a room that already exists switches to it without adding to the count.
  ClickAt(650, 476);
  EXPECT_EQ(RoomCount, 36);
  EXPECT_EQ(CurrentRoomX, 0);
}

TEST_F(EditorPanelsTest, StyleKeys) {
  struct Case {
    std::vector<int> keys;
    int brick, back;
  };
  // B after a digit adds 1 to the back style and A takes it off again, so '6', 'B', 'A' ends on
  // back 10.
  for (const Case& c : std::vector<Case>{{{'3'}, 2, 4}, {{'3', 'B'}, 2, 5}, {{'6', 'B', 'A'}, 5, 10}, {{'1', 'B'}, 0, 1}}) {
    SCOPED_TRACE(c.keys.size());
    for (int key : c.keys) PressKey(key);
    EXPECT_EQ(BrickStyle, c.brick);
    EXPECT_EQ(BackStyle, c.back);
  }
}

// F1 + 8 paints the outer ring with the case's tile, and F1 + 9 paints the inner ring as well;
// with the knife selected the wall is stone.
TEST_F(EditorPanelsTest, WallKeysPaintOneOrTwoRings) {
  struct Case {
    int tool, key, tile;
    bool inner;
  };
  for (const Case& c : std::vector<Case>{{EditToolBrick, VkF1 + 8, TileBrick, false},
                                         {EditToolKnife, VkF1 + 9, TileStone, true},
                                         {EditToolStone, VkF1 + 8, TileStone, false}}) {
    SCOPED_TRACE(c.tool);
    LevelMap.Clear();
    SelectedTool = c.tool;
    PressKey(c.key);
    // Rows 0 and 23 and columns 0 and 31 form the outer ring of the 32 × 24 room, and row 1 and
    // column 30, checked between the corners, form the inner one.
    for (int i = 0; i < 32; ++i) {
      EXPECT_EQ(Cell(i, 0), c.tile);
      EXPECT_EQ(Cell(i, 23), c.tile);
      if (i > 0 && i < 31) {
        EXPECT_EQ(Cell(i, 1) == c.tile, c.inner);
      }
    }
    for (int i = 0; i < 24; ++i) {
      EXPECT_EQ(Cell(0, i), c.tile);
      EXPECT_EQ(Cell(31, i), c.tile);
      if (i > 0 && i < 23) {
        EXPECT_EQ(Cell(30, i) == c.tile, c.inner);
      }
    }
    // A cell inside both rings stays empty, so the keys paint only the border.
    EXPECT_EQ(Cell(2, 2), TileEmpty);
  }
}

TEST_F(EditorPanelsTest, BorderOverwritesTrapCellsAndKeepsTheTrap) {
  PlaceAt(EditToolWallBuilder + 3, 1, 18);   // a vanishing ladder down to the bottom row
  ASSERT_EQ(TrapCount, 1);
  // The border overwrites the trap's bottom cell with brick but leaves the cell above it and the
  // trap's record alone.
  FillRoomBorder(0, EditToolBrick);
  EXPECT_EQ(Cell(1, 23), TileBrick);
  EXPECT_EQ(Cell(1, 22), TileVanishingLadder);
  EXPECT_EQ(TrapCount, 1);
  // A room that does not exist is walled too; its cells wait for it.
  CurrentRoomX = 4;
  // Walling room (4, 0), which is not in use, still writes its cells, including the inner-ring
  // cell (1, 1), yet leaves the room unmarked.
  FillRoomBorder(1, EditToolStone);
  EXPECT_EQ(Cell(1, 1, 4, 0), TileStone);
  EXPECT_EQ(RoomUsed[4][0], 0);
}

TEST_F(EditorPanelsTest, ClearRoomRemovesEverythingOfItsRoom) {
  // Room (1, 0) holds three gold pieces, the door, the start, a trap whose
  // cells reach into room (2, 0), an enemy and a statue; room (0, 0) a knife.
  RoomUsed[1][0] = 1;
  RoomCount = 2;
  PlaceAt(EditToolKnife, 3, 3);
  CurrentRoomX = 1;
  for (int i = 0; i < 3; ++i) PlaceAt(EditToolGold, 2 + 2 * i, 3);
  PlaceAt(EditToolExitDoor, 10, 10);
  PlaceAt(EditToolPlayerStart, 20, 10);
  PlaceAt(EditToolWallBuilder + 1, 30, 5);
  PlaceAt(EditToolWalker, 5, 12);
  PlaceAt(EditToolStatue, 15, 15);
  // Column 32 + 7 is column 7 of room (1, 0), a map cell the clearing must empty.
  SetCell(32 + 7, 7, TileStone);
  // The trap at column 30 wrote a hidden solid cell into column 0 of room (2, 0), which ClearRoom
  // must leave.
  ASSERT_EQ(Cell(0, 5, 2, 0), TileHiddenSolid);
  ClearRoom(1, 0);
  EXPECT_EQ(Cell(7, 7, 1, 0), TileEmpty);
  EXPECT_EQ(Cell(0, 5, 2, 0), TileHiddenSolid) << "cells written into the next room stay";
  EXPECT_EQ(RoomUsed[1][0], 0);
  EXPECT_EQ(RoomCount, 1);
  // Only the knife of room (0, 0) survives, and with no gold left the door's number drops to 0.
  EXPECT_EQ(ItemCount, 1);
  EXPECT_EQ(GoldCount, 0);
  EXPECT_EQ(ExitDoor->Frame, 0);
  EXPECT_EQ(ExitDoor->State, DoorUnplaced);
  EXPECT_EQ(Player->Exist, 0);
  EXPECT_EQ(TrapCount + EnemyCount + StatueCount, 0);
  EXPECT_EQ(TrapList->Count() + EnemyList->Count() + StatueList->Count(), 0);
  EXPECT_EQ(ItemList->Count(), 1);
}

TEST_F(EditorPanelsTest, TheLastRoomClearedLeavesRoomZero) {
  struct Case {
    const char* name;
    int column, row;
  };
  for (const Case& c : std::vector<Case>{{"room (3, 2)", 3, 2}, {"room (0, 0) itself", 0, 0}}) {
    SCOPED_TRACE(c.name);
    EnterEditor();
    // Room (0, 0) is unmarked so the case's room is the only one in use; clearing it must still
    // leave room (0, 0) marked and the count at 1.
    RoomUsed[0][0] = 0;
    RoomUsed[c.column][c.row] = 1;
    SetCell(c.column * 32 + 4, c.row * 24 + 4, TileBrick);
    ClearRoom(c.column, c.row);
    EXPECT_EQ(RoomCount, 1);
    EXPECT_EQ(RoomUsed[0][0], 1);
    EXPECT_EQ(Cell(4, 4, c.column, c.row), TileEmpty);
  }
  ClearRoom(4, 4);   // a room that does not exist: no count changes
  EXPECT_EQ(RoomCount, 1);
}

// The gold count never goes below nothing, even when counts and records
// disagree, so the door keeps a number it has a picture for.
TEST_F(EditorPanelsTest, ClearingGoldKeepsTheCountAtOrAboveNothing) {
  PlaceAt(EditToolGold, 3, 3);
  PlaceAt(EditToolGold, 6, 3);
  // The count is forced below the two gold records, so clearing takes two pieces from a count of
  // one; it stops at 0 rather than -1.
  GoldCount = 1;
  ClearRoom(0, 0);
  EXPECT_EQ(GoldCount, 0);
  EXPECT_EQ(ExitDoor->Frame, 0);
}

}  // namespace
