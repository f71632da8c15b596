// The editor's two clearing questions as the player meets them, from F3, F4
// and the clear-all button: the picture they are asked over, the answers
// typed before they appeared, and the rooms "clear all" empties.
#include "editor_fixture.h"

#include <functional>

namespace {

using EditorClearQuestionsTest = EditorTest;

constexpr int ClearRoomKey = VkF1 + 2, ClearAllKey = VkF1 + 3;

// Once the question is up (three presents on), `look` sees it and `typed`
// is typed with Enter.
void AnswerWhenAsked(const std::string& typed, std::function<void()> look = {}) {
  headless::At(headless::PresentCount() + 3, [typed, look] {
    if (look) look();
    headless::TypeText(typed);
    headless::Press(VkEnter);
  });
}

// The panels are drawn anew and presented before each question freezes the
// screen, so the question stands over them even when they were hidden; the
// room's fresh picture under them never shows through.
TEST_F(EditorClearQuestionsTest, TheQuestionsStandOverThePanels) {
  struct Case {
    const char* name;
    int key, panels;
  };
  for (const Case& c : std::vector<Case>{{"F3, panels shown", ClearRoomKey, 1},
                                         {"F3, panels hidden", ClearRoomKey, 0},
                                         {"F4, panels shown", ClearAllKey, 1},
                                         {"F4, panels hidden", ClearAllKey, 0}}) {
    SCOPED_TRACE(c.name);
    EnterEditor();
    EditorHelpShown = 0;
    PanelsShown = c.panels;
    PointAt(300, 300);
    bool asked = false, sidePanel = false, bottomPanel = false;
    AnswerWhenAsked("n", [&] {
      asked = true;
      sidePanel = ShowsPicture(EditorImage, 641, 0, 641, 0, 799, 599);
      // All of the bottom panel but its message line, which the question blanks.
      bottomPanel = ShowsPicture(Editor2Image, 0, 490, 0, 490, 640, 547) &&
                    ShowsPicture(Editor2Image, 0, 490, 0, 570, 640, 599);
    });
    PressKey(c.key);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(sidePanel) << "the side panel under the question";
    EXPECT_TRUE(bottomPanel) << "the bottom panel under the question";
  }
}

// Letters typed while editing wait in the typing queue, as the editor reads
// none; a question forgets them, so only what is typed after it appears
// answers it.
TEST_F(EditorClearQuestionsTest, LettersTypedBeforeAQuestionDoNotAnswerIt) {
  struct Case {
    const char* name;
    std::function<void()> ask;
  };
  for (const Case& c : std::vector<Case>{{"F3", [] { PressKey(ClearRoomKey); }},
                                         {"F4", [] { PressKey(ClearAllKey); }},
                                         {"the clear-all button", [] { ClickAt(26, 520); }}}) {
    SCOPED_TRACE(c.name);
    EnterEditor();
    PanelsShown = 1;
    PlaceAt(EditToolKnife, 5, 5);
    CurrentLevelName = "kept";
    headless::TypeText("y");
    Frames(3);
    AnswerWhenAsked("");
    c.ask();
    EXPECT_EQ(ItemCount, 1);
    EXPECT_EQ(CurrentLevelName, "kept");
  }
}

// Every one of the 36 rooms holds a cell and a record of each kind; "y"
// leaves room (0, 0) alone and empty, and the level without a name.
TEST_F(EditorClearQuestionsTest, ClearAllEmptiesEveryRoom) {
  for (int row = 0; row < RoomsAcross; ++row)
    for (int column = 0; column < RoomsAcross; ++column) {
      RoomUsed[column][row] = 1;
      CurrentRoomX = column;
      CurrentRoomY = row;
      SetCell(column * RoomColumns + 3, row * RoomRows + 20, TileBrick);
      PlaceAt(EditToolKnife, 3, 3);
      PlaceAt(EditToolWalker, 8, 8);
      PlaceAt(EditToolWallBuilder, 12, 8);
      PlaceAt(EditToolStatue, 16, 8);
    }
  RoomCount = 36;
  PlaceAt(EditToolGold, 6, 3);
  PlaceAt(EditToolExitDoor, 20, 3);
  PlaceAt(EditToolPlayerStart, 24, 12);
  CurrentRoomX = CurrentRoomY = 2;
  CurrentLevelName = "all";
  PanelsShown = 1;
  AnswerWhenAsked("y");
  PressKey(ClearAllKey);
  int filled = 0;
  for (int y = 0; y < RoomsAcross * RoomRows; ++y)
    for (int x = 0; x < RoomsAcross * RoomColumns; ++x) filled += LevelMap(x, y) != TileEmpty;
  EXPECT_EQ(filled, 0) << "cells left in the map";
  int rooms = 0;
  for (const auto& column : RoomUsed)
    for (int used : column) rooms += used;
  EXPECT_EQ(rooms, 1);
  EXPECT_EQ(RoomUsed[0][0], 1);
  EXPECT_EQ(RoomCount, 1);
  EXPECT_EQ(ItemList->Count() + EnemyList->Count() + TrapList->Count() + StatueList->Count(), 0);
  EXPECT_EQ(ItemCount + GoldCount + EnemyCount + TrapCount + StatueCount, 0);
  EXPECT_EQ(ExitDoor->State, DoorUnplaced);
  EXPECT_EQ(Player->Exist, 0);
  EXPECT_EQ(CurrentLevelName, "");
  EXPECT_EQ(EditorMessage, "");
}

// A room cleared while current no longer exists: right clicks, the room
// map's included, are not read until another room is chosen.
TEST_F(EditorClearQuestionsTest, ARoomThatDoesNotExistTakesNoRightClick) {
  PanelsShown = 1;
  CurrentRoomX = 3;   // as F3 answered yes leaves room (3, 0)
  PointAt(662, 476);
  const int presents = headless::PresentCount();
  AnswerWhenAsked("n");
  ClickAt(662, 476, MouseRight);   // room (1, 0) on the map
  EXPECT_EQ(headless::PresentCount() - presents, 2) << "two frames, and no question";
  EXPECT_EQ(CurrentRoomX, 3);
}

}  // namespace
