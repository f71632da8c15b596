// The two enemies that appear in a cloud: the hopper, which hops toward the
// player along the jump tables, steps onto ledges, climbs ladders and turns at
// walls; and the roller, which rolls toward the player and, once stopped,
// stands as a 2 x 2 block of hidden solid cells that the player can climb on.
#include "game/enemies.h"

#include "game/level_file.h"
#include "game/music.h"
#include "game/player_input.h"
#include "game/resources.h"
#include "game/startup.h"

#include <initializer_list>

namespace {

constexpr int CloudStepTicks = 20;
constexpr int CloudSteps = 6;          // above this many steps the cloud is gone

// The hopper.
constexpr int HopStepTicks = 3;        // a step of the hop every third tick
constexpr int HopRisingSteps = 9;      // steps 0 to 9 rise whatever is below
constexpr int HopLandingAbove = 13;    // steps above this show the landing picture
constexpr int HopLastStep = 17;
constexpr int HopperTurnShift = 3;
constexpr int LedgeStep = 4;
constexpr int HopperFallStep = 6;
constexpr int DriftTicks = 3;
constexpr int HopperClimbStep = 3;
constexpr int HopperClimbAnimationTicks = 9;

// The roller.
constexpr int RollerStandingPeriodTicks = 30;
constexpr int RollerStandingPeriods = 4;
constexpr int RollStep = 6;            // on every second tick
constexpr int RollAnimationTicks = 12;
constexpr int RollerFallStep = 8;
constexpr int BounceAfterFallTicks = 3;
constexpr int BounceLastStep = 17;
constexpr int BlockTicks = 400;
constexpr int FloorlessBlockTicks = 500;   // a block whose floor went ends at once

bool In(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (code == c) return true;
  return false;
}

// ------------------------------------------------------------ the hopper

struct HopperProbes {
  int headOutLeft, bodyOutLeft, headInLeft, bodyInLeft, headInRight, bodyInRight, headOutRight, bodyOutRight;
  int footLeft, footMiddle, footRight;
  int ladder, ladderBelow;   // looked at when it lands
  explicit HopperProbes(const bbEnemies& e)
      : headOutLeft(EnemyProbe(e, -3, 0)), bodyOutLeft(EnemyProbe(e, -3, 47)), headInLeft(EnemyProbe(e, 0, 0)),
        bodyInLeft(EnemyProbe(e, 0, 47)), headInRight(EnemyProbe(e, 47, 0)), bodyInRight(EnemyProbe(e, 47, 47)),
        headOutRight(EnemyProbe(e, 48, 0)), bodyOutRight(EnemyProbe(e, 48, 47)), footLeft(EnemyProbe(e, 12, 48)),
        footMiddle(EnemyProbe(e, 24, 48)), footRight(EnemyProbe(e, 42, 48)), ladder(EnemyProbe(e, 0, 3)),
        ladderBelow(EnemyProbe(e, 3, 52)) {}
  bool OnSolid() const { return IsSolidTile(footLeft) || IsSolidTile(footMiddle) || IsSolidTile(footRight); }
};

void HopperStanding(bbEnemies& e) {
  e.State = EnemyMoving;
  e.Direction = e.x <= PlayerLevelX() ? FacingRight : FacingLeft;
  e.frame = HopperHopLeftFrame + e.Direction;
}

// The sideways part of hop step j. A hopper against a wall turns only as a
// hop begins; one turned from the left goes on with the right's rule.
void HopSideways(bbEnemies& e, const HopperProbes& p, int j) {
  if (e.Direction == FacingLeft) {
    if (!IsSolidTile(p.bodyInLeft)) {
      e.x -= JumpStepsX[j];
      e.frame = HopperHopLeftFrame;
      return;
    }
    if (j != 0 || !IsSolidTile(p.headOutLeft)) return;
    e.Direction = FacingRight;
    e.LifeSpan += 1;
    e.x += HopperTurnShift;
  }
  if (!IsSolidTile(p.bodyInRight)) {
    e.x += JumpStepsX[j];
    e.frame = HopperHopRightFrame;
    return;
  }
  if (j != 0 || !IsSolidTile(p.headOutRight)) return;
  e.Direction = FacingLeft;
  e.LifeSpan += 1;
  e.x -= HopperTurnShift;
}

// The upward and downward part; coming down beside a one-cell step, the
// hopper moves onto it.
void HopUpAndDown(bbEnemies& e, const HopperProbes& p, int j) {
  if (j <= HopRisingSteps) {
    e.y += JumpStepsY[j];
    return;
  }
  if (!p.OnSolid()) e.y += JumpStepsY[j];
  if (e.y - e.RoomY * RoomPixelHeight <= 1) return;
  if (e.Direction == FacingLeft) {
    if (!IsSolidTile(p.headOutLeft) && IsSolidTile(p.bodyOutLeft)) {
      e.x -= LedgeStep;
      e.y = SnapToCell(e.y);
    }
  } else if (!IsSolidTile(p.headOutRight) && IsSolidTile(p.bodyOutRight)) {
    e.x += LedgeStep;
    e.y = SnapToCell(e.y);
  }
}

void HopperMoving(bbEnemies& e, const HopperProbes& p) {
  if (e.JumpCounter == 0) PlayInShownRoom(e, PonySound);
  e.framecounter = 0;
  e.FrameRate += 1;
  if (e.FrameRate >= HopStepTicks) {
    e.FrameRate = 0;
    const int j = e.JumpCounter;
    HopSideways(e, p, j);
    HopUpAndDown(e, p, j);
    e.JumpCounter += 1;
    if (e.JumpCounter > HopLandingAbove)
      e.frame = e.Direction == FacingLeft ? HopperLandingLeftFrame : HopperLandingRightFrame;
    if (e.JumpCounter > HopLastStep) {
      e.JumpCounter = 0;
      e.y = SnapToCell(e.y);
      if ((p.footLeft == 0 && p.footRight == 0) || p.headInLeft != 0 || p.headInRight != 0) e.State = EnemyFalling;
    }
  }
  if (e.LifeSpan > WalkerWearLimit) {
    e.LifeSpan = 0;
    e.State = EnemyDying;
  }
}

// After landing, a ladder toward the player's height is climbed; the hopper
// lines up with the ladder's left half.
void ClimbLadderAfterLanding(bbEnemies& e, const HopperProbes& p, int column) {
  const int playerY = PlayerLevelY();
  if (e.y == playerY) return;
  const bool up = e.y > playerY;
  const int code = up ? p.ladder : p.ladderBelow;
  if (IsLadderLeftTile(code)) e.x = column * CellPixels;
  else if (code == TileLadderRight) e.x = column * CellPixels - CellPixels;
  else return;
  e.State = EnemyClimbing;
  e.frame = HopperClimbFrame;
  e.ys = up ? -HopperClimbStep : HopperClimbStep;
  e.MovingCounter = 0;
}

void HopperFalling(bbEnemies& e, const HopperProbes& p) {
  const bool lands = In(p.footLeft, {TileBrick, TileStone, TileLadder}) || IsSolidTile(p.footMiddle) ||
                     In(p.footRight, {TileBrick, TileStone, TileVanishingLadder}) ||
                     (p.footLeft == TileLadderRight && p.footRight == TileLadderRight);
  if (!lands) {
    e.y += HopperFallStep;
    e.FrameRate += 1;
    if (e.FrameRate > DriftTicks) {
      e.FrameRate = 0;
      if (e.Direction == FacingLeft) {
        if (!IsSolidTile(p.headOutLeft)) e.x -= 1;
      } else if (!IsSolidTile(p.headOutRight)) {
        e.x += 1;
      }
    }
    return;
  }
  e.State = EnemyMoving;
  e.JumpCounter = 0;
  const int column = e.x / CellPixels;
  e.y = SnapToCell(e.y);
  ClimbLadderAfterLanding(e, p, column);
}

void HopperClimbing(bbEnemies& e, const HopperProbes& p) {
  e.xs = 0;
  e.FrameRate += 1;
  if (e.FrameRate > HopperClimbAnimationTicks) {
    e.FrameRate = 0;
    ToggleEnemyPhase(e);
  }
  e.y += e.ys;
  const int y1 = e.y;
  if (e.ys < 0) {
    if (p.footLeft == 0 && p.footRight == 0) {
      e.State = EnemyStanding;
      e.y = SnapToCell(y1) + CellPixels;
    } else if (IsSolidTile(p.headInLeft) || IsSolidTile(p.headInRight)) {
      e.ys = -e.ys;
      e.y = SnapToCell(y1) + CellPixels;
    }
  } else if (p.headInRight == 0 && p.footLeft == 0 && p.headInLeft == 0 && p.footRight == 0) {
    e.State = EnemyFalling;
  } else if (IsSolidTile(p.footLeft) || IsSolidTile(p.footRight)) {
    e.State = EnemyStanding;
    e.y = SnapToCell(y1);
  }
}

// ------------------------------------------------------------ the roller

struct RollerProbes {
  int footLeft, footRight, headLeft, bodyLeft, headRight, bodyRight;
  explicit RollerProbes(const bbEnemies& e)
      : footLeft(EnemyProbe(e, 3, 48)), footRight(EnemyProbe(e, 42, 48)), headLeft(EnemyProbe(e, -3, 0)),
        bodyLeft(EnemyProbe(e, -3, 47)), headRight(EnemyProbe(e, 48, 0)), bodyRight(EnemyProbe(e, 48, 47)) {}
  // It falls through ladders.
  bool NoFloor() const {
    return In(footLeft, {TileEmpty, TileLadder, TileVanishingLadder}) && In(footRight, {TileEmpty, TileLadderRight});
  }
  bool BlockedLeft() const { return IsBlockingTile(headLeft) || IsBlockingTile(bodyLeft); }
  bool BlockedRight() const { return IsBlockingTile(headRight) || IsBlockingTile(bodyRight); }
};

// A standing roller kills a player who comes down on it: the player's
// below-the-feet probes of the last input step, level-wide and in any room.
void CrushPlayer(const bbEnemies& e) {
  if (TileLeftBelow != 0 || TileRightBelow != 0 || Player->Action == ActionDie) return;
  if (PlayerWithinReach(e)) KillPlayer();
}

void WearOut(bbEnemies& e) {
  e.LifeSpan = 0;
  e.State = EnemyDying;
  ToggleEnemyPhase(e);
}

// The way it sets off in: toward the player, away from a wall; walled in on
// both sides at head height it dies at once.
void SetOff(bbEnemies& e, const RollerProbes& p) {
  e.State = EnemyMoving;
  e.HaltingCounter = 0;
  const int playerX = PlayerLevelX();
  if (e.x < playerX) e.Direction = FacingRight;
  if (p.BlockedRight()) {
    e.LifeSpan += 1;
    e.Direction = FacingLeft;
  }
  if (e.x >= playerX) e.Direction = FacingLeft;
  if (IsSolidTile(p.headLeft)) {
    e.Direction = FacingRight;
    if (IsSolidTile(p.headRight)) return WearOut(e);
    e.LifeSpan += 1;
  } else if (IsSolidTile(p.bodyLeft) || p.headLeft == TileHiddenSolid || p.bodyLeft == TileHiddenSolid) {
    e.LifeSpan += 1;
    e.Direction = FacingRight;
  }
  if (e.LifeSpan > RollerWearLimit) return WearOut(e);
  ToggleEnemyPhase(e);
  e.FrameRate = 1;
}

void RollerStanding(bbEnemies& e, const RollerProbes& p) {
  CrushPlayer(e);
  e.FrameRate += 1;
  if (e.FrameRate < RollerStandingPeriodTicks) return;
  e.FrameRate = 0;
  e.frame = StandingFrame(EnemyRoller);
  e.HaltingCounter += 1;
  if (e.HaltingCounter < RollerStandingPeriods) {
    ToggleEnemyPhase(e);
    return;
  }
  SetOff(e, p);
}

void RollerMoving(bbEnemies& e, const RollerProbes& p) {
  e.frame = RollerFrame;
  e.xs = e.Direction == FacingLeft ? -RollStep : RollStep;
  if (e.Direction == FacingLeft ? p.BlockedLeft() : p.BlockedRight()) {
    PlayEffect(RollStopSound);
    e.State = p.NoFloor() ? EnemyFalling : EnemyBlock;
    e.Block1 = e.Block2 = e.Block3 = e.Block4 = 0;
    e.x = SnapToCell(e.x);
    return;
  }
  if (p.NoFloor()) {
    e.State = EnemyFalling;
    return;
  }
  MoveAndAnimate(e, RollAnimationTicks);
}

// Ticks of falling add up over short falls until a landing bounces.
void RollerFalling(bbEnemies& e, const RollerProbes& p) {
  const bool lands = In(p.footLeft, {TileBrick, TileStone, TileLadderRight, TileHiddenSolid}) ||
                     IsBlockingTile(p.footRight);
  if (!lands) {
    e.Fallcounter += 1;
    e.y += RollerFallStep;
    return;
  }
  PlayInShownRoom(e, CloseCofSound);
  e.State = EnemyBlock;
  e.HaltingCounter = 0;
  e.y = SnapToCell(e.y);
  if (e.Fallcounter > BounceAfterFallTicks) {
    e.State = EnemyBouncing;
    e.Fallcounter = 0;
  }
}

void RollerBouncing(bbEnemies& e) {
  e.FrameRate += 1;
  if (e.FrameRate > 1) {
    e.FrameRate = 0;
    e.y += RollerBounceSteps[e.JumpCounter];
    e.JumpCounter += 1;
  }
  if (e.JumpCounter <= BounceLastStep) return;
  e.State = EnemyBlock;
  e.HaltingCounter = 0;
  e.JumpCounter = 0;
  e.y = SnapToCell(e.y);
}

// The four cells a block covers, top-left, top-right, bottom-left,
// bottom-right, with the codes kept for each.
template <typename Visit>
void ForEachBlockCell(bbEnemies& e, Visit visit) {
  const int c = e.x / CellPixels, r = e.y / CellPixels;
  visit(c, r, e.Block1);
  visit(c + 1, r, e.Block2);
  visit(c, r + 1, e.Block3);
  visit(c + 1, r + 1, e.Block4);
}

// The block keeps its cells solid for 400 ticks, or gives them back at once
// when its floor goes.
void RollerBlock(bbEnemies& e, const RollerProbes& p) {
  if (e.HaltingCounter == 0)
    ForEachBlockCell(e, [](int c, int r, int& kept) {
      kept = LevelMap(c, r);
      LevelMap.Set(c, r, TileHiddenSolid);
    });
  e.HaltingCounter += 1;
  const bool noFloor = p.NoFloor();
  if (noFloor) e.HaltingCounter = FloorlessBlockTicks;
  if (e.HaltingCounter < BlockTicks) return;
  GiveBackRollerCells(e);
  e.State = noFloor ? EnemyFalling : EnemyStanding;
  e.HaltingCounter = 0;
}

}  // namespace

bool EnemyAppearingStep(bbEnemies& enemy) {
  if (enemy.CoffineCounter == 0 && enemy.FrameRate == 0) {
    enemy.Visible = 1;
    enemy.FrameRate = 1;
    if (EnemyInShownRoom(enemy)) {
      PlayEffect(CrtPonySound);
      enemy.frame = AppearingFrame;
    }
    return false;
  }
  enemy.Visible = 1;
  enemy.FrameRate += 1;
  if (enemy.FrameRate >= CloudStepTicks) {
    enemy.FrameRate = 0;
    enemy.CoffineCounter += 1;
    ToggleEnemyPhase(enemy);
  }
  if (EnemyInShownRoom(enemy)) enemy.frame = AppearingFrame;
  return enemy.CoffineCounter > CloudSteps;
}

bool RollerBlockInPlace(const bbEnemies& roller) {
  return roller.Kind == EnemyRoller && roller.State == EnemyBlock && roller.HaltingCounter >= 1;
}

void GiveBackRollerCells(bbEnemies& roller) {
  ForEachBlockCell(roller, [](int c, int r, int& kept) { LevelMap.Set(c, r, kept); });
}

void UpdateHopperEnemy() {
  bbEnemies& e = *CurrentEnemy;
  const HopperProbes probes(e);
  switch (e.State) {
    case EnemyEmerging:
      if (EnemyAppearingStep(e)) e.State = EnemyStanding;
      break;
    case EnemyStanding: HopperStanding(e); break;
    case EnemyMoving: HopperMoving(e, probes); break;
    case EnemyFalling: HopperFalling(e, probes); break;
    case EnemyClimbing: HopperClimbing(e, probes); break;
    case EnemyDying:
      if (EnemyDyingStep(e)) {
        e.JumpCounter = 0;
        e.CoffineCounter = 0;
        e.frame = AppearingFrame;
      }
      break;
    default: break;
  }
}

void UpdateRollerEnemy() {
  bbEnemies& e = *CurrentEnemy;
  const RollerProbes probes(e);
  switch (e.State) {
    case EnemyEmerging:
      if (!EnemyAppearingStep(e)) break;
      e.State = EnemyStanding;
      if (probes.NoFloor()) {
        e.State = EnemyFalling;
        e.frame = RollerFrame;
      }
      break;
    case EnemyStanding: RollerStanding(e, probes); break;
    case EnemyMoving: RollerMoving(e, probes); break;
    case EnemyFalling: RollerFalling(e, probes); break;
    case EnemyBouncing: RollerBouncing(e); break;
    case EnemyBlock: RollerBlock(e, probes); break;
    case EnemyDying:
      if (EnemyDyingStep(e)) {
        e.CoffineCounter = 0;
        e.frame = StandingFrame(EnemyRoller);
      }
      break;
    default: break;
  }
}
