// "Prefs.ini", "Country.ini" with the language screen, "Lang.txt" and
// "Played.Bin": what each reads, what it writes, and how a missing, short or
// odd file is taken.
#include "game/resources.h"
#include "game_support.h"
#include "test_support.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Every test runs PlatformTest::SetUp and then FreshGame, in that order, so FreshGame acts on the
// platform the base fixture has just set up.
class SettingsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    FreshGame();
  }
  // Only a present value is written. An empty Bytes{} still makes an empty file. For nullopt
  // nothing happens, so each caller removes the file first to make nullopt mean a missing file.
  void WriteOrRemove(const char* name, const std::optional<Bytes>& bytes) {
    if (bytes) folder.Write(name, *bytes);
  }
};

// Presses the keys of script[n] after present n + 1, so each entry reaches a
// frame of its own; a screen that never ends is stopped.
void ScriptKeys(std::vector<std::vector<int>> script) {
  // The lambda keeps its own copy of the script, so it outlives this call. For example,
  // {{VkRight},{VkEnter}} presses Right at present 1 and Enter at present 2, and later presents
  // press nothing. From present 201 on, StopRun ends a screen the keys never closed.
  headless::SetPresentHook([script](int present) {
    if (present > 200) throw headless::StopRun{};
    if (present - 1 < static_cast<int>(script.size()))
      for (int vk : script[present - 1]) headless::Press(vk);
  });
}

}  // namespace

// A missing or empty file, or a first byte of 0, gives full screen at depth 32 and rate 60, then
// 85 on the second call, and leaves {0} in the file. Any other first byte gives that window mode
// at depth 0 and rate 60 on both calls, and the file is left untouched.
TEST_F(SettingsTest, PrefsChoosesTheDisplay) {
  struct Case {
    const char* name;
    std::optional<Bytes> file;
    int mode, fullscreen, firstDepth, firstRate, secondDepth, secondRate;
    Bytes after;
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt, 0, 1, 32, 60, 32, 85, {0}},
      {"empty counts as missing", Bytes{}, 0, 1, 32, 60, 32, 85, {0}},
      {"full screen", Bytes{0}, 0, 1, 32, 60, 32, 85, {0}},
      {"window", Bytes{1}, 1, 0, 0, 60, 0, 60, {1}},
      {"other window", Bytes{2}, 2, 0, 0, 60, 0, 60, {2}},
      {"any other value", Bytes{7}, 7, 0, 0, 60, 0, 60, {7}},
      {"only the first byte", Bytes{1, 0}, 1, 0, 0, 60, 0, 60, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the file first keeps the previous case's Prefs.ini from standing in for a missing
    // one.
    std::remove(folder.File("Prefs.ini").c_str());
    WriteOrRemove("Prefs.ini", c.file);
    OpenDisplayFromPrefs(1);
    EXPECT_EQ(headless::CurrentDepth(), c.firstDepth);
    EXPECT_EQ(headless::CurrentRate(), c.firstRate);
    // The argument changes the result only in full screen, where 1 gives rate 60 and 2 gives rate
    // 85.
    OpenDisplayFromPrefs(2);
    EXPECT_EQ(headless::CurrentDepth(), c.secondDepth);
    EXPECT_EQ(headless::CurrentRate(), c.secondRate);
    EXPECT_EQ(DisplayMode, c.mode);
    EXPECT_EQ(Fullscreen, c.fullscreen);
    // Only a missing or empty file is rewritten. In {1, 0} the second byte survives even though
    // only the first is read.
    EXPECT_EQ(folder.Read("Prefs.ini"), c.after);
  }
}

// Bytes 3 and 4 are taken without showing the screen. A missing file, an empty file, 0, 5 or 255
// all bring up the screen. Esc alone keeps language 1 while the outlined flag stays where the
// arrows left it, here 3. Esc pressed with Enter in one frame takes the outlined flag.
TEST_F(SettingsTest, LanguageScreen) {
  struct Case {
    const char* name;
    std::optional<Bytes> file;
    std::vector<std::vector<int>> keys;   // one entry a frame
    int code, flag;
    bool asked;
  };
  const std::vector<Case> cases = {
      {"Enter takes the first flag", std::nullopt, {{VkEnter}}, 1, 1, true},
      {"Space chooses too", std::nullopt, {{VkRight}, {VkSpace}}, 2, 2, true},
      {"Left from 1 wraps to 4", std::nullopt, {{VkLeft}, {VkEnter}}, 4, 4, true},
      {"Right from 4 wraps to 1", std::nullopt, {{VkLeft}, {VkRight}, {VkEnter}}, 1, 1, true},
      {"arrow and Enter in one frame", std::nullopt, {{VkRight, VkEnter}}, 2, 2, true},
      {"Esc takes language 1", std::nullopt, {{VkRight}, {VkRight}, {VkEscape}}, 1, 3, true},
      {"Esc with Enter takes the flag", std::nullopt, {{VkRight, VkEscape, VkEnter}}, 2, 2, true},
      {"empty file asks", Bytes{}, {{VkEnter}}, 1, 1, true},
      {"0 outlines no flag", Bytes{0}, {{VkEnter}, {VkRight}, {VkEnter}}, 1, 1, true},
      {"4 is a language", Bytes{4}, {}, 4, 4, false},
      {"5 names no language", Bytes{5}, {{VkEnter}, {VkRight}, {VkEnter}}, 1, 1, true},
      {"255 names no language", Bytes{255}, {{VkLeft}, {VkEnter}}, 4, 4, true},
      {"a chosen language", Bytes{3}, {}, 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case resets the platform and the game, so PresentCount and the pressed keys start
    // afresh and the check below counts this case's presents only.
    headless::Reset();
    FreshGame();
    std::remove(folder.File("Country.ini").c_str());
    WriteOrRemove("Country.ini", c.file);
    // The screen must be open and the flags picture loaded before ChooseLanguage draws the flags.
    OpenScreen(800, 600, 0, 60);
    LoadFlagsImage();
    ScriptKeys(c.keys);
    ChooseLanguage();
    EXPECT_EQ(CountryCode, c.code);
    EXPECT_EQ(FlagChoice, c.flag);
    // Shown or not, the screen leaves Country.ini holding the resulting code as one byte.
    EXPECT_EQ(folder.Read("Country.ini"), Bytes{static_cast<std::uint8_t>(c.code)});
    // The screen ends with one extra present of a cleared screen.
    EXPECT_EQ(headless::PresentCount() > 1, c.asked);
  }
}

TEST_F(SettingsTest, LanguageScreenPicture) {
  OpenScreen(800, 600, 0, 60);
  LoadFlagsImage();
  std::vector<std::uint32_t> seen;
  // Everything happens at present 1: ten pixels are sampled with the top byte masked off, an
  // optional screenshot is saved, and then Enter ends the screen.
  headless::SetPresentHook([&](int present) {
    if (present == 1) {
      // The first six points lie on the screen's border. The last four are two opposite corners
      // and one point on each side edge of flag 1's outline.
      for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 0}, {0, 300},
                          {300, 275}, {348, 323}, {300, 300}, {348, 290}})
        seen.push_back(headless::PixelOf(x, y) & 0xFFFFFF);
      if (const char* dir = std::getenv("QV_SCREENSHOT_DIR"))
        headless::SaveScreenshot(std::string(dir) + "/language_screen.png");
      headless::Press(VkEnter);
    }
  });
  ChooseLanguage();
  // The border and the outline of flag 1 (x 300 to 348, y 275 to 323) are white.
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i], 0xFFFFFFu);
  }
}

TEST_F(SettingsTest, LanguageFileLines) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<int, std::string>> lines;   // index, expected text
  };
  std::string twoHundred = LangText("L", 200);
  const std::vector<Case> cases = {
      {"CR LF", "first\r\nsecond\r\n", {{0, "first"}, {1, "second"}, {2, ""}}},
      {"CR inside a line", "ab\rcd\n", {{0, "abcd"}}},
      {"byte 0 ends a line", std::string("ab\0cd\nef", 8), {{0, "ab"}, {1, "cd"}, {2, "ef"}}},
      {"Latin-1 byte", "caf\xE9\n", {{0, "caf\xE9"}}},
      {"200 lines", twoHundred, {{178, "L 178"}, {179, ""}, {185, ""}}},
      {"fewer lines", LangText("S", 3), {{2, "S 2"}, {3, ""}, {176, ""}}},
      {"no final line feed", "only", {{0, "only"}, {1, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset clears the lines left by the previous case, and LanguageRoot makes the reader use
    // Langs/Lang.txt.
    ResetGameState();
    CountryCode = LanguageRoot;
    folder.Write("Langs/Lang.txt", c.text);
    ReadLanguageFile();
    for (const auto& [index, text] : c.lines) EXPECT_EQ(Lang[index], text) << "line " << index;
  }
}

TEST_F(SettingsTest, LanguageFolders) {
  struct Case {
    int code;
    const char* texts;
    const char* pictures;
  };
  for (const Case& c : std::vector<Case>{{1, "Langs/", "Images/"},
                                         {2, "Langs/fr/", "Images/fr/"},
                                         {3, "Langs/gr/", "Images/gr/"},
                                         {4, "Langs/it/", "Images/it/"}}) {
    SCOPED_TRACE(c.code);
    ResetGameState();
    folder.Write(std::string(c.texts) + "Lang.txt", LangText(c.texts));
    CountryCode = c.code;
    ReadLanguageFile();
    SetLangImageDir();
    EXPECT_EQ(Lang[5], std::string(c.texts) + " 5");
    EXPECT_EQ(LangImageDir, c.pictures);
  }
  // A missing file leaves every line empty.
  ResetGameState();
  CountryCode = LanguageIt;
  // Code 4's file is removed here, so the previous loop's Langs/it/Lang.txt cannot be read.
  std::remove(folder.File("Langs/it/Lang.txt").c_str());
  ReadLanguageFile();
  EXPECT_EQ(Lang[0], "");
}

TEST_F(SettingsTest, LanguageFileCanBeReadOnly) {
  folder.Write("Langs/Lang.txt", LangText("ro"));
  ASSERT_EQ(chmod(folder.File("Langs/Lang.txt").c_str(), 0444), 0);
  CountryCode = LanguageRoot;
  ReadLanguageFile();
  // The last index, LangFileLines - 1, holds "ro 178", so the reader stores 179 lines even from a
  // file it may not write.
  EXPECT_EQ(Lang[LangFileLines - 1], "ro 178");
  CopyLessonTitles();
  CopyToolNames();
  EXPECT_EQ(LessonTitles[1], "ro 0");
  EXPECT_EQ(LessonTitles[11], "ro 10");
  EXPECT_EQ(ToolNames[1], "ro 147");
  EXPECT_EQ(ToolNames[30], "ro 176");
}

// Settings files the player made read-only are read as they are and never
// replaced, not even with the same value. Where the game has to write one
// (the file is empty, or names no language) and cannot, the platform says so
// on standard error and the game runs on with its choice in memory.
TEST_F(SettingsTest, ReadOnlySettingsAreReadAndKept) {
  struct Case {
    const char* name;
    const char* file;
    Bytes bytes;
    std::vector<std::vector<int>> keys;   // the language screen's, one entry a frame
    int value;                            // DisplayMode or CountryCode afterwards
    bool reported;
  };
  // Only empty prefs and the byte 9 force a write. Byte 9 names no language, so the screen is
  // shown and its keys choose LanguageFr.
  const std::vector<Case> cases = {
      {"a window", "Prefs.ini", {1}, {}, DisplayWindow, false},
      {"full screen", "Prefs.ini", {0}, {}, DisplayFullScreen, false},
      {"empty prefs", "Prefs.ini", {}, {}, DisplayFullScreen, true},
      {"a language", "Country.ini", {3}, {}, LanguageGr, false},
      {"no language", "Country.ini", {9}, {{VkRight}, {VkRight}, {VkEnter}}, LanguageFr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    FreshGame();
    std::remove(folder.File("Prefs.ini").c_str());
    std::remove(folder.File("Country.ini").c_str());
    folder.Write(c.file, c.bytes);
    ASSERT_EQ(chmod(folder.File(c.file).c_str(), 0444), 0);
    // Capture begins before the game reads the file, so the message from a refused write is
    // collected.
    testing::internal::CaptureStderr();
    int value = 0;
    if (std::string(c.file) == "Prefs.ini") {
      OpenDisplayFromPrefs(1);
      value = DisplayMode;
    } else {
      OpenScreen(800, 600, 0, 60);
      LoadFlagsImage();
      ScriptKeys(c.keys);
      ChooseLanguage();
      value = CountryCode;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(folder.Read(c.file), c.bytes);
    struct stat info {};
    ASSERT_EQ(stat(folder.File(c.file).c_str(), &info), 0);
    // The mode bits show that the file was neither replaced nor made writable again.
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(said, c.reported ? "Quorvex: cannot save \"" + std::string(c.file) + "\": it is read-only\n" : "");
    // Restoring write permission keeps later writes to this name from being refused.
    chmod(folder.File(c.file).c_str(), 0644);
  }
}

// Byte i of the file marks level i + 1, so full[5] sets Played[6] and full[9] sets Played[10].
// Index 0 is always 0.
TEST_F(SettingsTest, PlayedMarks) {
  Bytes full(70, 0);
  full[5] = 6;    // level 6 completed
  full[9] = 77;   // any non-zero value counts
  struct Case {
    const char* name;
    std::optional<Bytes> file;
    std::vector<std::pair<int, int>> marks;   // level, value
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt, {{1, 0}, {6, 0}, {70, 0}}},
      {"marks", full, {{6, 6}, {10, 77}, {1, 0}, {70, 0}}},
      {"short file", Bytes{1, 2, 3}, {{1, 1}, {3, 3}, {4, 0}, {70, 0}}},
      {"empty file", Bytes{}, {{1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(folder.File("Played.Bin").c_str());
    WriteOrRemove("Played.Bin", c.file);
    // Filling with 9 first shows that the read sets every entry. For example, levels 4 to 70 after
    // the three-byte file become 0 rather than keeping 9.
    Played.fill(9);
    ReadPlayedFile();
    EXPECT_EQ(Played[0], 0);
    for (const auto& [level, value] : c.marks) EXPECT_EQ(Played[level], value) << "level " << level;
  }
}

TEST_F(SettingsTest, PlayedWriterKeepsEarlierMarks) {
  // The trailing slash is needed because the writer puts its file under BaseDir.
  BaseDir = folder.Path() + "/";
  folder.Write("Played.Bin", Bytes{1, 0, 3});
  ReadPlayedFile();
  // Marking level 6 rewrites the whole 70-byte file. The earlier marks 1 and 3 survive, and byte 5
  // gets the level number 6.
  ASSERT_TRUE(MarkLevelPlayed(6));
  Bytes expected(70, 0);
  expected[0] = 1;
  expected[2] = 3;
  expected[5] = 6;
  EXPECT_EQ(folder.Read("Played.Bin"), expected);
  // Numbers outside 1 to 70 mark nothing and leave the file alone.
  EXPECT_FALSE(MarkLevelPlayed(0));
  EXPECT_FALSE(MarkLevelPlayed(71));
  EXPECT_EQ(folder.Read("Played.Bin"), expected);
}
