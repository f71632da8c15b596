// Enemies placed in small rooms drawn as text, run tick by tick through the
// enemy pass, with the ticks on which a given sound started.
#pragma once
#include "game/enemies.h"
#include "game/game_reset.h"
#include "player_fixture.h"

#include <string>
#include <vector>

inline const std::string Floor = "################################";
constexpr int OnFloor = 240;   // an enemy's y standing on row 12

// Rows 0 to 12 of a room with `floor` on row 12 and `above` just over it.
inline std::vector<std::string> RoomWith(const std::vector<std::string>& above, const std::string& floor = Floor) {
  std::vector<std::string> rows(12 - above.size(), "");
  rows.insert(rows.end(), above.begin(), above.end());
  rows.push_back(floor);
  return rows;
}

class EnemyTest : public PlayerTest {
 protected:
  void SetUp() override {
    ResetGameState();
    PlayerTest::SetUp();
    // The player far from every enemy unless a test moves it.
    Player->X = 700;
    Player->Y = 48;
    Player->Lives = 3;
  }

  // A fresh level whose room (0, 0) holds `rows`, with room (1, 0) beside
  // it; the room shown is (0, 0), or (1, 0) when `shown` is false.
  void TwoRooms(const std::vector<std::string>& rows, bool shown) const {
    FreshLevel();
    Paint(rows);
    RoomUsed[1][0] = 1;
    CurrentRoomX = shown ? 0 : 1;
  }

  // An enemy of `kind` in `state` at (lx, ly) inside room (roomX, roomY),
  // whose coffin or cloud is there too.
  static std::shared_ptr<bbEnemies> AddEnemy(int kind, int state, int lx, int ly, int roomX = 0, int roomY = 0) {
    auto e = bbEnemies::New();
    e->Kind = kind;
    e->State = state;
    e->RoomX = e->OriginRoomX = roomX;
    e->RoomY = e->OriginRoomY = roomY;
    e->x = roomX * RoomPixelWidth + lx;
    e->y = roomY * RoomPixelHeight + ly;
    e->CoffineX = lx;
    e->CoffineY = ly - CellPixels;
    e->frame = StandingFrame(kind);
    e->Visible = 1;
    return e;
  }

  static void Ticks(int count) {
    for (int i = 0; i < count; ++i) UpdateEnemies();
  }

  // Ticks until `done` holds (at most `limit`); how many ran.
  template <typename Done>
  static int TicksUntil(Done done, int limit = 2000) {
    int n = 0;
    while (n < limit && !done()) {
      UpdateEnemies();
      ++n;
    }
    return n;
  }

  // The ticks (from 1) of the next `ticks` on which `sound` started; the
  // enemies' other sounds are silenced meanwhile.
  static std::vector<int> TicksPlaying(Sound* sound, int ticks) {
    return StepsPlaying(sound,
                        {&CrtWallSound, &CloseCofSound, &HitFloorSound, &KillEnmySound, &PonySound, &CrtPonySound,
                         &RollStopSound},
                        ticks, [] { UpdateEnemies(); });
  }

  static int Lx(const bbEnemies& e) { return e.x - e.RoomX * RoomPixelWidth; }
  static int Ly(const bbEnemies& e) { return e.y - e.RoomY * RoomPixelHeight; }
};
