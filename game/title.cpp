// The title screen.
#include "game/title.h"

#include "game/dialog.h"
#include "game/game_reset.h"
#include "game/help.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/options.h"
#include "game/play_counters.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/text.h"
#include "platform/platform.h"

TitleVisit TitleMenu;

namespace {
void ResetTitleState() { TitleMenu = TitleVisit{}; }
const GameStateReset titleReset(ResetTitleState);
}  // namespace

namespace {

constexpr int MenuTop = 327;
constexpr int ItemHeight = 44;
constexpr int ItemCount = 6;
// Names and numbers only, so it reads the same in every language.
const std::string CreditLine = "Quorvex 1.0  -  (c) 2026 Quorvex";

void EndFrame() {
  PresentScreen(-1);
  DrawSideBars();
  WaitMilliseconds(DelayTime);
}

void SelectItem(int item) {
  TitleMenu.item = item;
  TitleMenu.cursorY = MenuTop + ItemHeight * item;
  PlayEffect(OptionsSound);
}

// Up and Down wrap round the menu and bring the pointer along.
void MoveByKeys() {
  if (KeyPresses(VkUp) > 0) {
    SelectItem((TitleMenu.item + ItemCount - 1) % ItemCount);
    PlacePointer(405, TitleMenu.cursorY + 20);
  }
  if (KeyPresses(VkDown) > 0) {
    SelectItem((TitleMenu.item + 1) % ItemCount);
    PlacePointer(405, TitleMenu.cursorY + 20);
  }
}

void HoverItem(int py) {
  const int px = PointerX();
  if (px < 261 || px > 534 || py < 328 || py > 589) return;
  const int item = (py - MenuTop) / ItemHeight;
  if (item != TitleMenu.item) SelectItem(item);
}

void DrawCreditLine() {
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(0.5);
  SetDrawColour(0, 0, 255);
  FillRectangle(0, 584, ScreenPixelWidth, 20);
  SetDrawAlpha(1.0);
  SetDrawColour(255, 255, 255);
  DrawFontText(CreditLine, TitleMenu.creditX, 585);
  TitleMenu.creditX -= 2;
  if (TitleMenu.creditX < -SystemTextWidth(CreditLine)) TitleMenu.creditX = 801;
}

void AnimateCursor() { AnimateArrow(235, TitleMenu.cursorY + 5); }

// A new game: the screen goes black and the play view is set; NextLevel
// shows the level selection (or the lesson selection) next.
void StartGame() {
  Player->Score = 0;
  Player->Lives = 2;
  Player->XS = 3;
  Player->YS = 3;
  Game->Stage = 0;
  Game->State = GameStateStartLevel;
  SetDrawColour(0, 0, 0);
  FillRectangle(0, 0, ScreenPixelWidth, ScreenPixelHeight);
  SetDrawColour(255, 255, 255);
  SetPlayView();
  if (MusicChannel) HaltChannel(MusicChannel);
  AllGold = 0;
  EndFrame();
}

// The tutorial plays every lesson's recorded solution, muted.
void StartTutorial() {
  TutorialMode = 1;
  TutorialLesson = 0;
  PlaybackMode = 1;
  LevelSource = LevelSourcePlayer;
  SavedMusicVolume = MusicVolume;
  MusicVolume = 0;
  SavedSoundVolume = SoundVolume;
  SoundVolume = 0;
  StartGame();
}

// Returns true when the item left the title screen.
bool Activate() {
  Player->Frame = 6;
  switch (TitleMenu.item) {
    case ItemStart: StartGame(); return true;
    case ItemTutorial: StartTutorial(); return true;
    case ItemEditor:
      Game->State = GameStateEditor;
      EndFrame();
      return true;
    case ItemHelp: HelpScreen(); return false;
    case ItemOptions: OptionsScreen(); return false;
    default: QuitDialog(); return false;
  }
}

void EnterTitle() {
  SoundVolume = SavedSoundVolume;
  MusicVolume = SavedMusicVolume;
  TutorialMode = 0;
  SetWorkingFolder(StartDir);
  LevelSource = LevelSourceStandard;
  SelectCancelled = 0;
  PlaybackMode = 0;
  // Keys and clicks made before the menu showed (on the language screen, on
  // the way out of a level) choose nothing on it.
  ClearKeyboard(1);
  ClearMouse();
  if (SoundChannel) HaltChannel(SoundChannel);
  if (MusicChannel) HaltChannel(MusicChannel);
  MusicChannel = PlayMusic("Music/Title.ogg");
  SetClipRect(0, 0, ScreenPixelWidth, ScreenPixelHeight);
  SetDrawOffset(0, 0);
  PlacePointer(405, 355);
  MinimapShown = 1;
  TitleMenu = TitleVisit{};
}

}  // namespace

void AnimateArrow(int x, int y) {
  TitleMenu.arrowTick = (TitleMenu.arrowTick + 1) % 6;
  if (TitleMenu.arrowTick == 0) TitleMenu.arrowFrame = (TitleMenu.arrowFrame + 1) % 10;
  DrawInWhite(ArrowImage, x, y, TitleMenu.arrowFrame);
}

void TitleFrame() {
  const int py = PointerY();
  DrawInWhite(TitleImage, 0, 0, 0);
  MoveByKeys();
  HoverItem(py);
  DrawInWhite(Options1Image, 258, MenuTop, 0);
  DrawInWhite(Options2Image, 258, TitleMenu.cursorY, TitleMenu.item);
  DrawCreditLine();
  AnimateCursor();
  DrawInWhite(ItemsImage, PointerX(), py, PointerFrame);
  if (KeyPresses(VkEscape) > 0) QuitDialog();

  // A click activates the selected item wherever the pointer is.
  const bool space = KeyPresses(VkSpace) > 0;
  const bool enter = KeyPresses(VkEnter) > 0;
  const bool click = ButtonPresses(MouseLeft) > 0;
  if ((space || enter || click) && Activate()) return;
  EndFrame();
}

void TitleScreen() {
  EnterTitle();
  while (Game->State == GameStateTitle) TitleFrame();
}
