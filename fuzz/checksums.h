// Mutators for the fuzz programs of PNG and Ogg files: after libFuzzer's own
// mutation every PNG chunk CRC and every Ogg page checksum is made right
// again, so a mutated file reaches the decoder instead of being refused at
// its first check.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {

// A table-driven CRC-32 with the given polynomial, reflected (PNG, zlib) or
// not (Ogg).
template <std::uint32_t Poly, bool Reflected>
class Crc32 {
 public:
  Crc32() {
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = Reflected ? n : n << 24;
      for (int k = 0; k < 8; ++k) {
        if (Reflected) c = (c & 1) ? Poly ^ (c >> 1) : c >> 1;
        else c = (c & 0x80000000u) ? (c << 1) ^ Poly : c << 1;
      }
      table_[n] = c;
    }
  }
  std::uint32_t Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size) const {
    for (std::size_t i = 0; i < size; ++i) {
      if (Reflected) crc = table_[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
      else crc = (crc << 8) ^ table_[((crc >> 24) ^ data[i]) & 0xff];
    }
    return crc;
  }

 private:
  std::array<std::uint32_t, 256> table_{};
};

inline std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Each whole chunk after the 8-byte signature gets the CRC of its type and
// data; a chunk that runs past the end is left as it is.
inline void FixPngCrcs(std::uint8_t* data, std::size_t size) {
  static const Crc32<0xEDB88320u, true> crc;
  std::size_t at = 8;
  while (at + 12 <= size) {
    const std::uint32_t length = BigEndian32(data + at);
    if (length > size - at - 12) return;
    const std::uint32_t sum = ~crc.Update(0xFFFFFFFFu, data + at + 4, 4 + std::size_t(length));
    std::uint8_t* stored = data + at + 8 + length;
    for (int i = 0; i < 4; ++i) stored[i] = std::uint8_t(sum >> (24 - 8 * i));
    at += 12 + std::size_t(length);
  }
}

// Each whole page found by its "OggS" capture pattern gets the checksum of
// its header (checksum field zeroed), segment table and body.
inline void FixOggChecksums(std::uint8_t* data, std::size_t size) {
  static const Crc32<0x04C11DB7u, false> crc;
  std::size_t at = 0;
  while (at + 27 <= size) {
    if (std::memcmp(data + at, "OggS", 4) != 0) {
      ++at;
      continue;
    }
    const std::size_t segments = data[at + 26];
    if (at + 27 + segments > size) return;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += data[at + 27 + i];
    const std::size_t length = 27 + segments + body;
    if (length > size - at) return;
    std::memset(data + at + 22, 0, 4);
    const std::uint32_t sum = crc.Update(0, data + at, length);
    for (int i = 0; i < 4; ++i) data[at + 22 + i] = std::uint8_t(sum >> (8 * i));
    at += length;
  }
}

// libFuzzer's mutation, then the checksums made right by `fix`.
inline std::size_t MutateKeepingChecksums(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                          void (*fix)(std::uint8_t*, std::size_t)) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  fix(data, size);
  return size;
}

}  // namespace fuzz
