// The world update: what the player picks up, what it scores, the extra
// lives, the last gold piece and the exit door's entry window.
#include "game/world.h"
#include "play_fixture.h"

#include <vector>

namespace {

using WorldTest = PlayTest;

// One pickup walk. The listed items are all laid on the player's cell in order, TakeTouchedItems
// runs once, and the fields after it are checked. Score starts at 1000, so the score column is
// 1000 plus the points scored.
struct PickupCase {
  const char* name;
  int held;                                      // Player.State before
  int extraLife;                                 // Player.ExtraLife before
  std::vector<std::pair<int, int>> items;        // kind and room column, in list order
  int score, extraLifeAfter, lives, heldAfter;   // after one pickup walk
  // Items still in ItemList after the walk; a tool that stays lying counts here.
  int itemsLeft;
};

// ExtraLife gathers points until a tool is touched. Gold taken at 4900 makes 5400 with no life,
// but a drill touched next in the same walk resets it to 0 and adds the fourth life, even though
// the knife-holder leaves the drill lying. A drill at 4900 gives 5000, the life and the drill at
// once.
TEST_F(WorldTest, PickupsScoreAndExtraLives) {
  const std::vector<PickupCase> cases = {
      {"a knife goes into an empty hand, without points", 0, 0, {{ItemKnife, 0}}, 1000, 0, 3, ToolKnife, 0},
      {"a knife stays while a drill is held", ToolDrill, 0, {{ItemKnife, 0}}, 1000, 0, 3, ToolDrill, 1},
      {"a drill into an empty hand scores 100", 0, 0, {{ItemDrill, 0}}, 1100, 100, 3, ToolDrill, 0},
      {"a scoop stays while a knife is held, no points", ToolKnife, 0, {{ItemScoop, 0}}, 1000, 0, 3, ToolKnife, 1},
      {"gold is taken whatever is held", ToolHammer, 0, {{ItemGold, 0}}, 1500, 500, 3, ToolHammer, 0},
      {"gold at 4900 brings no life yet", 0, 4900, {{ItemGold, 0}}, 1500, 5400, 3, 0, 0},
      {"the next tool touched brings the life, even left lying", ToolKnife, 4900,
       {{ItemGold, 0}, {ItemDrill, 0}}, 1500, 0, 4, ToolKnife, 1},
      {"a drill at 4900 brings the life at once", 0, 4900, {{ItemDrill, 0}}, 1100, 0, 4, ToolDrill, 0},
      {"of two tools touched only the first is taken", 0, 0, {{ItemHammer, 0}, {ItemPick, 0}}, 1100, 100, 3,
       ToolHammer, 1},
      {"items of another room are never taken", 0, 0, {{ItemGold, 1}, {ItemKnife, 1}}, 1000, 0, 3, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    Player->Score = 1000;
    Player->Lives = 3;
    PlaceDoor(2, 2, 5, DoorClosed);
    Player->State = c.held;
    Player->ExtraLife = c.extraLife;
    // X / 24 and Y / 24 turn pixels into the 24-pixel cell under the player; the fourth argument
    // is the room column, which the last case sets to 1.
    for (const auto& [kind, room] : c.items) AddItem(kind, Player->X / 24, Player->Y / 24, room, 0);
    // Clears the channel so ChannelBusy reflects only this walk's sound.
    SoundChannel = Channel{};
    TakeTouchedItems();
    // The sound is checked only when the held tool changed; cases that keep the tool check no
    // sound.
    if (c.heldAfter != c.held) {
      EXPECT_EQ(ChannelBusy(SoundChannel), 1) << "the pickup is heard";
    }
    EXPECT_EQ(Player->Score, c.score);
    EXPECT_EQ(Player->ExtraLife, c.extraLifeAfter);
    EXPECT_EQ(Player->Lives, c.lives);
    EXPECT_EQ(Player->State, c.heldAfter);
    EXPECT_EQ(ItemList->Count(), c.itemsLeft);
    if (c.heldAfter != c.held) {
      // A new tool resets the frame to (tool * 3 + direction) * 4: a tool value of 2 facing
      // direction 1 gives 28.
      EXPECT_EQ(Player->Frame, (c.heldAfter * 3 + Player->Direction) * 4);
    }
  }
}

// The exit door's Frame holds the gold pieces still to take before the door opens.
struct GoldCase {
  const char* name;
  int goldLeft;          // ExitDoor.Frame before
  int doorFrame;         // after
  int doorState;         // after
  int allGold;           // after
  bool musicHeld;
};

TEST_F(WorldTest, GoldCountsDownTheDoor) {
  const std::vector<GoldCase> cases = {
      {"a piece of several", 3, 2, DoorClosed, 0, false},
      {"the last piece opens the door and pauses the music", 1, 0, DoorOpen, 1, true},
      {"a piece the door does not count keeps it at 0", 0, 0, DoorOpen, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    // With no gold left to count, the door starts already open.
    PlaceDoor(2, 2, c.goldLeft, c.goldLeft == 0 ? DoorOpen : DoorClosed);
    // The music is started first so the test can see whether the last piece holds it.
    MusicChannel = StartSound(LoadSoundClip("incbin::Sfx/Gold.ogg", 1));
    // The sound that must not play is silenced: a channel then proves the right one.
    Sound& wrong = c.allGold == 1 ? GoldSound : AllGoldSound;
    const Sound kept = wrong;
    wrong.reset();
    AddItem(ItemGold, Player->X / 24, Player->Y / 24);
    TakeTouchedItems();
    // Restored so later cases have both sounds again.
    wrong = kept;
    EXPECT_EQ(ExitDoor->Frame, c.doorFrame);
    EXPECT_EQ(ExitDoor->State, c.doorState);
    EXPECT_EQ(AllGold, c.allGold);
    // Busy 0 means the last piece held the music; the other cases leave it playing.
    EXPECT_EQ(ChannelBusy(MusicChannel), c.musicHeld ? 0 : 1);
    EXPECT_EQ(ChannelBusy(SoundChannel), 1) << (c.allGold == 1 ? "the all-gold sound" : "the gold sound");
    EXPECT_EQ(ItemList->Count(), 0);
  }
}

struct DoorCase {
  const char* name;
  int dx, dy;        // the player's offset from the door's cell, pixels
  int doorState;
  int doorRoomX;
  int playback;
  bool enters;
};

// The door cell (10, 5) is at pixel (240, 120). Across, offsets 22 to 26 enter and 21 and 27 pass
// by; down, 44 is too high while 45 and 48 enter.
TEST_F(WorldTest, ExitDoorEntryWindow) {
  const std::vector<DoorCase> cases = {
      {"21 across passes by", 21, 45, DoorOpen, 0, 0, false},
      {"22 across enters", 22, 45, DoorOpen, 0, 0, true},
      {"26 across enters", 26, 48, DoorOpen, 0, 0, true},
      {"27 across passes by", 27, 45, DoorOpen, 0, 0, false},
      {"44 down is too high", 24, 44, DoorOpen, 0, 0, false},
      {"a closed door", 24, 45, DoorClosed, 0, 0, false},
      {"a door of another room", 24, 45, DoorOpen, 1, 0, false},
      {"entered during playback", 24, 45, DoorOpen, 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    PlaceDoor(10, 5, 0, c.doorState);
    ExitDoor->roomx = c.doorRoomX;
    Player->X = 240 + c.dx;
    Player->Y = 120 + c.dy;
    PlaybackMode = c.playback;
    // The run in progress is code 2 lasting 7. Entering outside playback writes it into Recording
    // (code row 0, length row 1), moves RecordIndex to 1 and sets LastInputCode to InputExit.
    LastInputCode = 2;
    RunLength = 7;
    EnterExitDoor();
    EXPECT_EQ(Player->Action == ActionExit, c.enters);
    if (!c.enters) continue;
    EXPECT_EQ(ExitDoor->State, DoorClosed);
    EXPECT_EQ(ExitDoor->FrameRate, 29);
    if (c.playback == 1) {
      EXPECT_EQ(RecordIndex, 0) << "playback records nothing";
      EXPECT_EQ(LastInputCode, 2);
    } else {
      EXPECT_EQ(RecordIndex, 1);
      EXPECT_EQ(Recording[0][0], 2);
      EXPECT_EQ(Recording[1][0], 7);
      EXPECT_EQ(LastInputCode, InputExit);
    }
    // Standing in the door already in the exit sequence does nothing more.
    ExitDoor->State = DoorOpen;
    EnterExitDoor();
    EXPECT_EQ(ExitDoor->State, DoorOpen);
  }
}

}  // namespace

namespace {

struct SongCase {
  const char* name;
  int action, allGold;
  bool haltFirst;   // the song has stopped since the last step
  bool plays;
};

TEST_F(WorldTest, LevelSongKeepsPlaying) {
  const std::vector<SongCase> cases = {
      {"in play the song starts", ActionFree, 0, false, true},
      {"a stopped song starts again", ActionFree, 0, true, true},
      {"not while the player exits", ActionExit, 0, false, false},
      {"not while the player dies", ActionDie, 0, false, false},
      {"not while the last gold's pause runs", ActionFree, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevel();
    CacheSong();
    // The song is started once and then halted, so the case checks that a stopped song is
    // restarted.
    if (c.haltFirst) {
      KeepLevelSongPlaying();
      // ASSERT ends the case if the first start failed, since halting would then prove nothing.
      ASSERT_EQ(ChannelBusy(MusicChannel), 1);
      HaltChannel(MusicChannel);
    }
    Player->Action = c.action;
    // AllGold 1 marks the pause after the last piece, during which the song must stay off.
    AllGold = c.allGold;
    KeepLevelSongPlaying();
    EXPECT_EQ(ChannelBusy(MusicChannel), c.plays ? 1 : 0);
  }
}

// The pickups come before the door: a player standing in the door's window
// who takes the last piece walks in within the same world update.
TEST_F(WorldTest, LastGoldTakenInTheDoorwayEntersAtOnce) {
  // One piece left on a closed door at cell (10, 5). The player at +24 across and +48 down stands
  // inside the entry window.
  PlaceDoor(10, 5, 1, DoorClosed);
  Player->X = 240 + 24;
  Player->Y = 120 + 48;
  // The piece lies on the player's own cell, so this single UpdateWorld both takes it and opens
  // the door.
  AddItem(ItemGold, Player->X / 24, Player->Y / 24);
  UpdateWorld();
  EXPECT_EQ(ItemList->Count(), 0);
  EXPECT_EQ(Player->Action, ActionExit);
  EXPECT_EQ(ExitDoor->State, DoorClosed) << "opened by the piece, closed behind the player";
  EXPECT_EQ(Recording[0][0], 0) << "the exit closed the run of the level start";
  EXPECT_EQ(LastInputCode, InputExit);
}

}  // namespace
