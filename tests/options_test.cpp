// The options screen: its rows chosen by keys and pointer, the volume steps
// and their display, the flags and the two settings files, and leaving.
#include "game/options.h"
#include "game/title.h"
#include "screen_fixture.h"

#include <functional>
#include <vector>

namespace {

class OptionsTest : public ScreenTest {
 protected:
  // Every test starts on the title state with easy difficulty, keyboard controls, window display,
  // music at 1.0, effects at 0.3 and the pointer at (100, 100), above the rows so the hover picks
  // none.
  void SetUp() override {
    ScreenTest::SetUp();
    Difficulty = DifficultyEasy;
    Controls = ControlsKeyboard;
    DisplayMode = DisplayWindow;
    CountryCode = FlagChoice = LanguageRoot;
    MusicVolume = 1.0;
    SoundVolume = 0.3;
    Game->State = GameStateTitle;
    PlacePointer(100, 100);
    EnterOptions();
    headless::MovePointer(100, 100);
    headless::PumpNow();
  }
  static void FrameWithKey(int key) { FrameAfter([key] { headless::Press(key); }); }
  static void FrameWithClick(int x, int y) {
    FrameAfter([x, y] {
      headless::MovePointer(x, y);
      headless::Click(MouseLeft);
    });
  }
  // Runs the input, delivers it with PumpNow and then exactly one OptionsFrame, so each helper
  // call is one frame seeing one input.
  static void FrameAfter(const std::function<void()>& input) {
    input();
    headless::PumpNow();
    OptionsFrame();
  }
  // Sets the chosen row directly; the next frame's hover can still move it if the pointer is over
  // another row.
  static void SelectRow(int row) { OptionsMenu.row = row; }
};

TEST_F(OptionsTest, VolumeKeysStepTheRowsVolumeAsThirtyTwoBitFloats) {
  struct Case {
    const char* name;
    int row;
    int key;
    int presses;
    std::vector<int> musicShown;     // after each press
    std::vector<int> effectsShown;
  };
  // Shown tenths per press: one step down from 1.0 gives 0.89999998, which shows as 8 rather than
  // 9, so the display truncates the 32-bit result.
  const std::vector<Case> cases = {
      {"one step down from 1.0 shows 8", RowMusic, VkMinus, 1, {8}, {3}},
      {"the keypad minus too", RowMusic, VkKeypadMinus, 1, {8}, {3}},
      {"lowering stops once at or below 0", RowEffects, VkMinus, 5, {10, 10, 10, 10, 10}, {2, 1, 0, 0, 0}},
      {"raising stops at 10", RowEffects, VkKeypadPlus, 9, {10, 10, 10, 10, 10, 10, 10, 10, 10},
       {4, 5, 6, 7, 8, 9, 10, 10, 10}},
      {"Enter raises", RowEffects, VkEnter, 1, {10}, {4}},
      {"no volume on the display row", RowDisplay, VkMinus, 1, {10}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MusicVolume = 1.0;
    SoundVolume = 0.3;
    SelectRow(c.row);
    std::vector<int> music, effects;
    for (int i = 0; i < c.presses; ++i) {
      FrameWithKey(c.key);
      // VolumeTenths is read after each frame, so the vectors record the display value step by
      // step.
      music.push_back(VolumeTenths(MusicVolume));
      effects.push_back(VolumeTenths(SoundVolume));
    }
    EXPECT_EQ(music, c.musicShown);
    EXPECT_EQ(effects, c.effectsShown);
    EXPECT_EQ(OptionsMenu.row, c.row);
  }
  MusicVolume = 1.0;
  LowerVolume(MusicVolume, Channel{});
  // The step is done in float: 1.0 less 0.1f rounds to the float nearest 0.9, and that value
  // widened to double is what MusicVolume holds.
  EXPECT_EQ(MusicVolume, double(0.89999998f));
  SoundVolume = 0.3;
  // LowerVolume called directly keeps stepping: four steps from 0.3 reach about -0.1.
  for (int i = 0; i < 4; ++i) LowerVolume(SoundVolume, Channel{});
  EXPECT_NEAR(SoundVolume, -0.1, 1e-6);
}

TEST_F(OptionsTest, TheMusicChannelFollowsAStep) {
  // CacheSong puts Song1.ogg in the cache so PlayMusic yields a real channel for the step to be
  // applied to.
  CacheSong();
  MusicChannel = PlayMusic("Music/Song1.ogg");
  ASSERT_TRUE(MusicChannel);
  SelectRow(RowMusic);
  FrameWithKey(VkMinus);
  EXPECT_EQ(MusicVolume, double(0.89999998f));
  // The level is not readable back; a step to below 0 silences the channel
  // without a fault and the level set last is the one it keeps.
  for (int i = 0; i < 10; ++i) FrameWithKey(VkMinus);
  EXPECT_LE(MusicVolume, 0.0);
}

TEST_F(OptionsTest, EnterActivatesNoRow) {
  for (int row : {RowDifficulty, RowControls, RowDisplay, RowLeave}) {
    SCOPED_TRACE(row);
    SelectRow(row);
    FrameWithKey(VkEnter);
    EXPECT_EQ(Difficulty, DifficultyEasy);
    EXPECT_EQ(Controls, ControlsKeyboard);
    EXPECT_EQ(DisplayMode, DisplayWindow);
    EXPECT_EQ(Game->State, GameStateTitle);
    // Enter raises a volume on the volume rows only; on these rows it toggles nothing and writes
    // no Prefs.ini.
    EXPECT_TRUE(folder.Read("Prefs.ini").empty());
  }
}

TEST_F(OptionsTest, AClickOnAFlagChoosesTheNextStartsLanguage) {
  struct Case {
    int x, flag;
  };
  // Clicks at y 70 along the flags: x 336 to 383 is flag 2 and 384 starts flag 3; each click
  // writes the flag as the single byte of Country.ini.
  for (const Case& c : std::vector<Case>{{300, 1}, {336, 2}, {383, 2}, {384, 3}, {479, 4}}) {
    SCOPED_TRACE(c.x);
    SelectRow(RowDifficulty);
    FrameWithClick(c.x, 70);
    EXPECT_EQ(FlagChoice, c.flag);
    EXPECT_EQ(folder.Read("Country.ini"), Bytes({std::uint8_t(c.flag)}));
    EXPECT_EQ(CountryCode, LanguageRoot) << "the language shown stays";
    EXPECT_EQ(Difficulty, DifficultyEasy) << "a flag click is not a row's";
  }
}

TEST_F(OptionsTest, AClickBesideTheFlagsActivatesTheRow) {
  // Set to 1 so the toggle's effect on it shows: Hard clears it and going back to Easy sets it
  // again.
  MinimapShown = 1;
  SelectRow(RowDifficulty);
  // x 288 lies left of the flags, so the click activates the chosen row instead of picking a flag.
  FrameWithClick(288, 70);
  EXPECT_EQ(Difficulty, DifficultyHard);
  EXPECT_EQ(MinimapShown, 0);
  EXPECT_EQ(OptionsMenu.difficultyText, Lang[33]);
  FrameWithClick(288, 70);
  EXPECT_EQ(Difficulty, DifficultyEasy);
  EXPECT_EQ(MinimapShown, 1);
  SelectRow(RowControls);
  FrameWithKey(VkSpace);
  EXPECT_EQ(Controls, ControlsJoystick);
  EXPECT_EQ(OptionsMenu.controlsText, Lang[35]);
}

TEST_F(OptionsTest, VolumeButtonsHaveAGapBetweenThem) {
  struct Case {
    int row, x, y;
    int change;   // -1 lowered, 0 nothing, +1 raised
  };
  // Music buttons at y 305: x 533 lowers, 540 is the gap, 547 raises and 513 misses; the raise
  // button ends below y 319. The effects' lower button at x 514 spans y 340 to 358.
  const std::vector<Case> cases = {{RowMusic, 533, 305, -1},   {RowMusic, 540, 305, 0},  {RowMusic, 547, 305, 1},
                                   {RowMusic, 568, 319, 1},    {RowMusic, 568, 320, 0},  {RowMusic, 513, 305, 0},
                                   {RowEffects, 514, 340, -1}, {RowEffects, 514, 358, -1}, {RowEffects, 514, 359, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // 0.5 lets a step either way show as 4 or 6, so the expected tenths is 5 plus the change.
    MusicVolume = SoundVolume = 0.5;
    // The hover moves the row to the one under the pointer; the buttons sit on it.
    SelectRow(c.row);
    FrameWithClick(c.x, c.y);
    const double volume = c.row == RowMusic ? MusicVolume : SoundVolume;
    EXPECT_EQ(VolumeTenths(volume), 5 + c.change);
  }
}

TEST_F(OptionsTest, TheDisplayRowWritesThePrefsFileEachTime) {
  SelectRow(RowDisplay);
  // Counts screen openings, so a display change can be seen not to reopen the screen.
  const int opened = headless::OpenCount();
  std::vector<int> written;
  for (int i = 0; i < 3; ++i) {
    FrameWithKey(VkSpace);
    const Bytes bytes = folder.Read("Prefs.ini");
    ASSERT_EQ(bytes.size(), 1u);
    written.push_back(bytes[0]);
    EXPECT_EQ(DisplayModeLabel, Lang[11 + DisplayMode]);
  }
  // From the window mode the presses cycle through modes 2, 0 and 1, and each press rewrites
  // Prefs.ini with the new mode as one byte.
  EXPECT_EQ(written, std::vector<int>({2, 0, 1}));
  EXPECT_EQ(headless::OpenCount(), opened) << "the display changes at the next start";
  // The fourth press still changes DisplayMode, but the failed close leaves the byte of the third
  // save.
  headless::FailNextClose();
  FrameWithKey(VkSpace);
  EXPECT_EQ(DisplayMode, DisplayWindowAlt);
  EXPECT_EQ(folder.Read("Prefs.ini"), Bytes({1})) << "a save that fails leaves the file whole";
  EXPECT_EQ(DisplayModeText(7), Lang[12]) << "any value above 2 is a window";
  // EnterOptions derives the label from DisplayMode, so an out-of-range 7 also shows the window
  // label.
  DisplayMode = 7;
  EnterOptions();
  EXPECT_EQ(DisplayModeLabel, Lang[12]);
}

TEST_F(OptionsTest, RowsChosenByArrowsAndPointer) {
  // Up from the first row wraps to the leave row and also moves the pointer onto that row.
  FrameWithKey(VkUp);
  EXPECT_EQ(OptionsMenu.row, RowLeave);
  EXPECT_EQ(std::vector<int>({PointerX(), PointerY()}), std::vector<int>({318, 428}));
  FrameWithKey(VkDown);
  EXPECT_EQ(OptionsMenu.row, RowDifficulty);
  struct Case {
    int x, y, row;
  };
  // Row 0 starts at y 221 and row 1 at 260; x 260, x 596 and y 220 are off the rows and leave the
  // row from the case before, 3.
  for (const Case& c : std::vector<Case>{{300, 221, 0}, {300, 259, 0}, {300, 260, 1}, {300, 424, 5},
                                         {300, 425, 5}, {261, 300, 2}, {595, 340, 3}, {260, 380, 3},
                                         {596, 380, 3}, {300, 220, 3}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    FrameAfter([&c] { headless::MovePointer(c.x, c.y); });
    EXPECT_EQ(OptionsMenu.row, c.row);
  }
}

TEST_F(OptionsTest, ArrowsMoveTheFlagOutlineAndWriteNothing) {
  // Left from the starting flag goes to 4, and right from 4 wraps to 1.
  const std::vector<std::pair<int, int>> steps = {{VkLeft, 4}, {VkLeft, 3}, {VkRight, 4}, {VkRight, 1}};
  for (const auto& [key, flag] : steps) {
    FrameWithKey(key);
    EXPECT_EQ(FlagChoice, flag);
  }
  EXPECT_TRUE(folder.Read("Country.ini").empty());
}

TEST_F(OptionsTest, LeavingKeepsTheVolumesAndTheTitleItem) {
  for (const char* how : {"Esc", "last row"}) {
    SCOPED_TRACE(how);
    TitleMenu.item = ItemOptions;
    MusicVolume = 0.4;
    SoundVolume = 0.6;
    const bool byEsc = std::string(how) == "Esc";
    // The leaving input arrives two presents into OptionsScreen's own loop; for the last-row route
    // the pointer goes to (700, 10), off the rows, so the hover picks no row.
    headless::At(headless::PresentCount() + 2, [byEsc] {
      if (byEsc) {
        headless::Press(VkEscape);
      } else {
        headless::MovePointer(700, 10);
        headless::Press(VkUp);
        headless::Press(VkSpace);
      }
    });
    // Stops the run with StopRun after 100 presents should the screen never return.
    headless::SetPresentHook([](int present) {
      if (present > 100) throw headless::StopRun{};
    });
    OptionsScreen();
    EXPECT_EQ(SavedMusicVolume, 0.4);
    EXPECT_EQ(SavedSoundVolume, 0.6);
    EXPECT_EQ(Game->State, GameStateTitle);
    EXPECT_EQ(TitleMenu.item, ItemOptions);
    // The Esc that left the options is consumed and not seen again by the title.
    EXPECT_EQ(KeyPresses(VkEscape), 0) << "no press is left for the title";
  }
}

}  // namespace
