// The start-up sequence: a first start and a start with a chosen language,
// the frame-rate probe, the glyph widths, the logo, the progress bar, the
// folders; and the game-over screen of the top-level loop.
#include "game/lang_lines.h"
#include "game/resources.h"
#include "game/text.h"
#include "game/title.h"
#include "game_support.h"
#include "test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Layers FreshGame on top of PlatformTest's fresh headless run, reset globals and scratch working
// folder. SetUp runs once per test, so tests that loop over cases repeat headless::Reset and
// FreshGame themselves.
class StartUpTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    FreshGame();
  }
};

// Masks off the top byte so only the red, green and blue channels are compared.
bool IsBlack(int x, int y) { return (headless::PixelOf(x, y) & 0xFFFFFF) == 0; }
// 0xE48C0F is the draw colour 228, 140, 15 packed as red E4, green 8C and blue 0F: the orange the
// logo and progress-bar tests look for.
bool IsOrange(int x, int y) { return (headless::PixelOf(x, y) & 0xFFFFFF) == 0xE48C0F; }

// Saves a picture only when QV_SCREENSHOT_DIR is set, so no result depends on it.
void Shot(const char* name) {
  if (const char* dir = std::getenv("QV_SCREENSHOT_DIR"))
    headless::SaveScreenshot(std::string(dir) + "/" + name);
}

}  // namespace

// Only Langs/Lang.txt is written and there is no Country.ini, so start-up shows the language
// screen. A frame whose top-left pixel is white counts as that screen, and Enter after the second
// present accepts what it offers; each settings file then holds one byte.
TEST_F(StartUpTest, FirstStartAsksAndWritesTheSettings) {
  folder.Write("Langs/Lang.txt", LangText("en"));
  int borderFrames = 0;
  headless::SetPresentHook([&](int present) {
    if ((headless::PixelOf(0, 0) & 0xFFFFFF) == 0xFFFFFF) ++borderFrames;
    if (present == 2) headless::Press(VkEnter);
  });
  RunStartUp();
  Shot("after_startup.png");
  EXPECT_GT(borderFrames, 0) << "the language screen was shown";
  EXPECT_EQ(folder.Read("Country.ini"), Bytes{1});
  EXPECT_EQ(folder.Read("Prefs.ini"), Bytes{0});
  EXPECT_EQ(Game->State, GameStateTitle);
  // The display is opened twice during start-up and ends full screen at 32-bit depth and 85
  // presents a second, which the FrameDelay table turns into a delay of 5.
  EXPECT_EQ(headless::OpenCount(), 2);
  EXPECT_EQ(headless::CurrentDepth(), 32);
  EXPECT_EQ(headless::CurrentRate(), 85);
  EXPECT_EQ(DelayTime, 5) << "full screen at 85 a second";
  EXPECT_EQ(PathKind(folder.File("PlayerLevels")), 2);
  // The strings show which line of LangText("en") each table picked up.
  EXPECT_EQ(Lang[0], "en 0");
  EXPECT_EQ(LessonTitles[11], "en 10");
  EXPECT_EQ(ToolNames[30], "en 176");
  EXPECT_EQ(LangImageDir, "Images/");
  EXPECT_EQ(Difficulty, DifficultyEasy);
  EXPECT_EQ(BaseDir, folder.Path() + "/");
  EXPECT_EQ(JumpStepsY[3], -12);
  EXPECT_EQ(JumpStepsX[18], 0);
  EXPECT_EQ(RollerBounceSteps[17], 6);
  EXPECT_EQ(ToolWidths[11], 96);
  EXPECT_EQ(ToolHeights[25], 96);
  EXPECT_EQ(GlyphWidths[0], 5);
  EXPECT_EQ(PlayerList->Count(), 1);
  for (const Image* image : {&FontImage, &FlagsImage, &BackImage, &OptAlphaImage, &ItemsImage,
                             &BigLogoImage, &Options1Image, &F1EditImage, &PlayerImage,
                             &TitleImage})
    EXPECT_TRUE(*image);
  for (const Sound* sound : {&GoldSound, &OptionsSound, &JumpSound, &RollStopSound, &ExitingSound})
    EXPECT_TRUE(*sound);
  EXPECT_EQ(FrameCount(PlayerImage), 130);
  EXPECT_EQ(FrameCount(Options2Image), 6);

  // The player is drawn 24 pixels above its position, as if its anchor were
  // (0, 0) and it stood 24 pixels higher.
  auto drawPlayer = [](int y) {
    // Clips to the whole 800 by 600 screen and clears it, so the copy holds only this one draw.
    SetClipRect(0, 0, 800, 600);
    ClearScreen();
    DrawInWhite(PlayerImage, 100, y, 0);
    const std::uint32_t* pixels = headless::Pixels();
    return std::vector<std::uint32_t>(pixels, pixels + 800 * 600);
  };
  // With the anchor start-up gave it, a draw at y 100 equals a draw at 100 - 24 = 76 once the
  // anchor is (0, 0). The draw at 100 after the move must differ, which shows the anchor really
  // changed.
  const auto anchored = drawPlayer(100);
  SetImageAnchor(PlayerImage, 0, 0);
  EXPECT_TRUE(anchored == drawPlayer(76));
  EXPECT_FALSE(anchored == drawPlayer(100));
}

// The language screen is chosen by keys; a click made on it, on a flag or
// anywhere, is no choice on the title menu that follows: the menu stays up.
TEST_F(StartUpTest, AClickOnTheLanguageScreenDoesNotReachTheTitle) {
  struct Case {
    const char* name;
    int enterAt;   // the present after which Enter is pressed; the click comes after present 2
  };
  // In the first case the click and Enter both come after present 2 and are pending together; in
  // the second, Enter follows one present later.
  for (const Case& c : std::vector<Case>{{"the click with the Enter", 2}, {"the click, then Enter", 3}}) {
    SCOPED_TRACE(c.name);
    // Each case restarts the headless run and game state, and removes any Country.ini so start-up
    // asks for the language again.
    headless::Reset();
    FreshGame();
    std::remove(folder.File("Country.ini").c_str());
    folder.Write("Langs/Lang.txt", LangText("en"));
    headless::At(2, [] {
      headless::MovePointer(370, 300);   // over the second flag
      headless::Click(MouseLeft);
    });
    headless::At(c.enterAt, [] { headless::Press(VkEnter); });
    RunStartUp();
    ASSERT_EQ(Game->State, GameStateTitle);
    // From here the title loop gets five presents before the hook throws StopRun. TitleScreen
    // throwing, with the first item still selected, shows the earlier click chose nothing.
    const int titleStart = headless::PresentCount();
    headless::SetPresentHook([titleStart](int present) {
      if (present >= titleStart + 5) throw headless::StopRun{};
    });
    EXPECT_THROW(TitleScreen(), headless::StopRun) << "the title menu was passed";
    EXPECT_EQ(Game->State, GameStateTitle);
    EXPECT_EQ(TitleMenu.item, ItemStart);
  }
}

// A Country.ini of 3 together with the language file under Langs/gr makes start-up take text and
// images from the gr folder without asking. No frame may have a white top-left pixel.
TEST_F(StartUpTest, ChosenLanguageSkipsTheScreen) {
  folder.Write("Country.ini", Bytes{3});
  folder.Write("Prefs.ini", Bytes{1});
  folder.Write("Langs/gr/Lang.txt", LangText("de"));
  folder.Write("Played.Bin", Bytes{0, 0, 0, 0, 0, 6});
  int borderFrames = 0;
  headless::SetPresentHook([&](int) {
    if ((headless::PixelOf(0, 0) & 0xFFFFFF) == 0xFFFFFF) ++borderFrames;
  });
  RunStartUp();
  EXPECT_EQ(borderFrames, 0);
  EXPECT_EQ(folder.Read("Country.ini"), Bytes{3});
  EXPECT_EQ(Lang[LangFileLines - 1], "de 178");
  EXPECT_EQ(LangImageDir, "Images/gr/");
  EXPECT_EQ(Played[6], 6);
  // With these settings start-up stays in a window, sets no depth and adds no frame delay, as for
  // a 60-a-second display.
  EXPECT_EQ(Fullscreen, 0);
  EXPECT_EQ(headless::CurrentDepth(), 0);
  EXPECT_EQ(DelayTime, 0) << "a window at 60 a second";
  EXPECT_EQ(Game->State, GameStateTitle);
}

// Measured rates of 62 and below get no delay; above that the delay grows with the rate, from 3 at
// 75 to 10 at 144.
TEST(FrameDelay, FromTheMeasuredRate) {
  struct Case {
    int fps, delay;
  };
  for (const Case& c : std::vector<Case>{
           {85, 5}, {75, 3}, {100, 6}, {120, 8}, {144, 10}, {61, 0}, {62, 0}, {60, 0}, {25, 0}}) {
    SCOPED_TRACE(c.fps);
    EXPECT_EQ(DelayForMeasuredFps(c.fps), c.delay);
  }
}

TEST_F(StartUpTest, ProbeOnThePresentRate) {
  // The display presents at the rate it was opened with, on the virtual clock.
  struct Case {
    int rate, delay, fps;   // fps 0: only above 24
  };
  // At 20 presents a second the probe reports 25, not 20, so MeasuredFps stays above 24 even on a
  // slow display.
  for (const Case& c : std::vector<Case>{
           {85, 5, 0}, {75, 3, 0}, {120, 8, 0}, {144, 10, 0}, {61, 0, 0}, {60, 0, 0}, {20, 0, 25}}) {
    SCOPED_TRACE(c.rate);
    // Each case needs its own headless clock and game state, since SetUp ran once for all of them.
    headless::Reset();
    ResetGameState();
    OpenScreen(800, 600, 0, c.rate);
    RunFrameRateProbe();
    EXPECT_EQ(DelayTime, c.delay);
    EXPECT_GT(MeasuredFps, 24);
    if (c.fps != 0) {
      EXPECT_EQ(MeasuredFps, c.fps);
    }
  }
}

TEST_F(StartUpTest, GlyphWidthsFromOpaqueColumns) {
  // A font made here: the glyph of frame f has one opaque pixel in column
  // `column` (or none at all).
  struct Case {
    int frame, column, width;   // column -1: an empty glyph
  };
  // Frame 0 comes out at 5 whatever it holds. Every other frame's width is its rightmost opaque
  // column plus one: column 7 gives 8, 15 gives 16 and 0 gives 1, and no opaque pixel gives 0.
  const std::vector<Case> cases = {{0, 15, 5}, {1, 7, 8}, {2, -1, 0}, {3, 15, 16}, {4, 0, 1}};
  OpenScreen(800, 600, 0, 60);
  FontImage = CreateBlankImage(16, 16, GlyphCount, ImageMasked | ImageReadable);
  for (const Case& c : cases) {
    // Magenta must count as see-through in the masked font, or every glyph would measure 16.
    SetDrawColour(255, 0, 255);
    FillRectangle(0, 0, 16, 16);
    SetDrawColour(255, 255, 255);
    if (c.column >= 0) FillRectangle(c.column, 9, 1, 1);
    // Copies the screen's top-left 16 by 16 into the case's frame, so the corner is repainted for
    // each case.
    CaptureToFrame(FontImage, c.frame, 0, 0);
  }
  MeasureGlyphWidths();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(GlyphWidths[c.frame], c.width);
  }
}

TEST_F(StartUpTest, LogoSlidesInSixtyOneFrames) {
  OpenScreen(800, 600, 0, 60);
  bool firstFrameEmpty = false;
  bool lastFrameShowsLogo = false;
  // Samples every third pixel of the 300 by 300 middle square; empty stays true only while every
  // sample is black.
  headless::SetPresentHook([&](int present) {
    bool empty = true;
    for (int y = 150; y < 450 && empty; y += 3)
      for (int x = 250; x < 550 && empty; x += 3) empty = IsBlack(x, y);
    if (present == 1) firstFrameEmpty = empty;
    if (present == 30) Shot("logo_sliding.png");
    if (present == 61) lastFrameShowsLogo = !empty;
  });
  ShowLogo();
  // After the last present, ShowLogo leaves the orange draw colour and the full-screen clip
  // behind.
  EXPECT_EQ(headless::PresentCount(), 62) << "61 sliding frames and the logo at rest";
  EXPECT_TRUE(firstFrameEmpty);
  EXPECT_TRUE(lastFrameShowsLogo);
  int r, g, b;
  GetDrawColour(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{228, 140, 15}));
  int cx, cy, cw, ch;
  GetClipRect(cx, cy, cw, ch);
  EXPECT_EQ((std::vector<int>{cx, cy, cw, ch}), (std::vector<int>{0, 0, 800, 600}));
}

TEST_F(StartUpTest, ProgressBarGrowsOneBlockALoad) {
  OpenScreen(800, 600, 0, 60);
  // Set here so the blocks come out in the orange IsOrange checks.
  SetDrawColour(228, 140, 15);
  bool firstBlockAfterFirstLoad = false;
  // After the first present only Options1Image is loaded, and the first block covers x 298 to 307
  // and y 430 to 441 with x 308 still black: one load and one block per present.
  headless::SetPresentHook([&](int present) {
    if (present == 1)
      firstBlockAfterFirstLoad = Options1Image && !Options2Image && IsOrange(298, 430) &&
                                 IsOrange(307, 441) && IsBlack(308, 430);
  });
  RunProgressBar();
  Shot("progress_bar.png");
  EXPECT_TRUE(firstBlockAfterFirstLoad);
  // The last block ends at x 471; the columns left of 298 and right of 471, and row 442 below the
  // bar, stay black.
  EXPECT_EQ(headless::PresentCount(), ProgressBarSteps);
  EXPECT_TRUE(IsOrange(462, 430));
  EXPECT_TRUE(IsOrange(471, 441));
  EXPECT_TRUE(IsBlack(472, 436));
  EXPECT_TRUE(IsBlack(297, 436));
  EXPECT_TRUE(IsBlack(400, 442));
  EXPECT_TRUE(ExitingSound);
}

TEST_F(StartUpTest, Folders) {
  struct Case {
    std::string working, base, level;
  };
  const std::string here = folder.Path();
  // The base folder gains a slash unless it already is "/". The level folder appends PlayerLevels
  // between backslashes, even after "/".
  for (const Case& c : std::vector<Case>{{here, here + "/", here + "\\PlayerLevels\\"},
                                         {"/", "/", "/\\PlayerLevels\\"}}) {
    SCOPED_TRACE(c.working);
    SetWorkingFolder(c.working);
    SetStartAndLevelDir();
    SetBaseDir();
    EXPECT_EQ(StartDir, c.working);
    EXPECT_EQ(BaseDir, c.base);
    EXPECT_EQ(LevelDir, c.level);
  }
  // Points the platform back at the scratch folder for the rest of the test.
  SetWorkingFolder(here);
}

TEST_F(StartUpTest, GameOverScreen) {
  struct Case {
    const char* name;
    int presetKey;   // pressed before the screen begins; 0 none
    int frames;      // frames drawn before the key ends it
  };
  for (const Case& c : std::vector<Case>{{"Esc before the screen", VkEscape, 0},
                                         {"Space before the screen", VkSpace, 0},
                                         {"Space after two frames", 0, 2}}) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    FreshGame();
    OpenScreen(800, 600, 0, 60);
    Game->State = GameStateGameOver;
    LevelSource = LevelSourcePlayer;
    Player->Score = 1234;
    // A key pressed and pumped before the screen starts ends it before its first present, so
    // frames is 0 for both preset keys.
    if (c.presetKey != 0) {
      headless::Press(c.presetKey);
      headless::PumpNow();
    }
    headless::SetPresentHook([&](int present) {
      // In the preset cases present never equals 0, so the hook only stops a runaway screen after
      // ten presents.
      if (present == c.frames) headless::KeyDown(VkSpace);   // seen by the next frame
      if (present > 10) throw headless::StopRun{};
    });
    DispatchGameState();
    EXPECT_EQ(headless::PresentCount(), c.frames);
    // Leaving game over returns to the title with the standard level source and the score
    // untouched.
    EXPECT_EQ(Game->State, GameStateTitle);
    EXPECT_EQ(LevelSource, LevelSourceStandard);
    EXPECT_EQ(Player->Score, 1234);
    EXPECT_EQ(KeyPresses(VkSpace), 0) << "the keyboard is cleared for the title";
    EXPECT_EQ(KeyHeld(VkSpace), 0);
  }
}

TEST_F(StartUpTest, GameOverStopsTheChannelsAndCentresTheCaption) {
  OpenScreen(800, 600, 0, 60);
  LoadMenuImages();
  Lang[LangGameOver] = "Game over";
  const Sound sound = LoadSoundClip("incbin::Sfx/Gold.ogg", 1);
  // The same clip plays on both channels so each is busy beforehand; both must be idle once the
  // screen ends.
  MusicChannel = StartSound(sound);
  SoundChannel = StartSound(sound);
  ASSERT_EQ(ChannelBusy(MusicChannel), 1);
  // Columns of the caption row holding anything but black in the first frame:
  // nine capitals of 16 pixels centred on x = 384 cover [312, 456).
  int leftmost = 800, rightmost = -1;
  headless::SetPresentHook([&](int present) {
    // Only the first frame is scanned, over rows 300 to 315, and then Escape ends the screen.
    if (present == 1) {
      Shot("game_over.png");
      for (int y = 300; y < 316; ++y)
        for (int x = 0; x < 800; ++x)
          if (!IsBlack(x, y)) {
            leftmost = std::min(leftmost, x);
            rightmost = std::max(rightmost, x);
          }
      headless::Press(VkEscape);
    }
    if (present > 10) throw headless::StopRun{};
  });
  Game->State = GameStateGameOver;
  DispatchGameState();
  EXPECT_EQ(ChannelBusy(MusicChannel), 0);
  EXPECT_EQ(ChannelBusy(SoundChannel), 0);
  // Nine 16-pixel cells make 144 pixels, so centring on 384 spans 384 - 72 = 312 to 384 + 72 =
  // 456. The first glyph must start in [312, 328) and the last must end in [440, 456).
  EXPECT_GE(leftmost, 312);
  EXPECT_LT(leftmost, 328) << "the first capital stands in the first cell";
  EXPECT_LT(rightmost, 456);
  EXPECT_GE(rightmost, 440) << "the last capital stands in the last cell";
}

// The loop sets InEditor on the way into the level start and the editor, and
// leaves it alone for the other states. Each handler is stopped at its first
// frame (or ends by itself); only the flag it met matters here.
TEST_F(StartUpTest, DispatchSetsTheEditorFlag) {
  struct Case {
    const char* name;
    int state, before, after;
  };
  // Level start clears the flag and the editor sets it; title and game over keep the 1 they were
  // given.
  for (const Case& c : std::vector<Case>{{"level start", GameStateStartLevel, 1, 0},
                                         {"editor", GameStateEditor, 0, 1},
                                         {"title", GameStateTitle, 1, 1},
                                         {"game over", GameStateGameOver, 1, 1}}) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    FreshGame();
    OpenScreen(800, 600, 0, 60);
    InEditor = c.before;
    // seen stays -1 when a handler ends without presenting; InEditor is then read after the
    // dispatch instead.
    int seen = -1;
    headless::SetPresentHook([&](int) {
      if (seen < 0) seen = InEditor;
      throw headless::StopRun{};
    });
    Game->State = c.state;
    // A handler ends either through the hook's StopRun or through ProgramExit; both are swallowed
    // so the flag can be checked.
    try {
      DispatchGameState();
    } catch (const headless::StopRun&) {
    } catch (const headless::ProgramExit&) {
    }
    EXPECT_EQ(seen < 0 ? InEditor : seen, c.after);
  }
}

TEST_F(StartUpTest, LanguagePicturesComeFromTheLanguageFolder) {
  // "F1-Edit.png" is 300 pixels wide in "Images/" and "Images/it/", 200 in
  // "Images/fr/" and "Images/gr/".
  struct Case {
    int code, width;
  };
  // SetLangImageDir turns each code into LangImageDir, and step 4 of the progress bar must then
  // load F1EditImage from that folder.
  for (const Case& c : std::vector<Case>{{LanguageRoot, 300}, {LanguageFr, 200}, {LanguageGr, 200},
                                         {LanguageIt, 300}}) {
    SCOPED_TRACE(c.code);
    CountryCode = c.code;
    SetLangImageDir();
    LoadProgressBarStep(4);
    ASSERT_TRUE(F1EditImage);
    EXPECT_EQ(FrameWidth(F1EditImage), c.width);
  }
}
