// PNG files through libpng: decoding from memory into 0xAARRGGBB pixels and
// encoding pixels back into a PNG. Both directions work on byte buffers so
// built-in pictures never touch the disk; WritePng goes through the one safe
// write of the file layer.
#include "platform/png_file.h"
#include "platform/platform.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

// libpng reads from a memory buffer through this cursor. A read past the end
// is turned into a libpng error, so a truncated file fails cleanly.
struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->size - reader->position) png_error(png, "read past the end of the data");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void IgnoreFlush(png_structp) {}

// libpng reports errors through longjmp back into the decoder or encoder,
// which then returns failure; neither errors nor warnings are printed.
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// The decoding steps that may longjmp live in one function without objects
// that need destructors, so unwinding skips nothing.
bool DecodeInto(png_structp png, png_infop info, MemoryReader& reader, PngPicture& out,
                std::vector<png_bytep>& rows, std::vector<std::uint8_t>& rgba) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &reader, ReadFromMemory);
  // Refuse pictures too large to be anything of this game's, before allocating.
  png_set_user_limits(png, 16384, 16384);
  png_read_info(png, info);

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colourType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);

  bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  out.hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;

  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTrns) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) return false;
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<std::size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return true;
}

bool EncodeInto(png_structp png, png_infop info, std::vector<std::uint8_t>& bytes,
                std::vector<png_bytep>& rows, int width, int height, bool withAlpha) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &bytes, WriteToVector, IgnoreFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Fixed settings and no time chunk: the same pixels give the same bytes.
  png_set_compression_level(png, 9);
  png_set_filter(png, 0, PNG_ALL_FILTERS);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(const std::uint8_t* data, std::size_t size, PngPicture& out) {
  out = PngPicture{};
  if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }

  MemoryReader reader{data, size, 0};
  std::vector<png_bytep> rows;
  std::vector<std::uint8_t> rgba;
  bool ok = DecodeInto(png, info, reader, out, rows, rgba);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    out = PngPicture{};
    return false;
  }

  std::size_t count = static_cast<std::size_t>(out.width) * out.height;
  out.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = rgba.data() + i * 4;
    out.pixels[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) |
                    std::uint32_t{p[2]};
  }
  return true;
}

std::vector<std::uint8_t> EncodePng(const std::uint32_t* pixels, int width, int height, bool withAlpha) {
  std::vector<std::uint8_t> bytes;
  if (pixels == nullptr || width <= 0 || height <= 0) return bytes;

  int channels = withAlpha ? 4 : 3;
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(width) * height * channels);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = packed.data() + static_cast<std::size_t>(y) * width * channels;
    rows[static_cast<std::size_t>(y)] = row;
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = pixels[static_cast<std::size_t>(y) * width + x];
      std::uint8_t* p = row + static_cast<std::size_t>(x) * channels;
      p[0] = static_cast<std::uint8_t>(c >> 16);
      p[1] = static_cast<std::uint8_t>(c >> 8);
      p[2] = static_cast<std::uint8_t>(c);
      if (withAlpha) p[3] = static_cast<std::uint8_t>(c >> 24);
    }
  }

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
  if (png == nullptr) return bytes;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return bytes;
  }
  bool ok = EncodeInto(png, info, bytes, rows, width, height, withAlpha);
  png_destroy_write_struct(&png, &info);
  if (!ok) bytes.clear();
  return bytes;
}

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height, bool withAlpha) {
  std::vector<std::uint8_t> bytes = EncodePng(pixels, width, height, withAlpha);
  if (bytes.empty()) return false;
  Stream stream = CreateForWriting(path);
  if (!stream) return false;
  for (std::uint8_t b : bytes) StoreByte(stream, b);
  return CloseByteStream(stream);
}
