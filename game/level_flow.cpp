// The flow from one level to the next: selection, intro card, loading, the
// song, and the ending after level 70.
#include "game/level_flow.h"

#include "game/fireworks.h"
#include "game/game_reset.h"
#include "game/lang_lines.h"
#include "game/level_file.h"
#include "game/music.h"
#include "game/play_counters.h"
#include "game/player.h"
#include "game/player_input.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/resources.h"
#include "game/selection.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/text.h"
#include "platform/platform.h"

int TutorialMode = 0;
int TutorialLesson = 0;
int PlaybackMode = 0;
int SelectCancelled = 0;
std::string NextLevelName;
std::string SolutionName;
int LastStage = 0;
std::string SongName;

namespace {
void ResetLevelFlowState() {
  TutorialMode = TutorialLesson = PlaybackMode = SelectCancelled = 0;
  NextLevelName.clear();
  SolutionName.clear();
  LastStage = 0;
  SongName.clear();
}
const GameStateReset levelFlowReset(ResetLevelFlowState);
}  // namespace

namespace {

void ToTitle() {
  Game->State = GameStateTitle;
  ClearKeyboard(1);
}

// The intro card's caption, and the level's name and solution name.
std::string NameTheLevel() {
  if (LevelSource == LevelSourceStandard) {
    const std::string number = std::to_string(Game->Stage + 1);
    SolutionName = Lang[LangLevelPrefix] + number;
    return ToUpperCase(Lang[LangLevelPrefix]) + number;
  }
  if (TutorialMode == 1) {
    NextLevelName = "Tut" + std::to_string(TutorialLesson);
    SolutionName = ToUpperCase(NextLevelName);
    return ToUpperCase(Lang[LangLessonPrefix]) + std::to_string(TutorialLesson);
  }
  SolutionName = ToUpperCase(NextLevelName);
  return ToUpperCase(Lang[LangLevelPrefix]) + ToUpperCase(NextLevelName);
}

// The card waits for Space, Enter or a click over the last picture, which
// slides up and away. A press still pending from play ends it before its
// first frame, so a player who hammers Space skips it.
void ShowIntroCard(const Image& snapshot, const std::string& caption) {
  int y = 0;
  for (;;) {
    const bool space = KeyPresses(VkSpace) > 0;
    const bool enter = KeyPresses(VkEnter) > 0;
    const bool click = ButtonPresses(MouseLeft) > 0;
    if (space || enter || click || SelectCancelled == 1) return;

    ClearScreen();
    if (y > -ScreenPixelHeight) y -= 8;
    DrawInWhite(snapshot, -PlayViewLeft, y, 0);
    if (KeyPresses(VkEscape) > 0) {
      SelectCancelled = 1;
      Game->State = GameStateTitle;
    }
    DrawFixedTextCentred(caption, 384, 250, 1);
    if (LevelSource == LevelSourceStandard) DrawFixedTextCentred("&&&&&&&&&&", 384, 270, 1);
    if (LevelSource == LevelSourcePlayer && TutorialMode == 1) {
      const std::string& title = LessonTitles[TutorialLesson];
      DrawFontText(title, 432 - SystemTextWidth(title) / 2, 350);
    }
    BlinkCounter = (BlinkCounter + 1) % 1000;
    if (BlinkCounter <= 974) DrawFixedTextCentred(ToUpperCase(Lang[LangPressToStart]), 384, 580, 0);
    PresentScreen(-1);
    DrawSideBars();
    if (ButtonPresses(MouseLeft) > 0 || KeyPresses(VkEnter) > 0) return;
    WaitMilliseconds(DelayTime);
  }
}

// After level 70: the closing lines over a drifting background, with
// fireworks, until Space or Esc.
void RunEnding() {
  int x = 0, y = 0;
  for (;;) {
    if (KeyPresses(VkSpace) > 0 || KeyPresses(VkEscape) > 0) return ToTitle();
    MusicChannel = PlayMusic("Music/Song2.ogg");
    if (SoundChannel) SetChannelLevel(SoundChannel, SoundVolume);
    x = (x + 1) % 192;
    y = (y + 1) % 96;
    ClearScreen();
    TileInWhite(BackImage, x, y, 11);
    DrawFixedTextCentred(ToUpperCase(Lang[LangCongratulations]), 384, 200, 1);
    DrawFixedTextCentred(ToUpperCase(Lang[LangAllLevelsDone]), 384, 230, 1);
    DrawFixedTextCentred(ToUpperCase(Lang[LangGoldGivenUp]), 384, 300, 0);
    DrawFixedTextCentred(ToUpperCase(Lang[LangThanks]), 384, 350, 1);
    DrawFixedTextCentred(ToUpperCase(Lang[LangPressSpace]), 384, 580, 1);
    FireworksStep();
    PresentScreen(-1);
    DrawSideBars();
    WaitMilliseconds(DelayTime);
  }
}

}  // namespace

void SetPlayView() {
  SetClipRect(PlayViewLeft, 0, PlayViewWidth, PlayViewHeight);
  SetDrawOffset(PlayViewLeft, 0);
}

std::string LevelSong(int lastStage) {
  if (lastStage >= 51) return "Song3.ogg";
  if (lastStage >= 26) return "Song2.ogg";
  return "Song1.ogg";
}

void ResetActors() {
  for (const auto& e : *EnemyList) {
    e->CoffineCounter = e->HaltingCounter = e->Fallcounter = e->JumpCounter = 0;
    e->LifeSpan = e->MovingCounter = e->FrameRate = 0;
  }
  for (const auto& t : *TrapList) t->Framecounter = t->timer = t->NumOfPass = 0;
  for (const auto& w : *WeaponList) w->State = w->Timer = w->SpiningCounter = w->BoomCounter = w->CollideCounter = 0;
  Player->FallCounter = Player->DyingCounter = 0;
  // What the play before would leave and the level's play reads starts
  // afresh, so that a recording plays back the same whatever came before it
  // (a test in the editor, then the F8 replay after another level): the
  // walking counter, which times a jump's first step, and the side of the
  // last step, which a throw, a dig or a push before the first step takes:
  // the side the player faces at the start.
  Player->FrameRate = 0;
  Player->Action = ActionFree;
  Player->State = ToolNone;
  Player->Direction = Player->LastDirection = FacingRight;
  ContactOffsetX = ContactShift;
  Player->Frame = 5;
  Player->JumpFrame = 124;
  Game->State = GameStatePlaying;
  // An exit cut short (F5, a quit) must not shorten the next one.
  ResetPlayerExit();
  // The flash ends with the level: an F8 during it must not carry it over.
  JumpTick = BlinkCounter = AllGoldTimer = AllGold = 0;
  RecordIndex = RunLength = CurrentInputCode = LastInputCode = 0;
  StraightJumpFrom = -1;
  StepsAhead = 0;
  FrameSteps = 1;
}

void NextLevel() {
  SetPlayView();
  const Image snapshot = CreateBlankImage(CanvasWidth, CanvasHeight, 1);
  CaptureToFrame(snapshot, 0, 0, 0);
  if (Game->Stage > LastStandardLevel - 1) return RunEnding();

  ResetActors();
  if (LevelSource == LevelSourceStandard && PlaybackMode == 0 && Game->Stage == 0) LevelSelectScreen();
  if (TutorialMode == 1) {
    PlaybackMode = 1;
    // There is no lesson after the last (a death in lesson 11 comes here):
    // the tutorial ends at the title.
    if (TutorialLesson >= LastLesson) return ToTitle();
    TutorialLesson += 1;
    if (TutorialLesson == 1) TutorialSelectScreen();
  }
  if (SelectCancelled == 1) {
    SelectCancelled = 0;
    return ToTitle();
  }

  ShowIntroCard(snapshot, NameTheLevel());
  if (SoundChannel) HaltChannel(SoundChannel);

  bool loaded;
  if (LevelSource == LevelSourcePlayer) {
    loaded = LoadLevel(NextLevelName);
  } else {
    Game->Stage += 1;
    loaded = LoadLevel("Level " + std::to_string(Game->Stage));
    LastStage = Game->Stage;
  }
  // A level that cannot be loaded is not replaced by the previous one: the
  // title follows.
  if (!loaded) return ToTitle();

  if (PlaybackMode == 1) LoadSolution();
  SongName = LevelSong(LastStage);
  ClearKeyboard(1);
}
