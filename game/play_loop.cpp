// The play loop and its frame.
#include "game/play_loop.h"

#include "game/dialog.h"
#include "game/enemies.h"
#include "game/function_keys.h"
#include "game/lang_lines.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/play_counters.h"
#include "game/player.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/scene.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/status_bar.h"
#include "game/text.h"
#include "game/traps.h"
#include "game/weapons.h"
#include "game/world.h"
#include "platform/platform.h"

namespace {

// F8 restarts the level with playback switched and the easy difficulty;
// the frame still runs to its end. Its press is consumed in the tutorial too.
void RestartKey() {
  if (KeyPresses(VkF8) == 0 || TutorialMode != 0) return;
  Difficulty = DifficultyEasy;
  PlaybackMode = 1 - PlaybackMode;
  Game->Stage -= 1;
  Game->State = GameStateStartLevel;
}

// The middle of a frame, from the scene to the quit question: shared by the
// loop's frame and PlayFrame.
void SceneAndKeys(int pauseFlips) {
  DrawPlayScene();
  AllGoldFlashStep();
  if (PlaybackMode == 1) PlaybackStep();
  else PlayFunctionKeys(pauseFlips);
  RestartKey();
  if (MinimapShown == 1) DrawMinimap();
  if (KeyPresses(VkEscape) != 0) QuitDialog();
}

}  // namespace

void DrawPlayScene() { DrawPlayScene(UpdatePlayer); }

void DrawPlayScene(void (*player)()) {
  DrawBackground();
  DrawStatues();
  DrawRoomBricks(CurrentRoomX * RoomColumns, CurrentRoomY * RoomRows, BrickStyle);
  DrawExitDoor();
  DrawItems();
  DrawTraps();
  DrawWeapons();
  DrawEnemies();
  player();
  DrawStatusBar();
}

void AllGoldFlashStep() {
  if (AllGold != 1 || TutorialMode != 0) return;
  AllGoldTimer += 1;
  // In whatever colour the scene left: the background fill or a statue's glow.
  if (AllGoldTimer % 2 == 0) FillRectangle(0, StatusBarTop, PlayViewWidth, PlayViewHeight);
  if (AllGoldTimer >= AllGoldFlashFrames) {
    AllGold = 0;
    AllGoldTimer = 0;
    ContinueChannelIfAny(MusicChannel);
  }
}

void PlaybackStep() {
  BlinkCounter = (BlinkCounter + 1) % PlaybackBlinkPeriod;
  if (BlinkCounter > PlaybackBlinkPeriod / 2 && TutorialMode == 0)
    DrawFixedText(ToUpperCase(Lang[LangReplay]), 3, 3, 0);
  SetDrawColour(255, 255, 255);
  AdvancePlayback();
}

void RunPlayFrame() {
  UpdateWorld();
  DrawSideBars();
  SceneAndKeys(1);
  PresentScreen(-1);
  DrawSideBars();
  WaitMilliseconds(DelayTime);
}

void PlayLoop() {
  do {
    RunPlayFrame();
  } while (Game->State == GameStatePlaying);
}

void PlayFrame(int flag) {
  if (flag == 0) DrawSideBars();
  SceneAndKeys(flag == 0 ? 1 : 0);
  if (flag == 0) {
    PresentScreen(-1);
    DrawSideBars();
  }
}

void ContinueChannelIfAny(Channel channel) {
  if (channel) ContinueChannel(channel);
}
