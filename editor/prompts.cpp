/*
 * Asks the editor's one-line questions over a still copy of the screen and empties rooms when the
 * answer is yes. AskYes blanks the message line and presents it, so the copy PromptLine takes
 * shows a cleared line, then leaves the question as the editor message. Both confirmations end
 * with SettleEditorInput whatever the answer, so the keys typed at the prompt never reach the
 * editor.
 */
#include "editor/prompts.h"

#include "editor/editor_drawing.h"
#include "editor/editor_state.h"
#include "editor/room_clearing.h"
#include "game/codes.h"
#include "game/level_file.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/text.h"
#include "platform/platform.h"

namespace {

constexpr int ClearRoomQuestionLine = 60;
constexpr int ClearAllQuestionLine = 121;
constexpr int PromptBarWidth = 512;
constexpr int FirstPrintableCode = 33;   // spaces and control characters are never typed into a prompt

// Asks `line` on the message line and in the prompt; the question stays as
// the message afterwards.
bool AskYes(int line) {
  BlankMessageLineAndPresent();
  ShowEditorMessage(Lang[line]);
  return IsYesAnswer(PromptLine(Lang[line]));
}

}  // namespace

std::string PromptLine(const std::string& prompt) {
  // Every caller has just presented the picture the question is asked over.
  const Image frozen = CreateBlankImage(ScreenWidth(), ScreenHeight(), 1, 0);
  CaptureToFrame(frozen, 0, 0, 0);
  std::string answer;
  for (;;) {
    SetDrawColour(255, 255, 255);
    DrawFrame(frozen, 0, 0, 0);
    SetDrawColour(0, 0, 0);
    FillRectangle(0, 0, PromptBarWidth, SystemTextHeight());
    SetDrawColour(255, 255, 255);
    DrawSystemText(prompt + answer, 0, 0);
    // Backspace on an empty answer does nothing.
    if (KeyPresses(VkBackspace) && !answer.empty()) answer.pop_back();
    const int c = NextTypedChar();
    if (c >= FirstPrintableCode) answer += static_cast<char>(c);
    // Enter returns before the present, so the last typed character is never shown.
    if (KeyPresses(VkEnter)) return answer;
    PresentScreen(-1);
  }
}

// The answer is lowered first: "Y" and "y" mean yes, while "yes" or " y" do not.
bool IsYesAnswer(const std::string& answer) { return ToLowerCase(answer) == "y"; }

void SettleEditorInput() {
  ClearKeyboard(1);
  ClearMouse();
  ClickDelay = EditorClickDelay;
}

void BlankMessageLineAndPresent() {
  SetDrawColour(0, 0, 0);
  FillRectangle(90, 548, 550, 22);
  SetDrawColour(255, 255, 255);
  PresentScreen(-1);
}

void ConfirmClearAllRooms() {
  ClearKeyboard(1);
  if (AskYes(ClearAllQuestionLine)) {
    // RoomsAcross bounds both loops, so the room grid is square.
    for (int row = 0; row < RoomsAcross; ++row)
      for (int column = 0; column < RoomsAcross; ++column) ClearRoom(column, row);
    CurrentLevelName = "";
    EditorMessage = "";
  }
  SettleEditorInput();
}

void ConfirmClearRoom() {
  // The panels are presented first so that the captured picture under the question shows them.
  PresentEditorPanels();
  ClearKeyboard(1);
  if (AskYes(ClearRoomQuestionLine)) {
    ClearRoom(CurrentRoomX, CurrentRoomY);
    CurrentLevelName = "";
  }
  SettleEditorInput();
}
