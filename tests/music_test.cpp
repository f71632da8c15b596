// The music cache and PlayMusic on the headless mixer: which files are
// cached, how paths are found, and when a song goes on, restarts or stops.
#include "game/music.h"
#include "game_support.h"
#include "test_support.h"

#include <sys/stat.h>

#include <vector>

namespace {

// A Music folder holding two songs (one named in capitals), a text file whose
// name holds "ogg", a folder named like a song and a file without "ogg".
class MusicTest : public PlatformTest {
 protected:
  // Each test starts from FreshGame with a Music folder of five entries; only the three regular
  // files whose names hold "ogg" in any letter case are ever cached, as
  // CacheTakesRegularFilesNamedOgg checks.
  void SetUp() override {
    PlatformTest::SetUp();
    FreshGame();
    // The built-in Gold sound supplies real Ogg bytes, so A.ogg and B.OGG load as sounds, while
    // the same bytes in notes.txt are never looked at.
    Stream song = OpenBuiltInFile("incbin::Sfx/Gold.ogg");
    ASSERT_TRUE(song);
    const Bytes bytes = FetchAllBytes(song);
    CloseByteStream(song);
    folder.Write("Music/A.ogg", bytes);
    folder.Write("Music/B.OGG", bytes);
    // Holds text: it is cached for its name but loads as no sound, so finding and playing it both
    // fail.
    folder.Write("Music/foggy.txt", std::string("not a sound"));
    folder.Write("Music/notes.txt", bytes);
    // A directory with a song's name, which the cache passes over because it is not a regular
    // file.
    mkdir(folder.File("Music/x.ogg").c_str(), 0755);
  }

  // Paths in cache order, which follows the order the folder lists them in.
  static std::vector<std::string> CachedPaths() {
    std::vector<std::string> paths;
    for (const auto& entry : MusicCache) paths.push_back(entry->Path);
    return paths;
  }
};

}  // namespace

TEST_F(MusicTest, CacheTakesRegularFilesNamedOgg) {
  PrecacheMusic(0);
  EXPECT_EQ(CachedPaths(), (std::vector<std::string>{"Music/A.ogg", "Music/B.OGG", "Music/foggy.txt"}));
  ASSERT_EQ(MusicCache.size(), 3u);
  EXPECT_TRUE(MusicCache[0]->Music);
  EXPECT_TRUE(MusicCache[1]->Music);
  EXPECT_FALSE(MusicCache[2]->Music) << "cached, but as no sound";
  PrecacheMusic(0);
  EXPECT_EQ(MusicCache.size(), 3u) << "a second run adds nothing";
}

// With 1, each call adds at most one new file; after the three cacheable files the fourth call
// adds none.
TEST_F(MusicTest, OneOnlyTakesOneNewFileACall) {
  for (std::size_t expected : {1u, 2u, 3u, 3u}) {
    PrecacheMusic(1);
    EXPECT_EQ(MusicCache.size(), expected);
  }
}

TEST_F(MusicTest, MissingFolderCachesNothing) {
  // The working folder becomes the Music folder itself, so the relative Music folder the cache
  // looks in does not exist under it.
  SetWorkingFolder(folder.File("Music"));
  PrecacheMusic(0);
  EXPECT_TRUE(MusicCache.empty());
}

TEST_F(MusicTest, FindIgnoresLetterCaseOnly) {
  PrecacheMusic(0);
  struct Case {
    const char* path;
    bool found;
  };
  // Only letter case is ignored: a backslash is not taken as a separator, a cached file without
  // sound is not found, and the empty path matches nothing.
  for (const Case& c : std::vector<Case>{{"Music/A.ogg", true},
                                         {"music/b.ogg", true},
                                         {"MUSIC/A.OGG", true},
                                         {"Music\\A.ogg", false},
                                         {"Music/foggy.txt", false},
                                         {"Music/C.ogg", false},
                                         {"", false}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(static_cast<bool>(FindPrecachedMusic(c.path)), c.found);
  }
}

TEST_F(MusicTest, PlayMusicKeepsRestartsOrStops) {
  PrecacheMusic(0);
  const Channel first = PlayMusic("Music/A.ogg");
  ASSERT_TRUE(first);
  EXPECT_EQ(ChannelBusy(first), 1);

  headless::AdvanceMs(2000);   // longer than the song: it loops on
  EXPECT_EQ(PlayMusic("Music/A.ogg"), first) << "the same path goes on";

  // After a halt the same path no longer counts as playing and gets a fresh channel.
  HaltChannel(first);
  const Channel restarted = PlayMusic("Music/A.ogg");
  EXPECT_TRUE(restarted);
  EXPECT_FALSE(restarted == first) << "a stopped song starts again";

  // A paused channel is treated like a stopped one: PlayMusic starts a new channel and the held
  // one stays not busy.
  HoldChannel(restarted);
  const Channel afterPause = PlayMusic("Music/A.ogg");
  EXPECT_FALSE(afterPause == restarted) << "a paused song starts again too";
  EXPECT_EQ(ChannelBusy(restarted), 0);

  const Channel other = PlayMusic("Music/B.OGG");
  EXPECT_TRUE(other);
  EXPECT_EQ(ChannelBusy(afterPause), 0) << "another path stops the first";
  // MusicNameDiffers is case sensitive, unlike FindPrecachedMusic, which is why a path in other
  // letter case restarts the song below.
  EXPECT_EQ(MusicNameDiffers("Music/B.OGG"), 0);
  EXPECT_EQ(MusicNameDiffers("music/b.ogg"), 1);

  // Paths differing only in letter case restart the song each time.
  const Channel lower = PlayMusic("music/b.ogg");
  EXPECT_TRUE(lower);
  EXPECT_FALSE(lower == other);
  EXPECT_EQ(ChannelBusy(other), 0);
  const Channel upper = PlayMusic("Music/B.OGG");
  EXPECT_FALSE(upper == lower);
}

TEST_F(MusicTest, UnknownOrSilentPathPlaysNothing) {
  PrecacheMusic(0);
  const Channel playing = PlayMusic("Music/A.ogg");
  struct Case {
    const char* path;
  };
  // Three ways to name nothing playable: a backslash path, a cached silent file and a file never
  // cached; each call still stops what was playing.
  for (const Case& c : std::vector<Case>{{"Music\\A.ogg"}, {"Music/foggy.txt"}, {"Music/none.ogg"}}) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(PlayMusic(c.path));
    EXPECT_FALSE(PlayMusic(c.path)) << "asked again, still nothing";
  }
  EXPECT_EQ(ChannelBusy(playing), 0) << "the song before was stopped";
}

TEST_F(MusicTest, EffectsGoToTheSoundChannel) {
  PrecacheMusic(0);
  PlayEffect(MusicCache[0]->Music);
  EXPECT_TRUE(SoundChannel);
  // A null sound leaves SoundChannel empty rather than keeping the earlier channel.
  PlayEffect(nullptr);
  EXPECT_FALSE(SoundChannel);
}

TEST_F(MusicTest, TwoNamesDifferingInCaseFindTheFirst) {
  // A second, different sound under b.ogg, so on a case-sensitive folder the cache holds two
  // entries whose paths differ only in case.
  Stream song = OpenBuiltInFile("incbin::Sfx/Jump.ogg");
  ASSERT_TRUE(song);
  folder.Write("Music/b.ogg", FetchAllBytes(song));
  CloseByteStream(song);
  PrecacheMusic(0);
  Sound first, second;
  for (const auto& entry : MusicCache) {
    if (entry->Path == "Music/B.OGG") first = entry->Music;
    if (entry->Path == "Music/b.ogg") second = entry->Music;
  }
  ASSERT_TRUE(first && second);
  ASSERT_NE(first, second);
  // The case-blind lookup returns the first match in cache order, not the entry with the exact
  // case.
  EXPECT_EQ(FindPrecachedMusic("Music/b.ogg"), first) << "the folder lists B.OGG first";
}
