// The play-time keys F1 to F7, the pause and help loop, the overview loop
// and the minimap.
#include "game/function_keys.h"

#include "game/game_reset.h"
#include "game/level_file.h"
#include "game/music.h"
#include "game/overview.h"
#include "game/play_counters.h"
#include "game/play_loop.h"
#include "game/player.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/text.h"
#include "game/world.h"

int HelpShown = 0;
int OverviewRoomX = 0;
int OverviewRoomY = 0;

namespace {

void ResetFunctionKeyState() {
  HelpShown = 0;
  OverviewRoomX = 0;
  OverviewRoomY = 0;
}
const GameStateReset functionKeyReset(ResetFunctionKeyState);

constexpr int MinimapTop = 25;
constexpr int MinimapCell = 8;      // one room's square and its gap
constexpr int MinimapSquare = 7;
constexpr int MinimapRightX = 696;  // while the player is in the room's left half
constexpr int MinimapLeftX = 25;

void DrawHelpPicture() {
  KeepLevelSongPlaying();
  SetDrawAlpha(0.7);
  DrawInWhite(F1Image, 250, 150, 0);
  SetDrawAlpha(1.0);
}

void DrawPauseCaption() {
  BlinkCounter = (BlinkCounter + 1) % PauseBlinkPeriod;
  if (BlinkCounter <= PauseBlinkShown) DrawFixedTextCentred(ToUpperCase(Lang[56]), 384, 290, 0);
}

// Every one of F2, F1 and Esc is queried, so a press of each is used up.
bool PauseEndKeyPressed() {
  const int pause = KeyPresses(VkF2);
  const int help = KeyPresses(VkF1);
  const int escape = KeyPresses(VkEscape);
  return pause + help + escape > 0;
}

// The player of a paused game stays where the last frame left him, in the
// picture it showed: a jump, a fall, a dig or a door passage waits for the
// pause to end, as his input and the floor under him do (a step of them here
// would move him on stale tile probes and record frames the world never
// had). A dying or an exit runs on: it moves no one and records nothing.
void PausedPlayer() {
  if (Player->Action == ActionDie || Player->Action == ActionExit) UpdatePlayer();
  else DrawPlayer();
}

bool OverviewEndKeyPressed() {
  const int escape = KeyPresses(VkEscape);
  const int overview = KeyPresses(VkF3);
  return escape + overview > 0;
}

}  // namespace

void SwitchVolume(double& volume, double saved, Channel channel) {
  if (volume != 0) volume = 0;
  else volume = saved > 0 ? saved : double(float(VolumeWhenUnset));
  if (channel) SetChannelLevel(channel, volume);
}

// Each pass first shows what the pass before drew (the first pass shows the
// play frame's picture), then draws the still scene again, the player still
// too unless he is dying or leaving by the exit door. A pass in which that
// sequence ends the play is the last one, so it does not start over under
// the pause.
void PauseLoop(int pauseFlips) {
  ClearKeyboard(1);
  if (HelpShown == 0 && MusicChannel) HoldChannel(MusicChannel);
  SetBlendMode(BlendAlpha);
  while (!PauseEndKeyPressed()) {
    if (pauseFlips != 0) {
      PresentScreen(-1);
      DrawSideBars();
    }
    DrawPlayScene(PausedPlayer);
    if (MinimapShown == 1) DrawMinimapCells();
    if (HelpShown == 1) DrawHelpPicture();
    else DrawPauseCaption();
    WaitMilliseconds(DelayTime);
    if (Game->State != GameStatePlaying) break;
  }
  HelpShown = 0;
  BlinkCounter = 0;
  ContinueChannelIfAny(MusicChannel);
  // The walking pose of the player's tool and facing, whatever it was doing.
  Player->Frame = (Player->State * 3 + Player->Direction) * 4 + 2;
}

void OverviewLoop() {
  ClearKeyboard(1);
  OverviewRoomX = CurrentRoomX;
  OverviewRoomY = CurrentRoomY;
  while (!OverviewEndKeyPressed()) {
    KeepLevelSongPlaying();
    ShowLevelOverview();
    WaitMilliseconds(DelayTime);
  }
}

void PlayFunctionKeys(int pauseFlips) {
  if (KeyPresses(VkF1) > 0) HelpShown = 1;
  if (KeyPresses(VkF2) > 0 || HelpShown == 1) PauseLoop(pauseFlips);
  if (KeyPresses(VkF3) > 0) OverviewLoop();
  if (KeyPresses(VkF4) > 0 && Difficulty == DifficultyEasy) MinimapShown = 1 - MinimapShown;
  if (KeyPresses(VkF5) > 0) {
    Player->Lives -= 1;
    Player->Action = ActionDie;
  }
  if (KeyPresses(VkF6) > 0) SwitchVolume(MusicVolume, SavedMusicVolume, MusicChannel);
  if (KeyPresses(VkF7) > 0) SwitchVolume(SoundVolume, SavedSoundVolume, SoundChannel);
}

void DrawMinimap() {
  SetBlendMode(BlendAlpha);
  DrawMinimapCells();
}

// Rooms that exist are green squares, the others white outlines one pixel
// larger, the room shown red; all at half alpha, on the side of the room away
// from the player.
void DrawMinimapCells() {
  SetDrawAlpha(0.5);
  const int left = Player->X < RoomPixelWidth / 2 ? MinimapRightX : MinimapLeftX;
  for (int ry = 0; ry < RoomsAcross; ++ry) {
    for (int rx = 0; rx < RoomsAcross; ++rx) {
      const int x = left + MinimapCell * rx;
      const int y = MinimapTop + MinimapCell * ry;
      if (RoomUsed[rx][ry] == 1) {
        SetDrawColour(0, 255, 0);
        FillRectangle(x, y, MinimapSquare, MinimapSquare);
      } else {
        SetDrawColour(255, 255, 255);
        DrawOutline(x, y, x + MinimapSquare, y + MinimapSquare);
      }
    }
  }
  SetDrawColour(255, 0, 0);
  FillRectangle(left + MinimapCell * CurrentRoomX, MinimapTop + MinimapCell * CurrentRoomY, MinimapSquare,
                MinimapSquare);
  SetDrawAlpha(1.0);
}
