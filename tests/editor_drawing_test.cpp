// What the editor draws: the room with the records of the current room only,
// the statistics column beside the panels and without them, and each enemy
// with its own picture.
#include "editor/room_clearing.h"
#include "editor_fixture.h"
#include "reference_picture.h"

#include <functional>

namespace {

// Room (0, 0), shown, holds one of every kind of record and a start that was
// unplaced when its room was cleared; room (1, 0) holds two enemies. The
// counts all differ, so a count drawn in another's place changes the picture:
// rooms 2, enemies 6, items 7, statues 1, traps 3, gold 4.
class EditorDrawingTest : public EditorTest {
 protected:
  static void BuildTwoRooms();
};

void EditorDrawingTest::BuildTwoRooms() {
  PlaceAt(EditToolPlayerStart, 20, 4);
  ClearRoom(0, 0);
  RoomUsed[1][0] = 1;
  RoomCount = 2;
  CurrentRoomX = 1;
  PlaceAt(EditToolWalker, 8, 16);
  PlaceAt(EditToolWalker + 1, 24, 8);
  CurrentRoomX = 0;
  for (int x = 0; x < RoomColumns; ++x) LevelMap.Set(x, 20, TileBrick);
  for (int y = 6; y < 20; ++y) {
    LevelMap.Set(26, y, TileLadder);
    LevelMap.Set(27, y, TileLadderRight);
  }
  for (int tool = EditToolWalker; tool <= EditToolHopper; ++tool) PlaceAt(tool, 3 + 4 * (tool - EditToolWalker), 18);
  for (int tool = EditToolKnife; tool < EditToolKnife + 3; ++tool) PlaceAt(tool, 2 + 2 * (tool - EditToolKnife), 12);
  for (int i = 0; i < 4; ++i) PlaceAt(EditToolGold, 10 + 2 * i, 12);
  PlaceAt(EditToolStatue, 18, 2);
  PlaceAt(EditToolWallBuilder, 22, 6);
  PlaceAt(EditToolWallBuilder + 1, 2, 8);
  PlaceAt(EditToolOneWayDoorRight, 20, 16);
  PlaceAt(EditToolExitDoor, 12, 2);
  SelectedTool = EditToolBrick;   // the tool the highlight stands on
  EditorHelpShown = 0;
  StatsShown = 1;
}

// One picture per state of the editor's screen. At entry the help stands
// over the empty room and the hint blinks at the bottom. With the panels
// hidden the whole screen is room and the statistics stand at the right; with
// them shown the statistics move left of the side panel, and the map, the
// tool highlight, the readouts, the name and the message line show, the line
// in the outline's colour while the outline is drawn and white over a panel.
TEST_F(EditorDrawingTest, ScreensMatchTheirReferencePictures) {
  struct Case {
    const char* picture;
    std::function<void()> prepare;   // from the built level, with its name
    int pointerX;                    // the pointer rests at (pointerX, 300), then moves on
  };
  for (const Case& c : std::vector<Case>{
           {"editor_entry",
            [] {
              PanelsShown = StatsShown = 0;   // as the first run after start-up
              EnterEditor();
            },
            300},
           {"editor_panels_hidden",
            [] {
              // The start stands in room (1, 0).
              CurrentRoomX = 1;
              PlaceAt(EditToolPlayerStart, 14, 12);
              CurrentRoomX = 0;
              PanelsShown = 0;
            },
            300},
           {"editor_panels_shown",
            [] {
              PanelsShown = 1;
              ClickAt(720, 330);   // the chaser in the grid
            },
            300},
           {"editor_message_over_panel",
            [] {
              PanelsShown = 1;
              CurrentLevelName = "";
              PressKey(VkF1 + 7);   // no name: the line says why no test starts
            },
            700},
           {"editor_other_room",
            [] {
              // Room (1, 0) from the map: its start and enemies, nothing of room (0, 0).
              CurrentRoomX = 1;
              PlaceAt(EditToolPlayerStart, 14, 12);
              SelectedTool = EditToolBrick;
              CurrentRoomX = 0;
              PanelsShown = 1;
              ClickAt(662, 476);
            },
            300}}) {
    SCOPED_TRACE(c.picture);
    EnterEditor();
    BuildTwoRooms();
    CurrentLevelName = "drawn";
    c.prepare();
    PointAt(c.pointerX, 300);
    PointAt(c.pointerX + 10, 330);   // a cursor cell whose two readouts differ
    ExpectScreenMatches(c.picture);
  }
}

TEST_F(EditorDrawingTest, EachEnemyIsPlacedWithItsOwnPicture) {
  struct Case {
    const char* name;
    int tool, frame;
  };
  for (const Case& c : std::vector<Case>{{"walker", EditToolWalker, 22},
                                         {"chaser", EditToolWalker + 1, 24},
                                         {"roller", EditToolWalker + 2, 26},
                                         {"hopper", EditToolHopper, 14}}) {
    SCOPED_TRACE(c.name);
    EnterEditor();
    PlaceAt(c.tool, 6, 6);
    ASSERT_EQ(EnemyList->Count(), 1);
    EXPECT_EQ(EnemyList->First()->frame, c.frame);
  }
}

// The outline shows the tool's size at the cursor, but never over a shown
// panel: the same cursor cell is outlined or not by where the pointer is.
TEST_F(EditorDrawingTest, TheOutlineStaysOffThePanels) {
  struct Case {
    const char* name;
    int panels, x, y;
    bool drawn;
  };
  for (const Case& c : std::vector<Case>{{"panels shown, last pixel left and up", 1, 639, 449, true},
                                         {"panels shown, one right", 1, 640, 449, false},
                                         {"panels shown, one down", 1, 639, 450, false},
                                         {"panels hidden, over the grid", 0, 700, 449, true}}) {
    SCOPED_TRACE(c.name);
    EnterEditor();
    EditorHelpShown = 0;
    PanelsShown = c.panels;
    PointAt(c.x, c.y);
    const int top = c.y / CellPixels * CellPixels, left = c.x / CellPixels * CellPixels;
    EXPECT_EQ(headless::PixelOf(left + 2, top) == 0xFFFF64FFu, c.drawn);
  }
}

// The hint at the bottom blinks: hidden for the last 25 steps of every 1000.
TEST_F(EditorDrawingTest, TheHintBlinks) {
  struct Case {
    int counterBefore;   // the frame's step makes it one more
    bool shown;
  };
  for (const Case& c : std::vector<Case>{{973, true}, {974, false}, {998, false}, {999, true}}) {
    SCOPED_TRACE(c.counterBefore);
    EnterEditor();
    EditorHelpShown = 0;
    BlinkCounter = c.counterBefore;
    PointAt(300, 300);
    int lit = 0;
    for (int y = RoomPixelHeight; y < ScreenPixelHeight; ++y)
      for (int x = 0; x < RoomPixelWidth; ++x) lit += (headless::PixelOf(x, y) & 0xFFFFFF) != 0;
    EXPECT_EQ(lit > 0, c.shown);
  }
}

// Hiding the panels forgets the message, so showing them again while its time
// runs shows an empty line rather than an old outcome.
TEST_F(EditorDrawingTest, HiddenPanelsForgetTheMessage) {
  PanelsShown = 1;
  PressKey(VkF1 + 7);
  ASSERT_EQ(EditorMessage, Lang[51]);
  PressKey(VkSpace);
  PressKey(VkSpace);
  EXPECT_EQ(MessageTimer, MessageFrames - 3) << "the time runs on while the panels are hidden";
  EXPECT_EQ(EditorMessage, "");
}

// Hiding the panels leaves no trace of them: the room's right and bottom
// edges are painted black every frame.
TEST_F(EditorDrawingTest, HiddenPanelsLeaveBlackEdges) {
  PanelsShown = 1;
  EditorHelpShown = 0;
  PointAt(300, 300);
  PressKey(VkSpace);
  int lit = 0;
  for (int y = 0; y < ScreenPixelHeight; ++y)
    for (int x = RoomPixelWidth; x < ScreenPixelWidth; ++x) lit += (headless::PixelOf(x, y) & 0xFFFFFF) != 0;
  for (int y = RoomPixelHeight; y < ScreenPixelHeight; ++y)
    for (int x = 0; x < 100; ++x) lit += (headless::PixelOf(x, y) & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 0);
}

}  // namespace
