// How long one whole play frame takes on the headless backend, measured
// against a memcpy of the 800x600 canvas in the same run: the world update
// and everything a frame draws on a busy room (the full background, a wall
// of tiles, ten items, the exit door, a statue, the status bar, the player).
// The fastest of several repetitions is printed as a number of canvas copies
// beside the most a frame may cost. The same room with its actors (a trap of
// every kind at rest, eight enemies and two weapons in flight) shows what they add, and the
// share of the world update in that frame.
#include "bench/ratio_reporter.h"
#include "game/enemies.h"
#include "game/game_reset.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/play_counters.h"
#include "game/play_loop.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/resources.h"
#include "game/scene.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/status_bar.h"
#include "game/text.h"
#include "game/traps.h"
#include "game/weapons.h"
#include "game/world.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double MostCopiesPerFrame = 5.0;
constexpr double MostCopiesPerActorFrame = 3.0;
constexpr double MostWorldUpdateShare = 0.05;   // of the frame with actors

// The game as a fresh program has it, with what start-up loads and sets, on
// the play view.
void PrepareGame() {
  headless::Reset();
  ResetGameState();
  RegisterBuiltInFiles();
  SetTransparentColour(255, 0, 255);
  CreateSingleRecords();
  LoadAllResources();
  FillConstantTables();
  OpenScreen(ScreenPixelWidth, ScreenPixelHeight, 0, 60);
  SetPlayView();
  DelayTime = 0;
}

// A room that draws as much as a room can: a wall of tiles in the top half,
// ladders, ten items, the door and a statue; the player stands apart from
// them all so that nothing is taken and every frame is the same.
void BuildBusyRoom() {
  RoomUsed[0][0] = 1;
  BrickStyle = 2;
  BackStyle = 4;
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < RoomColumns; ++c) LevelMap.Set(c, r, (r + c) % 2 == 0 ? TileBrick : TileStone);
  for (int c = 0; c < RoomColumns; ++c) LevelMap.Set(c, 23, TileBrick);
  for (int r = 12; r < 23; ++r) {
    LevelMap.Set(2, r, TileLadder);
    LevelMap.Set(3, r, TileLadderRight);
  }
  for (int i = 0; i < 10; ++i) {
    auto item = bbItems::New();
    item->kind = i % 7;
    item->frame = item->kind * 8;
    item->X = 5 + 2 * i;
    item->Y = 14;
  }
  ExitDoor->x = 27;
  ExitDoor->y = 19;
  ExitDoor->Frame = 10;
  ExitDoor->State = DoorClosed;
  auto statue = bbstatuses::New();
  statue->x = 10;
  statue->y = 18;
  Game->State = GameStatePlaying;
  SongName = "Song1.ogg";
  Player->X = 120;
  Player->Y = 504;
  Player->Frame = 5;
}

// Every kind of trap, none set off (the player stands apart), eight enemies
// and two
// weapons flying round the free lower half of the room, through its sides,
// for ever.
void AddActors() {
  const auto trap = [](int kind, int x, int y, int height, int frame) {
    auto t = bbTraps::New();
    t->Kind = kind;
    t->X = x;
    t->Y = y;
    t->Height = height;
    t->Frame = frame;
  };
  trap(TrapWallBuilder, 6, 16, 2, 0);
  trap(TrapCrumblingFloor, 12, 22, 0, 0);
  trap(TrapVanishingLadder, 2, 12, 11, 0);
  trap(TrapStoneBlock, 18, 21, 0, 0);
  for (int r = 21; r < 23; ++r)
    for (int c = 18; c < 20; ++c) LevelMap.Set(c, r, 1);
  trap(TrapSlidingDoorRight, 21, 20, 3, 0);
  trap(TrapSlidingDoorLeft, 23, 20, 3, 3);
  trap(TrapOneWayDoorLeft, 25, 20, 3, 12);
  trap(TrapOneWayDoorRight, 29, 20, 3, 15);
  // Eight enemies, two of each kind, in a corridor cut into the wall of
  // tiles, far above the player: they walk, chase, hop and roll for ever.
  for (int c = 4; c < 29; ++c)
    for (int r = 8; r < 11; ++r) LevelMap.Set(c, r, TileEmpty);
  const int kinds[] = {EnemyWalker, EnemyChaser, EnemyHopper, EnemyRoller};
  for (int i = 0; i < 8; ++i) {
    auto enemy = bbEnemies::New();
    enemy->Kind = kinds[i % 4];
    enemy->State = EnemyMoving;
    enemy->x = (5 + 3 * i) * CellPixels;
    enemy->y = 9 * CellPixels;
    enemy->CoffineX = enemy->x;
    enemy->CoffineY = enemy->y - CellPixels;
    enemy->Direction = i % 2;
    enemy->frame = StandingFrame(enemy->Kind);
    enemy->Visible = 1;
  }
  for (int i = 0; i < 2; ++i) {
    auto weapon = bbWeapons::New();
    weapon->kind = i;
    weapon->Frame = i == 0 ? KnifeFlyingFrame : BoomerangFlyingFrame;
    weapon->State = WeaponFlying;
    weapon->Direction = i;
    weapon->x = 300 + 200 * i;
    weapon->y = 13 * 24;
  }
}

// The busy room, with its actors or without, and `step` run over and over.
void RepeatOnBusyRoom(benchmark::State& state, void (*step)(), bool actors) {
  PrepareGame();
  BuildBusyRoom();
  if (actors) AddActors();
  for (auto _ : state) {
    step();
    benchmark::ClobberMemory();
  }
}

void PlayFrameOnBusyRoom(benchmark::State& state) {
  RepeatOnBusyRoom(state, RunPlayFrame, false);
  if (ItemList->Count() != 10 || Game->State != GameStatePlaying) state.SkipWithError("the room changed during the run");
}

// The heaviest parts of the frame on their own, to show where its time goes.
void Piece(benchmark::State& state, void (*draw)()) { RepeatOnBusyRoom(state, draw, false); }
void Background(benchmark::State& state) { Piece(state, DrawBackground); }
void RoomBricks(benchmark::State& state) {
  Piece(state, [] { DrawRoomBricks(0, 0, BrickStyle); });
}
void StatusBar(benchmark::State& state) { Piece(state, DrawStatusBar); }
void WorldUpdate(benchmark::State& state) { Piece(state, UpdateWorld); }

void PlayFrameWithActors(benchmark::State& state) {
  RepeatOnBusyRoom(state, RunPlayFrame, true);
  if (TrapList->Count() != 8 || EnemyList->Count() != 8 || Game->State != GameStatePlaying)
    state.SkipWithError("the actors changed during the run");
}
void WorldUpdateWithActors(benchmark::State& state) { RepeatOnBusyRoom(state, UpdateWorld, true); }

}  // namespace

int main(int argc, char** argv) {
  RegisterRepeated("CanvasCopy", CanvasCopy);
  RegisterRepeated("PlayFrameOnBusyRoom", PlayFrameOnBusyRoom);
  RegisterRepeated("Background", Background);
  RegisterRepeated("RoomBricks", RoomBricks);
  RegisterRepeated("StatusBar", StatusBar);
  RegisterRepeated("WorldUpdate", WorldUpdate);
  RegisterRepeated("PlayFrameWithActors", PlayFrameWithActors);
  RegisterRepeated("WorldUpdateWithActors", WorldUpdateWithActors);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FastestTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double copy = reporter.Nanoseconds("CanvasCopy");
  const double frame = reporter.Nanoseconds("PlayFrameOnBusyRoom");
  if (copy > 0 && frame > 0) {
    const double ratio = frame / copy;
    std::printf("\nOne play frame: %.1f us, %.2f canvas copies (at most %.1f: %s)\n", frame / 1000.0, ratio,
                MostCopiesPerFrame, ratio <= MostCopiesPerFrame ? "met" : "MISSED");
  }
  const double actors = reporter.Nanoseconds("PlayFrameWithActors");
  const double world = reporter.Nanoseconds("WorldUpdateWithActors");
  if (copy > 0 && actors > 0 && world > 0) {
    const double ratio = actors / copy, share = world / actors;
    std::printf("With its actors: %.1f us, %.2f canvas copies (at most %.1f: %s); the world update %.1f%% of it "
                "(at most %.0f%%: %s)\n",
                actors / 1000.0, ratio, MostCopiesPerActorFrame, ratio <= MostCopiesPerActorFrame ? "met" : "MISSED",
                share * 100.0, MostWorldUpdateShare * 100.0, share <= MostWorldUpdateShare ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
