// The thrown weapons: a knife or a boomerang flies level until a wall or an
// enemy stops it, spins, falls, and lands as an item to be picked up again.
#include "game/weapons.h"

#include "game/codes.h"
#include "game/level_file.h"
#include "game/music.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/room_change.h"
#include "game/text.h"
#include "platform/platform.h"

#include <cstdlib>

namespace {

constexpr int WrapLeftBelow = 4;     // a room x below this has left the room to the left
constexpr int WrapRightAbove = 765;  // above this, to the right (766 itself changes nothing)
constexpr int LeftRoomAt = 3;        // room x at or below it enters the room to the left ...
constexpr int EnteredFromRight = 766;   // ... at this x
constexpr int RightRoomAbove = 766;  // room x above it enters the room to the right ...
constexpr int EnteredFromLeft = 4;   // ... at this x
constexpr int FellOutBelow = 575;    // a room y above this has fallen into the room below ...
constexpr int EnteredFromAbove = 4;  // ... at this y

int RoomLeftX(const bbWeapons& w) { return w.x - w.roomx * RoomPixelWidth; }
int RoomTopY(const bbWeapons& w) { return w.y - w.roomy * RoomPixelHeight; }

// The cells around the weapon's picture, read once a frame after the wrap.
struct WeaponProbes {
  int topLeft, topRight, bottomLeft, bottomRight, underLeft, underRight;
};

int ProbeAt(const bbWeapons& w, int dx, int dy) { return LevelMap((w.x + dx) / CellPixels, (w.y + dy) / CellPixels); }

WeaponProbes ReadProbes(const bbWeapons& w) {
  return {ProbeAt(w, 3, 0), ProbeAt(w, 47, 0), ProbeAt(w, 3, 47), ProbeAt(w, 47, 47), ProbeAt(w, 3, 48),
          ProbeAt(w, 42, 48)};
}

bool Caught(const bbWeapons& w) {
  if (Player->State != ToolNone || w.CollideCounter <= WeaponUncatchableFrames || w.State == WeaponStopped ||
      Player->Action != ActionFree)
    return false;
  return FramePixelsOverlap(PlayerImage, CurrentRoomX * RoomPixelWidth + Player->X,
                            CurrentRoomY * RoomPixelHeight + Player->Y, Player->Frame, ItemsImage, w.x, w.y, w.Frame);
}

// The weapon goes back into the empty hand, and the pose follows it.
void Catch(bbWeapons& w) {
  Player->State = w.kind + 1;
  Player->Frame = (Player->State * 3 + Player->Direction) * 4;
  w.State = WeaponGone;
}

// The wall test looks where the weapon is before this frame's step. A
// weapon flying left stops at the cell boundary on its right, one flying
// right at the boundary on its left.
void Fly(bbWeapons& w, const WeaponProbes& p) {
  if (w.Direction == FacingLeft) {
    if (IsSolidTile(p.bottomLeft) || IsSolidTile(p.topLeft) || IsSolidTile(p.bottomRight) || IsSolidTile(p.topRight)) {
      w.State = WeaponStopped;
      w.x = w.x / CellPixels * CellPixels + CellPixels;
    } else {
      w.x -= WeaponFlightStep;
    }
  } else {
    if (IsSolidTile(p.bottomRight) || IsSolidTile(p.topLeft)) {
      w.State = WeaponStopped;
      w.x = w.x / CellPixels * CellPixels;
    } else {
      w.x += WeaponFlightStep;
    }
  }
  if (w.BoomCounter == 0) {
    w.BoomCounter = 1;
    PlayEffect(w.kind == ItemBoomerang ? BoomeSound : KnifeSound);
  }
}

void Spin(bbWeapons& w) {
  w.SpiningCounter += 1;
  if (w.SpiningCounter > WeaponStoppedFrames) {
    w.SpiningCounter = 0;
    w.State = WeaponFalling;
  }
}

// Brick or stone under either side, or a ladder's right half under both,
// holds it: it becomes an item in the cell it lies in.
void Fall(bbWeapons& w, const WeaponProbes& p) {
  const bool held = IsSolidTile(p.underLeft) || IsSolidTile(p.underRight) ||
                    (p.underLeft == TileLadderRight && p.underRight == TileLadderRight);
  if (!held) {
    w.y += WeaponFallStep;
    return;
  }
  auto item = bbItems::New();
  item->kind = w.kind;
  item->frame = w.kind * 8;
  item->RoomX = w.roomx;
  item->RoomY = w.roomy;
  item->X = RoomLeftX(w) / CellPixels;
  item->Y = RoomTopY(w) / CellPixels;
  w.State = WeaponGone;
  w.BoomCounter = 0;
}

// Enemies are hit by the frame they stand in, without their animation
// phase. A rolling roller turns into a block; the others die when level
// with the weapon. Every enemy it touches this frame is hit.
void HitEnemies(bbWeapons& w) {
  for (const auto& enemy : *EnemyList) {
    CurrentEnemy = enemy;
    bbEnemies& e = *enemy;
    if (e.State == EnemyEmerging || e.State == EnemyDying) continue;
    if (!FramePixelsOverlap(EnemiesImage, e.x, e.y, e.frame, ItemsImage, w.x, w.y, w.Frame)) continue;
    if (e.Kind == EnemyRoller) {
      if (e.State != EnemyMoving) continue;
      e.State = EnemyBlock;
      e.LifeSpan += 1;
      e.x = e.x / CellPixels * CellPixels;
      w.State = WeaponStopped;
    } else if (std::abs(e.y - w.y) <= WeaponHitHeight) {
      // The dying sequence starts from its first tick, with its sound.
      e.State = EnemyDying;
      e.framecounter = 0;
      e.LifeSpan = 0;
      e.HaltingCounter = 0;
      w.State = WeaponStopped;
    }
  }
}

void UpdateWeapon(bbWeapons& w) {
  w.FrameRate += 1;
  const int lx = RoomLeftX(w);
  if (lx < WrapLeftBelow || lx > WrapRightAbove || RoomTopY(w) > FellOutBelow) WrapWeapon();
  const WeaponProbes probes = ReadProbes(w);
  if (w.FrameRate == WeaponSpinTicks) {
    w.FrameRate = 0;
    w.framecounter = (w.framecounter + 1) % WeaponSpinPhases;
  }
  w.CollideCounter += 1;
  if (Caught(w)) {
    Catch(w);
  } else if (w.State == WeaponFlying) {
    Fly(w, probes);
  } else if (w.State == WeaponStopped) {
    Spin(w);
  } else if (w.State == WeaponFalling) {
    Fall(w, probes);
  }
  if (w.State != WeaponGone) HitEnemies(w);
  if (w.State == WeaponGone) w.Remove();
}

}  // namespace

void UpdateWeapons() {
  for (const auto& weapon : *WeaponList) {
    CurrentWeapon = weapon;
    UpdateWeapon(*weapon);
  }
}

void WrapWeapon() {
  bbWeapons& w = *CurrentWeapon;
  const int lx = RoomLeftX(w), ly = RoomTopY(w);
  if (lx <= LeftRoomAt) {
    w.roomx = NextRoomAcross(w.roomx, w.roomy, -1);
    w.x = w.roomx * RoomPixelWidth + EnteredFromRight;
  } else if (lx > RightRoomAbove) {
    w.roomx = NextRoomAcross(w.roomx, w.roomy, 1);
    w.x = w.roomx * RoomPixelWidth + EnteredFromLeft;
  }
  if (ly > FellOutBelow) {
    w.roomy = NextRoomDown(w.roomx, w.roomy, 1);
    w.y = w.roomy * RoomPixelHeight + EnteredFromAbove;
  }
}

void DrawWeapons() {
  for (const auto& weapon : *WeaponList) {
    CurrentWeapon = weapon;
    const bbWeapons& w = *weapon;
    if (w.roomx != CurrentRoomX || w.roomy != CurrentRoomY || w.State == WeaponGone) continue;
    DrawInWhite(ItemsImage, RoomLeftX(w), RoomTopY(w), w.Frame + w.framecounter);
  }
}
