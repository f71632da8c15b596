// The world update of a play frame: song, traps, pickups, exit door,
// weapons, enemies, the player's input.
#include "game/world.h"

#include "game/enemies.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/play_counters.h"
#include "game/player_input.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/resources.h"
#include "game/traps.h"
#include "game/weapons.h"
#include "platform/platform.h"

namespace {


bool TouchesPlayer(const Image& image, int x, int y, int frame) {
  return FramePixelsOverlap(PlayerImage, Player->X, Player->Y, Player->Frame, image, x, y, frame);
}

void ExtraLifeTest() {
  if (Player->ExtraLife > ExtraLifeAbove) {
    Player->Lives += 1;
    Player->ExtraLife = 0;
  }
}

// The door counts the pieces still to take. A level holding more gold than
// its door counts keeps the count at 0, a frame the door picture has; the
// surplus pieces score like any other.
void TakeGold(bbItems& item) {
  Player->Score += GoldPoints;
  Player->ExtraLife += GoldPoints;
  const bool last = ExitDoor->Frame == 1;
  if (ExitDoor->Frame > 0) ExitDoor->Frame -= 1;
  if (last) {
    ExitDoor->State = DoorOpen;
    AllGold = 1;
    // The music waits for the end of the flash.
    if (MusicChannel) HoldChannel(MusicChannel);
    PlayEffect(AllGoldSound);
  } else {
    PlayEffect(GoldSound);
  }
  item.Remove();
}

// The tool or weapon goes into the empty hand; the pose follows the tool.
void TakeTool(bbItems& item) {
  Player->State = ToolOfItem(item.frame / ItemFramesPerKind);
  Player->Frame = (Player->State * 3 + Player->Direction) * 4;
  PlayEffect(ItemSound);
  item.Remove();
}

}  // namespace

void KeepLevelSongPlaying() {
  if (Player->Action == ActionExit || Player->Action == ActionDie || AllGold != 0) return;
  MusicChannel = PlayMusic("Music/" + SongName);
  if (MusicChannel) SetChannelLevel(MusicChannel, MusicVolume);
}

void TakeTouchedItems() {
  for (const auto& item : *ItemList) {
    CurrentItem = item;
    if (!TouchesPlayer(ItemsImage, item->X * CellPixels, item->Y * CellPixels, 0)) continue;
    if (item->RoomX != CurrentRoomX || item->RoomY != CurrentRoomY) continue;
    if (item->kind == ItemGold) {
      TakeGold(*item);
      continue;
    }
    if (item->kind == ItemKnife || item->kind == ItemBoomerang) {
      if (Player->State == ToolNone) TakeTool(*item);
    } else if (item->kind >= ItemDrill && item->kind <= ItemScoop) {
      if (Player->State == ToolNone) {
        Player->Score += ToolPoints;
        Player->ExtraLife += ToolPoints;
        TakeTool(*item);
      }
    }
    ExtraLifeTest();
  }
}

void EnterExitDoor() {
  if (!TouchesPlayer(XDoorImage, ExitDoor->x * CellPixels, ExitDoor->y * CellPixels, ExitDoor->Frame)) return;
  if (Player->Action == ActionExit || ExitDoor->State != DoorOpen) return;
  if (ExitDoor->roomx != CurrentRoomX || ExitDoor->roomy != CurrentRoomY) return;
  const int dx = Player->X - ExitDoor->x * CellPixels;
  if (dx < 22 || dx > 26 || Player->Y - ExitDoor->y * CellPixels <= 44) return;

  ExitDoor->State = DoorClosed;
  ExitDoor->FrameRate = 29;
  Player->Action = ActionExit;
  if (SoundChannel) HaltChannel(SoundChannel);
  if (MusicChannel) HaltChannel(MusicChannel);
  if (PlaybackMode == 0) {
    CurrentInputCode = InputExit;
    RecordInputStep();
  }
}

void UpdateWorld() {
  KeepLevelSongPlaying();
  UpdateTraps();
  TakeTouchedItems();
  EnterExitDoor();
  UpdateWeapons();
  UpdateEnemies();
  HandlePlayerInput();
}
