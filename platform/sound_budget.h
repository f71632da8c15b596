// What a sound file may ask of the platform before the decoder sees it: how
// many bytes are read, how many channels its Vorbis identification headers
// claim, and what the tables that its setup headers describe would make the
// decoder build. A file past either is refused whole
// and named on standard error; nothing of it is decoded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Our songs are 1.1 to 1.3 MB, about 100 seconds at about 100 kbit/s, and
// every song stays in memory for the whole run. 32 MiB is 24 times the
// longest: 40 minutes at that rate, 9 minutes at the highest quality the
// Vorbis encoder makes (about 500 kbit/s). A longer file is not read at all.
constexpr std::int64_t MaxSoundFileBytes = std::int64_t{32} << 20;

// The decoder builds a codebook's lookup tables with 12 bytes for every entry
// on the stack of the thread that opens the file, so a codebook of millions
// of entries overflows it. Ours have 6,561 at most; 65,536 take 768 KiB.
constexpr std::int64_t MaxCodebookEntries = 65536;

// The decoder's tables for every stream of a file together: codebooks,
// residue classification maps, sample buffers, comments and its own
// bookkeeping of each stream. Ours need about 0.7 MB; a cover picture of a few
// megabytes in a song's comments still fits.
constexpr std::int64_t MaxDecoderTableBytes = std::int64_t{16} << 20;

// The decoder keeps a float buffer for every channel of a stream, as long as
// its long block, twice over (the samples it hands out and the block it
// decodes), held while the song plays: 255 channels of 8,192 samples, the
// most the format allows, cost about 20 MB a playing. Our generator writes
// stereo with blocks of 256 and 2,048 samples. Eight channels, the most the
// format gives speaker places to, are four times ours; with the format's own
// longest block they cost 512 KiB, sixteen times ours.
constexpr int MaxSoundChannels = 8;

// What one Vorbis identification header asks for: its channel count and
// block sizes, read as the Vorbis I format lays them out. Block sizes outside
// the format's 64 to 8,192 samples, or a short block longer than the long
// one, make the header unreadable, as the decoder would refuse it anyway.
struct VorbisIdentityDemand {
  bool readable = false;
  int channels = 0;
  int shortBlock = 0;
  int longBlock = 0;
  std::int64_t bufferBytes = 0;   // the decoder's sample buffers, held while the stream plays
};
VorbisIdentityDemand MeasureVorbisIdentification(const std::uint8_t* packet, std::size_t size);

// What one Vorbis comment header costs the decoder, which keeps every
// comment in an allocation of its own beside a pointer and a length for as
// long as the stream is open: a few bytes of file each, so a file of empty
// comments takes ten times its size.
struct VorbisCommentDemand {
  bool readable = false;        // every comment lies within the packet
  std::int64_t comments = 0;
  std::int64_t bytes = 0;       // the decoder's copies of the vendor and comments
};
VorbisCommentDemand MeasureVorbisComments(const std::uint8_t* packet, std::size_t size);

// What one Vorbis setup header asks for, read as the Vorbis I format lays it
// out: the codebooks, the time domain placeholders, the floors and the
// residues (mappings and modes after them allocate little and are not read).
struct VorbisSetupDemand {
  bool readable = false;            // read to the end of the residues without a fault
  int codebooks = 0;
  long codebooksEndBit = 0;         // where the last codebook ends within the packet
  std::int64_t largestCodebook = 0; // entries of the largest
  std::int64_t tableBytes = 0;      // the decoder's tables for the codebooks and residues
};
VorbisSetupDemand MeasureVorbisSetup(const std::uint8_t* packet, std::size_t size);

// Every Vorbis stream of an Ogg file, chained or grouped, weighed from its
// three headers: its buffers, comments and tables count together. A refused file says why in a few words; a damaged header is
// refused without a reason, as the decoder would refuse it anyway.
struct VorbisVerdict {
  bool affordable = true;
  std::string why;
};
VorbisVerdict WeighVorbisStreams(const std::uint8_t* data, std::size_t size);

// A reason of refusal: "<what> of <amount> <unit>, more than the <limit> allowed".
std::string OverLimit(const char* what, std::int64_t amount, const char* unit, std::int64_t limit);
