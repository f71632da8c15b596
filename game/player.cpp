// The player's update: the action of the frame, dying, the level exit, the
// animation and the drawing.
#include "game/player.h"

#include "game/digging.h"
#include "game/enemies.h"
#include "game/jumps.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/play_counters.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/states.h"
#include "game/text.h"
#include "platform/platform.h"

namespace {

constexpr int AnimationTicks = 7;     // FrameRate above this advances the phase
constexpr int DyingFrame = 126;
constexpr int LyingFrame = 123;
constexpr int ExitDoorTicks = 24;     // door FrameRate above this shows its next picture
constexpr int ExitFirstPicture = 17;

void AdvancePhase() {
  if (Player->FrameRate > AnimationTicks) {
    Player->FrameRate = 0;
    Player->FrameCounter = (Player->FrameCounter + 1) % 4;
  }
}

// The input code of the frame: the one played back, or in live play the one
// recorded (a frame that records nothing keeps the code before it, as its
// playback keeps the run).
int FrameInputCode() { return PlaybackMode == 1 ? Recording[0][RecordIndex] : CurrentInputCode; }

// A roller standing as a block gives back the cells it covers. A roller that
// is not a block holds no cells: what it kept from an earlier block is stale.
void RemoveEnemiesForExit() {
  for (const auto& enemy : *EnemyList) {
    CurrentEnemy = enemy;
    if (RollerBlockInPlace(*enemy)) GiveBackRollerCells(*enemy);
    enemy->Remove();
  }
}

// The level is complete: the solution of a player level played by hand is
// kept, a standard level is marked in the progress file, and the next level
// (or the title after the last lesson) follows.
void CompleteLevel() {
  ResetPlayerExit();
  for (const auto& weapon : *WeaponList) weapon->Remove();
  if (PlaybackMode == 0 && LevelSource == LevelSourcePlayer) SaveSolution();
  Game->State = GameStateStartLevel;
  PlaybackMode = 0;
  if (TutorialMode == 1 && TutorialLesson > LastLesson - 1) Game->State = GameStateTitle;
  // A progress file that cannot be written keeps its old marks; the level
  // is complete all the same.
  if (LevelSource == LevelSourceStandard) MarkLevelPlayed(Game->Stage);
  ClearKeyboard(1);
}

}  // namespace

void DyingStep() {
  Player->Frame = DyingFrame;
  if (Player->DyingCounter == 0) {
    PlayEffect(KilledSound);
    if (MusicChannel) HaltChannel(MusicChannel);
  }
  Player->FrameRate = (Player->FrameRate + 1) % 8;
  if (Player->FrameRate == 0) Player->FrameCounter = (Player->FrameCounter + 1) % 4;
  Player->DyingCounter += 1;
  if (Player->DyingCounter >= DyingRestFrame) {
    Player->Frame = LyingFrame;
    Player->FrameCounter = 0;
  }
  if (Player->DyingCounter < DyingFrames) return;
  Player->DyingCounter = 0;
  Game->Stage -= 1;   // the level flow adds it back and starts the same level
  Game->State = GameStateStartLevel;
  if (Player->Lives <= 0 && Difficulty == DifficultyHard) {
    Game->State = GameStateGameOver;
    LevelSource = LevelSourceStandard;
  } else {
    // Lives gained since the last death are not carried over it.
    Player->Lives = 1;
  }
}

void ExitStep() {
  AllGold = 0;
  ExitDoor->State = DoorExiting;
  ExitDoor->FrameRate += 1;
  if (ExitDoor->FrameCounter <= 1) RemoveEnemiesForExit();
  if (ExitDoor->FrameRate > ExitDoorTicks) {
    ExitDoor->FrameRate = 0;
    ExitDoor->Frame = ExitDoor->FrameCounter + ExitFirstPicture;
    ExitDoor->FrameCounter += 1;
  } else if (ExitDoor->FrameCounter == 1 && ExitDoor->FrameRate == 1) {
    PlayEffect(ExitingSound);
  }
  if (ExitDoor->FrameCounter > ExitDoorLastStep) CompleteLevel();
}

void ResetPlayerExit() {
  ExitDoor->FrameRate = 0;
  ExitDoor->FrameCounter = 0;
}

void DrawPlayer() { DrawInWhite(PlayerImage, Player->X, Player->Y, Player->Frame + Player->FrameCounter); }

void AnimatePlayer() {
  // The walking counter that the phase resets also times a jump's first
  // step, so live play advances it from the code it records, exactly as the
  // playback of that code will: not from the keys, whose combinations that
  // name no direction, or that are held when a dig ends, no file stores.
  if (FrameInputCode() > 0 || Player->Action != ActionFree) {
    AdvancePhase();
    if (Player->Action == ActionExit) return;
  } else {
    Player->FrameCounter = Player->Direction == FacingRight ? 1 : 0;
  }
  DrawPlayer();
}

void UpdatePlayer() {
  switch (Player->Action) {
    case ActionDie: DyingStep(); break;
    case ActionExit: ExitStep(); break;
    case ActionJump: JumpStep(); break;
    case ActionFall: FallStep(); break;
    case ActionSlideDoorLeft:
    case ActionSlideDoorRight:
    case ActionPassDoorLeft:
    case ActionPassDoorRight: DoorPassageStep(); break;
    case ActionDigSideways:
    case ActionDigDown: DigStep(); break;
    default: break;
  }
  if (Player->Action == ActionJump) DrawPlayer();
  else AnimatePlayer();
}
