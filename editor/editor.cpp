// The editor's loop: entry, one frame in order, and the two ways out.
#include "editor/editor.h"

#include "editor/editor_drawing.h"
#include "editor/panels.h"
#include "editor/room_clearing.h"
#include "editor/tools.h"
#include "game/dialog.h"
#include "game/game_reset.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/play_counters.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/scene.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/text.h"
#include "game/traps.h"
#include "platform/platform.h"

#include <algorithm>

// Each of these flags holds 0 or 1: PanelsShown is flipped by the space key, and the others are
// tested against 1.
int PanelsShown = 0;
int StatsShown = 0;
int EditorHelpShown = 1;
int ClickDelay = EditorClickDelay;
// Non-zero ends the loop in RunLevelEditor and makes LeaveEditor start a test game instead of
// going back to the title.
int TestPlayRequested = 0;
int CursorGlowStep = 15;

int SelectedTool = EditToolBrick;
int CursorX = 0;
int CursorY = 0;
int MessageTimer = 0;
int HighlightGlow = 0;
int HighlightX = 624;
int HighlightY = 0;

namespace {

constexpr int GlowStep = 15;
constexpr int HelpX = 250, HelpY = 150;
constexpr double HelpAlpha = 0.7;
constexpr int StatisticsBesidePanels = 495, StatisticsAlone = 656;
constexpr int HintLine = 53, HintY = 580;
constexpr int TestPlayLives = 2, TestPlayStep = 3, TestPlayJumpFrame = 124;

// Puts the per-run fields back to the values they are declared with; EnterEditor calls it on each
// entry, and so does ResetEditorState.
void StartRunState() {
  SelectedTool = EditToolBrick;
  CursorX = CursorY = 0;
  MessageTimer = 0;
  HighlightGlow = 0;
  HighlightX = 624;
  HighlightY = 0;
}

void ResetEditorState() {
  PanelsShown = StatsShown = 0;
  EditorHelpShown = 1;
  ClickDelay = EditorClickDelay;
  TestPlayRequested = 0;
  CursorGlowStep = GlowStep;
  StartRunState();
}
// ResetEditorState is handed to GameStateReset here, at static initialisation.
const GameStateReset editorReset(ResetEditorState);

// An empty level of one room. The start and the door keep no field of the
// last level played, so a level saved without them still holds values a
// level file may have.
void StartEmptyLevel() {
  // The map is RoomsAcross rooms each way; every room is cleared, and then only room 0,0 is marked
  // used, which is why RoomCount is 1.
  for (int row = 0; row < RoomsAcross; ++row)
    for (int column = 0; column < RoomsAcross; ++column) ClearRoom(column, row);
  // The start and the door are kept in cells while editing; LeaveEditor turns the start into
  // pixels.
  Player->X = Player->Y = Player->RoomX = Player->RoomY = 0;
  ExitDoor->x = ExitDoor->y = ExitDoor->roomx = ExitDoor->roomy = ExitDoor->Frame = 0;
  CurrentRoomX = CurrentRoomY = 0;
  RoomUsed[0][0] = 1;
  RoomCount = 1;
  BrickStyle = BackStyle = 0;
  EnemyCount = StatueCount = GoldCount = ItemCount = TrapCount = 0;
}

// Later calls draw over earlier ones, so the player start ends up on top of everything else.
void DrawEditorRoom() {
  DrawBackground();
  DrawStatues();
  DrawRoomBricks(CurrentRoomX * RoomColumns, CurrentRoomY * RoomRows, BrickStyle);
  DrawExitDoor();
  DrawItems();
  DrawEditorEnemies();
  DrawTraps();
  DrawEditorPlayerStart();
}

void DrawHelpOverlay() {
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(HelpAlpha);
  DrawInWhite(F1EditImage, HelpX, HelpY, 0);
  // This restores full opacity but leaves alpha blending on for whatever is drawn next.
  SetDrawAlpha(1);
}

void DrawBottomHint() {
  if (BlinkShown()) DrawFixedTextCentred(ToUpperCase(Lang[HintLine]), 384, HintY, 0);
}

// A right click: the room map takes it first; only a click it did not take
// deletes in the room.
void HandleRightClick() {
  const int presses = ButtonPresses(MouseRight);
  if (presses == 0 || !CurrentRoomExists()) return;
  if (!HandleRoomMapRightClick()) DeleteAtCursor();
}

}  // namespace

// Clamped so a pointer outside the window still maps to a cell on screen; for example, x -5 gives
// 0.
int EditorPointerX() { return std::clamp(PointerX(), 0, ScreenPixelWidth - 1); }
int EditorPointerY() { return std::clamp(PointerY(), 0, ScreenPixelHeight - 1); }

// BlinkCounter runs 0 to 999, so the blinking text shows for 975 steps and hides for the last 25.
bool BlinkShown() {
  constexpr int BlinkShownUpTo = 974;
  return BlinkCounter <= BlinkShownUpTo;
}

bool StepBlink() {
  constexpr int BlinkPeriod = 1000;
  // For example, 998 goes to 999 (hidden) and 999 wraps to 0 (shown).
  BlinkCounter = (BlinkCounter + 1) % BlinkPeriod;
  return BlinkShown();
}

void ShowEditorOutcome() {
  // An empty message starts no timer, so nothing is shown.
  if (!EditorMessage.empty()) MessageTimer = MessageFrames;
}

void EnterEditor() {
  // The screen is reopened at depth 0 here; LeaveEditor reopens it at 32.
  if (Fullscreen == 1) OpenScreen(ScreenPixelWidth, ScreenPixelHeight, 0, 60);
  ClearMouse();
  if (MusicChannel) HaltChannel(MusicChannel);
  ClickDelay = EditorClickDelay;
  TutorialMode = 0;
  EditorHelpShown = 1;
  CursorGlowStep = GlowStep;
  SetWorkingFolder(LevelDir);
  CurrentLevelName = "";
  Game->Stage = 0;
  StartEmptyLevel();
  TestPlayRequested = 0;
  DialogAnswer = AnswerNone;
  ClearKeyboard(1);
  StartRunState();
}

// Clicks are handled before the cursor cell is found again, so a placement
// uses the cell the pointer was in at the previous frame.
void EditorFrame() {
  // Escape opens the quit dialog, whose answer ends the loop in RunLevelEditor.
  if (KeyPresses(VkEscape)) QuitDialog();
  if (ButtonPresses(MouseLeft)) HandleLeftClick();
  HandleRightClick();
  if (KeyPresses(VkSpace)) PanelsShown = 1 - PanelsShown;
  // Snaps the pointer down to its cell's corner; with cells 16 wide, x 37 becomes 32.
  CursorX = EditorPointerX() / CellPixels * CellPixels;
  CursorY = EditorPointerY() / CellPixels * CellPixels;
  // Held buttons only paint once the delay has run out. Starting from 3, the delay goes to 2, then
  // 1, and on the third frame it is pinned at 0 and painting begins; from then on it paints every
  // frame.
  if (ClickDelay - 1 > 0) {
    ClickDelay -= 1;
  } else {
    ClickDelay = 0;
    PaintAndEraseHeld();
  }
  DrawEditorRoom();
  HandleEditorKeys();
  StepBlink();
  if (PanelsShown == 1) StepToolHighlight();
  DrawEditorCover();
  // The message is kept only while the panels are shown.
  if (PanelsShown == 0) EditorMessage = "";
  const bool outlined = DrawToolOutline();
  DrawMessageLine(outlined);
  DrawInWhite(ItemsImage, EditorPointerX(), EditorPointerY(), PointerFrame);
  PresentScreen(-1);
  DrawSideBars();
  WaitMilliseconds(DelayTime);
}

void DrawEditorCover() {
  SetDrawColour(0, 0, 0);
  FillRectangle(0, RoomPixelHeight, ScreenPixelWidth, 32);
  FillRectangle(RoomPixelWidth, 0, 32, ScreenPixelHeight);
  if (StatsShown == 1) DrawEditorStatistics(PanelsShown == 1 ? StatisticsBesidePanels : StatisticsAlone);
  if (EditorHelpShown == 1) DrawHelpOverlay();
  DrawBottomHint();
  if (PanelsShown == 1) DrawPanelContents();
}

void LeaveEditor() {
  if (Fullscreen == 1) OpenScreen(ScreenPixelWidth, ScreenPixelHeight, 32, 60);
  SetWorkingFolder(StartDir);
  DialogAnswer = AnswerNone;
  if (TestPlayRequested == 0) {
    Game->State = GameStateTitle;
    return;
  }
  // The test starts from the start cell, now in pixels, as a fresh game.
  InEditor = 0;
  Player->Score = 0;
  Player->Lives = TestPlayLives;
  Player->XS = Player->YS = TestPlayStep;
  // The start cell becomes pixels, so cell 3 becomes 3 × CellPixels; StartX and StartY take the
  // converted values.
  Player->X *= CellPixels;
  Player->Y *= CellPixels;
  Player->Action = ActionFree;
  Player->JumpFrame = TestPlayJumpFrame;
  StartX = Player->X;
  StartY = Player->Y;
  Game->Stage = 0;
  Game->State = GameStateStartLevel;
  ClearScreen();
  // From here on, drawing is clipped to the play view and offset by its left edge.
  SetClipRect(PlayViewLeft, 0, PlayViewWidth, ScreenPixelHeight);
  SetDrawOffset(PlayViewLeft, 0);
  if (MusicChannel) HaltChannel(MusicChannel);
  JumpTick = 0;
  LevelSource = LevelSourcePlayer;
}

void RunLevelEditor() {
  EnterEditor();
  while (DialogAnswer == AnswerNone && TestPlayRequested == 0) EditorFrame();
  LeaveEditor();
}
