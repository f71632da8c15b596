// The header check: libogg splits a file into pages and packets and reads
// the headers' bits; the walk over them follows the Vorbis I format far
// enough to price every buffer and table the decoder would build.
#include "platform/sound_budget.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// What the decoder keeps for each codebook entry: its code length, its
// codeword, its place in the sorted decode table and that table's index and
// length, about 26 bytes.
constexpr std::int64_t CodebookBytesPerEntry = 32;
// A codebook with a value lookup also keeps each entry's vector as floats,
// and the packed values it unpacks them from as longs.
constexpr std::int64_t BytesPerVectorValue = sizeof(float);
constexpr std::int64_t BytesPerLookupValue = sizeof(long);
// A residue decodes its classifications through a map with one allocation
// for each combination: a pointer, the allocator's own bookkeeping, and one
// int for each dimension of the classbook.
constexpr std::int64_t ResidueBytesPerCombination = 48;
constexpr std::int64_t BytesPerCombinationValue = sizeof(int);
// What the decoder keeps for each stream beside its tables: the stream's
// setup, comments, offsets and Ogg state.
constexpr std::int64_t BytesPerStream = 32 << 10;

// The format's own limits: codeword lengths up to 32 bits, and a codebook's
// dimensions and entries fitting 24 bits together (the decoder refuses more).
constexpr int LongestCodeword = 32;
constexpr int CodebookSizeBits = 24;
constexpr long CodebookSync = 0x564342;   // "BCV", least significant byte first
constexpr int CommentPacketType = 3;
constexpr int SetupPacketType = 5;
constexpr int IdentificationPacketType = 1;
constexpr std::size_t PacketPrefixBytes = 7;   // the type byte and "vorbis"
// Block sizes are written as powers of two, from 64 to 8,192 samples.
constexpr int ShortestBlockBits = 6;
constexpr int LongestBlockBits = 13;
// For each channel and sample of the long block: a float in the decoder's
// output buffer and one in the block it decodes (measured: 8.4 bytes with
// the residue's bookkeeping beside them).
constexpr std::int64_t BufferBytesPerChannelSample = 2 * sizeof(float);
// For each comment and the vendor's name: its pointer, its length and the
// allocator's bookkeeping of its copy (measured: 40 bytes for an empty one).
constexpr std::int64_t BytesPerComment = 48;

// Bits of the packet up to 32 at a time, least significant first; a read past
// the end marks the whole header as damaged.
class HeaderBits {
 public:
  HeaderBits(const std::uint8_t* data, std::size_t size) : bits_(static_cast<std::int64_t>(size) * 8) {
    oggpack_readinit(&buffer_, const_cast<unsigned char*>(data), static_cast<int>(size));
  }
  long Read(int count) {
    const long value = oggpack_read(&buffer_, count);
    if (value < 0) failed_ = true;
    return failed_ ? 0 : value;
  }
  void Skip(std::int64_t count) {
    if (failed_ || count > bits_ - oggpack_bits(&buffer_)) {
      failed_ = true;
      return;
    }
    oggpack_adv(&buffer_, static_cast<int>(count));
  }
  // A book number that names no codebook is a fault like a short packet.
  void ReadBook(int codebooks) {
    if (Read(8) >= codebooks) failed_ = true;
  }
  void Fail() { failed_ = true; }
  bool Failed() const { return failed_; }
  long Position() { return oggpack_bits(&buffer_); }

 private:
  oggpack_buffer buffer_{};
  std::int64_t bits_;
  bool failed_ = false;
};

int BitsOf(std::int64_t value) {
  int bits = 0;
  for (; value > 0; value >>= 1) ++bits;
  return bits;
}

// The greatest r with r to the power dimensions not above entries: how many
// values a lattice codebook packs.
std::int64_t LatticeValues(std::int64_t entries, std::int64_t dimensions) {
  auto fits = [&](std::int64_t r) {
    std::int64_t power = 1;
    for (std::int64_t i = 0; i < dimensions; ++i)
      if ((power *= r) > entries) return false;
    return true;
  };
  auto r = static_cast<std::int64_t>(std::pow(static_cast<double>(entries), 1.0 / static_cast<double>(dimensions)));
  while (r > 0 && !fits(r)) --r;
  while (fits(r + 1)) ++r;
  return r;
}

struct Codebook {
  std::int64_t dimensions = 0;
  std::int64_t entries = 0;
};

// One codebook: its size, the codeword lengths (listed, sparse or in runs)
// and its value lookup. The entries are checked before the lengths are read,
// so a hostile count costs no time either.
Codebook ReadCodebook(HeaderBits& bits, VorbisSetupDemand& demand) {
  Codebook book;
  if (bits.Read(24) != CodebookSync) bits.Fail();
  book.dimensions = bits.Read(16);
  book.entries = bits.Read(24);
  if (bits.Failed() || book.dimensions < 1 || BitsOf(book.dimensions) + BitsOf(book.entries) > CodebookSizeBits) {
    bits.Fail();
    return book;
  }
  demand.largestCodebook = std::max(demand.largestCodebook, book.entries);
  if (book.entries > MaxCodebookEntries) return book;
  demand.tableBytes += book.entries * CodebookBytesPerEntry;

  if (bits.Read(1) == 0) {
    const bool sparse = bits.Read(1) != 0;
    for (std::int64_t entry = 0; entry < book.entries && !bits.Failed(); ++entry)
      if (!sparse || bits.Read(1) != 0) bits.Read(5);
  } else {
    int length = static_cast<int>(bits.Read(5)) + 1;
    for (std::int64_t entry = 0; entry < book.entries && !bits.Failed(); ++length) {
      const long run = bits.Read(BitsOf(book.entries - entry));
      if (length > LongestCodeword || run > book.entries - entry) bits.Fail();
      entry += run;
    }
  }

  const long lookup = bits.Read(4);
  if (lookup == 0) return book;
  if (lookup > 2) {
    bits.Fail();
    return book;
  }
  bits.Skip(64);   // the minimum and the step, as packed floats
  const long valueBits = bits.Read(4) + 1;
  bits.Read(1);    // whether the values add up along the vector
  const std::int64_t values =
      lookup == 1 ? LatticeValues(book.entries, book.dimensions) : book.entries * book.dimensions;
  bits.Skip(values * valueBits);
  demand.tableBytes += values * BytesPerLookupValue + book.entries * book.dimensions * BytesPerVectorValue;
  return book;
}

// The floors only need to be passed over; their tables are small.
void SkipFloor(HeaderBits& bits, int codebooks) {
  const long type = bits.Read(16);
  if (type == 0) {
    bits.Skip(8 + 16 + 16 + 6 + 8);   // order, rate, bark map size, amplitude bits and offset
    for (long books = bits.Read(4) + 1; books > 0 && !bits.Failed(); --books) bits.ReadBook(codebooks);
    return;
  }
  if (type != 1) {
    bits.Fail();
    return;
  }
  std::vector<long> partitionClasses(static_cast<std::size_t>(bits.Read(5)));
  long lastClass = -1;
  for (long& partitionClass : partitionClasses) lastClass = std::max(lastClass, partitionClass = bits.Read(4));
  std::vector<long> classDimensions(static_cast<std::size_t>(lastClass + 1));
  for (long& dimensions : classDimensions) {
    dimensions = bits.Read(3) + 1;
    const long subclasses = bits.Read(2);
    if (subclasses != 0) bits.ReadBook(codebooks);
    for (long book = 0; book < (1L << subclasses); ++book)
      if (bits.Read(8) - 1 >= codebooks) bits.Fail();
  }
  bits.Read(2);   // the multiplier
  const long rangeBits = bits.Read(4);
  for (const long partitionClass : partitionClasses)
    bits.Skip(classDimensions[static_cast<std::size_t>(partitionClass)] * rangeBits);
}

// A residue's classification map has one entry for every combination of
// classifications that its classbook's vectors can hold.
void ReadResidue(HeaderBits& bits, const std::vector<Codebook>& books, VorbisSetupDemand& demand) {
  if (bits.Read(16) > 2) bits.Fail();
  bits.Skip(24 + 24 + 24);   // begin, end, partition size
  const long classifications = bits.Read(6) + 1;
  const long classbook = bits.Read(8);
  if (bits.Failed() || classbook >= static_cast<long>(books.size())) {
    bits.Fail();
    return;
  }
  std::vector<long> cascades(static_cast<std::size_t>(classifications));
  for (long& cascade : cascades) {
    const long low = bits.Read(3);
    const long high = bits.Read(1) != 0 ? bits.Read(5) : 0;
    cascade = high * 8 + low;
  }
  for (const long cascade : cascades)
    for (int stage = 0; stage < 8; ++stage)
      if (cascade & (1L << stage)) bits.ReadBook(static_cast<int>(books.size()));

  const std::int64_t dimensions = books[static_cast<std::size_t>(classbook)].dimensions;
  const std::int64_t perCombination = ResidueBytesPerCombination + dimensions * BytesPerCombinationValue;
  std::int64_t combinations = 1;
  for (std::int64_t i = 0; i < dimensions && combinations * perCombination <= MaxDecoderTableBytes; ++i)
    combinations *= classifications;
  demand.tableBytes += combinations * perCombination;
}

bool HasVorbisPrefix(const std::uint8_t* packet, std::size_t size, int type) {
  return size >= PacketPrefixBytes && packet[0] == type && std::memcmp(packet + 1, "vorbis", 6) == 0;
}

}  // namespace

VorbisIdentityDemand MeasureVorbisIdentification(const std::uint8_t* packet, std::size_t size) {
  VorbisIdentityDemand demand;
  if (!HasVorbisPrefix(packet, size, IdentificationPacketType)) return demand;
  HeaderBits bits(packet + PacketPrefixBytes, size - PacketPrefixBytes);
  if (bits.Read(32) != 0) bits.Fail();   // the only Vorbis version
  demand.channels = static_cast<int>(bits.Read(8));
  bits.Skip(32 + 3 * 32);                // the sample rate and three bit rates
  const int shortBits = static_cast<int>(bits.Read(4));
  const int longBits = static_cast<int>(bits.Read(4));
  if (bits.Failed() || demand.channels < 1 || shortBits < ShortestBlockBits || longBits > LongestBlockBits ||
      shortBits > longBits)
    return demand;
  demand.shortBlock = 1 << shortBits;
  demand.longBlock = 1 << longBits;
  demand.bufferBytes = std::int64_t{demand.channels} * demand.longBlock * BufferBytesPerChannelSample;
  demand.readable = true;
  return demand;
}

VorbisCommentDemand MeasureVorbisComments(const std::uint8_t* packet, std::size_t size) {
  VorbisCommentDemand demand;
  if (!HasVorbisPrefix(packet, size, CommentPacketType)) return demand;
  HeaderBits bits(packet + PacketPrefixBytes, size - PacketPrefixBytes);
  auto takeString = [&] {
    const std::int64_t length = bits.Read(32);
    bits.Skip(8 * length);
    demand.bytes += BytesPerComment + length;
  };
  takeString();   // the vendor's name
  const std::int64_t comments = bits.Read(32);
  // Each comment takes at least its four bytes of length, so a hostile count
  // runs out of packet within the packet's length.
  for (; demand.comments < comments && !bits.Failed(); ++demand.comments) takeString();
  demand.readable = !bits.Failed();
  return demand;
}

VorbisSetupDemand MeasureVorbisSetup(const std::uint8_t* packet, std::size_t size) {
  VorbisSetupDemand demand;
  if (!HasVorbisPrefix(packet, size, SetupPacketType)) return demand;
  HeaderBits bits(packet + PacketPrefixBytes, size - PacketPrefixBytes);
  auto overBudget = [&] {
    return demand.largestCodebook > MaxCodebookEntries || demand.tableBytes > MaxDecoderTableBytes;
  };

  demand.codebooks = static_cast<int>(bits.Read(8)) + 1;
  std::vector<Codebook> books;
  for (int i = 0; i < demand.codebooks && !bits.Failed() && !overBudget(); ++i)
    books.push_back(ReadCodebook(bits, demand));
  demand.codebooksEndBit = bits.Position() + static_cast<long>(8 * PacketPrefixBytes);
  if (overBudget()) return demand;   // priced already: the rest need not be read

  for (long transforms = bits.Read(6) + 1; transforms > 0 && !bits.Failed(); --transforms)
    if (bits.Read(16) != 0) bits.Fail();
  for (long floors = bits.Read(6) + 1; floors > 0 && !bits.Failed(); --floors) SkipFloor(bits, demand.codebooks);
  for (long residues = bits.Read(6) + 1; residues > 0 && !bits.Failed() && !overBudget(); --residues)
    ReadResidue(bits, books, demand);
  demand.readable = !bits.Failed();
  return demand;
}

namespace {

// One logical stream of the file, followed until its setup header is in.
struct StreamHeaders {
  explicit StreamHeaders(int serial) { ogg_stream_init(&state, serial); }
  ~StreamHeaders() { ogg_stream_clear(&state); }
  StreamHeaders(const StreamHeaders&) = delete;
  StreamHeaders& operator=(const StreamHeaders&) = delete;

  ogg_stream_state state{};
  int packets = 0;
  bool finished = false;   // measured, or no Vorbis stream
};

// The identification header of a stream: a stream that is not Vorbis is
// passed over; a Vorbis one with more channels than a sound may have, or a
// damaged header, refuses the file, and its buffers join tableBytes.
void TakeIdentification(StreamHeaders& stream, const ogg_packet& packet, std::int64_t& tableBytes,
                        VorbisVerdict& verdict) {
  const auto size = static_cast<std::size_t>(packet.bytes);
  if (!HasVorbisPrefix(packet.packet, size, IdentificationPacketType)) {
    stream.finished = true;
    return;
  }
  const VorbisIdentityDemand demand = MeasureVorbisIdentification(packet.packet, size);
  tableBytes += demand.bufferBytes;
  verdict.affordable = demand.readable && demand.channels <= MaxSoundChannels;
  if (demand.channels > MaxSoundChannels)
    verdict.why = OverLimit("a stream", demand.channels, "channels", MaxSoundChannels);
}

// Collects a stream's header packets from a page and prices its three
// headers as they come in: their buffers, comments and tables join
// tableBytes, and a codebook or a channel count past the limit or a damaged
// header refuses the file.
void TakeHeaderPage(StreamHeaders& stream, ogg_page& page, std::int64_t& tableBytes, VorbisVerdict& verdict) {
  ogg_stream_pagein(&stream.state, &page);
  ogg_packet packet;
  while (!stream.finished && verdict.affordable && ogg_stream_packetout(&stream.state, &packet) == 1) {
    const int index = stream.packets++;
    if (index == 0) TakeIdentification(stream, packet, tableBytes, verdict);
    if (index == 1) {
      const VorbisCommentDemand demand = MeasureVorbisComments(packet.packet, static_cast<std::size_t>(packet.bytes));
      tableBytes += demand.bytes;
      verdict.affordable = demand.readable;
    }
    if (index != 2) continue;
    stream.finished = true;
    const VorbisSetupDemand demand = MeasureVorbisSetup(packet.packet, static_cast<std::size_t>(packet.bytes));
    tableBytes += demand.tableBytes;
    verdict.affordable = demand.readable;
    if (demand.largestCodebook > MaxCodebookEntries)
      verdict.why = OverLimit("a codebook", demand.largestCodebook, "entries", MaxCodebookEntries);
  }
}

}  // namespace

std::string OverLimit(const char* what, std::int64_t amount, const char* unit, std::int64_t limit) {
  char text[160];
  std::snprintf(text, sizeof text, "%s of %lld %s, more than the %lld allowed", what,
                static_cast<long long>(amount), unit, static_cast<long long>(limit));
  return text;
}

VorbisVerdict WeighVorbisStreams(const std::uint8_t* data, std::size_t size) {
  // Fed in slices, so that libogg's own buffer stays small beside a long song.
  constexpr std::size_t Slice = 64 << 10;
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  std::vector<std::unique_ptr<StreamHeaders>> streams;
  std::int64_t tableBytes = 0;
  VorbisVerdict verdict;
  std::size_t fed = 0;
  ogg_page page;
  while (verdict.affordable) {
    const int got = ogg_sync_pageout(&sync, &page);
    if (got == 0) {
      if (fed == size) break;
      const std::size_t slice = std::min(Slice, size - fed);
      std::memcpy(ogg_sync_buffer(&sync, static_cast<long>(slice)), data + fed, slice);
      ogg_sync_wrote(&sync, static_cast<long>(slice));
      fed += slice;
      continue;
    }
    if (got < 0) continue;   // bytes skipped to the next page, as the decoder does
    const int serial = ogg_page_serialno(&page);
    if (ogg_page_bos(&page)) {
      // A stream begins (again, in a chain that reuses its number).
      std::erase_if(streams, [&](const auto& stream) { return stream->state.serialno == serial; });
      streams.push_back(std::make_unique<StreamHeaders>(serial));
      tableBytes += BytesPerStream;
    }
    for (const auto& stream : streams)
      if (stream->state.serialno == serial) TakeHeaderPage(*stream, page, tableBytes, verdict);
    // A stream that is through with its headers is forgotten: later pages
    // of it are sound, and a chain may hold many streams.
    std::erase_if(streams, [](const auto& stream) { return stream->finished; });
    if (tableBytes > MaxDecoderTableBytes && verdict.why.empty()) {
      verdict.affordable = false;
      verdict.why = OverLimit("decoder tables", tableBytes, "bytes", MaxDecoderTableBytes);
    }
  }
  ogg_sync_clear(&sync);
  return verdict;
}
