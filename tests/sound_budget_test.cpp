// Sound files the decoder cannot afford: a file too long to read, streams of
// more channels than a sound may have, and setup headers whose codebooks
// would overflow the decoder's stack or take more memory than a song
// deserves. Each is refused with one line on standard error that names it,
// and the songs beside it still load and play. The hostile files are one of
// our own effects with codebooks added to its setup header, tones of many
// channels encoded here, and a sparse file.
#include "game/music.h"
#include "game_support.h"
#include "sound_fixtures.h"
#include "platform/sound_budget.h"
#include "test_support.h"

#include <ogg/ogg.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One of our own sound files, from the assets.
Bytes Shipped(const std::string& name) {
  Bytes bytes = ReadBytes(std::string(QV_SOURCE_DIR "/assets/") + name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

// A codebook of `entries` codewords, all `length` bits long, written as one
// run of the ordered form and without a value lookup: a few bytes of header
// for any number of entries.
struct ExtraBook {
  long entries;
  int length;
};

void WriteBook(oggpack_buffer& out, const ExtraBook& book) {
  oggpack_write(&out, 0x564342, 24);   // the codebook sync pattern
  oggpack_write(&out, 1, 16);          // one dimension
  oggpack_write(&out, static_cast<unsigned long>(book.entries), 24);
  oggpack_write(&out, 1, 1);           // ordered
  oggpack_write(&out, static_cast<unsigned long>(book.length - 1), 5);
  int runBits = 0;
  for (long left = book.entries; left > 0; left >>= 1) ++runBits;
  oggpack_write(&out, static_cast<unsigned long>(book.entries), runBits);
  oggpack_write(&out, 0, 4);           // no value lookup
}

// Copies bits [from, to) of a packet.
void CopyBits(oggpack_buffer& out, const ogg_packet& packet, long from, long to) {
  oggpack_buffer in;
  oggpack_readinit(&in, packet.packet, static_cast<int>(packet.bytes));
  oggpack_adv(&in, static_cast<int>(from));
  for (long at = from; at < to; ++at) oggpack_write(&out, static_cast<unsigned long>(oggpack_read(&in, 1)), 1);
}

// The page at `at` of an Ogg file, and its length.
std::size_t PageLength(const Bytes& ogg, std::size_t at) {
  std::size_t length = 27 + ogg.at(at + 26);
  for (std::size_t i = 0; i < ogg.at(at + 26); ++i) length += ogg[at + 27 + i];
  return length;
}

// The single-stream file with its header packet `which` (0 identification,
// 1 comments, 2 setup) replaced by what `rewrite` makes of it, the three
// header packets paged anew and the sound's own pages after them
// renumbered, so that only that header differs.
Bytes WithHeaderRewritten(const Bytes& ogg, std::size_t which, const std::function<Bytes(const ogg_packet&)>& rewrite) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  std::memcpy(ogg_sync_buffer(&sync, static_cast<long>(ogg.size())), ogg.data(), ogg.size());
  ogg_sync_wrote(&sync, static_cast<long>(ogg.size()));
  ogg_page page;
  ogg_stream_state in;
  std::vector<ogg_packet> headers;
  std::vector<Bytes> kept;   // the packets' bytes, which libogg reuses
  std::size_t headerBytes = 0;
  int headerPages = 0;
  while (headers.size() < 3 && ogg_sync_pageout(&sync, &page) == 1) {
    if (headerPages++ == 0) ogg_stream_init(&in, ogg_page_serialno(&page));
    headerBytes += static_cast<std::size_t>(page.header_len + page.body_len);
    ogg_stream_pagein(&in, &page);
    ogg_packet packet;
    while (headers.size() < 3 && ogg_stream_packetout(&in, &packet) == 1) {
      kept.emplace_back(packet.packet, packet.packet + packet.bytes);
      headers.push_back(packet);
      headers.back().packet = kept.back().data();
    }
  }
  for (std::size_t i = 0; i < headers.size(); ++i) headers[i].packet = kept[i].data();
  EXPECT_EQ(headers.size(), 3u);

  ogg_packet& rewritten = headers.at(which);
  const Bytes replacement = rewrite(rewritten);
  rewritten.packet = const_cast<unsigned char*>(replacement.data());
  rewritten.bytes = static_cast<long>(replacement.size());

  Bytes result;
  auto append = [&](const ogg_page& p) {
    result.insert(result.end(), p.header, p.header + p.header_len);
    result.insert(result.end(), p.body, p.body + p.body_len);
  };
  ogg_stream_state repaged;
  ogg_stream_init(&repaged, in.serialno);
  int pages = 0;
  for (ogg_packet& packet : headers) {
    ogg_stream_packetin(&repaged, &packet);
    while (ogg_stream_flush(&repaged, &page)) append(page), ++pages;
  }
  for (std::size_t at = headerBytes; at < ogg.size(); at += PageLength(ogg, at)) {
    Bytes copy(ogg.begin() + static_cast<long>(at), ogg.begin() + static_cast<long>(at + PageLength(ogg, at)));
    const auto sequence = static_cast<std::uint32_t>(pages++);
    for (int i = 0; i < 4; ++i) copy[18 + i] = static_cast<std::uint8_t>(sequence >> (8 * i));
    const long header = 27 + copy[26];
    ogg_page own{copy.data(), header, copy.data() + header, static_cast<long>(copy.size()) - header};
    ogg_page_checksum_set(&own);
    result.insert(result.end(), copy.begin(), copy.end());
  }
  ogg_stream_clear(&repaged);
  ogg_stream_clear(&in);
  ogg_sync_clear(&sync);
  return result;
}

// The packet that oggpack_buffer holds.
Bytes PacketOf(oggpack_buffer& out) {
  Bytes packet(oggpack_get_buffer(&out), oggpack_get_buffer(&out) + oggpack_bytes(&out));
  oggpack_writeclear(&out);
  return packet;
}

// The file with `books` appended to the codebooks of its setup header.
Bytes WithExtraCodebooks(const Bytes& ogg, const std::vector<ExtraBook>& books) {
  return WithHeaderRewritten(ogg, 2, [&](const ogg_packet& setup) {
    const VorbisSetupDemand demand = MeasureVorbisSetup(setup.packet, static_cast<std::size_t>(setup.bytes));
    EXPECT_TRUE(demand.readable);
    oggpack_buffer out;
    oggpack_writeinit(&out);
    CopyBits(out, setup, 0, 56);   // the packet type and "vorbis"
    oggpack_write(&out, static_cast<unsigned long>(demand.codebooks - 1 + static_cast<int>(books.size())), 8);
    CopyBits(out, setup, 64, demand.codebooksEndBit);
    for (const ExtraBook& book : books) WriteBook(out, book);
    CopyBits(out, setup, demand.codebooksEndBit, 8 * setup.bytes);
    return PacketOf(out);
  });
}

// A comment header of `count` comments of `length` letters, with no vendor's
// name. The header is whole bytes: written directly, as libogg's bit writer
// grows its buffer a few hundred bytes at a time.
Bytes CommentHeader(long count, long length) {
  Bytes packet = BytesOf("\x03vorbis");
  auto put32 = [&](long value) {
    for (int i = 0; i < 4; ++i) packet.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  put32(0);
  put32(count);
  for (long i = 0; i < count; ++i) {
    put32(length);
    packet.insert(packet.end(), static_cast<std::size_t>(length), 'a');
  }
  packet.push_back(1);   // the framing bit
  return packet;
}

// The file with that comment header in place of its own.
Bytes WithComments(const Bytes& ogg, long count, long length) {
  return WithHeaderRewritten(ogg, 1, [&](const ogg_packet&) { return CommentHeader(count, length); });
}

// One of our effects whose setup header carries a codebook of 8,388,607
// entries: a few kilobytes that would have the decoder put 100 MB on its stack.
Bytes StackBreaker() { return WithExtraCodebooks(Shipped("Sfx/Options.ogg"), {{8388607, 23}}); }

// The lines of what was written to standard error.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One line that names the file and gives the reason.
void ExpectRefusalLine(const std::string& line, const std::string& path, const std::string& reason) {
  EXPECT_EQ(line.rfind("Quorvex: sound \"" + path + "\" not loaded: ", 0), 0u) << line;
  EXPECT_NE(line.find(reason), std::string::npos) << line;
}

// Loads `file` as a sound of a fresh folder: it plays when `refusal` is
// null, and otherwise is refused with one line that gives that reason.
void ExpectLoadedOrRefused(const Bytes& file, int loop, const char* refusal) {
  TempFolder folder;
  folder.Write("Test.ogg", file);
  testing::internal::CaptureStderr();
  const Sound sound = LoadSoundClip("Test.ogg", loop);
  const std::string said = testing::internal::GetCapturedStderr();
  if (refusal == nullptr) {
    EXPECT_TRUE(sound) << "a file inside every limit plays";
    EXPECT_EQ(said, "");
    return;
  }
  EXPECT_FALSE(sound);
  const std::vector<std::string> lines = LinesOf(said);
  ASSERT_EQ(lines.size(), 1u) << said;
  ExpectRefusalLine(lines[0], "Test.ogg", refusal);
}

class RefusedSongs : public PlatformTest {};

// An identification header as the Vorbis I format lays it out: the version,
// the channels, the rate, three bit rates, the two block sizes as powers of
// two and the framing bit; `cut` drops bytes from its end.
Bytes Identification(long version, int channels, int shortBits, int longBits, std::size_t cut = 0) {
  oggpack_buffer out;
  oggpack_writeinit(&out);
  for (const char c : std::string("\x01vorbis")) oggpack_write(&out, static_cast<unsigned char>(c), 8);
  oggpack_write(&out, static_cast<unsigned long>(version), 32);
  oggpack_write(&out, static_cast<unsigned long>(channels), 8);
  oggpack_write(&out, 44100, 32);
  for (int i = 0; i < 3; ++i) oggpack_write(&out, 0, 32);
  oggpack_write(&out, static_cast<unsigned long>(shortBits), 4);
  oggpack_write(&out, static_cast<unsigned long>(longBits), 4);
  oggpack_write(&out, 1, 1);
  Bytes packet(oggpack_get_buffer(&out), oggpack_get_buffer(&out) + oggpack_bytes(&out) - cut);
  oggpack_writeclear(&out);
  return packet;
}

// A setup header of one codebook of 65,536 entries in 8 dimensions, one
// empty floor and `residues` residues that each classify by that codebook
// into 4 classes: 4 to the 8th combinations, a map of 65,536 entries each.
Bytes ResidueHeavySetup(int residues) {
  oggpack_buffer out;
  oggpack_writeinit(&out);
  for (const char c : std::string("\x05vorbis")) oggpack_write(&out, static_cast<unsigned char>(c), 8);
  oggpack_write(&out, 0, 8);   // one codebook
  oggpack_write(&out, 0x564342, 24);
  oggpack_write(&out, 8, 16);
  oggpack_write(&out, 65536, 24);
  oggpack_write(&out, 1, 1);
  oggpack_write(&out, 15, 5);   // all 16 bits long
  oggpack_write(&out, 65536, 17);
  oggpack_write(&out, 0, 4);
  oggpack_write(&out, 0, 6);    // one time domain placeholder
  oggpack_write(&out, 0, 16);
  oggpack_write(&out, 0, 6);    // one floor of type 1 without partitions
  oggpack_write(&out, 1, 16);
  oggpack_write(&out, 0, 5);
  oggpack_write(&out, 0, 2);
  oggpack_write(&out, 0, 4);
  oggpack_write(&out, static_cast<unsigned long>(residues - 1), 6);
  for (int i = 0; i < residues; ++i) {
    oggpack_write(&out, 0, 16);   // type, begin, end, partition size
    oggpack_write(&out, 0, 24);
    oggpack_write(&out, 0, 24);
    oggpack_write(&out, 0, 24);
    oggpack_write(&out, 3, 6);    // four classes
    oggpack_write(&out, 0, 8);    // classified by codebook 0
    for (int c = 0; c < 4; ++c) oggpack_write(&out, 0, 4);
  }
  return PacketOf(out);
}

}  // namespace

TEST(SoundBudget, ShippedSoundsAreAffordable) {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"/assets/Music", "/assets/Sfx"})
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QV_SOURCE_DIR) + folder))
      files.push_back(entry.path());
  ASSERT_GE(files.size(), 29u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const Bytes bytes = ReadBytes(file.string());
    EXPECT_LE(static_cast<std::int64_t>(bytes.size()), MaxSoundFileBytes);
    const VorbisVerdict verdict = WeighVorbisStreams(bytes.data(), bytes.size());
    EXPECT_TRUE(verdict.affordable) << verdict.why;
  }
}

TEST(SoundBudget, CodebooksAreWeighedBeforeDecoding) {
  struct Case {
    const char* name;
    std::vector<ExtraBook> books;
    const char* refusal;   // a part of the reason, or null when the sound loads
  };
  headless::Reset();
  const Bytes effect = Shipped("Sfx/Options.ogg");
  for (const Case& c : std::vector<Case>{
           {"a small extra codebook", {{2, 1}}, nullptr},
           {"a codebook as large as allowed", {{65536, 16}}, nullptr},
           {"one entry more", {{65537, 17}}, "a codebook of 65537 entries"},
           {"millions of entries", {{8388607, 23}}, "a codebook of 8388607 entries"},
           {"seven large codebooks", std::vector<ExtraBook>(7, {65536, 16}), nullptr},
           {"nine large codebooks", std::vector<ExtraBook>(9, {65536, 16}), "decoder tables of "}}) {
    SCOPED_TRACE(c.name);
    ExpectLoadedOrRefused(WithExtraCodebooks(effect, c.books), 1, c.refusal);
  }
}

TEST(SoundBudget, IdentificationHeadersAreRead) {
  struct Case {
    const char* name;
    Bytes packet;
    bool readable;
    int channels;
    std::int64_t bufferBytes;
  };
  for (const Case& c : std::vector<Case>{
           {"ours: stereo, 256 and 2048", Identification(0, 2, 8, 11), true, 2, 2 * 2048 * 8},
           {"the largest allowed", Identification(0, 8, 13, 13), true, 8, 8 * 8192 * 8},
           {"the most channels there are", Identification(0, 255, 6, 13), true, 255, 255 * 8192 * 8},
           {"no channel", Identification(0, 0, 8, 11), false, 0, 0},
           {"another version", Identification(1, 2, 8, 11), false, 0, 0},
           {"a short block of 32", Identification(0, 2, 5, 11), false, 2, 0},
           {"a long block of 16384", Identification(0, 2, 8, 14), false, 2, 0},
           {"a short block longer than the long", Identification(0, 2, 12, 11), false, 2, 0},
           {"cut before the block sizes", Identification(0, 2, 8, 11, 2), false, 2, 0},
           {"the prefix alone", BytesOf("\x01vorbis"), false, 0, 0},
           {"a setup header", ResidueHeavySetup(1), false, 0, 0}}) {
    SCOPED_TRACE(c.name);
    const VorbisIdentityDemand demand = MeasureVorbisIdentification(c.packet.data(), c.packet.size());
    EXPECT_EQ(demand.readable, c.readable);
    EXPECT_EQ(demand.channels, c.channels);
    EXPECT_EQ(demand.bufferBytes, c.bufferBytes);
  }
}

// Each channel costs the decoder a buffer as long as its long block for as
// long as the sound plays: a file of hundreds of channels is refused before
// the decoder allocates them.
TEST(SoundBudget, ChannelsAreCountedBeforeDecoding) {
  struct Case {
    int channels;
    const char* refusal;
  };
  headless::Reset();
  for (const Case& c : std::vector<Case>{{1, nullptr},
                                         {2, nullptr},
                                         {8, nullptr},
                                         {9, "a stream of 9 channels, more than the 8 allowed"},
                                         {255, "a stream of 255 channels, more than the 8 allowed"}}) {
    SCOPED_TRACE(c.channels);
    ExpectLoadedOrRefused(EncodeTone(22050, c.channels, 0.05, 0.5), 0, c.refusal);
  }
}

// The decoder keeps a copy of every comment, each in an allocation of its
// own, while the sound plays: a file of millions of empty comments would hold
// hundreds of megabytes for every playing of a song.
TEST(SoundBudget, CommentsAreWeighedBeforeDecoding) {
  struct Case {
    const char* name;
    long count, length;
    const char* refusal;
  };
  headless::Reset();
  const Bytes effect = Shipped("Sfx/Options.ogg");
  for (const Case& c : std::vector<Case>{{"no comment", 0, 0, nullptr},
                                         {"a picture's worth of text", 1, 4 << 20, nullptr},
                                         {"a thousand comments", 1000, 30, nullptr},
                                         {"a million empty comments", 1000000, 0, "decoder tables of "}}) {
    SCOPED_TRACE(c.name);
    ExpectLoadedOrRefused(WithComments(effect, c.count, c.length), 1, c.refusal);
  }
}

TEST(SoundBudget, CommentHeadersAreMeasured) {
  // Two comments written and `claimed` in the count.
  auto claiming = [](long claimed) {
    Bytes packet = CommentHeader(2, 5);
    for (int i = 0; i < 4; ++i) packet.at(11 + i) = static_cast<std::uint8_t>(claimed >> (8 * i));
    return packet;
  };
  struct Case {
    const char* name;
    Bytes packet;
    bool readable;
    std::int64_t bytes;
  };
  for (const Case& c : std::vector<Case>{{"no comment", CommentHeader(0, 0), true, 48},
                                         {"two comments", CommentHeader(2, 5), true, 3 * 48 + 10},
                                         {"a long one", CommentHeader(1, 1 << 20), true, 2 * 48 + (1 << 20)},
                                         {"one more claimed", claiming(3), false, 0},
                                         {"a billion claimed", claiming(1L << 30), false, 0},
                                         {"a length past the end", Bytes(BytesOf("\x03vorbis\xff\xff")), false, 0},
                                         {"an identification header", Identification(0, 2, 8, 11), false, 0}}) {
    SCOPED_TRACE(c.name);
    const VorbisCommentDemand demand = MeasureVorbisComments(c.packet.data(), c.packet.size());
    EXPECT_EQ(demand.readable, c.readable);
    if (c.readable) {
      EXPECT_EQ(demand.bytes, c.bytes);
    }
  }
  // A damaged comment header refuses the file without a reason, as the
  // decoder would refuse it.
  const Bytes damaged =
      WithHeaderRewritten(Shipped("Sfx/Options.ogg"), 1, [&](const ogg_packet&) { return claiming(3); });
  const VorbisVerdict verdict = WeighVorbisStreams(damaged.data(), damaged.size());
  EXPECT_FALSE(verdict.affordable);
  EXPECT_EQ(verdict.why, "");
}

// The decoder reads the headers of every part of a chained file when it opens
// it, and builds a part's tables when the song reaches it.
TEST(SoundBudget, EveryPartOfAChainIsWeighed) {
  Bytes chain = Shipped("Sfx/Gold.ogg");
  const Bytes second = StackBreaker();
  EXPECT_TRUE(WeighVorbisStreams(chain.data(), chain.size()).affordable);
  chain.insert(chain.end(), second.begin(), second.end());
  const VorbisVerdict verdict = WeighVorbisStreams(chain.data(), chain.size());
  EXPECT_FALSE(verdict.affordable);
  EXPECT_NE(verdict.why.find("a codebook of 8388607 entries"), std::string::npos) << verdict.why;
}

TEST(SoundBudget, ResidueMapsAreWeighed) {
  for (const int residues : {2, 4}) {
    SCOPED_TRACE(residues);
    const Bytes setup = ResidueHeavySetup(residues);
    const VorbisSetupDemand demand = MeasureVorbisSetup(setup.data(), setup.size());
    EXPECT_TRUE(demand.readable);
    EXPECT_EQ(demand.largestCodebook, 65536);
    EXPECT_EQ(demand.tableBytes > MaxDecoderTableBytes, residues == 4) << demand.tableBytes;
  }
}

// A Music folder with two good songs beside a file of 64 GB (sparse, taking
// no disk), one whose codebooks would overflow the decoder's stack and one
// of 255 channels.
TEST_F(RefusedSongs, AreNamedOnceAndTheOthersPlay) {
  FreshGame();
  folder.Write("Music/A.ogg", Shipped("Sfx/Gold.ogg"));
  folder.Write("Music/Bomb.ogg", StackBreaker());
  folder.Write("Music/Huge.ogg", Bytes{});
  ASSERT_EQ(truncate(folder.File("Music/Huge.ogg").c_str(), off_t{64} << 30), 0);
  folder.Write("Music/Wide.ogg", EncodeTone(22050, 255, 0.05, 0.5));
  folder.Write("Music/Z.ogg", Shipped("Sfx/Jump.ogg"));

  testing::internal::CaptureStderr();
  PrecacheMusic(0);
  std::vector<std::string> lines = LinesOf(testing::internal::GetCapturedStderr());
  std::sort(lines.begin(), lines.end());
  ASSERT_EQ(lines.size(), 3u);
  ExpectRefusalLine(lines[0], "Music/Bomb.ogg", "a codebook of 8388607 entries");
  ExpectRefusalLine(lines[1], "Music/Huge.ogg", "a file of 68719476736 bytes");
  ExpectRefusalLine(lines[2], "Music/Wide.ogg", "a stream of 255 channels");

  ASSERT_EQ(MusicCache.size(), 5u);
  for (const auto& entry : MusicCache) {
    SCOPED_TRACE(entry->Path);
    const bool good = entry->Path == "Music/A.ogg" || entry->Path == "Music/Z.ogg";
    EXPECT_EQ(static_cast<bool>(entry->Music), good);
    const Channel channel = PlayMusic(entry->Path);
    EXPECT_EQ(ChannelBusy(channel), good ? 1 : 0);
  }
}
