// A room ready to be played on the headless backend: the game's pictures and
// sounds loaded, the play view set, one level of 6 x 6 rooms with nothing in
// it, the player in room (0, 0) and the per-level counters at their start.
// Tests add tiles and records and then run the world, the scene or frames.
#pragma once
#include "game/game_reset.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/play_counters.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/resources.h"
#include "game/scene.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/text.h"
#include "game_support.h"
#include "test_support.h"

#include <memory>

class PlayTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    RegisterBuiltInFiles();
    SetTransparentColour(255, 0, 255);
    OpenScreen(ScreenPixelWidth, ScreenPixelHeight, 0, 60);
    SetPlayView();
    MakeFolder(folder.Path() + "/PlayerLevels/");
    FreshLevel();
  }

 public:
  // The game as a fresh program has it, with what start-up would have
  // loaded and set, playing an empty level of one room on the easy setting:
  // the player stands in it at (240, 240). The level's folders are those of
  // the test's scratch folder.
  void FreshLevel() const {
    ResetGameState();
    LoadAllResources();
    FillConstantTables();
    SetWorkingFolder(folder.Path());
    BaseDir = folder.Path() + "/";
    LevelDir = BaseDir + "PlayerLevels/";
    Difficulty = DifficultyEasy;
    CreateSingleRecords();
    ClearScreen();
    SetDrawColour(255, 255, 255);
    // The drawing mode the screen opened with: a screen that set another one
    // (the pause, a menu) does not carry it into the next level a test plays.
    SetBlendMode(BlendMasked);
    RoomUsed[0][0] = 1;
    MinimapShown = 0;
    SongName = "Song1.ogg";
    Game->Stage = 1;
    ResetActors();
    Player->X = 240;
    Player->Y = 240;
    Player->XS = Player->YS = 3;
  }

  // The level's song in the Music folder and in the cache, as start-up has it.
  void CacheSong() {
    folder.Write("Music/Song1.ogg", ReadBytes(std::string(QV_SOURCE_DIR "/assets/Music/Song1.ogg")));
    PrecacheMusic(0);
  }

  static std::shared_ptr<bbItems> AddItem(int kind, int x, int y, int roomX = 0, int roomY = 0) {
    auto item = bbItems::New();
    item->kind = kind;
    item->frame = kind * 8;
    item->X = x;
    item->Y = y;
    item->RoomX = roomX;
    item->RoomY = roomY;
    return item;
  }

  static void PlaceDoor(int x, int y, int goldLeft, int state) {
    ExitDoor->x = x;
    ExitDoor->y = y;
    ExitDoor->roomx = ExitDoor->roomy = 0;
    ExitDoor->Frame = goldLeft;
    ExitDoor->State = state;
  }
};
