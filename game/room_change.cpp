// The player's room change at the edges of the shown room, with the wrap of
// rows and columns that have no room on that side.
#include "game/room_change.h"

#include "game/jumps.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/player_input.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/states.h"
#include "platform/platform.h"

namespace {

constexpr int EnterFromRight = 760;    // X after leaving to the left
constexpr int EnterFromLeft = 4;       // X after leaving to the right
constexpr int EnterFromBelow = 571;    // Y after leaving upwards
constexpr int EnterFromAbove = 4;      // Y after leaving downwards

bool RoomExists(int x, int y) {
  return x >= 0 && x < RoomsAcross && y >= 0 && y < RoomsAcross && RoomUsed[x][y] != 0;
}

// The neighbour one step along when it exists, else the first existing room
// from the far end of the row or column.
template <typename Exists>
int NextRoom(int current, int step, Exists exists) {
  if (exists(current + step)) return current + step;
  for (int k = step < 0 ? RoomsAcross - 1 : 0; k >= 0 && k < RoomsAcross; k += step)
    if (exists(k)) return k;
  return current;
}

}  // namespace

int NextRoomAcross(int roomX, int roomY, int step) {
  return NextRoom(roomX, step, [roomY](int x) { return RoomExists(x, roomY); });
}

int NextRoomDown(int roomX, int roomY, int step) {
  return NextRoom(roomY, step, [roomX](int y) { return RoomExists(roomX, y); });
}

bool PlayerMovingWay(int way) {
  // A side jump carries the player its own way, key or no key.
  if (Player->Action == ActionJump)
    return (way == InputLeft && JumpDirection == FacingLeft) || (way == InputRight && JumpDirection == FacingRight);
  return (Player->Action == ActionFree || Player->Action == ActionClimb) && FrameDirection == way;
}

void ChangePlayerRoom() {
  if (Player->X < 0 && PlayerMovingWay(InputLeft)) {
    Player->X = EnterFromRight;
    CurrentRoomX = NextRoomAcross(CurrentRoomX, CurrentRoomY, -1);
  } else if (Player->X > RoomRightLimit && PlayerMovingWay(InputRight)) {
    Player->X = EnterFromLeft;
    CurrentRoomX = NextRoomAcross(CurrentRoomX, CurrentRoomY, 1);
  }
  // The row change looks at the column the horizontal change left.
  if (Player->Y < 0 && PlayerMovingWay(InputUp)) {
    Player->Y = EnterFromBelow;
    CurrentRoomY = NextRoomDown(CurrentRoomX, CurrentRoomY, -1);
  } else if (Player->Y > RoomBottomLimit && (PlayerMovingWay(InputDown) || Player->Action == ActionFall)) {
    Player->Y = EnterFromAbove;
    CurrentRoomY = NextRoomDown(CurrentRoomX, CurrentRoomY, 1);
  }
}
