// Byte streams, the safe write, paths and folders, and the built-in files.
#include "platform/builtin_table.h"
#include "platform/file_access.h"
#include "test_support.h"

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <functional>

namespace {

using FilesTest = PlatformTest;

std::vector<std::string> Lines(const Stream& stream, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(FetchLine(stream));
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;   // the end gives "" again and again
};

TEST_F(FilesTest, FetchLineSplitsAtLineFeedNulAndEnd) {
  const std::vector<LineCase> cases = {
      {"CRLF", "one\r\ntwo\r\n", {"one", "two", "", ""}},
      {"a lone CR mid-line is dropped", "a\rb\nc", {"ab", "c", ""}},
      {"a NUL ends a line", std::string("ab\0cd\n", 6), {"ab", "cd", ""}},
      {"Latin-1 bytes stay one character each", "caf\xe9\n\xff", {"caf\xe9", "\xff", ""}},
      {"no final LF", "last", {"last", "", ""}},
      {"empty lines inside", "\n\nx\n", {"", "", "x", ""}},
      {"empty file", "", {"", "", ""}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same file name is rewritten for each case, so the stream from the previous case must
    // already be closed (see the close at the end of the loop) before this write replaces it.
    folder.Write("lines.txt", c.bytes);
    const Stream stream = OpenForReading("lines.txt");
    ASSERT_TRUE(stream);
    // The number of lines fetched equals the expected vector's size, so trailing "" entries check
    // that fetching past the end keeps returning empty lines; e.g. "a\rb\nc" gives "ab" (the CR is
    // dropped), "c", then "".
    EXPECT_EQ(Lines(stream, static_cast<int>(c.lines.size())), c.lines);
    // Extra fetches past the end leave the stream at its end rather than failing.
    EXPECT_TRUE(StreamAtEnd(stream));
    CloseByteStream(stream);
  }
}

struct NumberCase {
  Bytes bytes;
  int int32;
};

TEST_F(FilesTest, FetchInt32IsSignedLittleEndian) {
  // The lowest byte comes first: 78 56 34 12 reads as 0x12345678, and the high bit of the fourth
  // byte is the sign, so 00 00 00 80 is INT_MIN.
  for (const NumberCase& c : std::vector<NumberCase>{{{1, 0, 0, 0}, 1},
                                                   {{0xFF, 0xFF, 0xFF, 0xFF}, -1},
                                                   {{0x78, 0x56, 0x34, 0x12}, 0x12345678},
                                                   {{0, 0, 0, 0x80}, INT_MIN},
                                                   {{0xFF, 0xFF, 0xFF, 0x7F}, INT_MAX}}) {
    SCOPED_TRACE(c.int32);
    folder.Write("n.bin", c.bytes);
    const Stream stream = OpenForReading("n.bin");
    EXPECT_EQ(FetchInt32(stream), c.int32);
    // Exactly four bytes were consumed, so nothing of the file is left.
    EXPECT_TRUE(StreamAtEnd(stream));
  }
}

TEST_F(FilesTest, FetchByteIsUnsignedAndCountsDown) {
  folder.Write("b.bin", Bytes{233, 0, 255});
  const Stream stream = OpenByteStream("b.bin", 1, 1);
  // BytesLeft counts the unread bytes: 3 here, 1 after the two fetches below.
  EXPECT_EQ(BytesLeft(stream), 3);
  // The byte 233 comes back as 233, not as a negative number, so bytes are read unsigned.
  EXPECT_EQ(FetchByte(stream), 233);
  EXPECT_EQ(FetchByte(stream), 0);
  EXPECT_EQ(BytesLeft(stream), 1);
  EXPECT_FALSE(StreamAtEnd(stream));
  // FetchText takes a count of bytes and returns them as one string, here the single byte 255.
  EXPECT_EQ(FetchText(stream, 1), "\xff");
  EXPECT_TRUE(StreamAtEnd(stream));
}

// Reading past the end stops the program; headless it is caught as an exit
// with code -1 and a message that names the file.
struct PastEndCase {
  const char* name;
  Bytes bytes;
  // The read that must run past the end of the case's bytes.
  std::function<void(const Stream&)> read;
};

TEST_F(FilesTest, ReadingPastTheEndExitsWithMinusOne) {
  const std::vector<PastEndCase> cases = {
      {"a byte of an empty file", {}, [](const Stream& s) { FetchByte(s); }},
      {"an int32 with three bytes left", {1, 2, 3}, [](const Stream& s) { FetchInt32(s); }},
      {"text longer than the file", {'a', 'b'}, [](const Stream& s) { FetchText(s, 3); }},
      {"a byte after the lines ran out", {'x'}, [](const Stream& s) { FetchLine(s); FetchByte(s); }},
  };
  for (const PastEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("short.bin", c.bytes);
    const Stream stream = OpenForReading("short.bin");
    ASSERT_TRUE(stream);
    // In headless mode the stop arrives as a ProgramExit exception; if the read returns normally,
    // the case is recorded as a failure.
    try {
      c.read(stream);
      ADD_FAILURE() << "no exit";
    } catch (const headless::ProgramExit& exit) {
      EXPECT_EQ(exit.code, -1);
      // The message must name the file, so the player can tell which file was short.
      EXPECT_NE(exit.message.find("short.bin"), std::string::npos) << exit.message;
    }
  }
}

TEST(FilesDeathTest, ReadingPastTheEndEndsTheProcess) {
  // A plain TEST gets no fixture, so it resets the headless state and makes its own temporary
  // folder.
  headless::Reset();
  TempFolder folder;
  folder.Write("Prefs.ini", Bytes{});
  // With catching off, the stop really ends the forked death-test process; its code -1 is seen as
  // 255 because only the low eight bits of an exit status reach the parent.
  headless::CatchExits(false);
  // The regex escapes the dot so it matches only the literal file name.
  EXPECT_EXIT(FetchByte(OpenForReading("Prefs.ini")), testing::ExitedWithCode(255), "Prefs\\.ini");
  folder.Write("run.sol", Bytes{1, 2, 3});
  EXPECT_EXIT(FetchInt32(OpenForReading("run.sol")), testing::ExitedWithCode(255), "run\\.sol");
  // Catching is switched back on so later tests in this process still get ProgramExit exceptions.
  headless::CatchExits(true);
}

TEST_F(FilesTest, StoresWriteLowBitsLittleEndian) {
  const Stream stream = CreateForWriting("out.bin");
  // Only the low eight bits are kept: 263 - 256 = 7, and -1 becomes 255.
  StoreByte(stream, 263);
  StoreByte(stream, -1);
  // -2 is written as FE FF FF FF, and 0x01020304 as 04 03 02 01.
  StoreInt32(stream, -2);
  StoreInt32(stream, 0x01020304);
  EXPECT_TRUE(CloseByteStream(stream));
  EXPECT_EQ(folder.Read("out.bin"), (Bytes{7, 255, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
}

// Only an existing, writable, regular file opens for reading and writing.
TEST_F(FilesTest, OpenByteStreamNeedsAWritableFile) {
  folder.Write("rw.ini", "hello");
  folder.Write("ro.ini", "keep");
  chmod(folder.File("ro.ini").c_str(), 0444);
  MakeFolder("dir");
  // A missing file, a read-only file and a folder are each refused when opened for reading and
  // writing.
  for (const char* name : {"missing.ini", "ro.ini", "dir"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(OpenByteStream(name, 1, 1));
  }
  EXPECT_TRUE(OpenForReading("ro.ini")) << "a read-only file still reads";
  EXPECT_FALSE(OpenForReading("dir"));

  const Stream stream = OpenByteStream("rw.ini", 1, 1);
  ASSERT_TRUE(stream);
  // Opening keeps all five bytes of "hello".
  EXPECT_EQ(BytesLeft(stream), 5) << "opening must not truncate";
  StoreByte(stream, 'j');
  // Reads and writes share one position: the store replaced 'h', so the next fetch gives the
  // second byte.
  EXPECT_EQ(FetchByte(stream), 'e') << "reads go on after the write";
  EXPECT_TRUE(CloseByteStream(stream));
  EXPECT_EQ(folder.Read("rw.ini"), BytesOf("jello"));
}

TEST_F(FilesTest, SafeWriteReplacesTheFileOnlyAtClose) {
  folder.Write("Prefs.ini", "old contents");
  const Stream stream = CreateForWriting("Prefs.ini");
  ASSERT_TRUE(stream);
  StoreByte(stream, '1');
  // Until the close, the target still holds its old bytes.
  EXPECT_EQ(folder.Read("Prefs.ini"), BytesOf("old contents")) << "the old file stays until the close";
  EXPECT_TRUE(CloseByteStream(stream));
  EXPECT_EQ(folder.Read("Prefs.ini"), BytesOf("1"));
  // A stream that is already closed reports false.
  EXPECT_FALSE(CloseByteStream(stream)) << "a second close";
  // The folder holds only the target, so no temporary file from the write remains.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Prefs.ini"}) << "no temporary file left";
}

TEST_F(FilesTest, FailedOrAbandonedWritesLeaveTheOldFile) {
  folder.Write("Played.Bin", "old");
  {
    const Stream abandoned = CreateForWriting("Played.Bin");
    // The stream leaves scope without CloseByteStream, and the check below shows the target is
    // untouched.
    StoreByte(abandoned, 'x');
  }   // dropped without a close
  EXPECT_EQ(folder.Read("Played.Bin"), BytesOf("old"));

  // The rename fails when the target has become a folder meanwhile.
  const Stream stream = CreateForWriting("Level");
  ASSERT_TRUE(stream);
  StoreByte(stream, 'x');
  // A folder with the target's name appears after the stream was created, so replacing it at the
  // close fails.
  MakeFolder("Level");
  // The folder is not empty, so the rename cannot replace it.
  folder.Write("Level/inside", "x");
  EXPECT_FALSE(CloseByteStream(stream));
  // Kind 2 is a folder, as in PathKindAndLength below; the failed close left it in place.
  EXPECT_EQ(PathKind("Level"), 2);
  // The abandoned and the failed writes both left no temporary files behind.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Level", "Played.Bin"}));

  EXPECT_FALSE(CreateForWriting("no/such/folder/file")) << "a missing folder";
  EXPECT_FALSE(CreateForWriting("Level")) << "a folder is no file";
}

// A disk that fills up or fails at the close: the close reports it, the old
// file stays whole and the temporary one goes.
TEST_F(FilesTest, AWriteThatFailsLeavesTheOldFileWhole) {
  struct FaultCase {
    const char* name;
    // The number of the store call that fails, counting each call as one: the four calls below are
    // stores 1 to 4.
    int failingStore;   // 0: none
    bool failingClose;
  };
  for (const FaultCase& c : std::vector<FaultCase>{{"the first store", 1, false},
                                                   {"a store after others", 3, false},
                                                   {"the last store", 4, false},
                                                   {"the close", 0, true}}) {
    SCOPED_TRACE(c.name);
    folder.Write("Prefs.ini", "old contents");
    const Stream stream = CreateForWriting("Prefs.ini");
    ASSERT_TRUE(stream);
    // The fault is armed after the create, so only the stores or the close can fail, never the
    // opening.
    if (c.failingStore > 0) headless::FailNthStore(c.failingStore);
    if (c.failingClose) headless::FailNextClose();
    StoreByte(stream, 'n');
    StoreByte(stream, 'e');
    StoreInt32(stream, 0x21776577);
    StoreByte(stream, '.');
    // Even when a store fails, the failure is reported only by the close's result.
    EXPECT_FALSE(CloseByteStream(stream)) << "the failure is reported";
    EXPECT_EQ(folder.Read("Prefs.ini"), BytesOf("old contents"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Prefs.ini"}) << "no temporary file left";
  }

  // A fault happens once: the next write goes through.
  const Stream again = CreateForWriting("Prefs.ini");
  StoreByte(again, '2');
  EXPECT_TRUE(CloseByteStream(again));
  EXPECT_EQ(folder.Read("Prefs.ini"), BytesOf("2"));
}

// A target the player made read-only is never replaced, although the folder
// would allow a rename over it; every write that fails says which file and
// why on standard error, once.
TEST_F(FilesTest, FailedSafeWritesKeepTheOldFileAndSayWhy) {
  folder.Write("ro.ini", "keep");
  // The chmod must succeed, or the read-only case would test nothing.
  ASSERT_EQ(chmod(folder.File("ro.ini").c_str(), 0444), 0);
  MakeFolder("dir");
  struct Case {
    const char* name;
    const char* why;
  };
  for (const Case& c : std::vector<Case>{{"ro.ini", "it is read-only"},
                                         {"dir", "it is not a file"},
                                         {"no/such/folder/file", "No such file or directory"}}) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CreateForWriting(c.name));
    // Each failure prints exactly one line naming the file and the reason: a fixed reason for a
    // read-only file or a folder, and the system's error text for a missing folder.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("Quorvex: cannot save \"") + c.name + "\": " + c.why + "\n");
  }
  EXPECT_EQ(folder.Read("ro.ini"), BytesOf("keep"));
  struct stat info {};
  ASSERT_EQ(stat(folder.File("ro.ini").c_str(), &info), 0);
  // The failed write also left the target's permission bits as they were.
  EXPECT_EQ(info.st_mode & 0777, 0444u);

  // A failure at the close: the target became a folder meanwhile.
  const Stream stream = CreateForWriting("Level");
  ASSERT_TRUE(stream);
  StoreByte(stream, 'x');
  MakeFolder("Level");
  folder.Write("Level/inside", "x");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(CloseByteStream(stream));
  // A rename failure at the close reports the system's error text for a folder in the way.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Quorvex: cannot save \"Level\": Is a directory\n");

  testing::internal::CaptureStderr();
  const Stream good = CreateForWriting("fine.ini");
  StoreByte(good, 1);
  EXPECT_TRUE(CloseByteStream(good));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a write that works says nothing";
}

TEST_F(FilesTest, NoneStreamsAreHarmless) {
  // A default-constructed Stream opens nothing; every call on it is ignored or returns an empty or
  // ending value.
  const Stream none;
  StoreByte(none, 1);
  StoreInt32(none, 1);
  EXPECT_FALSE(CloseByteStream(none));
  EXPECT_TRUE(StreamAtEnd(none));
  EXPECT_EQ(BytesLeft(none), 0);
  EXPECT_EQ(FetchLine(none), "");
  EXPECT_TRUE(FetchAllBytes(none).empty());
}

TEST_F(FilesTest, FileNamePartTakesTheLastComponent) {
  struct Case { const char* path; const char* name; };
  // Both '/' and '\' separate parts; a path ending in a separator has an empty last part, as does
  // an empty path.
  for (const Case& c : std::vector<Case>{{"a/b\\c", "c"}, {"a\\b/c.sol", "c.sol"}, {"abc", "abc"},
                                         {"", ""}, {"dir/", ""}, {"C:\\Levels\\Tut5", "Tut5"}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileNamePart(c.path), c.name);
  }
}

TEST_F(FilesTest, BackslashesSeparateFolders) {
  folder.Write("Langs/fr/Lang.txt", "Bonjour\n");
  // Backslashes work as folder separators on this platform.
  EXPECT_EQ(FetchLine(OpenForReading("Langs\\fr\\Lang.txt")), "Bonjour");
  // Mixed separators are also accepted in an absolute path built from the working folder.
  EXPECT_EQ(FetchLine(OpenForReading(WorkingFolder() + "\\Langs/fr\\Lang.txt")), "Bonjour");
}

TEST_F(FilesTest, MakeFolderMakesOneLevel) {
  // Both an absolute path and a trailing backslash are accepted.
  MakeFolder(WorkingFolder() + "\\PlayerLevels\\");
  EXPECT_EQ(PathKind("PlayerLevels"), 2);
  folder.Write("PlayerLevels/Mine", "x");
  // An existing folder is kept with its contents.
  MakeFolder("PlayerLevels");   // already there: kept as it is
  EXPECT_EQ(ListFolder("PlayerLevels"), std::vector<std::string>{"Mine"});
  MakeFolder("a/b/c");
  // The missing parents stop the call, and nothing is made at any level.
  EXPECT_EQ(PathKind("a"), 0) << "not recursive";
}

TEST_F(FilesTest, ListFolderGivesFilesAndFoldersByName) {
  folder.Write("Music/song.ogg", "");
  folder.Write("Music/A.ogg", "");
  folder.Write("Music/sub/x", "");
  folder.Write("Music/caf\xe9.ogg", "");   // names are bytes, passed through as they are
  // A link that leads nowhere is left out of the listing.
  std::filesystem::create_symlink("/nonexistent", folder.File("Music/dangling"));
  // Names come in byte order, so upper-case 'A' sorts before lower-case names; the subfolder "sub"
  // is listed but not its contents.
  const std::vector<std::string> expected = {"A.ogg", "caf\xe9.ogg", "song.ogg", "sub"};
  EXPECT_EQ(ListFolder("Music"), expected);
  EXPECT_TRUE(ListFolder("NoMusic").empty());

  const FolderListing listing = OpenFolderListing("Music\\");
  ASSERT_TRUE(listing);
  std::vector<std::string> walked;
  // An empty name marks the end of the listing.
  for (std::string name = NextFolderEntry(listing); !name.empty(); name = NextFolderEntry(listing)) {
    walked.push_back(name);
  }
  EXPECT_EQ(walked, expected);
  // After the end, further calls keep returning "".
  EXPECT_EQ(NextFolderEntry(listing), "");
  CloseFolderListing(listing);
  EXPECT_FALSE(OpenFolderListing("NoMusic"));
}

TEST_F(FilesTest, PathKindAndLength) {
  folder.Write("five", "12345");
  MakeFolder("dir");
  struct Case { const char* path; int kind; std::int64_t length; };
  // Kind 1 is a file, 2 a folder and 0 nothing; the length is -1 for anything that is not a file.
  for (const Case& c : std::vector<Case>{{"five", 1, 5}, {"dir", 2, -1}, {"dir/", 2, -1}, {"none", 0, -1}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PathKind(c.path), c.kind);
    EXPECT_EQ(FileLength(c.path), c.length);
  }
}

TEST_F(FilesTest, WorkingFolderHasNoTrailingSeparator) {
  const std::string base = folder.Path();
  MakeFolder("Levels");
  struct Case { std::string set; std::string expected; };
  // The cases run in order and depend on each other: ".." goes from base/Levels up to base,
  // "Levels" is then taken relative to base, and "Missing/" names no folder, so base/Levels stays
  // in place.
  for (const Case& c : std::vector<Case>{{base + "/Levels/", base + "/Levels"},
                                         {base + "\\Levels\\", base + "/Levels"},
                                         {"..", base},
                                         {"Levels", base + "/Levels"},
                                         {"Missing/", base + "/Levels"},
                                         {"/", "/"}}) {
    SCOPED_TRACE(c.set);
    SetWorkingFolder(c.set);
    EXPECT_EQ(WorkingFolder(), c.expected);
  }
  // The folder goes back to base first, so "Levels" below is found relative to it.
  SetWorkingFolder(base);
  folder.Write("Levels/Level 1", "L");
  SetWorkingFolder("Levels");
  EXPECT_TRUE(OpenForReading("Level 1")) << "relative names follow the working folder";
}

TEST_F(FilesTest, InitPlatformStartsInTheProgramFolder) {
  InitPlatform();
  // On Linux, /proc/self/exe links to the running program.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(WorkingFolder(), program.parent_path().string());
}

// ------------------------------------------------------------ built-in files

const std::uint8_t SampleBytes[] = {'P', 'N', 'G', 0, 255};

TEST_F(FilesTest, BuiltInNamesOpenInAnyLetterCase) {
  RegisterEmbeddedFile("Images/Sample.png", SampleBytes, sizeof SampleBytes);
  // The "incbin::" prefix matches in any letter case.
  for (const char* name : {"incbin::Images/Sample.png", "INCBIN::Images/Sample.png", "Incbin::Images/Sample.png"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsBuiltInName(name));
    const Stream stream = OpenBuiltInFile(name);
    ASSERT_TRUE(stream);
    EXPECT_EQ(FetchAllBytes(stream), Bytes(std::begin(SampleBytes), std::end(SampleBytes)));
    EXPECT_TRUE(StreamAtEnd(stream));
  }
  // The rest of the name is case-sensitive, a name without the prefix is not a built-in name, and
  // a prefix that is cut short matches nothing.
  for (const char* name : {"incbin::Images/Other.png", "incbin::images/sample.png", "Images/Sample.png", "incbin:"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(OpenBuiltInFile(name));
  }
}

TEST_F(FilesTest, DiskNamesNeverReachBuiltInFiles) {
  RegisterEmbeddedFile("Images/Sample.png", SampleBytes, sizeof SampleBytes);
  // Ordinary opens never look at the built-in table, not even with the prefix.
  EXPECT_FALSE(OpenForReading("incbin::Images/Sample.png"));
  EXPECT_FALSE(OpenByteStream("Images/Sample.png", 1, 1));
  folder.Write("incbin::Images/Sample.png", "disk");
  // A disk file whose name literally begins with the prefix is read from the disk.
  EXPECT_EQ(FetchAllBytes(OpenForReading("incbin::Images/Sample.png")), BytesOf("disk"));
  folder.Write("Images/Sample.png", "also disk");
  Bytes bytes;
  // ReadResource takes a plain name from the disk and a prefixed name from the built-in table.
  EXPECT_TRUE(ReadResource("Images/Sample.png", bytes));
  EXPECT_EQ(bytes, BytesOf("also disk"));
  EXPECT_TRUE(ReadResource("incbin::Images/Sample.png", bytes));
  // The same vector is reused; its size of 5 shows it now holds SampleBytes.
  EXPECT_EQ(bytes.size(), sizeof SampleBytes);
}

TEST_F(FilesTest, BuiltInStreamsAreReadOnlyAndEndLikeFiles) {
  {
    Bytes temporary = {1, 2, 3};
    RegisterEmbeddedFile("Sfx/Short.ogg", temporary.data(), temporary.size());
  }   // the registered bytes must not depend on the caller's buffer
  const Stream stream = OpenBuiltInFile("incbin::Sfx/Short.ogg");
  // The store is ignored: the first byte still reads as 1.
  StoreByte(stream, 9);
  EXPECT_EQ(FetchByte(stream), 1);
  EXPECT_EQ(BytesLeft(stream), 2);
  // Only two bytes are left, so a four-byte read stops the program, just as it does with a short
  // disk file.
  EXPECT_THROW(FetchInt32(stream), headless::ProgramExit);
}

TEST_F(FilesTest, EveryBuiltInFileOfTheProgramOpens) {
  RegisterBuiltInFiles();
  // The table ends at an entry whose name is null; each entry's end minus its begin gives its size
  // in bytes.
  for (const BuiltInFileEntry* entry = BuiltInFileTable(); entry->name != nullptr; ++entry) {
    SCOPED_TRACE(entry->name);
    const Stream stream = OpenBuiltInFile(std::string("incbin::") + entry->name);
    ASSERT_TRUE(stream);
    EXPECT_EQ(BytesLeft(stream), entry->end - entry->begin);
  }
}

}  // namespace
