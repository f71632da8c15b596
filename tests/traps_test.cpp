// The traps the player sets off: the wall builder's column, the crumbling
// floor's and the vanishing ladder's passes and step-offs, and what the
// editor shows of them.
#include "actor_fixture.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TrapTest = ActorTest;

constexpr std::string_view Floor = "################################";

// ------------------------------------------------------- the wall builder
struct WallCase {
  const char* name;
  int playerDx;        // the player's X less the trap's pixel column
  int roomShown;       // the room column shown
  int leaveAt;         // the frame after which the player is in another room; 0 never
  bool builds;
};

// A builder of Height 2 whose file row is 6 fills rows 6 to 9 of its
// column: the first row at once, one more every 41 ticks, each with its
// sound on the row's second tick, and it is gone after 163 more ticks.
TEST_F(TrapTest, WallBuilderFillsItsColumnRowByRow) {
  const std::vector<WallCase> cases = {
      {"touching, 8 pixels to the right", 8, 0, 0, true},
      {"touching, 8 pixels to the left", -8, 0, 0, true},
      {"9 pixels away", 9, 0, 0, false},
      {"9 pixels away to the left", -9, 0, 0, false},
      {"the trap's room is not shown", 0, 1, 0, false},
      {"the player leaves the room on the fifth tick", 0, 0, 5, true},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    RoomUsed[1][0] = 1;
    auto trap = AddTrap(TrapWallBuilder, 10, 6 + 2, 2);
    PlaceAt(240 + c.playerDx, 168);
    CurrentRoomX = c.roomShown;
    std::map<int, int> rowBuiltAt;
    int removedAt = 0;
    int frame = 0;
    const auto played = FramesSounding(CrtWallSound, 200, [&] {
      ++frame;
      UpdateTraps();
      for (int row = 0; row < 24; ++row)
        if (Cell(10, row) == TileStone && !rowBuiltAt.count(row)) rowBuiltAt[row] = frame;
      if (removedAt == 0 && TrapList->IsEmpty()) removedAt = frame;
      if (frame == c.leaveAt) {
        CurrentRoomX = 1;
        Player->X = 600;
      }
    });
    if (!c.builds) {
      EXPECT_TRUE(rowBuiltAt.empty());
      EXPECT_TRUE(played.empty());
      EXPECT_EQ(trap->State, TrapIdle);
      EXPECT_EQ(TrapList->Count(), 1);
      continue;
    }
    EXPECT_EQ(rowBuiltAt, (std::map<int, int>{{6, 1}, {7, 41}, {8, 82}, {9, 123}}));
    EXPECT_EQ(played, (std::vector<int>{2, 43, 84, 125}));
    EXPECT_EQ(removedAt, 164);
    for (int column : {9, 11}) EXPECT_EQ(Cell(column, 8), TileEmpty);
  }
}

// ------------------------------------------------------ the crumbling floor
// Row 12 is the floor, its columns 10 to 13 the hidden cells of a crumbling
// floor whose record stands one row above them.
void PaintCrumblingFloor() {
  ActorTest::Paint({"##########====##################"}, 12);
  ActorTest::AddTrap(TrapCrumblingFloor, 10, 11);
}

bool FloorIntact() {
  for (int column = 10; column <= 13; ++column)
    if (LevelMap(column, 12) != TileHiddenSolid) return false;
  return true;
}

void WalkTo(int x) {
  ActorTest::Hold({x > Player->X ? VkRight : VkLeft});
  for (int n = 0; n < 400 && std::abs(Player->X - x) > 2; ++n) ActorTest::WorldFrames(1);
  ActorTest::Hold({});
}

void FallOnto(int x) {
  ActorTest::PlaceAt(x, 96);
  Player->Action = ActionFall;
  for (int n = 0; n < 100 && Player->Action != ActionFree; ++n) ActorTest::WorldFrames(1);
}

struct FloorCase {
  const char* name;
  std::function<void()> script;
  bool crumbles;
  int passes;
};

TEST_F(TrapTest, CrumblingFloorCountsWalksAcrossItOnly) {
  const std::vector<FloorCase> cases = {
      {"walked across and back: it gives way on the second step off", [] { WalkTo(400), WalkTo(100); }, true, 2},
      {"walked across once", [] { WalkTo(400); }, false, 1},
      {"landed on twice, stepping off each time", [] { FallOnto(264), WalkTo(400), FallOnto(264), WalkTo(400); },
       false, 0},
  };
  for (const FloorCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    PaintCrumblingFloor();
    auto trap = TrapList->First();
    PlaceAt(100, 240);
    std::vector<int> sounded = FramesSounding(FloorSound, 1, c.script);
    EXPECT_EQ(!FloorIntact(), c.crumbles);
    EXPECT_EQ(TrapList->IsEmpty(), c.crumbles);
    EXPECT_EQ(sounded.size(), c.crumbles ? 1u : 0u);
    if (c.crumbles) {
      for (int column = 10; column <= 13; ++column) EXPECT_EQ(Cell(column, 12), TileEmpty);
      EXPECT_EQ(Cell(9, 12), TileBrick);
      EXPECT_EQ(Cell(14, 12), TileBrick);
    } else {
      EXPECT_EQ(trap->NumOfPass, c.passes);
    }
  }
}

// A floor with its passes gives way only when the player walks on brick or
// stone away from it, in any room; not when it stands, nor on hidden solid
// or a ladder's top.
TEST_F(TrapTest, FloorWithItsPassesGivesWayOnTheNextStepOnBrick) {
  struct Case {
    const char* name;
    std::string row12;      // cells from column 16 on
    int roomShown;
    std::vector<int> keys;
    bool crumbles;
  };
  const std::vector<Case> cases = {
      {"standing still on brick", "################", 0, {}, false},
      {"walking on hidden solid", "================", 0, {VkRight}, false},
      {"walking over a ladder's top", "HhHhHhHhHhHhHhHh", 0, {VkRight}, false},
      {"walking on brick in its room", "################", 0, {VkRight}, true},
      {"walking on stone in another room", "%%%%%%%%%%%%%%%%", 1, {VkRight}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    PaintCrumblingFloor();
    TrapList->First()->NumOfPass = 2;
    Paint({(c.roomShown == 0 ? "##########====##" : "################") + c.row12}, 12, c.roomShown);
    CurrentRoomX = c.roomShown;
    PlaceAt(420, 240);
    Hold({});
    for (int vk : c.keys) headless::KeyDown(vk);
    WorldFrames(10);
    Hold({});
    EXPECT_EQ(!FloorIntact(), c.crumbles);
  }
}

// ----------------------------------------------------- the vanishing ladder
// A ladder of Height 4 whose top is in the floor row 12, columns 14 and 15.
void PaintVanishingLadder() {
  ActorTest::Paint({"##############Vh################", "..............Vh", "..............Vh", "..............Vh",
                    std::string(Floor)},
                   12);
  ActorTest::AddTrap(TrapVanishingLadder, 14, 12, 4);
}

// Three walks over its top, and the next step on brick away from it: the
// ladder below goes and its top becomes stone. The floor under it stays.
TEST_F(TrapTest, VanishingLadderGoesAfterThreePasses) {
  PaintVanishingLadder();
  PlaceAt(200, 240);
  WalkTo(450);
  WalkTo(200);
  EXPECT_EQ(TrapList->First()->NumOfPass, 2);
  EXPECT_EQ(Cell(14, 13), TileVanishingLadder);
  const auto sounded = FramesSounding(LadderSound, 1, [] { WalkTo(450); });
  EXPECT_EQ(sounded.size(), 1u);
  EXPECT_TRUE(TrapList->IsEmpty());
  EXPECT_EQ(Cell(14, 12), TileStone);
  EXPECT_EQ(Cell(15, 12), TileStone);
  for (int row = 13; row <= 15; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Cell(14, row), TileEmpty);
    EXPECT_EQ(Cell(15, row), TileEmpty);
  }
  EXPECT_EQ(Cell(14, 16), TileBrick);
}

// Touching counts a pass of the ladder only for a player free to move, and
// of the floor only for one standing on its row; either way the touch is
// remembered until the player steps off.
TEST_F(TrapTest, PassesCountOnlyWhenWalkedOver) {
  struct Case {
    const char* name;
    int kind;
    int action;
    int y;
    int passing, passes;
    int roomX = 0;   // the trap's room; room 0 is shown
  };
  const std::vector<Case> cases = {
      {"ladder, free", TrapVanishingLadder, ActionFree, 240, 1, 1},
      {"ladder in another room", TrapVanishingLadder, ActionFree, 240, 0, 0, 1},
      {"floor in another room", TrapCrumblingFloor, ActionFree, 240, 0, 0, 1},
      {"ladder, jumping", TrapVanishingLadder, ActionJump, 240, 0, 0},
      {"ladder, falling", TrapVanishingLadder, ActionFall, 240, 0, 0},
      {"ladder, climbing", TrapVanishingLadder, ActionClimb, 240, 0, 0},
      {"ladder, digging", TrapVanishingLadder, ActionDigSideways, 240, 0, 0},
      {"floor, standing on its row", TrapCrumblingFloor, ActionFree, 240, 1, 1},
      {"floor, jumping past it", TrapCrumblingFloor, ActionJump, 228, 1, 0},
      {"floor, falling onto it", TrapCrumblingFloor, ActionFall, 204, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    RoomUsed[1][0] = 1;
    auto trap = c.kind == TrapVanishingLadder ? AddTrap(c.kind, 14, 12, 4, c.roomX) : AddTrap(c.kind, 10, 11, 0, c.roomX);
    PlaceAt(300, c.y);
    Player->Action = c.action;
    UpdateTraps();
    UpdateTraps();
    EXPECT_EQ(trap->Passing, c.passing);
    EXPECT_EQ(trap->NumOfPass, c.passes);
  }
}

// The touch rectangles are closed: sharing an edge counts.
TEST_F(TrapTest, TouchingIncludesSharedEdges) {
  struct Case {
    int x, y;
    bool touches;
  };
  // The ladder's picture covers (336..384, 288..312); the player's 48 x 72
  // rectangle starts at its X and Y.
  const std::vector<Case> cases = {{288, 240, true}, {287, 240, false}, {384, 240, true}, {385, 240, false},
                                   {336, 216, true}, {336, 215, false}, {336, 312, true}, {336, 313, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    FreshLevel();
    auto trap = AddTrap(TrapVanishingLadder, 14, 12, 4);
    PlaceAt(c.x, c.y);
    UpdateTraps();
    EXPECT_EQ(trap->Passing == 1, c.touches);
  }
}

// ----------------------------------------------------------- the drawing
// In the editor a wall builder shows the column it fills in dark blue, from
// its file row down, and leaves that colour set; in play it is invisible.
TEST_F(TrapTest, EditorShowsTheWallBuildersReach) {
  for (int height : {1, 4}) {
    for (int editor : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "height " << height << ", editor " << editor);
      FreshLevel();
      InEditor = editor;
      AddTrap(TrapWallBuilder, 5, 3, height);
      SetDrawColour(255, 255, 255);
      DrawTraps();
      const int top = 3 * 24, bottom = top + (height + 2) * 24;
      if (editor == 0) {
        EXPECT_EQ(DrawnPixels(0, 0, 768, 576), 0);
        continue;
      }
      EXPECT_EQ(DrawnPixels(0, 0, 768, 576), 24 * (height + 2) * 24);
      EXPECT_EQ(headless::PixelOf(16 + 5 * 24, top) & 0xFFFFFF, 0x0000C8u);
      EXPECT_EQ(headless::PixelOf(16 + 5 * 24 + 23, bottom - 1) & 0xFFFFFF, 0x0000C8u);
      int r = 0, g = 0, b = 0;
      GetDrawColour(r, g, b);
      EXPECT_EQ(b, 200);
      EXPECT_EQ(r + g, 0);
    }
  }
  InEditor = 0;
}

// Each kind shows its own picture, only in its room; an unknown kind shows
// nothing.
TEST_F(TrapTest, TrapsAreDrawnInTheRoomShownOnly) {
  struct Case {
    const char* name;
    int kind, frame, roomX;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"crumbling floor", TrapCrumblingFloor, 0, 0, true}, {"stone block", TrapStoneBlock, 0, 0, true},
      {"vanishing ladder", TrapVanishingLadder, 0, 0, true}, {"sliding door", TrapSlidingDoorRight, 0, 0, true},
      {"one-way door", TrapOneWayDoorLeft, 12, 0, true},     {"stone block elsewhere", TrapStoneBlock, 0, 1, false},
      {"an unknown kind", 8, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    auto trap = AddTrap(c.kind, 5, 5, 3, c.roomX);
    trap->Frame = c.frame;
    DrawTraps();
    EXPECT_EQ(DrawnPixels(0, 0, 768, 576) > 0, c.drawn);
  }
}

}  // namespace
