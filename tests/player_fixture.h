// Small rooms drawn as text for the player's tests, and the player's half of
// a play frame (the input step, then the update) driven by held keys.
#pragma once
#include "game/digging.h"
#include "game/jumps.h"
#include "game/level_format.h"
#include "game/player.h"
#include "game/player_input.h"
#include "game/room_change.h"
#include "play_fixture.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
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
  // row in the level text's tile characters ('.' empty, '#' brick, '%'
  // stone, 'H' ladder, 'V' vanishing ladder, 'h' a ladder's right half, '='
  // hidden solid); a line may stop short of the room's right edge.
  static void Paint(const std::vector<std::string>& lines, int row = 0, int roomX = 0, int roomY = 0) {
    RoomUsed[roomX][roomY] = 1;
    for (int y = 0; y < int(lines.size()); ++y)
      for (int x = 0; x < int(lines[y].size()); ++x) {
        const std::optional<int> code = TileOfCharacter(lines[y][x]);
        if (!code) ADD_FAILURE() << "no tile is drawn '" << lines[y][x] << "'";
        LevelMap.Set(roomX * RoomColumns + x, roomY * RoomRows + row + y, code.value_or(TileEmpty));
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

  // The steps (from 1) of the next `steps` in which `sound` started; the
  // other sounds of `effects` are silenced meanwhile. `step` runs one step.
  template <typename Step>
  static std::vector<int> StepsPlaying(Sound* sound, std::initializer_list<Sound*> effects, int steps, Step step) {
    std::vector<Sound> kept;
    for (Sound* effect : effects) {
      kept.push_back(*effect);
      if (effect != sound) *effect = Sound{};
    }
    std::vector<int> played;
    for (int n = 1; n <= steps; ++n) {
      SoundChannel = Channel{};
      step();
      if (SoundChannel) played.push_back(n);
    }
    std::size_t i = 0;
    for (Sound* effect : effects) *effect = kept[i++];
    return played;
  }

  // The frames (from 1) of the next `frames` in which `sound` started; the
  // player's other sounds are silenced meanwhile.
  static std::vector<int> FramesPlaying(Sound* sound, int frames) {
    return StepsPlaying(sound,
                        {&JumpSound, &HitFloorSound, &FallSound, &DrillSound, &HammerSound, &PickSound,
                         &ScoopSound, &KilledSound, &ExitingSound, &CloseCofSound},
                        frames, [] { Frames(1); });
  }

  // Pixels that are not black in a rectangle of the room (screen x is
  // PlayViewLeft more).
  static int DrawnPixels(int x, int y, int w, int h) {
    int drawn = 0;
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px)
        if ((headless::PixelOf(PlayViewLeft + px, py) & 0xFFFFFF) != 0) ++drawn;
    return drawn;
  }

  // The pixels of a rectangle of the room, row by row.
  static std::vector<std::uint32_t> RoomPixels(int x, int y, int w, int h) {
    std::vector<std::uint32_t> pixels;
    for (int py = y; py < y + h; ++py)
      for (int px = x; px < x + w; ++px) pixels.push_back(headless::PixelOf(PlayViewLeft + px, py));
    return pixels;
  }

  static void PlaceAt(int x, int y, int lastDirection = FacingRight) {
    Player->X = x;
    Player->Y = y;
    Player->LastDirection = Player->Direction = lastDirection;
  }
};
