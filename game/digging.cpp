// Digging with the drill, the hammer, the pick and the scoop: the start test
// on the cells beside the player and the dig itself, stage by stage.
#include "game/digging.h"

#include "game/game_reset.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/player_input.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/resources.h"
#include "game/text.h"
#include "platform/platform.h"

int DigMode = 1;
int DigStage = 0;
int DigTimer = 0;
int DigFrame = 0;

namespace {
void ResetDiggingState() {
  DigMode = 1;
  DigStage = DigTimer = DigFrame = 0;
}
const GameStateReset diggingReset(ResetDiggingState);
}  // namespace

namespace {

constexpr int LastDigStage = 5;
constexpr int StagesPerPair = 3;
constexpr int FirstDigFrame = 84;     // the drill's pose facing left; each tool has 8 after it

struct CellPair {
  int x1, y1, x2, y2;
  bool AreStone() const { return LevelMap(x1, y1) == TileStone && LevelMap(x2, y2) == TileStone; }
  void Open() const {
    LevelMap.Set(x1, y1, TileEmpty);
    LevelMap.Set(x2, y2, TileEmpty);
  }
};

// The body's top-left cell in LevelMap.
int BodyColumn() { return CurrentRoomX * RoomColumns + Player->X / CellPixels; }
int BodyRow() { return CurrentRoomY * RoomRows + Player->Y / CellPixels; }

// The cells a dig opens from the player's position: sideways the wall column
// beside the body (`beyond` 1: the column after it), down the floor pair
// under the body's left column and the one left of it, or the two right of
// the body (`beyond` 1: the pair below).
CellPair DigCells(bool sideways, bool right, int beyond) {
  const int c = BodyColumn(), r = BodyRow();
  if (sideways) {
    const int column = right ? c + 2 + beyond : c - beyond;
    return {column, r, column, r + 1};
  }
  const int left = right ? c + 2 : c - 1;
  return {left, r + 2 + beyond, left + 1, r + 2 + beyond};
}

void DrawDigPicture(bool sideways, bool right, bool secondPair) {
  const int x = Player->X / CellPixels * CellPixels, y = Player->Y / CellPixels * CellPixels;
  if (sideways) {
    DrawInWhite(HDigBlockImage, right ? x + 2 * CellPixels : x, y, BrickStyle * 6 + DigFrame + (right ? 3 : 0));
  } else {
    DrawInWhite(VDigBlockImage, right ? x + 2 * CellPixels : x - CellPixels,
                y + (secondPair ? 3 : 2) * CellPixels, BrickStyle * 3 + DigFrame);
  }
}

const Sound& ToolSound(int inUse) {
  switch (inUse) {
    case ToolDrillInUse: return DrillSound;
    case ToolHammerInUse: return HammerSound;
    case ToolPickInUse: return PickSound;
    default: return ScoopSound;
  }
}

}  // namespace

void StartDig() {
  const int tool = Player->State;
  const bool right = Player->LastDirection != FacingLeft;
  const bool sideways = tool == ToolDrill || tool == ToolHammer;
  bool stone;
  if (sideways) {
    // The walk into the wall left the body 3 pixels inside its column, where
    // the side probes see it.
    stone = right ? TileRightTop == TileStone && TileRightBottom == TileStone
                  : TileLeftTop == TileStone && TileLeftBottom == TileStone;
  } else {
    stone = DigCells(false, right, 0).AreStone();
  }
  if (!stone) return;
  const bool deepens = tool == ToolDrill || tool == ToolPick;
  DigMode = deepens && DigCells(sideways, right, 1).AreStone() ? 2 : 1;
  Player->Frame = FirstDigFrame + (tool - ToolDrill) * 8 + (right ? 4 : 0);
  Player->Action = sideways ? ActionDigSideways : ActionDigDown;
  Player->State = tool + (ToolDrillInUse - ToolDrill);
  DigStage = DigTimer = DigFrame = 0;
}

void DigStep() {
  if (PlaybackMode == 0) RecordInputStep();
  const bool sideways = Player->Action == ActionDigSideways;
  const bool right = Player->LastDirection != FacingLeft;
  const bool secondPair = DigStage >= StagesPerPair;
  if (!secondPair || DigMode == 2) {
    // A sideways dig has stepped into the first column, so its second pair
    // is again the column beside the body.
    DigCells(sideways, right, sideways || !secondPair ? 0 : 1).Open();
    DrawDigPicture(sideways, right, secondPair);
  }
  if ((DigStage == 0 || DigStage == StagesPerPair) && DigTimer == 0) PlayEffect(ToolSound(Player->State));
  DigTimer += 1;
  if (DigTimer == DigStageFrames) {
    DigTimer = 0;
    DigStage += 1;
    DigFrame = (DigFrame + 1) % 3;
    if (sideways && DigStage == StagesPerPair) Player->X += Player->Direction == FacingLeft ? -CellPixels : CellPixels;
  }
  Player->FrameRate += 2;
  if (DigStage > LastDigStage || (DigStage >= StagesPerPair && DigMode == 1)) {
    // The tool is used up.
    Player->State = ToolNone;
    Player->Action = ActionFree;
    DigStage = 0;
    DigFrame = 0;
    Player->Frame = Player->Direction * 4;
  }
}
