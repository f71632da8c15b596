// How long one whole play frame takes on the headless backend, measured
// against a memcpy of the 800x600 canvas in the same run: the world update
// and everything a frame draws on a busy room (the full background, a wall
// of tiles, ten items, the exit door, a statue, the status bar, the player).
// The fastest of several repetitions is printed as a number of canvas copies
// beside the most a frame may cost.
#include "bench/ratio_reporter.h"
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
#include "game/world.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double MostCopiesPerFrame = 5.0;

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
  OpenScreen(800, 600, 0, 60);
  SetClipRect(16, 0, 768, 600);
  SetDrawOffset(16, 0);
}

// A room that draws as much as a room can: a wall of tiles in the top half,
// ladders, ten items, the door and a statue; the player stands apart from
// them all so that nothing is taken and every frame is the same.
void BuildBusyRoom() {
  RoomUsed[0][0] = 1;
  BrickStyle = 2;
  BackStyle = 4;
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 32; ++c) LevelMap.Set(c, r, 1 + (r + c) % 2);
  for (int c = 0; c < 32; ++c) LevelMap.Set(c, 23, 1);
  for (int r = 12; r < 23; ++r) {
    LevelMap.Set(2, r, 3);
    LevelMap.Set(3, r, 99);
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

void PlayFrameOnBusyRoom(benchmark::State& state) {
  PrepareGame();
  BuildBusyRoom();
  for (auto _ : state) {
    RunPlayFrame();
    benchmark::ClobberMemory();
  }
  if (ItemList->Count() != 10 || Game->State != GameStatePlaying) state.SkipWithError("the room changed during the run");
}

// The heaviest parts of the frame on their own, to show where its time goes.
void Piece(benchmark::State& state, void (*draw)()) {
  PrepareGame();
  BuildBusyRoom();
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
}
void Background(benchmark::State& state) { Piece(state, DrawBackground); }
void RoomBricks(benchmark::State& state) {
  Piece(state, [] { DrawRoomBricks(0, 0, BrickStyle); });
}
void StatusBar(benchmark::State& state) { Piece(state, DrawStatusBar); }
void WorldUpdate(benchmark::State& state) { Piece(state, UpdateWorld); }

}  // namespace

int main(int argc, char** argv) {
  RegisterRepeated("CanvasCopy", CanvasCopy);
  RegisterRepeated("PlayFrameOnBusyRoom", PlayFrameOnBusyRoom);
  RegisterRepeated("Background", Background);
  RegisterRepeated("RoomBricks", RoomBricks);
  RegisterRepeated("StatusBar", StatusBar);
  RegisterRepeated("WorldUpdate", WorldUpdate);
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
  benchmark::Shutdown();
  return 0;
}
