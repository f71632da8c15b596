// Small sound files made in the test itself with libvorbisenc.
#pragma once
#include <cstdint>
#include <vector>

// A sine tone of `seconds` at `rate` with `channels` channels, as Ogg Vorbis;
// parts of a chained stream need serial numbers of their own.
std::vector<std::uint8_t> EncodeTone(int rate, int channels, double seconds, double amplitude, int serial = 7);
