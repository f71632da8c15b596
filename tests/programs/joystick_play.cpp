// A small program on the SDL backend for the window test of joystick play.
// It attaches SDL's virtual joystick, chooses joystick control as the options
// screen does, loads level 1 from the build folder given as its argument and
// plays it with the stick and the button only: a jump on the spot, a walk to
// the right past the ladder, a walk back to it and a climb. Each step prints what it
// saw; the exit code is 0 when every step did what it should, 1 otherwise,
// 2 when the joystick or the level could not be set up.
#include <SDL.h>

#include <cstdio>
#include <functional>
#include <string>

#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/play_loop.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/startup.h"
#include "game/states.h"
#include "platform/platform.h"

namespace {

constexpr Sint16 StickFull = 32767;
SDL_Joystick* Pad = nullptr;

void Stick(int x, int y) {
  SDL_JoystickSetVirtualAxis(Pad, 0, Sint16(x * StickFull));
  SDL_JoystickSetVirtualAxis(Pad, 1, Sint16(y * StickFull));
}

// Plays frames until `done` holds, at most `limit` of them; prints the outcome.
bool PlayUntil(const char* step, int limit, const std::function<bool()>& done) {
  for (int frame = 0; frame < limit; ++frame) {
    RunPlayFrame();
    if (Game->State != GameStatePlaying) break;
    if (done()) {
      std::printf("%s: after %d frames at (%d, %d)\n", step, frame + 1, Player->X, Player->Y);
      return true;
    }
  }
  std::printf("%s: FAILED at (%d, %d), action %d, stick %d %d\n", step, Player->X, Player->Y, Player->Action,
              PadDirectionX(0), PadDirectionY(0));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: joystick_play BUILD_FOLDER\n");
    return 2;
  }
  InitPlatform();
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 1, 0);
  Pad = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
  if (!Pad) {
    std::fprintf(stderr, "no virtual joystick: %s\n", SDL_GetError());
    return 2;
  }
  WindowTitle("Quorvex joystick");
  OpenScreen(800, 600, 0, 60);
  SetTransparentColour(255, 0, 255);
  CreateRecordLists();
  CreateSingleRecords();
  LoadAllResources();
  FillConstantTables();
  BaseDir = std::string(argv[1]) + "/";
  Controls = ControlsJoystick;
  Difficulty = DifficultyEasy;
  LevelSource = LevelSourceStandard;
  ResetActors();
  if (!LoadLevel("Level 1")) {
    std::fprintf(stderr, "level 1 did not load from %s\n", argv[1]);
    return 2;
  }
  Game->State = GameStatePlaying;
  Player->Lives = 2;
  Player->XS = Player->YS = 3;   // the speeds a new game gives
  SetClipRect(PlayViewLeft, 0, PlayViewWidth, ScreenPixelHeight);
  SetDrawOffset(PlayViewLeft, 0);
  // The device's arrival reaches the game at its first pump.
  RunPlayFrame();
  std::printf("ready: %d joystick, game controller %d\n", SDL_NumJoysticks(), SDL_IsGameController(device));
  std::fflush(stdout);

  bool ok = true;
  const int startX = Player->X;
  const int floorY = Player->Y;
  SDL_JoystickSetVirtualButton(Pad, 0, SDL_PRESSED);
  ok &= PlayUntil("jump", 10, [] { return Player->Action == ActionJump; });
  SDL_JoystickSetVirtualButton(Pad, 0, SDL_RELEASED);
  ok &= PlayUntil("land", 120, [floorY] { return Player->Action == ActionFree && Player->Y == floorY; });
  Stick(1, 0);
  ok &= PlayUntil("walk right past the ladder", 200, [startX] { return Player->X >= 651 && startX < 651; });
  Stick(-1, 0);
  ok &= PlayUntil("walk back to the ladder", 100, [] { return Player->X <= 503; });
  Stick(0, -1);
  ok &= PlayUntil("climb", 200, [floorY] { return Player->Action == ActionClimb && Player->Y <= floorY - 48; });
  Stick(0, 0);
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  std::fflush(stdout);
  SDL_JoystickClose(Pad);
  return ok ? 0 : 1;
}
