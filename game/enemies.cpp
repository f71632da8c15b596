// The enemy pass of every play frame (room wrap, behaviour, contact), the
// drawing of the room shown, what the four behaviours share, and the walker
// and chaser: out of the coffin, standing, walking, climbing toward the
// player's height, falling and dying.
#include "game/enemies.h"

#include "game/level_file.h"
#include "game/music.h"
#include "game/player.h"
#include "game/player_input.h"
#include "game/resources.h"
#include "game/room_change.h"
#include "game/states.h"
#include "game/text.h"

#include <cstdlib>

namespace {

// An enemy at least this close to a room edge has left the room.
constexpr int WrapLeftBelow = 3;
constexpr int WrapRightAbove = 762;
constexpr int WrapTopBelow = 3;
constexpr int WrapBottomAbove = 575;
// A hopping hopper keeps to its room up to these.
constexpr int HopperWrapLeftBelow = 1;
constexpr int HopperWrapRightAbove = 765;
// Where WrapEnemy puts it in the room it enters.
constexpr int EnterFromRight = 762;
constexpr int EnterFromLeft = 3;
constexpr int EnterFromBelow = 573;
constexpr int EnterFromAbove = 4;
constexpr int LeftLeftAtMost = 2;
constexpr int LeftRightAtLeast = 763;
constexpr int LeftTopAtMost = 5;

// Walkers and chasers.
constexpr int CoffinStepTicks = 80;
constexpr int CoffinOpen = 2;            // the coffin picture with the enemy in it
constexpr int StandingPeriodTicks = 20;
constexpr int StandingPeriods = 4;
constexpr int AnimationTicks = 10;
constexpr int WalkStep = 3;
constexpr int WalkerClimbStep = 3;
constexpr int ChaserClimbStep = 9;
constexpr int FallStep = 6;
constexpr int WalkBeforeLadders = 20;    // ticks of walking before a ladder is taken

int WalkingFrame(const bbEnemies& e) { return e.Kind * 6 + e.Direction * 2; }
int ClimbingFrame(const bbEnemies& e) { return e.Kind * 6 + 4; }

bool LeftItsRoom(const bbEnemies& e) {
  const int lx = e.x - e.RoomX * RoomPixelWidth;
  const int ly = e.y - e.RoomY * RoomPixelHeight;
  const bool outside = lx < WrapLeftBelow || lx > WrapRightAbove || ly < WrapTopBelow || ly > WrapBottomAbove;
  if (e.Kind != EnemyHopper) return outside;
  // A hop may rise above the room's top or brush a side edge and come back.
  return lx < HopperWrapLeftBelow || lx > HopperWrapRightAbove || ly > WrapBottomAbove ||
         (e.State == EnemyClimbing && outside);
}

void TouchPlayer(const bbEnemies& e) {
  if (!EnemyInShownRoom(e) || Player->Action == ActionDie) return;
  if (e.State == EnemyDying || e.State == EnemyBlock) return;
  if (PlayerWithinReach(e)) KillPlayer();
}

// The cells around a walker or chaser, read once at the start of its tick.
struct WalkerProbes {
  int headLeft, bodyLeft, headInner, headRight, bodyRight, farHeadRight, farBodyRight, footLeft, footRight;
  explicit WalkerProbes(const bbEnemies& e)
      : headLeft(EnemyProbe(e, -3, 0)), bodyLeft(EnemyProbe(e, -3, 45)), headInner(EnemyProbe(e, 4, 0)),
        headRight(EnemyProbe(e, 45, 0)), bodyRight(EnemyProbe(e, 45, 45)), farHeadRight(EnemyProbe(e, 51, 0)),
        farBodyRight(EnemyProbe(e, 51, 45)), footLeft(EnemyProbe(e, 4, 48)), footRight(EnemyProbe(e, 45, 48)) {}
  bool NothingAround() const { return headRight == 0 && headInner == 0 && footLeft == 0 && footRight == 0; }
};

// Walking moves x on every second tick; climbing only animates (xs is 0).
void WalkerAnimationStep(bbEnemies& e) { MoveAndAnimate(e, AnimationTicks); }

void WalkerEmerging(bbEnemies& e) {
  e.FrameRate += 1;
  if (e.FrameRate < CoffinStepTicks) {
    if (e.CoffineCounter >= CoffinOpen) e.Visible = 1;
    return;
  }
  PlayInShownRoom(e, e.CoffineCounter == CoffinOpen ? CloseCofSound : CrtWallSound);
  e.FrameRate = 0;
  if (e.CoffineCounter == CoffinOpen) {
    e.CoffineCounter = 0;
    e.State = EnemyStanding;
  } else {
    e.CoffineCounter += 1;
  }
  e.Direction = PlayerLevelX() > e.x ? FacingRight : FacingLeft;
  if (e.CoffineCounter == CoffinOpen) e.Visible = 1;
}

void WalkerStanding(bbEnemies& e, const WalkerProbes& p) {
  e.FrameRate += 1;
  if (e.FrameRate < StandingPeriodTicks) return;
  e.FrameRate = 0;
  e.frame = StandingFrame(e.Kind);
  e.HaltingCounter += 1;
  if (e.HaltingCounter < StandingPeriods) {
    ToggleEnemyPhase(e);
    return;
  }
  e.State = EnemyMoving;
  e.HaltingCounter = 0;
  if (e.Kind == EnemyChaser) e.Direction = e.x < PlayerLevelX() ? FacingRight : FacingLeft;
  // One wall test, on the side it faces as it sets off.
  if (e.Direction == FacingLeft) {
    if (IsSolidTile(p.headLeft) || IsSolidTile(p.bodyLeft)) {
      e.LifeSpan += 1;
      e.Direction = FacingRight;
    }
  } else if (IsSolidTile(p.farHeadRight) || IsSolidTile(p.farBodyRight)) {
    e.LifeSpan += 1;
    e.Direction = FacingLeft;
  }
  e.FrameRate = 1;
  ToggleEnemyPhase(e);
}

// A ladder toward the player's height, after enough walking: the enemy
// lines up with it and starts climbing. False when it walks on.
bool StartClimb(bbEnemies& e, const WalkerProbes& p) {
  if (e.Kind != EnemyChaser && Difficulty != DifficultyHard) return false;
  const int playerY = PlayerLevelY();
  const int step = e.Kind == EnemyChaser ? ChaserClimbStep : WalkerClimbStep;
  const bool right = e.Direction == FacingRight;
  if (e.y > playerY && IsLadderLeftTile(p.headLeft)) {
    e.x = right ? SnapToCell(e.x + 4) : SnapToCell(e.x - CellPixels);
    e.ys = -step;
  } else if (e.y < playerY && IsLadderLeftTile(p.footLeft)) {
    e.x = right ? SnapToCell(e.x + CellPixels) : SnapToCell(e.x);
    e.ys = step;
  } else {
    return false;
  }
  e.State = EnemyClimbing;
  e.MovingCounter = 0;
  e.frame = ClimbingFrame(e);
  if (IsLadderLeftTile(EnemyProbe(e, 45, 0))) e.x += CellPixels;
  e.xs = 0;
  if (Difficulty == DifficultyHard) e.LifeSpan = 0;
  return true;
}

void WalkerMoving(bbEnemies& e, const WalkerProbes& p) {
  e.frame = WalkingFrame(e);
  e.MovingCounter += 1;
  if (e.MovingCounter > WalkBeforeLadders && StartClimb(e, p)) {
    WalkerAnimationStep(e);
    return;
  }
  bool turned = false;
  if (e.Direction == FacingLeft) {
    e.xs = -WalkStep;
    turned = IsSolidTile(p.bodyLeft) || IsSolidTile(p.headLeft);
  } else {
    e.xs = WalkStep;
    turned = IsSolidTile(p.bodyRight) || IsSolidTile(p.headRight);
  }
  if (turned) {
    e.LifeSpan += 1;
    e.State = EnemyStanding;
    e.Direction = e.Direction == FacingLeft ? FacingRight : FacingLeft;
  }
  // A turn can still end in a fall, and a fall or a turn in wear.
  const bool falls = p.NothingAround();
  if (falls) e.State = EnemyFalling;
  if (e.LifeSpan > WalkerWearLimit) {
    e.LifeSpan = 0;
    e.State = EnemyDying;
    return;
  }
  if (!turned && !falls) WalkerAnimationStep(e);
}

// The way it climbs at the start of the tick decides which end it looks for.
void WalkerClimbing(bbEnemies& e, const WalkerProbes& p) {
  e.y += e.ys;
  const int y1 = e.y;
  if (e.ys < 0) {
    if (p.footLeft == 0 && p.footRight == 0) {
      e.State = EnemyStanding;
      e.y = SnapToCell(y1) + CellPixels;
      return;
    }
    if (IsSolidTile(p.headInner) || IsSolidTile(p.headRight)) {
      e.ys = -e.ys;
      e.y = SnapToCell(y1) + CellPixels;
    }
  } else {
    if (p.NothingAround()) {
      e.State = EnemyFalling;
      return;
    }
    if (IsSolidTile(p.footLeft) || IsSolidTile(p.footRight)) {
      e.State = EnemyStanding;
      e.y = SnapToCell(y1);
      return;
    }
  }
  WalkerAnimationStep(e);
}

void WalkerFalling(bbEnemies& e, const WalkerProbes& p) {
  if (p.footLeft == 0 && p.footRight == 0) {
    e.y += FallStep;
    return;
  }
  PlayInShownRoom(e, HitFloorSound);
  e.State = EnemyStanding;
  e.y = SnapToCell(e.y);
}

}  // namespace

int EnemyProbe(const bbEnemies& enemy, int dx, int dy) {
  return LevelMap((enemy.x + dx) / CellPixels, (enemy.y + dy) / CellPixels);
}

bool EnemyInShownRoom(const bbEnemies& enemy) { return enemy.RoomX == CurrentRoomX && enemy.RoomY == CurrentRoomY; }

void PlayInShownRoom(const bbEnemies& enemy, const Sound& sound) {
  if (EnemyInShownRoom(enemy)) PlayEffect(sound);
}

int PlayerLevelX() { return CurrentRoomX * RoomPixelWidth + Player->X; }
int PlayerLevelY() { return CurrentRoomY * RoomPixelHeight + Player->Y; }

void KillPlayer() {
  Player->Action = ActionDie;
  Player->Lives -= 1;
}

void ToggleEnemyPhase(bbEnemies& enemy) { enemy.framecounter = (enemy.framecounter + 1) % 2; }

void MoveAndAnimate(bbEnemies& enemy, int phaseTicks) {
  enemy.FrameRate += 1;
  if (enemy.FrameRate % 2 == 0) enemy.x += enemy.xs;
  if (enemy.FrameRate >= phaseTicks) {
    enemy.FrameRate = 0;
    ToggleEnemyPhase(enemy);
  }
}

bool PlayerWithinReach(const bbEnemies& enemy) {
  return std::abs(PlayerLevelX() - enemy.x) <= EnemyReach && std::abs(PlayerLevelY() - enemy.y) <= EnemyReach;
}

bool EnemyDyingStep(bbEnemies& enemy) {
  if (enemy.HaltingCounter == 0) PlayEffect(KillEnmySound);
  enemy.HaltingCounter += 1;
  if (enemy.HaltingCounter <= DyingShownTicks && EnemyInShownRoom(enemy)) enemy.frame = EnemyKilledFrame;
  else enemy.Visible = 0;
  if (enemy.HaltingCounter < ComeBackTick) return false;
  enemy.HaltingCounter = 0;
  enemy.State = EnemyEmerging;
  enemy.RoomX = enemy.OriginRoomX;
  enemy.RoomY = enemy.OriginRoomY;
  enemy.x = enemy.OriginRoomX * RoomPixelWidth + enemy.CoffineX;
  enemy.y = enemy.OriginRoomY * RoomPixelHeight + enemy.CoffineY + CellPixels;
  enemy.frame = StandingFrame(enemy.Kind);
  return true;
}

void WrapEnemy() {
  bbEnemies& e = *CurrentEnemy;
  const int lx = e.x - e.RoomX * RoomPixelWidth;
  const int ly = e.y - e.RoomY * RoomPixelHeight;
  if (lx <= LeftLeftAtMost) {
    e.RoomX = NextRoomAcross(e.RoomX, e.RoomY, -1);
    e.x = e.RoomX * RoomPixelWidth + EnterFromRight;
  } else if (lx >= LeftRightAtLeast) {
    e.RoomX = NextRoomAcross(e.RoomX, e.RoomY, 1);
    e.x = e.RoomX * RoomPixelWidth + EnterFromLeft;
  }
  // The row change looks at the column the horizontal change left.
  if (ly <= LeftTopAtMost) {
    e.RoomY = NextRoomDown(e.RoomX, e.RoomY, -1);
    e.y = e.RoomY * RoomPixelHeight + EnterFromBelow;
  } else if (ly > WrapBottomAbove) {
    e.RoomY = NextRoomDown(e.RoomX, e.RoomY, 1);
    e.y = e.RoomY * RoomPixelHeight + EnterFromAbove;
  }
}

void UpdateEnemies() {
  for (const auto& enemy : *EnemyList) {
    CurrentEnemy = enemy;
    if (LeftItsRoom(*enemy)) WrapEnemy();
    switch (enemy->Kind) {
      case EnemyWalker:
      case EnemyChaser: UpdateWalkerEnemy(); break;
      case EnemyHopper: UpdateHopperEnemy(); break;
      case EnemyRoller: UpdateRollerEnemy(); break;
      default: break;
    }
    TouchPlayer(*enemy);
  }
}

void DrawEnemies() {
  for (const auto& enemy : *EnemyList) {
    CurrentEnemy = enemy;
    if (!EnemyInShownRoom(*enemy) || enemy->Visible != 1) continue;
    DrawInWhite(EnemiesImage, enemy->x - enemy->RoomX * RoomPixelWidth, enemy->y - enemy->RoomY * RoomPixelHeight,
                enemy->frame + enemy->framecounter);
  }
}

void UpdateWalkerEnemy() {
  bbEnemies& e = *CurrentEnemy;
  const WalkerProbes probes(e);
  switch (e.State) {
    case EnemyEmerging: WalkerEmerging(e); break;
    case EnemyStanding: WalkerStanding(e, probes); break;
    case EnemyMoving: WalkerMoving(e, probes); break;
    case EnemyClimbing: WalkerClimbing(e, probes); break;
    case EnemyFalling: WalkerFalling(e, probes); break;
    case EnemyDying: EnemyDyingStep(e); break;
    default: break;
  }
}
