// The level and lesson selection screens, drawn in the play view (offset
// (16, 0)). The pointer is kept inside the window, so every index taken
// from it is a button of the grid or past its end, never below 0.
#include "game/selection.h"

#include "game/dialog.h"
#include "game/lang_lines.h"
#include "game/level_flow.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/text.h"
#include "platform/platform.h"

#include <algorithm>
#include <string>

namespace {

// Frames of ButtonsImage. A completed level is drawn as FrameButton with FrameCompleted over it,
// and its hover leaves out FrameHighlight.
constexpr int FrameHighlight = 0, FrameButton = 1, FrameCompleted = 2;

int WindowX(int x) { return std::clamp(x, 0, CanvasWidth - 1); }
int WindowY(int y) { return std::clamp(y, 0, CanvasHeight - 1); }
int PointerInWindowX() { return WindowX(PointerX()); }

// Arrow keys move the pointer by one button, from where it was at the
// start of the frame vertically.
void MovePointerByArrows(int py) {
  // Left and Right take the current pointer x, and Up and Down take x after any sideways move. The
  // vertical moves start from py, so with the pointer at (100, 120), Left then Up places it at
  // (25, 45).
  if (KeyPresses(VkLeft) > 0) PlacePointer(WindowX(PointerX() - SelectionButtonSize), WindowY(py));
  if (KeyPresses(VkRight) > 0) PlacePointer(WindowX(PointerX() + SelectionButtonSize), WindowY(py));
  if (KeyPresses(VkUp) > 0) PlacePointer(WindowX(PointerX()), WindowY(py - SelectionButtonSize));
  if (KeyPresses(VkDown) > 0) PlacePointer(WindowX(PointerX()), WindowY(py + SelectionButtonSize));
}

// The highlighted button follows the pointer's cell of 75 pixels; its
// number is drawn again in the second font, two digits `twoDigitShift` in.
void DrawHover(int i, int px, int py, bool completed, int twoDigitShift) {
  // Both values snap to the cell's corner. px 200 gives (190 / 75) * 75 + 10 = 160, and py 120
  // gives (155 / 75) * 75 - 35 = 115, the top of the second row.
  const int bx = ((px - SelectionGridLeft) / SelectionButtonSize) * SelectionButtonSize + SelectionGridLeft;
  const int by = ((py + 35) / SelectionButtonSize) * SelectionButtonSize - 35;
  if (!completed) DrawInWhite(ButtonsImage, bx, by, FrameHighlight);
  // Indexes 0 to 8 are the one-digit numbers 1 to 9, drawn 15 pixels in.
  DrawFixedText(std::to_string(i + 1), i <= 8 ? bx + 15 : bx + twoDigitShift, by + 51, 1);
}

bool AnyChoicePress() {
  // All three inputs are read before they are combined, so no read is skipped when an earlier one
  // was pressed.
  const bool click = ButtonPresses(MouseLeft) > 0;
  const bool enter = KeyPresses(VkEnter) > 0;
  const bool space = KeyPresses(VkSpace) > 0;
  return click || enter || space;
}

void EscCancels() {
  if (KeyPresses(VkEscape) > 0) {
    // AnswerYes ends the screen's loop, and SelectCancelled tells the caller that no choice was
    // made.
    SelectCancelled = 1;
    DialogAnswer = AnswerYes;
  }
}

void DrawGridBackground() {
  ClearScreen();
  TileInWhite(BackImage, 0, 0, 3);
}

}  // namespace

int ButtonIndexAt(int px, int py) {
  // Division truncates toward zero, so x 0 to 9 still gives column 0. For example, (200, 120)
  // gives 2 + 1 * 10 = 12, the thirteenth button.
  return (px - SelectionGridLeft) / SelectionButtonSize + ((py - SelectionGridTop) / SelectionButtonSize) * SelectionColumns;
}

void LevelSelectScreen() {
  // DialogAnswer is reset to AnswerNone on the way out, so the next screen starts its loop again.
  while (DialogAnswer == AnswerNone) {
    // py is read before the arrows move the pointer, so a vertical move is hit-tested on the next
    // frame.
    const int py = WindowY(PointerY());
    DrawGridBackground();
    for (int n = 1; n <= StandardLevels; ++n) {
      // Level 23 lands in column 2, row 2, at (160, 190).
      const int x = SelectionGridLeft + SelectionButtonSize * ((n - 1) % SelectionColumns);
      const int y = SelectionGridTop + SelectionButtonSize * ((n - 1) / SelectionColumns);
      DrawInWhite(ButtonsImage, x, y, FrameButton);
      if (Played[n] != 0) DrawInWhite(ButtonsImage, x, y, FrameCompleted);
      DrawFixedText(std::to_string(n), n <= 9 ? x + 15 : x + 7, y + 51, 0);
    }
    MovePointerByArrows(py);

    const int px = PointerInWindowX();
    const int i = ButtonIndexAt(px, py);
    // Seven full rows hold the 70 levels, so a pointer in a lower row gives an index of 70 or
    // more.
    if (i < StandardLevels) {
      SetDrawColour(255, 100, 0);
      if (px > 10 && px <= 749 && py >= 41 && py <= 554) DrawHover(i, px, py, Played[i + 1] != 0, 7);
      if (AnyChoicePress()) {
        DialogAnswer = AnswerYes;
        // Stage holds the level number minus one.
        Game->Stage = i;
      }
    } else {
      AnyChoicePress();   // presses past the last button are dropped
    }
    DrawFixedTextCentred(ToUpperCase(Lang[LangChooseHint]), 384, 580, 1);
    EscCancels();
    DrawInWhite(ItemsImage, PointerInWindowX(), py, PointerFrame);
    PresentScreen(-1);
    DrawSideBars();
    WaitMilliseconds(DelayTime);
  }
  DialogAnswer = AnswerNone;
}

void TutorialSelectScreen() {
  while (DialogAnswer == AnswerNone) {
    const int py = WindowY(PointerY());
    DrawGridBackground();
    for (int n = 1; n <= LastLesson; ++n) {
      const bool firstRow = n <= SelectionColumns;
      // Lessons 1 to 10 fill the first row, and lesson 11 starts the second row at the left.
      const int x = firstRow ? SelectionGridLeft + SelectionButtonSize * (n - 1) : SelectionGridLeft;
      const int y = firstRow ? SelectionGridTop : SelectionGridTop + SelectionButtonSize;
      DrawInWhite(ButtonsImage, x, y, FrameButton);
    }
    // The numbers sit at fixed places: y 91 is the first row's top 40 plus 51, and "11" goes at x
    // 15 on the second row, y 166.
    for (int n = 1; n <= 9; ++n) DrawFixedText(std::to_string(n), SelectionGridLeft + SelectionButtonSize * (n - 1) + 15, 91, 0);
    DrawFixedText("10", 690, 91, 0);
    DrawFixedText("11", 15, 166, 0);
    MovePointerByArrows(py);

    const int px = PointerInWindowX();
    const int i = ButtonIndexAt(px, py);
    if (i < LastLesson) {
      SetDrawColour(255, 100, 0);
      // Rows 0 and 1 only, y 40 to 189.
      if (px > 10 && px <= 749 && py >= 41 && py <= 189) DrawHover(i, px, py, false, 5);
      // i is between 0 and LastLesson - 1 here, so the index is a lesson from 1 to 11.
      const std::string& title = LessonTitles[i + 1];
      DrawFontText(title, 440 - SystemTextWidth(title) / 2, 350);
      if (ButtonPresses(MouseLeft) > 0 || KeyPresses(VkEnter) > 0 || KeyPresses(VkSpace) > 0) {
        TutorialLesson = i + 1;
        DialogAnswer = AnswerYes;
      }
    } else {
      AnyChoicePress();
    }
    DrawFixedTextCentred(ToUpperCase(Lang[LangChooseLesson]), 384, 155, 0);
    DrawFixedTextCentred(ToUpperCase(Lang[LangChooseHint]), 384, 580, 1);
    EscCancels();
    DrawInWhite(ItemsImage, PointerInWindowX(), py, PointerFrame);
    PresentScreen(-1);
    DrawSideBars();
  }
  DialogAnswer = AnswerNone;
}
