// PNG files through libpng: decoding the built-in pictures, and writing
// screenshots and the generated artwork. Pixels are 0xAARRGGBB, straight alpha.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PngPicture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;              // the file has an alpha channel of its own (or tRNS)
  std::vector<std::uint32_t> pixels;  // width * height, row by row; alpha 255 when the file has none
};

// False on any decoding error (the picture is then left empty).
bool DecodePng(const std::uint8_t* data, std::size_t size, PngPicture& out);

// withAlpha false writes RGB (the alpha bytes are ignored). The output is the
// same bytes for the same pixels, so generated pictures regenerate exactly.
std::vector<std::uint8_t> EncodePng(const std::uint32_t* pixels, int width, int height, bool withAlpha);
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height, bool withAlpha);
