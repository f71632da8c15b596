// The editor's loop: what an entry sets, the two ways out, the hand-over to
// a test play, what carries from one run to the next, and a whole editing
// session's picture.
#include "editor/panels.h"
#include "editor_fixture.h"
#include "game/dialog.h"
#include "game/lang_lines.h"
#include "game/play_counters.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/title.h"

#include <sys/stat.h>

#include <functional>

namespace {

using EditorLoopTest = EditorTest;

TEST_F(EditorLoopTest, EntryStartsAnEmptyLevelWithoutTheLastLevelsStartAndDoor) {
  // What a played level leaves behind: pixels in the start, a door mid-exit.
  Player->X = 500;
  Player->Y = 300;
  Player->RoomX = 2;
  ExitDoor->Frame = 30;
  ExitDoor->x = 9;
  ItemCount = GoldCount = 7;
  LevelMap.Set(100, 100, TileBrick);
  RoomUsed[3][4] = 1;
  bbItems::New()->RoomX = 3;
  EnterEditor();
  EXPECT_EQ(Player->X, 0);
  EXPECT_EQ(Player->RoomX, 0);
  EXPECT_EQ(ExitDoor->Frame, 0);
  EXPECT_EQ(ExitDoor->x, 0);
  EXPECT_EQ(LevelMap(100, 100), TileEmpty);
  EXPECT_EQ(RoomUsed[3][4], 0);
  EXPECT_EQ(RoomUsed[0][0], 1);
  EXPECT_EQ(RoomCount, 1);
  EXPECT_EQ(ItemList->Count(), 0);
  EXPECT_EQ(ItemCount + GoldCount + EnemyCount + TrapCount + StatueCount, 0);
  EXPECT_EQ(SelectedTool, EditToolBrick);
  EXPECT_EQ(EditorHelpShown, 1);
  EXPECT_EQ(CurrentLevelName, "");
}

// The title's song stops as the editor is chosen; the editor plays none.
TEST_F(EditorLoopTest, TheTitleMusicStopsWhenTheEditorOpens) {
  SetWorkingFolder(folder.Path());
  folder.Write("Music/Title.ogg", ReadBytes(QV_SOURCE_DIR "/assets/Music/Title.ogg"));
  PrecacheMusic(0);
  headless::At(1, [] { headless::MovePointer(300, 330 + 44 * ItemEditor); });
  headless::At(3, [] { headless::Press(VkSpace); });
  TitleScreen();
  ASSERT_EQ(Game->State, GameStateEditor);
  ASSERT_EQ(ChannelBusy(MusicChannel), 1) << "the title's song plays as the editor is chosen";
  EnterEditor();
  Frames(2);
  EXPECT_EQ(ChannelBusy(MusicChannel), 0);
}

TEST_F(EditorLoopTest, PanelsAndStatisticsCarryOverButHelpComesBack) {
  EXPECT_EQ(PanelsShown, 0) << "the first run shows no panels";
  EXPECT_EQ(StatsShown, 0);
  PressKey(VkSpace);
  PressKey(VkF1 + 1);
  PressKey(VkF1);
  EXPECT_EQ(EditorHelpShown, 0);
  EnterEditor();
  EXPECT_EQ(PanelsShown, 1);
  EXPECT_EQ(StatsShown, 1);
  EXPECT_EQ(EditorHelpShown, 1);
}

TEST_F(EditorLoopTest, EscapeAnsweredNoGoesOnAndYesLeavesForTheTitle) {
  const auto run = [](int answerKey) {
    headless::At(headless::PresentCount() + 2, [] { headless::Press(VkEscape); });
    headless::At(headless::PresentCount() + 5, [=] { headless::Press(answerKey); });
    int frames = 0;
    headless::SetPresentHook([&](int) {
      if (++frames > 20) throw headless::StopRun{};
    });
    try {
      RunLevelEditor();
    } catch (const headless::StopRun&) {
      headless::SetPresentHook({});
      return false;
    }
    headless::SetPresentHook({});
    return true;
  };
  PlaceAt(EditToolKnife, 3, 3);
  EXPECT_FALSE(run('N')) << "a no goes on editing";
  EXPECT_TRUE(run('Y'));
  EXPECT_EQ(Game->State, GameStateTitle);
  EXPECT_EQ(DialogAnswer, AnswerNone);
  EXPECT_EQ(WorkingFolder(), folder.Path());
  EXPECT_TRUE(folder.Read("PlayerLevels/x").empty());
}

TEST_F(EditorLoopTest, TestPlayWithoutANameOnlyExplains) {
  PanelsShown = 1;
  PressKey(VkF1 + 7);
  EXPECT_EQ(TestPlayRequested, 0);
  EXPECT_EQ(EditorMessage, Lang[51]);
  EXPECT_EQ(MessageTimer, MessageFrames - 1) << "the line counts down from this frame on";
  EXPECT_TRUE(ListFolder(LevelDir).empty());
}

TEST_F(EditorLoopTest, TestPlayHandsTheSavedLevelToPlay) {
  Fullscreen = 1;
  EnterEditor();
  EXPECT_EQ(headless::CurrentDepth(), 0) << "the editor runs in a window";
  PlaceAt(EditToolPlayerStart, 5, 6);
  PlaceAt(EditToolExitDoor, 20, 6);
  PlaceAt(EditToolGold, 10, 10);
  CurrentLevelName = "mine";
  PressKey(VkF1 + 7);
  ASSERT_EQ(TestPlayRequested, 1);
  LeaveEditor();
  EXPECT_EQ(headless::CurrentDepth(), 32);
  EXPECT_EQ(headless::CurrentRate(), 60);
  EXPECT_EQ(Game->State, GameStateStartLevel);
  EXPECT_EQ(Game->Stage, 0);
  EXPECT_EQ(InEditor, 0);
  EXPECT_EQ(Player->X, 120);
  EXPECT_EQ(Player->Y, 144);
  EXPECT_EQ(StartX, 120);
  EXPECT_EQ(StartY, 144);
  EXPECT_EQ(Player->Score, 0);
  EXPECT_EQ(Player->Lives, 2);
  EXPECT_EQ(Player->JumpFrame, 124);
  EXPECT_EQ(LevelSource, LevelSourcePlayer);
  EXPECT_EQ(NextLevelName, "mine");
  EXPECT_EQ(JumpTick, 0);
  int x, y, w, h;
  GetClipRect(x, y, w, h);
  EXPECT_EQ(x, 16);
  EXPECT_EQ(w, 768);
  GetDrawOffset(x, y);
  EXPECT_EQ(x, 16);
  // The saved file is the level the play loads.
  InEditor = 0;
  EXPECT_TRUE(LoadLevel("mine"));
  EXPECT_EQ(GoldCount, 1);
}

struct SaveFault {
  const char* name;
  std::function<void(const std::string& levels)> make;
};

// A level that cannot be written is not played: the test would load an old
// file. After a good save, a failed one by F6 or F8 says the level was not
// saved, where "Level saved." would let the player leave without it.
TEST_F(EditorLoopTest, NoTestPlayWhenTheSaveFails) {
  const std::string levels = folder.Path() + "/PlayerLevels/";
  for (const int key : {VkF1 + 5, VkF1 + 7})
    for (const auto& fault : std::vector<SaveFault>{
             {"the folder is gone", [](const std::string& dir) { LevelDir = dir + "NoSuchFolder/"; }},
             {"the level made read-only", [](const std::string& dir) { chmod((dir + "mine").c_str(), 0444); }},
             {"the disk is full", [](const std::string&) { headless::FailNthStore(1); }},
         }) {
      SCOPED_TRACE(std::string(key == VkF1 + 5 ? "F6, " : "F8, ") + fault.name);
      EnterEditor();
      PanelsShown = 1;
      LevelDir = levels;
      chmod((levels + "mine").c_str(), 0644);
      CurrentLevelName = "mine";
      PressKey(VkF1 + 5);
      ASSERT_EQ(EditorMessage, Lang[57]);
      Frames(20);
      fault.make(levels);
      PressKey(key);
      EXPECT_EQ(EditorMessage, Lang[LangLevelNotSaved]);
      EXPECT_EQ(MessageTimer, MessageFrames - 1) << "shown from this frame on";
      EXPECT_EQ(TestPlayRequested, 0);
      EXPECT_EQ(CurrentLevelName, "mine");
    }
  chmod((levels + "mine").c_str(), 0644);
}

TEST_F(EditorLoopTest, HighlightGlowAndBlinkStepEachFrame) {
  PanelsShown = 1;
  const int blink = BlinkCounter;
  std::vector<int> glow;
  for (int i = 0; i < 19; ++i) {
    EditorFrame();
    glow.push_back(HighlightGlow);
  }
  EXPECT_EQ(glow, (std::vector<int>{15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180, 195, 210, 225, 240, 255, 240, 225}));
  EXPECT_EQ(BlinkCounter, (blink + 2 * 19) % 1000);
}

// A refused file leaves the level and its name; a good one replaces both.
TEST_F(EditorLoopTest, LoadFromTheRequester) {
  PanelsShown = 1;   // hidden panels clear the message every frame
  CurrentLevelName = "kept";
  PlaceAt(EditToolKnife, 3, 3);
  folder.Write("PlayerLevels/bad", Bytes{1, 2, 3});
  headless::QueueFileAnswer(LevelDir + "bad");
  PressKey(VkF1 + 4);
  EXPECT_EQ(CurrentLevelName, "kept");
  EXPECT_EQ(ItemCount, 1);
  EXPECT_EQ(EditorMessage, Lang[59]);
  EXPECT_EQ(MessageTimer, MessageFrames - 1);
  EXPECT_EQ(ClickDelay, EditorClickDelay);
  // A cancelled requester changes nothing.
  PressKey(VkF1 + 4);
  EXPECT_EQ(CurrentLevelName, "kept");
}

struct RequesterOpening {
  const char* name;
  std::function<void()> open;
};

// The requester stands over the editor's picture: the panels round it, as a
// panel button leaves them and as F7 finds the room just drawn without them,
// and never the editor's own pointer, which a requester replaces.
TEST_F(EditorLoopTest, TheRequesterOpensOverThePanels) {
  PanelsShown = 1;
  headless::UseDrawnRequester(true);
  for (const auto& c : std::vector<RequesterOpening>{
           {"F7, after the room is drawn anew", [] { PressKey(VkF1 + 6); }},
           {"the load button, under the pointer", [] { ClickAt(75, 520); }},
       }) {
    SCOPED_TRACE(c.name);
    PointAt(75, 520);
    int checked = 0;
    bool sidePanel = false, loadButton = false;
    const int opened = headless::PresentCount();
    headless::SetPresentHook([&](int present) {
      const bool requesterShown = (headless::PixelOf(155, 95) & 0xFFFFFF) == 0x181828;
      if (requesterShown && checked++ == 0) {
        sidePanel = ShowsPicture(EditorImage, 641, 0, 650, 200, 799, 310);
        loadButton = ShowsPicture(Editor2Image, 0, 490, 52, 497, 103, 544);
        headless::Press(VkEscape);
      }
      // A requester drawn otherwise is never recognised, so never closed: the
      // test fails instead of waiting for ever.
      if (present > opened + 100) {
        ADD_FAILURE() << "no requester seen, or it did not close on Esc";
        throw headless::StopRun{};
      }
    });
    c.open();
    headless::SetPresentHook([](int) {});
    EXPECT_EQ(checked, 1) << "the requester was shown once";
    EXPECT_TRUE(sidePanel) << "the side panel round the requester";
    EXPECT_TRUE(loadButton) << "the load button, without the editor's pointer on it";
  }
}

// A whole session drawn: panels, statistics, a built room, the outline.
TEST_F(EditorLoopTest, SessionPicture) {
  // At entry: the help over the empty room, no panels, the hint at the bottom.
  PointAt(300, 300);
  ASSERT_TRUE(headless::SaveScreenshot(std::string(QV_BINARY_DIR "/editor_entry.png")));
  EXPECT_EQ(headless::PixelOf(780, 300) & 0xFFFFFF, 0u) << "no side panel: the band right of the room is black";
  PressKey(VkF1);   // the help overlay off
  PressKey(VkSpace);
  PressKey(VkF1 + 1);
  PressKey('2');
  PressKey(VkF1 + 8);
  for (int x = 2; x < 20; ++x) LevelMap.Set(x, 14, TileStone);
  for (int y = 6; y < 14; ++y) {
    LevelMap.Set(22, y, TileLadder);
    LevelMap.Set(23, y, TileLadderRight);
  }
  PlaceAt(EditToolPlayerStart, 3, 12);
  PlaceAt(EditToolExitDoor, 14, 10);
  PlaceAt(EditToolGold, 8, 12);
  PlaceAt(EditToolKnife, 11, 12);
  PlaceAt(EditToolWalker, 17, 12);
  PlaceAt(EditToolWallBuilder + 2, 5, 3);
  PlaceAt(EditToolStatue, 2, 2);
  CurrentLevelName = "picture";
  SelectedTool = EditToolExitDoor;
  ClickAt(770, 390);   // choose the exit door tool in the grid
  PointAt(240, 120);
  ASSERT_TRUE(headless::SaveScreenshot(std::string(QV_BINARY_DIR "/editor_session.png")));
  // The side panel is the panel picture; the outline stands at the cursor.
  const std::uint32_t outline = headless::PixelOf(240, 150);
  EXPECT_EQ(outline & 0xFFFFFF, 0xFF64FFu);
  EXPECT_NE(headless::PixelOf(645 + 1, 472 + 1) & 0xFFFFFF, 0u) << "the current room on the map";
}

}  // namespace
