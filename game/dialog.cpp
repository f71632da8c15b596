// The quit question.
#include "game/dialog.h"

#include "game/game_reset.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/states.h"
#include "game/text.h"
#include "platform/platform.h"

int DialogAnswer = AnswerNone;

namespace {
void ResetDialogState() { DialogAnswer = AnswerNone; }
const GameStateReset dialogReset(ResetDialogState);
}  // namespace

namespace {

constexpr int KeyYes = 89;   // Y and N in every language
constexpr int KeyNo = 78;

// The two round buttons of the quit picture, in window pixels.
bool OnYes(int x, int y) { return x >= 311 && x <= 369 && y >= 361 && y <= 419; }
bool OnNo(int x, int y) { return x >= 396 && x <= 454 && y >= 361 && y <= 419; }

void AskOneFrame(const Image& snapshot) {
  const int py = PointerY();
  ClearScreen();
  // In play the play view's offset is in force: the snapshot lands where it was taken.
  DrawInWhite(snapshot, Game->State == GameStatePlaying ? -PlayViewLeft : 0, 0, 0);
  DrawInWhite(QuitImage, 300, 280, 0);

  // Later tests win: N over Y, a click over both keys, No over Yes.
  if (KeyPresses(KeyYes) > 0) DialogAnswer = AnswerYes;
  if (KeyPresses(KeyNo) > 0) DialogAnswer = AnswerNo;
  if (ButtonPresses(MouseLeft) > 0) {
    if (OnYes(PointerX(), py)) DialogAnswer = AnswerYes;
    if (OnNo(PointerX(), py)) DialogAnswer = AnswerNo;
  }

  SetBlendMode(BlendAlpha);
  if (OnYes(PointerX(), py)) {
    SetDrawAlpha(0.3);
    FillEllipse(310, 368, 53, 45);
  }
  if (OnNo(PointerX(), py)) {
    SetDrawAlpha(0.3);
    FillEllipse(392, 368, 53, 45);
  }
  SetDrawAlpha(1.0);

  DrawInWhite(ItemsImage, PointerX(), py, PointerFrame);
  PresentScreen(-1);
}

}  // namespace

void QuitDialog() {
  ClearKeyboard(1);
  PlacePointer(370, 350);
  ClearKeyboard(1);
  // The picture the caller drew and has not presented yet, frozen behind the box.
  const Image snapshot = CreateBlankImage(CanvasWidth, CanvasHeight, 1, ImageMasked | ImageDynamic);
  CaptureToFrame(snapshot, 0, 0, 0);

  while (DialogAnswer == AnswerNone) AskOneFrame(snapshot);

  if (DialogAnswer == AnswerYes) {
    if (Game->State == GameStateTitle) ExitProgram();
    if (Game->State == GameStatePlaying) {
      Game->State = GameStateTitle;
      DialogAnswer = AnswerNone;
      if (MusicChannel) HaltChannel(MusicChannel);
    }
  } else {
    DialogAnswer = AnswerNone;
    if (Game->State == GameStatePlaying) SetPlayView();
  }
  ClearKeyboard(1);
}
