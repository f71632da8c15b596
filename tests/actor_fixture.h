// Rooms with traps, weapons and enemies in them, run frame by frame as play
// runs them: the world update (traps, pickups, the exit, weapons, enemies,
// the player's input), then the player's update.
#pragma once
#include "game/game_reset.h"
#include "game/traps.h"
#include "game/weapons.h"
#include "game/world.h"
#include "player_fixture.h"

#include <functional>
#include <memory>
#include <vector>

class ActorTest : public PlayerTest {
 protected:
  void SetUp() override {
    ResetGameState();
    PlayerTest::SetUp();
    ContactOffsetX = 12;
  }

 public:
  using PlayerTest::Hold;
  using PlayerTest::Paint;
  using PlayerTest::PlaceAt;

  static std::shared_ptr<bbTraps> AddTrap(int kind, int x, int y, int height = 0, int roomX = 0, int roomY = 0) {
    auto trap = bbTraps::New();
    trap->Kind = kind;
    trap->X = x;
    trap->Y = y;
    trap->Height = height;
    trap->Roomx = roomX;
    trap->Roomy = roomY;
    return trap;
  }

  // A stone block with its four cells covered, as the editor places it.
  static std::shared_ptr<bbTraps> AddBlock(int x, int y, int roomX = 0, int roomY = 0) {
    auto block = AddTrap(TrapStoneBlock, x, y, 0, roomX, roomY);
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) LevelMap.Set(roomX * 32 + x + dx, roomY * 24 + y + dy, TileBrick);
    return block;
  }

  static std::shared_ptr<bbEnemies> AddEnemy(int kind, int state, int x, int y, int frame) {
    auto enemy = bbEnemies::New();
    enemy->Kind = kind;
    enemy->State = state;
    enemy->x = x;
    enemy->y = y;
    enemy->frame = frame;
    return enemy;
  }

  static std::shared_ptr<bbWeapons> AddWeapon(int kind, int state, int x, int y, int direction, int roomX = 0,
                                              int roomY = 0) {
    auto weapon = bbWeapons::New();
    weapon->kind = kind;
    weapon->Frame = kind == ItemKnife ? KnifeFlyingFrame : BoomerangFlyingFrame;
    weapon->State = state;
    weapon->x = x;
    weapon->y = y;
    weapon->Direction = direction;
    weapon->roomx = roomX;
    weapon->roomy = roomY;
    return weapon;
  }

  // Whole play frames without the drawing of the room.
  static void WorldFrames(int count) {
    for (int i = 0; i < count; ++i) {
      headless::PumpNow();
      UpdateWorld();
      UpdatePlayer();
    }
  }

  // The frames (from 1) of `frames` runs of `step` in which `sound` started;
  // every other sound of the game is silenced meanwhile.
  static std::vector<int> FramesSounding(const Sound& sound, int frames, const std::function<void()>& step) {
    Sound* const effects[] = {&GoldSound,     &OptionsSound,  &JumpSound,      &HitFloorSound, &DrillSound,
                              &PickSound,     &FallSound,     &ItemSound,      &KnifeSound,    &BoomeSound,
                              &ScoopSound,    &HammerSound,   &LadderSound,    &FloorSound,    &CrtWallSound,
                              &CloseCofSound, &KilledSound,   &KillEnmySound,  &PonySound,     &CrtPonySound,
                              &RLDoorSound,   &PushStonSound, &RollStopSound,  &AllGoldSound,  &ExitingSound};
    std::vector<Sound> kept;
    for (Sound* effect : effects) {
      kept.push_back(*effect);
      if (*effect != sound) *effect = Sound{};
    }
    std::vector<int> played;
    for (int frame = 1; frame <= frames; ++frame) {
      SoundChannel = Channel{};
      step();
      if (SoundChannel) played.push_back(frame);
    }
    for (std::size_t i = 0; i < kept.size(); ++i) *effects[i] = kept[i];
    return played;
  }

  static int Cell(int x, int y) { return LevelMap(x, y); }
};
