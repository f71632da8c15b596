// Small rooms drawn as text for the player's tests, and the player's half of
// a play frame (the input step, then the update) driven by held keys.
#pragma once
#include "game/digging.h"
#include "game/jumps.h"
#include "game/player.h"
#include "game/player_input.h"
#include "game/room_change.h"
#include "play_fixture.h"

#include <initializer_list>
#include <string>
#include <vector>

class PlayerTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Player->XS = Player->YS = 3;
    Player->FrameRate = 0;
    Player->LastDirection = FacingRight;
  }

  // Cells of room (roomX, roomY) from its row `row` down, one text line a
  // row: '#' brick, 'S' stone, '=' hidden solid, 'H' ladder, 'V' vanishing
  // ladder, 'h' the ladder's right half; anything else stays empty.
  static void Paint(const std::vector<std::string>& lines, int row = 0, int roomX = 0, int roomY = 0) {
    RoomUsed[roomX][roomY] = 1;
    for (int y = 0; y < int(lines.size()); ++y)
      for (int x = 0; x < int(lines[y].size()); ++x) {
        int code = 0;
        switch (lines[y][x]) {
          case '#': code = 1; break;
          case 'S': code = 2; break;
          case '=': code = 88; break;
          case 'H': code = 3; break;
          case 'V': code = 4; break;
          case 'h': code = 99; break;
          default: break;
        }
        LevelMap.Set(roomX * 32 + x, roomY * 24 + row + y, code);
      }
  }

  // The arrow keys held from now on (the others released).
  static void Hold(std::initializer_list<int> keys) {
    for (int vk : {VkLeft, VkRight, VkUp, VkDown}) headless::KeyUp(vk);
    for (int vk : keys) headless::KeyDown(vk);
    headless::PumpNow();
  }

  // Frames of the player alone: the input step, then the update.
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      headless::PumpNow();
      HandlePlayerInput();
      UpdatePlayer();
    }
  }

  // Space pressed with the given arrows held, for one frame; the arrows are
  // then released.
  static void ActionKey(std::initializer_list<int> keys = {}) {
    Hold(keys);
    headless::Press(VkSpace);
    Frames(1);
    Hold({});
  }

  // Frames until the player is free again (at most `limit`); how many ran.
  static int FramesUntilFree(int limit = 400) {
    int n = 0;
    while (n < limit && Player->Action != ActionFree) {
      Frames(1);
      ++n;
    }
    return n;
  }

  // The frames (from 1) of the next `frames` in which `sound` started; the
  // player's other sounds are silenced meanwhile.
  static std::vector<int> FramesPlaying(Sound* sound, int frames) {
    Sound* const effects[] = {&JumpSound, &HitFloorSound, &FallSound, &DrillSound, &HammerSound,
                              &PickSound, &ScoopSound, &KilledSound, &ExitingSound, &CloseCofSound};
    std::vector<Sound> kept;
    for (Sound* effect : effects) {
      kept.push_back(*effect);
      if (effect != sound) *effect = Sound{};
    }
    std::vector<int> played;
    for (int frame = 1; frame <= frames; ++frame) {
      SoundChannel = Channel{};
      Frames(1);
      if (SoundChannel) played.push_back(frame);
    }
    for (std::size_t i = 0; i < kept.size(); ++i) *effects[i] = kept[i];
    return played;
  }

  // Pixels that are not black in a rectangle of the room (screen x is 16 more).
  static int DrawnPixels(int x, int y, int w, int h) {
    int drawn = 0;
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px)
        if ((headless::PixelOf(16 + px, py) & 0xFFFFFF) != 0) ++drawn;
    return drawn;
  }

  static void PlaceAt(int x, int y, int lastDirection = FacingRight) {
    Player->X = x;
    Player->Y = y;
    Player->LastDirection = Player->Direction = lastDirection;
  }
};
