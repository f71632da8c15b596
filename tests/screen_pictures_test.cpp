// The look of the screens around play, each against its reference picture:
// the title menu, the pause with its caption and minimap, the options rows with their volume
// figures, the level overview with its figures, the help legend, the level
// and lesson grids and the intro cards. The language lines read "line <n>",
// so the pictures do not follow the wording.
#include "game/function_keys.h"
#include "game/help.h"
#include "game/lang_lines.h"
#include "game/level_flow.h"
#include "game/options.h"
#include "game/overview.h"
#include "game/play_loop.h"
#include "game/player.h"
#include "game/selection.h"
#include "game/title.h"
#include "reference_picture.h"
#include "screen_fixture.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

class ScreenPicturesTest : public ScreenTest {
 protected:
  // The first picture the running screen presents after `first` presents,
  // plus `later`; the screen is stopped there.
  template <typename Run>
  static Screen PictureOf(Run run, int later = 1) {
    Screen shown;
    const int first = headless::PresentCount();
    headless::SetPresentHook([&shown, first, later](int present) {
      if (present < first + later) return;
      shown = ScreenNow();
      throw headless::StopRun{};
    });
    EXPECT_THROW(run(), headless::StopRun);
    headless::SetPresentHook(nullptr);
    return shown;
  }

  // A room with a floor, a gold piece, a walker's coffin and the player, in
  // a level of three rooms, as play shows it.
  static void SmallLevel() {
    SetPlayView();
    for (int c = 0; c < RoomColumns; ++c) LevelMap.Set(c, 12, TileBrick);
    for (int r = 8; r < 12; ++r) {
      LevelMap.Set(20, r, TileLadder);
      LevelMap.Set(21, r, TileLadderRight);
    }
    RoomUsed[1][0] = RoomUsed[1][1] = 1;
    AddItem(ItemGold, 14, 10);
    PlaceDoor(26, 8, 1, DoorClosed);
    auto walker = bbEnemies::New();
    walker->Kind = EnemyWalker;
    walker->CoffineX = 4 * CellPixels;
    walker->CoffineY = 10 * CellPixels - CellPixels;
    walker->CoffineCounter = 1;
    Player->Score = 1500;
    Game->State = GameStatePlaying;
  }
};

// The title menu with the pointer over the third item: that caption lit,
// the cursor beside it, the pointer picture and the credit line on its way.
TEST_F(ScreenPicturesTest, TitleShowsTheMenuWithTheItemUnderThePointer) {
  StartDir = folder.Path();
  Game->State = GameStateTitle;
  headless::At(headless::PresentCount() + 1, [] { headless::MovePointer(300, 327 + 44 * ItemTutorial + 10); });
  const Screen title = PictureOf([] { TitleScreen(); }, 60);
  EXPECT_EQ(TitleMenu.item, ItemTutorial);
  EXPECT_EQ(PixelsOffReference("title", title), 0);
}

// The pause: the still scene under its caption, with the minimap on.
TEST_F(ScreenPicturesTest, PauseShowsTheSceneTheCaptionAndTheMinimap) {
  SmallLevel();
  MinimapShown = 1;
  const Screen paused = PictureOf(
      [] {
        headless::Press(VkF2);
        headless::PumpNow();
        RunPlayFrame();
      },
      2);
  EXPECT_EQ(PixelsOffReference("pause", paused), 0);
}

// The options as they open on the first row: hard, the music a step down
// from full (just under 0.9, shown as 8) and the effects at 3.
TEST_F(ScreenPicturesTest, OptionsShowTheRowsAndTheVolumeFigures) {
  Difficulty = DifficultyHard;
  MusicVolume = 1.0;
  LowerVolume(MusicVolume, Channel{});
  SoundVolume = 0.3;
  DisplayMode = DisplayWindowAlt;
  Game->State = GameStateTitle;
  const Screen options = PictureOf([] { OptionsScreen(); });
  EXPECT_EQ(PixelsOffReference("options", options), 0);
}

// The overview of a standard level: its figures, the grid with the room
// played in red, and that room drawn small.
TEST_F(ScreenPicturesTest, OverviewShowsTheFiguresTheGridAndTheRoom) {
  SmallLevel();
  Game->Stage = 17;
  RoomCount = 3;
  ItemCount = 4;
  EnemyCount = 6;
  TrapCount = 2;
  GoldCount = 5;
  Lang[135] = "LEVEL";   // short as the languages have it, clear of the number
  StartX = 10 * CellPixels;
  StartY = 10 * CellPixels;
  headless::MovePointer(150, 530);
  const Screen overview = PictureOf([] {
    headless::Press(VkF3);
    headless::PumpNow();
    RunPlayFrame();
  });
  EXPECT_EQ(PixelsOffReference("overview", overview), 0);
}

// The help screen opens on its legend: pictures of the game's things with
// their captions.
TEST_F(ScreenPicturesTest, HelpOpensOnTheLegend) {
  const Screen legend = PictureOf([] { HelpScreen(); });
  EXPECT_EQ(PixelsOffReference("help_legend", legend), 0);
}

// Space turns to the first text page, again to the second: a heading in
// capitals over its lines in the small font, 25 pixels apart.
TEST_F(ScreenPicturesTest, HelpTextPages) {
  for (const auto& [spaces, name] : std::vector<std::pair<int, const char*>>{{1, "help_page1"}, {2, "help_page2"}}) {
    SCOPED_TRACE(name);
    const int first = headless::PresentCount();
    for (int k = 1; k <= spaces; ++k) headless::At(first + k, [] { headless::Press(VkSpace); });
    const Screen page = PictureOf([] { HelpScreen(); }, spaces + 1);
    EXPECT_EQ(PixelsOffReference(name, page), 0);
  }
}

// The footers of the options and the help hide for the last 25 of every
// 1000 frames: each frame is compared with the same frame under an empty
// footer line, from the blink counter the frame before left.
TEST_F(ScreenPicturesTest, FootersBlink) {
  struct Footer {
    const char* name;
    int line;
    std::function<void()> frame;
  };
  auto helpFrame = [] {
    headless::SetPresentHook([](int) { throw headless::StopRun{}; });
    EXPECT_THROW(HelpScreen(), headless::StopRun);
    headless::SetPresentHook(nullptr);
  };
  auto optionsFrame = [] {
    EnterOptions();
    OptionsFrame();
  };
  for (const Footer& screen : std::vector<Footer>{{"options", 36, optionsFrame}, {"help", 120, helpFrame}}) {
    auto footer = [&screen](const std::string& text, int counterBefore) {
      Lang[screen.line] = text;
      TitleMenu = TitleVisit{};   // the options' scroll and cursor from their start each time
      BlinkCounter = counterBefore;
      screen.frame();
      std::vector<std::uint32_t> area;
      for (int y = 580; y < 596; ++y)
        for (int x = 300; x < 500; ++x) area.push_back(headless::PixelOf(x, y));
      return area;
    };
    for (const auto& [counterBefore, shown] :
         std::vector<std::pair<int, bool>>{{0, true}, {973, true}, {974, false}, {998, false}, {999, true}}) {
      SCOPED_TRACE(testing::Message() << screen.name << " after " << counterBefore);
      EXPECT_EQ(footer("FOOTER", counterBefore) != footer("", counterBefore), shown);
    }
  }
}

// The level grid with levels 1, 12 and 70 played, the pointer over level 12:
// played buttons carry their mark, and the one under the pointer shows its
// number again in the second font without the highlight a level not played
// would have.
TEST_F(ScreenPicturesTest, LevelGridMarksPlayedLevelsAndTheOneUnderThePointer) {
  SetPlayView();
  Played[1] = Played[12] = Played[70] = 1;
  PlacePointer(16 + 10 + 75 + 30, 40 + 75 + 30);
  const Screen grid = PictureOf([] { LevelSelectScreen(); }, 2);
  EXPECT_EQ(PixelsOffReference("level_grid", grid), 0);
}

// The lesson grid with the pointer over lesson 11: its highlight, its number
// again, and its title under the grid.
TEST_F(ScreenPicturesTest, LessonGridShowsTheTitleOfTheLessonUnderThePointer) {
  SetPlayView();
  for (int i = 1; i <= LastLesson; ++i) LessonTitles[i] = "Title of lesson " + std::to_string(i);
  PlacePointer(16 + 10 + 30, 40 + 75 + 30);
  const Screen grid = PictureOf([] { TutorialSelectScreen(); }, 2);
  EXPECT_EQ(PixelsOffReference("lesson_grid", grid), 0);
}

// The intro card of a standard level and of a lesson, six frames in: the last
// play picture sliding up, the caption, the line under a level's caption or
// the lesson's title, and the footer.
TEST_F(ScreenPicturesTest, IntroCardsOfALevelAndOfALesson) {
  struct Card {
    const char* name;
    int source, tutorial;
  };
  for (const Card& card : std::vector<Card>{{"intro_level", LevelSourceStandard, 0},
                                            {"intro_lesson", LevelSourcePlayer, 1}}) {
    SCOPED_TRACE(card.name);
    FreshLevel();
    Lang[LangLevelPrefix] = "Level ";
    Lang[LangLessonPrefix] = "Lesson ";
    Lang[LangPressToStart] = "Press to start";
    SmallLevel();
    LevelSource = card.source;
    TutorialMode = card.tutorial;
    TutorialLesson = 3;
    LessonTitles[4] = "Title of lesson 4";
    Game->Stage = 4;
    DrawPlayScene(DrawPlayer);
    const Screen intro = PictureOf([] { NextLevel(); }, 6);
    EXPECT_EQ(PixelsOffReference(card.name, intro), 0);
  }
}

}  // namespace
