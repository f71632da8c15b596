// What a save cut short leaves behind: its temporary file beside the file it
// was to replace. No listing shows it, the next save of that file or the next
// start removes it, and a save still running keeps its own.
#include "game/startup.h"
#include "platform/file_requester.h"
#include "game_support.h"
#include "test_support.h"

#include <string>
#include <vector>

namespace {

using InterruptedSavesTest = PlatformTest;

using Names = std::vector<std::string>;

struct NameCase {
  const char* name;
  bool temporary;
};

// The safe write's own pattern only: "<file>.tmp-" and six letters or digits.
const std::vector<NameCase> NameCases = {
    {"mine.tmp-AbC123", true},       {"Country.ini.tmp-x9Y8z7", true}, {"MINE.sol.tmp-000000", true},
    {"mine", false},                 {"mine.tmp-AbC12", false},        {"mine.tmp-AbC1234", false},
    {"mine.tmp-AbC_12", false},      {"mine.TMP-AbC123", false},       {".tmp-AbC123", false},
    {"mine.tmp-AbC123.sol", false},
};

TEST_F(InterruptedSavesTest, LeftOversAreNeverListed) {
  Names shown;
  for (const NameCase& c : NameCases) {
    folder.Write(std::string("PlayerLevels/") + c.name, "x");
    if (!c.temporary) shown.push_back(c.name);
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(ListFolder("PlayerLevels"), shown);

  Names walked;
  const FolderListing listing = OpenFolderListing("PlayerLevels");
  for (std::string name = NextFolderEntry(listing); !name.empty(); name = NextFolderEntry(listing))
    walked.push_back(name);
  EXPECT_EQ(walked, shown);

  // The editor's load requester offers levels, never solutions nor left-overs.
  EXPECT_EQ(RequesterFiles("PlayerLevels", ""), (Names{".tmp-AbC123", "mine", "mine.tmp-AbC12", "mine.TMP-AbC123",
                                                       "mine.tmp-AbC1234", "mine.tmp-AbC_12"}));

  // Nor may a level be saved under such a name, where it would be hidden.
  for (const NameCase& c : NameCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsTemporarySaveName(c.name), c.temporary);
    EXPECT_EQ(IsUsableFileName(c.name), !c.temporary);
  }
}

// The next save of a file removes what earlier saves of that same file left;
// the left-overs of other files, and the player's own files, stay.
TEST_F(InterruptedSavesTest, TheNextSaveRemovesItsFilesLeftOvers) {
  const Names before = {"mine", "mine.tmp-AbC123", "mine.tmp-zz99ZZ", "mine.tmp-note", "mine2.tmp-AbC123",
                        "other.tmp-AbC123"};
  for (const std::string& name : before) folder.Write("PlayerLevels/" + name, "old");
  const Stream stream = CreateForWriting(WorkingFolder() + "\\PlayerLevels\\mine");
  ASSERT_TRUE(stream);
  StoreByte(stream, 'n');
  ASSERT_TRUE(CloseByteStream(stream));
  EXPECT_EQ(folder.Names("PlayerLevels"), (Names{"mine", "mine.tmp-note", "mine2.tmp-AbC123", "other.tmp-AbC123"}));
  EXPECT_EQ(folder.Read("PlayerLevels/mine"), BytesOf("n"));
}

// A start removes the left-overs of the settings and progress files beside
// the program and of every file in the player-level folder; nothing else.
TEST_F(InterruptedSavesTest, TheNextStartRemovesTheGamesLeftOvers) {
  FreshGame();
  folder.Write("Country.ini", Bytes{1});
  folder.Write("Prefs.ini", Bytes{1});
  const Names beside = {"Country.ini.tmp-AbC123", "Played.Bin.tmp-000000", "Prefs.ini.tmp-x9Y8z7",
                        "notes.txt.tmp-AbC123", "quorvex.tmp-AbC123"};
  const Names inLevels = {"MINE.sol.tmp-AbC123", "mine", "mine.tmp-AbC123", "mine.tmp-note", "new.tmp-q1w2e3"};
  for (const std::string& name : beside) folder.Write(name, "old");
  for (const std::string& name : inLevels) folder.Write("PlayerLevels/" + name, "old");
  RunStartUp();
  EXPECT_EQ(folder.Names(), (Names{"Country.ini", "PlayerLevels", "Prefs.ini", "notes.txt.tmp-AbC123",
                                   "quorvex.tmp-AbC123"}));
  EXPECT_EQ(folder.Names("PlayerLevels"), (Names{"mine", "mine.tmp-note"}));
}

// Two copies of the game saving the same file at once: the second one's
// clean-up leaves the first one's save alone, and both saves complete.
TEST_F(InterruptedSavesTest, ASaveStillRunningKeepsItsTemporaryFile) {
  const Stream first = CreateForWriting("Prefs.ini");
  ASSERT_TRUE(first);
  StoreByte(first, 1);
  RemoveInterruptedSaves("Prefs.ini");
  RemoveInterruptedSavesIn(".");
  const Stream second = CreateForWriting("Prefs.ini");
  ASSERT_TRUE(second);
  StoreByte(second, 2);
  EXPECT_TRUE(CloseByteStream(second));
  EXPECT_EQ(folder.Read("Prefs.ini"), Bytes{2});
  EXPECT_TRUE(CloseByteStream(first));
  EXPECT_EQ(folder.Read("Prefs.ini"), Bytes{1});
  EXPECT_EQ(folder.Names(), Names{"Prefs.ini"});
}

}  // namespace
