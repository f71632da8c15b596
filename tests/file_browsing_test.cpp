// The old folder browser's pieces: the sorted listing into the file arrays,
// the path shortener, the text field on scripted key presses, and the two
// ways into the requester.
#include "editor/file_browsing.h"
#include "editor_io_fixture.h"
#include "game/text.h"

#include <algorithm>

namespace {

class FileBrowsingTest : public EditorIoTest {
 protected:
  void SetUp() override {
    EditorIoTest::SetUp();
    // ListDirectorySorted lists nothing until these arrays exist; the missing-folder test undoes
    // them with ResetGameState to check that case.
    CreateFileListArrays();
  }

  // Every test writes its files under list/ in the fixture's folder, and the lister is given this
  // path with its trailing slash.
  std::string Dir() const { return folder.Path() + "/list/"; }

  // The names the folder listing gives, in its own order.
  std::vector<std::string> FolderOrder() const {
    // The folder's raw order is what the sort tests start from, because names that compare equal
    // apart from case stay in it; the loop ends on the first empty name.
    std::vector<std::string> names;
    const FolderListing listing = OpenFolderListing(Dir());
    for (std::string name = NextFolderEntry(listing); !name.empty(); name = NextFolderEntry(listing))
      names.push_back(name);
    return names;
  }

  // The arrays are read only up to FileListCount, the count the last listing set.
  static std::vector<std::string> Listed() {
    return std::vector<std::string>(FileNames.begin(), FileNames.begin() + FileListCount);
  }
};

TEST_F(FileBrowsingTest, TheFilterTakesTheExtensionAfterTheFirstDotAndEveryFolder) {
  for (const char* name : {"list/a.lev", "list/b.LEV", "list/c.b.lev", "list/e"}) folder.Write(name, "12345");
  MakeFolder(Dir() + "d");
  FileListSel = 7;
  // Only the text before the colon filters. b.LEV is refused, so the match is case sensitive.
  // c.b.lev is refused because its extension counts from the first dot ("b.lev"). e has no
  // extension. The folder d passes whatever the filter.
  ListDirectorySorted(Dir(), "lev:Levels");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"a.lev", "d"}));
  // A new listing puts the selection back on the first entry.
  EXPECT_EQ(FileListSel, 0);
  EXPECT_EQ(FileTypes[0], PathFile);
  // Sizes come from the files themselves: five bytes of "12345".
  EXPECT_EQ(FileSizes[0], 5);
  EXPECT_EQ(FileTypes[1], PathFolder);
  // An empty filter takes every file and folder, with folders sorted among the files by name.
  ListDirectorySorted(Dir(), "");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"a.lev", "b.LEV", "c.b.lev", "d", "e"}));
}

TEST_F(FileBrowsingTest, NamesEqualButForCaseKeepTheFolderOrder) {
  for (const char* name : {"list/ab", "list/AB", "list/Aa", "list/b"}) folder.Write(name, "x");
  std::vector<std::string> expected = FolderOrder();
  // The lister's order is a stable sort on upper-cased names. "ab" and "AB" therefore keep the
  // folder's order, and "Aa" comes first since "AA" < "AB" < "B".
  std::stable_sort(expected.begin(), expected.end(),
                   [](const std::string& a, const std::string& b) { return ToUpperCase(a) < ToUpperCase(b); });
  ListDirectorySorted(Dir(), "");
  EXPECT_EQ(Listed(), expected);
  EXPECT_EQ(Listed().front(), "Aa");
}

TEST_F(FileBrowsingTest, AtMostAThousandEntriesAreTakenBeforeSorting) {
  // 7919 and 1500 share no factor, so i * 7919 % 1500 gives each of 0 to 1499 once, and the 1500
  // distinct names are written out of order.
  for (int i = 0; i < 1500; ++i) folder.Write("list/f" + std::to_string(i * 7919 % 1500), "x");
  std::vector<std::string> expected = FolderOrder();
  // The lister stops after FileListCapacity entries in folder order and sorts only those, so the
  // expected list is cut before its sort, not after.
  expected.resize(FileListCapacity);
  std::stable_sort(expected.begin(), expected.end(),
                   [](const std::string& a, const std::string& b) { return ToUpperCase(a) < ToUpperCase(b); });
  ListDirectorySorted(Dir(), "");
  EXPECT_EQ(FileListCount, FileListCapacity);
  EXPECT_EQ(Listed(), expected);
}

TEST_F(FileBrowsingTest, AMissingFolderOrArraysNotYetCreatedListNothing) {
  // A stale count is cleared even when the folder cannot be opened.
  FileListCount = 3;
  ListDirectorySorted(Dir() + "missing/", "");
  EXPECT_EQ(FileListCount, 0);
  folder.Write("list/a", "x");
  // After the reset the folder holds a real file, yet nothing is listed without the arrays.
  ResetGameState();
  ListDirectorySorted(Dir(), "");
  EXPECT_EQ(FileListCount, 0);
}

TEST(AbbreviatePath, Shortening) {
  const std::string p34 = "c:/games/levels/my own/level one.x";   // 34 characters
  const std::string noSeparator(40, 'q');
  // Each result starts with a capital letter. The 34-character path comes back whole apart from
  // that. Longer ones keep the first three characters, then "..", then the last part of the path,
  // cut to the limit when that part alone is too long. With no separator the result keeps one
  // final character, as in "Qqq..q".
  for (const auto& [path, shortened] : std::vector<std::pair<std::string, std::string>>{
           {"", ""},
           {"levels/a", "Levels/a"},
           {p34, "C:/games/levels/my own/level one.x"},
           {"c:/games/levels/my own folder/level one", "C:/../level one"},
           {"/home/player/a very long folder name/levels/", "/ho../levels/"},
           {"d:/" + std::string(40, 'w'), ("D:/../" + std::string(40, 'w')).substr(0, 34)},
           {noSeparator, "Qqq..q"},
       }) {
    SCOPED_TRACE(path);
    EXPECT_EQ(AbbreviatePath(path), shortened);
    // The length bound is checked for every case, the cut one included.
    EXPECT_LE(AbbreviatePath(path).size(), std::size_t(AbbreviatedPathLength));
  }
}

// The field waits for a key at each pass without presenting again, so a
// script's steps must reach it one per pass: key i arrives at the i-th
// present. A field still asking after the last key would wait for ever; the
// present before that wait fails the test instead.
void KeyEachPass(const std::vector<Step>& steps) {
  // Steps are numbered from 1 to match the present count the hook receives.
  for (std::size_t i = 0; i < steps.size(); ++i) headless::At(int(i) + 1, steps[i]);
  const int last = int(steps.size());
  headless::SetPresentHook([last](int present) {
    if (present <= last) return;
    ADD_FAILURE() << "the field still asks for a key after its " << last << " keys";
    throw headless::StopRun{};
  });
}

struct FieldCase {
  const char* name;
  std::string text;
  int width;
  // 0 keeps small letters and 255 turns them into capitals, as the two letter cases show.
  int caseLimit;
  std::string keys;   // one key press per present, ending in 13
  std::string result;
};

TEST_F(FileBrowsingTest, EditTextFieldKeys) {
  const std::string allowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // As the names and results show, \x1f moves the cursor left and \x1e right, \x08 deletes before
  // it, \x04 after it and \x1b empties the field. For example, "abc" with two lefts has the cursor
  // after "a", so x gives "axbc". A text longer than its width takes no new key, but backspace
  // still trims it from "abcdefghij" to "abcdefghi".
  for (const auto& c : std::vector<FieldCase>{
           {"a full field takes nothing", "abcdefgh", 8, 0, "x\r", "abcdefgh"},
           {"small letters stay", "", 8, 0, "a\r", "a"},
           {"small letters become capitals", "", 8, 255, "a\r", "A"},
           {"only allowed characters", "", 8, 0, "a-b\r", "ab"},
           {"insert at the cursor", "abc", 8, 0, "\x1f\x1fx\r", "axbc"},
           {"delete back and forward", "abcd", 8, 0, "\x1f\x1f\x08\x04\r", "ad"},
           {"Esc empties", "abc", 8, 0, "\x1bz\r", "z"},
           {"keys at the left end", "ab", 8, 0, "\x1f\x1f\x1f\x08\x1f\x04\x04\x04\r", ""},
           {"keys at the right end", "ab", 8, 0, "\x1e\x04\x1e\x08\x08\x08\r", ""},
           {"a text longer than the field", "abcdefghij", 4, 0, "x\x08\r", "abcdefghi"},
           {"a field of negative width", "ab", -3, 0, "x\r", "ab"},
       }) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    std::vector<Step> steps;
    for (char k : c.keys) steps.push_back(Type(std::string(1, k)));
    KeyEachPass(steps);
    EXPECT_EQ(EditTextField(100, 100, c.text, allowed, c.width, 0, 0, c.caseLimit), c.result);
    // The field must use up every key it was given, leaving none queued for the editor.
    EXPECT_EQ(NextTypedChar(), 0);
  }
}

// The box is drawn, the text is not, and a full field shows no cursor square.
TEST_F(FileBrowsingTest, EditTextFieldDrawsItsBoxAndCursorOnly) {
  KeyEachPass({[] {
    // The screenshot is taken before Enter, so it shows the field while it waits.
    headless::SaveScreenshot(QV_BINARY_DIR "/edit_text_field.png");
    headless::TypeText("\r");
  }});
  ClearScreen();
  EditTextField(400, 300, "ab", "ab", 4, 1, 1, 0);
  // Pixels are checked around (x, y), 16 left of and 4 above the point passed with both flags set.
  // The cursor square sits at x + 16, after two characters of eight pixels.
  const int x = 400 - 16, y = 300 - 4;
  EXPECT_EQ(headless::PixelOf(x - 2, y - 2), 0xFFFFFFFFu) << "the box's corner";
  EXPECT_EQ(headless::PixelOf(x + 16, y), 0xFFFFFFFFu) << "the cursor square after the text";
  EXPECT_EQ(headless::PixelOf(x + 4, y + 4), 0xFF000000u) << "no text drawn";

  headless::Reset();
  KeyEachPass({Type("\r")});
  ClearScreen();
  EditTextField(100, 100, "abcd", "ab", 4, 0, 0, 0);
  // With both flags 0, four characters fill the width of 4, so the point just past their 32 pixels
  // stays black.
  EXPECT_EQ(headless::PixelOf(100 + 32 + 4, 100), 0xFF000000u) << "no cursor square once the field is full";
}

TEST_F(FileBrowsingTest, LegacyAskForFileTurnsColonsIntoCommas) {
  headless::QueueFileAnswer("/x/Level");
  // The colon form of the filter reaches the platform requester with a comma. Title, save flag and
  // start folder pass unchanged, and the queued answer comes back as it is.
  EXPECT_EQ(LegacyAskForFile("Pick", 1, "/levels/", "lev:Levels", 2, 3, 1), "/x/Level");
  const auto request = headless::LastFileRequest();
  EXPECT_EQ(request.title, "Pick");
  EXPECT_EQ(request.fileTypes, "lev,Levels");
  EXPECT_EQ(request.saveFlag, 1);
  EXPECT_EQ(request.startFolder, "/levels/");
}

TEST_F(FileBrowsingTest, AskAndLoadLevelLoadsFromThePlayerLevelFolder) {
  LevelData level;
  level.rooms = {{0, 0}};
  level.backStyle = 3;
  WritePlayerLevel("Known", LevelBytes(level));
  // The answer names another folder, yet the level is still read from the player level folder,
  // where it was written.
  headless::QueueFileAnswer("/somewhere/else/Known");
  AskAndLoadLevel();
  EXPECT_EQ(CurrentLevelName, "Known");
  EXPECT_EQ(BackStyle, 3);
  EXPECT_EQ(ClickDelay, EditorClickDelay);
  EXPECT_EQ(headless::LastFileRequest().title, Lang[122]);

  AskAndLoadLevel();   // cancelled: nothing loaded
  EXPECT_EQ(CurrentLevelName, "Known");

  // A file the reader refuses leaves the level and its name, as the load button does.
  WritePlayerLevel("bad", Bytes{4, 7, 9});
  headless::QueueFileAnswer(LevelDir + "bad");
  AskAndLoadLevel();
  EXPECT_EQ(CurrentLevelName, "Known");
  EXPECT_EQ(BackStyle, 3);
  // The refused read leaves Lang[59] as the editor message while the earlier level stays loaded.
  EXPECT_EQ(EditorMessage, Lang[59]);
}

}  // namespace
