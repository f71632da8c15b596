// Keys, panel clicks, rooms and the message line of the editor.
#include "editor/panels.h"

#include "editor/editor.h"
#include "editor/editor_drawing.h"
#include "editor/file_browsing.h"
#include "editor/level_writer.h"
#include "editor/prompts.h"
#include "editor/room_clearing.h"
#include "editor/save_as.h"
#include "editor/tools.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/records.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/text.h"
#include "platform/platform.h"

namespace {

constexpr int SidePanelLeft = 642;       // clicks from here right reach the side panel
constexpr int SidePanelBottom = 569;     // below it, the level name: no button
constexpr int BottomBandLeft = 641;      // clicks up to here and from BottomBandTop down reach the bottom panel
constexpr int BottomBandTop = 442;       // the bottom panel's top less the pointer's 48 pixels
constexpr int GridButton = 52;           // side panel buttons, and the bottom buttons' spacing
constexpr int GridLeft = 650;
constexpr int TestArrowRight = 798, TestArrowBottom = 469;
constexpr int BottomButtonsTop = 497, BottomButtonsBottom = 544;
constexpr int FirstStyleButton = 3, LastStyleButton = 8;
constexpr int StyleHalf = GridButton / 2;   // each style button: A left, B right
constexpr int BrickStyleCount = 6;       // brick styles 0..5, each with backgrounds A and B
enum BottomButton { ButtonClearAll = 0, ButtonLoad = 1, ButtonSaveAs = 2 };

// The room map: 6 x 6 squares of 13 pixels, 14 apart.
constexpr int MapLeft = 646, MapRight = 729, MapTop = 472, MapBottom = 552;
constexpr int MapSpacing = 14, MapSquare = 13, MapDrawLeft = 645;

constexpr int HintLine = 54, NoNameLine = 51;
constexpr int LoadTitleLine = 122;
constexpr int MessageX = 90, MessageY = 552;

bool OnRoomMap(int x, int y) { return x > MapLeft && x <= MapRight && y > MapTop && y <= MapBottom; }

void ChooseMapRoom(int x, int y) {
  CurrentRoomX = (x - MapLeft) / MapSpacing;
  CurrentRoomY = (y - MapTop) / MapSpacing;
}

void SidePanelClick(int x, int y) {
  // Truncating toward zero, as the grid's left margin is narrower than a button.
  const int index = 3 * (y / GridButton) + (x - GridLeft) / GridButton + 1;
  if (index <= EditorToolCount) {
    SelectedTool = index;
    HighlightX = ((x - 16) / GridButton) * GridButton;
    HighlightY = (y / GridButton) * GridButton;
    EditorMessage = Lang[NoNameLine];
    return;
  }
  if (!CurrentLevelName.empty() && x <= TestArrowRight && y <= TestArrowBottom)
    RequestTestPlay(false);
  else
    EditorMessage = Lang[NoNameLine];
  if (!OnRoomMap(x, y)) return;
  ChooseMapRoom(x, y);
  if (RoomUsed[CurrentRoomX][CurrentRoomY] == 0 && RoomCount < MaxRooms) {
    RoomUsed[CurrentRoomX][CurrentRoomY] = 1;
    RoomCount += 1;
  }
}

void AskToClearAll() {
  ConfirmClearAllRooms();
  ShowEditorOutcome();
}
void AskToClearRoom() {
  ConfirmClearRoom();
  ShowEditorOutcome();
}
void SaveUnderNewName() {
  SaveLevelAs();
  ShowEditorOutcome();
}

void BottomButtonClick(int x, int y) {
  if (x > BottomBandLeft || y < BottomButtonsTop || y > BottomButtonsBottom) return;
  const int button = x / GridButton;
  if (button == ButtonClearAll) {
    AskToClearAll();
  } else if (button == ButtonLoad) {
    LoadFromRequester();
  } else if (button == ButtonSaveAs) {
    SaveUnderNewName();
  } else if (button >= FirstStyleButton && button <= LastStyleButton) {
    BrickStyle = button - FirstStyleButton;
    BackStyle = x / StyleHalf - 2 * FirstStyleButton;
  }
}

void ChooseStyle(int style) {
  BrickStyle = style;
  BackStyle = 2 * style;
}

void DrawRoomMap() {
  SetDrawColour(100, 100, 100);
  for (int r = 0; r < RoomsAcross; ++r)
    for (int c = 0; c < RoomsAcross; ++c)
      if (RoomUsed[c][r] == 1) FillRectangle(MapDrawLeft + MapSpacing * c, MapTop + MapSpacing * r, MapSquare, MapSquare);
  SetDrawColour(255, 0, 0);
  FillRectangle(MapDrawLeft + MapSpacing * CurrentRoomX, MapTop + MapSpacing * CurrentRoomY, MapSquare, MapSquare);
}

void DrawToolHighlight() {
  SetDrawColour(10, HighlightGlow, 40);
  DrawOutline(HighlightX + 19, HighlightY + 2, HighlightX + 71, HighlightY + 54);
  DrawOutline(HighlightX + 20, HighlightY + 3, HighlightX + 70, HighlightY + 53);
}

}  // namespace

void HandleLeftClick() {
  const int x = EditorPointerX(), y = EditorPointerY();
  const bool onPanels = x >= SidePanelLeft || (x <= BottomBandLeft && y >= BottomBandTop);
  if (PanelsShown == 0 || !onPanels) {
    PlaceWithSelectedTool(x, y);
    return;
  }
  if (x >= SidePanelLeft && y <= SidePanelBottom) SidePanelClick(x, y);
  BottomButtonClick(x, y);
}

bool HandleRoomMapRightClick() {
  const int x = EditorPointerX(), y = EditorPointerY();
  if (PanelsShown == 0 || !OnRoomMap(x, y)) return false;
  ChooseMapRoom(x, y);
  AskToClearRoom();
  return true;
}

void LoadFromRequester() {
  const std::string path = AskForFileInEditor(Lang[LoadTitleLine], "", 0, LevelDir);
  if (!path.empty()) {
    // A refused file leaves the level as it was, and its name with it.
    const std::string keptName = CurrentLevelName;
    if (!LoadLevel(path)) CurrentLevelName = keptName;
    ShowEditorOutcome();
  }
  ClearMouse();
  ClickDelay = EditorClickDelay;
}

void RequestTestPlay(bool fromKey) {
  if (CurrentLevelName.empty()) {
    if (fromKey) MessageTimer = MessageFrames;
    if (!fromKey || PanelsShown == 1) EditorMessage = Lang[NoNameLine];
    return;
  }
  // A level that could not be saved is not played: the test would load the
  // old file. The message line says the save failed.
  const std::string name = CurrentLevelName;
  if (!SaveLevel(name)) return;
  TestPlayRequested = 1;
  LevelSource = LevelSourcePlayer;
  NextLevelName = name;
}

void HandleEditorKeys() {
  if (KeyPresses(VkF1)) EditorHelpShown = 1 - EditorHelpShown;
  if (KeyPresses(VkF1 + 1)) StatsShown = 1 - StatsShown;
  if (KeyPresses(VkF1 + 2)) AskToClearRoom();
  if (KeyPresses(VkF1 + 3)) {
    PresentEditorPanels();
    AskToClearAll();
  }
  if (KeyPresses(VkF1 + 4)) {
    LoadFromRequester();
    ClearMouse();
  }
  // The save puts its outcome, saved or not, on the message line itself.
  if (KeyPresses(VkF1 + 5) && !CurrentLevelName.empty()) SaveLevel(CurrentLevelName);
  if (KeyPresses(VkF1 + 6)) SaveUnderNewName();
  if (KeyPresses(VkF1 + 8)) FillRoomBorder(0, SelectedTool);
  if (KeyPresses(VkF1 + 9)) FillRoomBorder(1, SelectedTool);
  for (int style = 0; style < BrickStyleCount; ++style)
    if (KeyPresses('1' + style)) ChooseStyle(style);
  if (KeyPresses('A')) BackStyle = 2 * BrickStyle;
  if (KeyPresses('B')) BackStyle = 2 * BrickStyle + 1;
  if (KeyPresses(VkF1 + 7)) RequestTestPlay(true);
}

// The highlight's green runs 15, 30, ... 255, 240, ... 0, 15, ...
void StepToolHighlight() {
  HighlightGlow += CursorGlowStep;
  if (HighlightGlow - 1 < 0 || HighlightGlow - 1 > 253) CursorGlowStep = -CursorGlowStep;
}

void DrawPanelContents() {
  DrawEditorPanels();
  DrawRoomMap();
  DrawToolHighlight();
  SetDrawColour(255, 255, 255);
  DrawSystemText(std::to_string(CursorX), 760, 480);
  DrawSystemText(std::to_string(CursorY), 760, 515);
  DrawSystemText(ToolNames[SelectedTool], 473, 513);
  DrawSystemText(CurrentLevelName, 650, 575);
}

void DrawMessageLine(bool outlined) {
  const bool blinkShown = StepBlink();
  const bool showMessage = MessageTimer > 1;
  if (showMessage) MessageTimer -= 1;
  if (PanelsShown == 0 || !blinkShown) return;
  if (!outlined) SetDrawColour(255, 255, 255);
  DrawSystemText(showMessage ? EditorMessage : Lang[HintLine], MessageX, MessageY);
}
