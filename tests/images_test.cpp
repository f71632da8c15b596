// Images: PNG decoding of every colour type, masking at load, strip
// numbering, reading frames back, and the pixel-exact overlap test.
#include "image_fixtures.h"
#include "platform/canvas_internal.h"
#include "test_support.h"

#include <png.h>

#include <csetjmp>
#include <functional>

namespace {

// Fixture that clears the global MaskColour before and after each test, so a mask set by
// SetTransparentColour in one test cannot change how pictures load in the next.
class ImagesTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    MaskColour = NoMaskColour;  // as at the start of a run
  }
  // The mask is cleared before the base TearDown runs, so it is already back to its starting value
  // when the shared platform state is torn down.
  void TearDown() override {
    MaskColour = NoMaskColour;
    PlatformTest::TearDown();
  }
};

// ---------------------------------------------------------------- decoding

// A PNG of any colour type and depth, written with libpng from raw rows.
struct RawPng {
  int width = 0;
  int height = 0;
  int colourType = 0;
  // Depth in bits per channel or per palette index; 8 unless Raw is given another value.
  int bitDepth = 8;
  std::vector<std::uint8_t> rows;  // packed as the type and depth say
  std::vector<png_color> palette;
  std::vector<std::uint8_t> transparency;  // tRNS: palette alphas
  png_color_16 transparentColour{};        // tRNS: grey or RGB key
  // WriteRaw writes the grey or RGB key only when this is set; transparentColour itself is never
  // inspected to decide that.
  bool keyed = false;
};

// Empty palette and transparency lists make WriteRaw leave out the PLTE and the palette form of
// tRNS.
RawPng Raw(int width, int height, int colourType, int bitDepth, std::vector<std::uint8_t> rows,
           std::vector<png_color> palette = {}, std::vector<std::uint8_t> transparency = {}) {
  RawPng raw;
  raw.width = width;
  raw.height = height;
  raw.colourType = colourType;
  raw.bitDepth = bitDepth;
  raw.rows = std::move(rows);
  raw.palette = std::move(palette);
  raw.transparency = std::move(transparency);
  return raw;
}

// Takes and returns the struct by value so it can wrap a Raw(...) call directly, as the grey key
// case does.
RawPng Keyed(RawPng raw, png_color_16 key) {
  raw.transparentColour = key;
  raw.keyed = true;
  return raw;
}

// libpng write callback: the io pointer is the byte vector given to png_set_write_fn, and each
// block libpng emits is appended to it in order.
void AppendBytes(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// libpng reports errors by longjmp back to the setjmp below, which then returns false; only
// references and libpng handles live in this frame, and the vectors are owned by EncodeRaw.
bool WriteRaw(png_structp png, png_infop info, RawPng& raw, std::vector<std::uint8_t>& out,
              std::vector<png_bytep>& rowPointers) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendBytes, nullptr);
  png_set_IHDR(png, info, raw.width, raw.height, raw.bitDepth, raw.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!raw.palette.empty()) png_set_PLTE(png, info, raw.palette.data(), static_cast<int>(raw.palette.size()));
  // Palette form of tRNS: entry i is the alpha of palette index i, and indices past the list stay
  // opaque, e.g. {0, 200} for three colours leaves the third at 255.
  if (!raw.transparency.empty())
    png_set_tRNS(png, info, raw.transparency.data(), static_cast<int>(raw.transparency.size()), nullptr);
  // Key form of tRNS for grey or RGB pictures: no alpha list, only the single colour that decodes
  // as transparent.
  if (raw.keyed) png_set_tRNS(png, info, nullptr, 0, &raw.transparentColour);
  png_write_info(png, info);
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  return true;
}

std::vector<std::uint8_t> EncodeRaw(RawPng raw) {
  std::vector<std::uint8_t> out;
  std::vector<png_bytep> rowPointers;
  // Every row must be the same length with no padding, because the stride is the total divided by
  // the height: the 16-bit RGB case has 6 bytes / 1 row, i.e. 3 channels of 2 bytes.
  std::size_t stride = raw.rows.size() / raw.height;
  // The pointers point into raw.rows, which is not modified again before the write, so they stay
  // valid for png_write_image.
  for (int y = 0; y < raw.height; ++y) rowPointers.push_back(raw.rows.data() + y * stride);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  bool ok = WriteRaw(png, info, raw, out, rowPointers);
  // Both structs are released whether the write finished or longjmp'd out.
  png_destroy_write_struct(&png, &info);
  // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
  // returns a value; a failure still returns whatever bytes were written.
  EXPECT_TRUE(ok);
  return out;
}

struct DecodeCase {
  const char* name;
  RawPng raw;
  bool hasAlpha;
  // Expected ARGB pixels in row order, every depth brought to 8 bits per channel.
  Pixels expected;
};

// Worked cases: grey 1 byte 0x40 is bits 0,1 for its two pixels, so black then white; 16-bit RGB
// keeps each high byte (0x1234 gives 0x12); 4-bit palette byte 0x10 is index 1 then index 0; the
// grey key 0x10 makes only the first pixel transparent, and a keyed picture reports hasAlpha.
TEST_F(ImagesTest, DecodesEveryColourTypeTo8BitArgb) {
  png_color_16 greyKey{};
  greyKey.gray = 0x10;
  for (auto& c : std::vector<DecodeCase>{
           {"grey 8",
            Raw(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0x10, 0xF0}),
            false,
            {Rgb(16, 16, 16), Rgb(240, 240, 240)}},
           {"grey 1", Raw(2, 1, PNG_COLOR_TYPE_GRAY, 1, {0x40}), false, {Rgb(0, 0, 0), Rgb(255, 255, 255)}},
           {"grey with alpha",
            Raw(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x20, 0x80}),
            true,
            {Argb(128, 32, 32, 32)}},
           {"grey with a tRNS key",
            Keyed(Raw(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0x10, 0x11}), greyKey),
            true,
            {Argb(0, 16, 16, 16), Rgb(17, 17, 17)}},
           {"RGB 16-bit",
            Raw(1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF}),
            false,
            {Rgb(0x12, 0xAB, 0xFF)}},
           {"palette with tRNS",
            Raw(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2}, {{255, 0, 255}, {1, 2, 3}, {4, 5, 6}}, {0, 200}),
            true,
            {Argb(0, 255, 0, 255), Argb(200, 1, 2, 3), Rgb(4, 5, 6)}},
           {"palette of 4 bits",
            Raw(2, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x10}, {{7, 8, 9}, {10, 11, 12}}),
            false,
            {Rgb(10, 11, 12), Rgb(7, 8, 9)}},
       }) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = EncodeRaw(c.raw);
    PngPicture picture;
    // ASSERT stops the whole test at the first case that fails to decode, not just that case.
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), picture));
    EXPECT_EQ(picture.width, c.raw.width);
    EXPECT_EQ(picture.height, c.raw.height);
    EXPECT_EQ(picture.hasAlpha, c.hasAlpha);
    EXPECT_EQ(picture.pixels, c.expected);
  }
}

TEST_F(ImagesTest, EncodingRoundTripsAndRepeatsExactly) {
  // The first pixel has alpha 0 but a colour of 1,2,3; getting it back shows encoding keeps the
  // colour of fully transparent pixels.
  Pixels pixels = {Argb(0, 1, 2, 3), Argb(77, 255, 0, 255), Rgb(9, 8, 7), Argb(255, 0, 0, 0)};
  std::vector<std::uint8_t> rgba = EncodePng(pixels.data(), 2, 2, true);
  // Encoding the same pixels twice must give byte-identical files.
  EXPECT_EQ(rgba, EncodePng(pixels.data(), 2, 2, true));
  PngPicture picture;
  ASSERT_TRUE(DecodePng(rgba.data(), rgba.size(), picture));
  EXPECT_TRUE(picture.hasAlpha);
  EXPECT_EQ(picture.pixels, pixels);

  // The same picture is decoded into again, so DecodePng has to replace the earlier contents;
  // without alpha every pixel comes back opaque with its colour kept.
  std::vector<std::uint8_t> rgb = EncodePng(pixels.data(), 2, 2, false);
  ASSERT_TRUE(DecodePng(rgb.data(), rgb.size(), picture));
  EXPECT_FALSE(picture.hasAlpha);
  EXPECT_EQ(picture.pixels, (Pixels{Rgb(1, 2, 3), Rgb(255, 0, 255), Rgb(9, 8, 7), Rgb(0, 0, 0)}));
}

TEST_F(ImagesTest, BrokenPicturesDecodeToNothing) {
  Pixels pixels(16 * 16, Rgb(1, 2, 3));
  std::vector<std::uint8_t> good = EncodePng(pixels.data(), 16, 16, false);
  struct BrokenCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> corrupt = good;
  // Inverting the middle byte of a valid file gives a picture with correct framing whose content
  // no longer decodes.
  corrupt[corrupt.size() / 2] ^= 0xFF;
  for (const auto& c :
       std::vector<BrokenCase>{{"empty", {}},
                               {"signature only", {good.begin(), good.begin() + 8}},
                               {"cut in the middle", {good.begin(), good.begin() + good.size() / 2}},
                               {"corrupt data", corrupt},
                               {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    PngPicture picture;
    // A non-zero width before the call shows that a failed decode resets the picture rather than
    // leaving old fields behind.
    picture.width = 5;
    EXPECT_FALSE(DecodePng(c.bytes.data(), c.bytes.size(), picture));
    EXPECT_EQ(picture.width, 0);
    EXPECT_TRUE(picture.pixels.empty());
  }
}

// ----------------------------------------------------------------- loading

TEST_F(ImagesTest, MaskColourAppliesOnlyToPicturesWithoutAlpha) {
  // The second pixel differs from the mask by one in red, so it checks that only an exact colour
  // match is masked.
  Pixels pixels = {Rgb(255, 0, 255), Rgb(254, 0, 255), Argb(100, 1, 2, 3)};
  std::string rgb = RegisterPicture(pixels, 3, 1, false);
  std::string rgba = RegisterPicture(pixels, 3, 1, true);
  // Reads the alpha byte (bits 24 to 31 of ARGB) of each of the three pixels in frame 0.
  auto alphas = [](const Image& image) {
    Pixmap p = LockFramePixels(image, 0);
    return std::vector<std::uint32_t>{PixelAt(p, 0, 0) >> 24, PixelAt(p, 1, 0) >> 24, PixelAt(p, 2, 0) >> 24};
  };
  // Loaded before the mask colour is set, so it shows masking happens at load time and a later
  // mask does not reach existing images.
  Image beforeMask = LoadSingleImage(rgb);
  SetTransparentColour(255, 0, 255);
  struct MaskCase {
    const char* name;
    Image image;
    std::vector<std::uint32_t> alphas;
  };
  for (const auto& c : std::vector<MaskCase>{
           {"RGB: exact magenta only", LoadSingleImage(rgb), {0, 255, 255}},
           {"RGBA keeps its own alpha", LoadSingleImage(rgba), {255, 255, 100}},
           {"loaded before the mask colour was set", beforeMask, {255, 255, 255}},
           {"not masked by its flags", LoadSingleImage(rgb, ImageFiltered), {255, 255, 255}},
       }) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.image);
    EXPECT_EQ(alphas(c.image), c.alphas);
  }
  // The colour of a masked pixel is kept; only its alpha goes.
  EXPECT_EQ(PixelAt(LockFramePixels(LoadSingleImage(rgb), 0), 0, 0), Argb(0, 255, 0, 255));
}

// A 7x5 picture of 2x2 cells: a 3x2 grid plus a partial column and row.
// Every pixel's red is its cell column, green its cell row.
TEST_F(ImagesTest, StripsAreCutLeftToRightThenTopToBottom) {
  // Pixel (x, y) gets Rgb(x / 2, y / 2, 0), e.g. (5, 3) gives Rgb(2, 1, 0); 7 / 2 = 3 full columns
  // and 5 / 2 = 2 full rows give 6 frames, and column 6 and row 4 are never used.
  Pixels pixels(7 * 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) pixels[y * 7 + x] = Rgb(x / 2, y / 2, 0);
  std::string name = RegisterPicture(pixels, 7, 5, false);
  struct StripCase {
    const char* name;
    int count;
    int frames;
  };
  for (const auto& c :
       std::vector<StripCase>{{"all cells", 6, 6}, {"fewer", 4, 4}, {"more than fit", 10, 6}}) {
    SCOPED_TRACE(c.name);
    Image strip = LoadImageStrip(name, 2, 2, c.count);
    ASSERT_TRUE(strip);
    EXPECT_EQ(FrameCount(strip), c.frames);
    EXPECT_EQ(FrameWidth(strip), 2);
    EXPECT_EQ(FrameHeight(strip), 2);
    for (int frame = 0; frame < c.frames; ++frame) {
      Pixmap p = LockFramePixels(strip, frame);
      // Frame n is cell column n % 3 and row n / 3, so frame 4 is Rgb(1, 1, 0); (1, 1) lies inside
      // every 2x2 frame.
      EXPECT_EQ(PixelAt(p, 1, 1), Rgb(frame % 3, frame / 3, 0)) << "frame " << frame;
    }
    // Locking one frame past the end gives a pixmap with no pixels.
    EXPECT_EQ(LockFramePixels(strip, c.frames).pixels, nullptr);
  }
  Image strip = LoadImageStrip(name, 2, 2, 6);
  Pixmap four = LockFramePixels(strip, 4);
  EXPECT_EQ(PixelAt(four, 0, 0), Rgb(1, 1, 0));
  // Coordinates outside the 2x2 frame, or a pixmap with no pixels, read as 0.
  EXPECT_EQ(PixelAt(four, 2, 0), 0u);
  EXPECT_EQ(PixelAt(four, -1, 1), 0u);
  EXPECT_EQ(PixelAt(Pixmap{}, 0, 0), 0u);
}

TEST_F(ImagesTest, UnreadablePicturesGiveNone) {
  Pixels pixels(4, Rgb(1, 1, 1));
  // The registered name starts with an 8-character built-in prefix; the cases below strip it with
  // substr(8) and give it back in capitals or not at all.
  std::string name = RegisterPicture(pixels, 2, 2, false);
  folder.Write("garbage.png", std::string("not a picture"));
  folder.Write("good.png", EncodePng(pixels.data(), 2, 2, false));
  struct LoadCase {
    const char* name;
    Image image;
    bool loads;
  };
  for (const auto& c : std::vector<LoadCase>{
           {"built-in, prefix in capitals", LoadSingleImage("INCBIN::" + name.substr(8)), true},
           {"from disk", LoadSingleImage("good.png"), true},
           {"unregistered built-in", LoadSingleImage("incbin::Test/none.png"), false},
           {"a built-in name without the prefix", LoadSingleImage(name.substr(8)), false},
           {"missing file", LoadSingleImage("missing.png"), false},
           {"not a PNG", LoadSingleImage("garbage.png"), false},
           {"frames larger than the picture", LoadImageStrip(name, 3, 1, 1), false},
           {"frames of width 0", LoadImageStrip(name, 0, 1, 1), false},
           {"no frames", LoadImageStrip(name, 1, 1, 0), false},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<bool>(c.image), c.loads);
  }
  // The frame queries accept a null image and answer 0.
  EXPECT_EQ(FrameWidth(nullptr), 0);
  EXPECT_EQ(FrameCount(nullptr), 0);
}

TEST_F(ImagesTest, BlankImagesAreTransparent) {
  // Three pixels wide, two high, two frames, all pixels 0.
  Image blank = CreateBlankImage(3, 2, 2);
  ASSERT_TRUE(blank);
  EXPECT_EQ(FrameCount(blank), 2);
  Pixmap p = LockFramePixels(blank, 1);
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 2);
  EXPECT_EQ(PixelAt(p, 2, 1), 0u);
  DrawFrame(blank, 0, 0, 1);
  // Drawing an all-zero frame leaves the canvas pixel at Rgb(0, 0, 0).
  EXPECT_EQ(CanvasAt(0, 0), Rgb(0, 0, 0));
  EXPECT_FALSE(CreateBlankImage(0, 5, 1));
  EXPECT_FALSE(CreateBlankImage(5, 5, 0));
  // 2^20 by 2^20 is 2^40 pixels; the request is refused.
  EXPECT_FALSE(CreateBlankImage(1 << 20, 1 << 20, 1));
}

// ----------------------------------------------------------------- overlap

struct OverlapCase {
  const char* name;
  Image a;
  int ax, ay, frameA;
  Image b;
  int bx, by, frameB;
  bool overlaps;
};

// Alpha 127 never counts and 128 does, so a pixel is solid for overlap at alpha 128 and up;
// adjacent edges or corners do not overlap, but one shared column does.
TEST_F(ImagesTest, OverlapIsPixelExact) {
  Image solid = SolidImage(4, 4, Rgb(1, 1, 1));
  Image faint = SolidImage(4, 4, Argb(127, 1, 1, 1));
  Image half = SolidImage(4, 4, Argb(128, 1, 1, 1));
  Image lifted = SolidImage(4, 4, Rgb(1, 1, 1));
  // Position minus anchor gives the top edge: lifted at y 24 covers rows 0 to 3 like solid, at y 4
  // rows -20 to -17, and at y 28 rows 4 to 7, only touching.
  SetImageAnchor(lifted, 0, 24);
  Image dot = SolidImage(1, 1, Rgb(1, 1, 1));
  Pixels ringPixels(3 * 3, Rgb(1, 1, 1));
  // Index 4 is the centre (1, 1) of the 3x3 ring, so the ring has a one-pixel hole: a dot at (11,
  // 11) lands in it, a dot at (12, 11) on the right edge.
  ringPixels[4] = 0;
  Image ring = MakeImage(ringPixels, 3, 3);
  std::vector<OverlapCase> cases = {
      {"same place", solid, 0, 0, 0, solid, 0, 0, 0, true},
      {"alpha 127 against 255", faint, 0, 0, 0, solid, 0, 0, 0, false},
      {"alpha 128 against 128", half, 0, 0, 0, half, 0, 0, 0, true},
      {"touching side by side", solid, 0, 0, 0, solid, 4, 0, 0, false},
      {"touching corner to corner", solid, 0, 0, 0, solid, -4, -4, 0, false},
      {"one column shared", solid, 0, 0, 0, solid, 3, 0, 0, true},
      {"anchor lifts by 24 rows", lifted, 0, 24, 0, solid, 0, 0, 0, true},
      {"anchor: lifted clear", lifted, 0, 4, 0, solid, 0, 0, 0, false},
      {"anchor: just touching", lifted, 0, 28, 0, solid, 0, 0, 0, false},
      {"level-wide positions", solid, 4000, 3000, 0, solid, 4003, 3003, 0, true},
      {"level-wide, apart", solid, 4000, 3000, 0, solid, 4004, 3003, 0, false},
      {"far negative", solid, -100000, -5, 0, solid, -99997, -2, 0, true},
      {"inside a ring's hole", ring, 10, 10, 0, dot, 11, 11, 0, false},
      {"on a ring's edge", ring, 10, 10, 0, dot, 12, 11, 0, true},
      {"out-of-range frame", solid, 0, 0, 1, solid, 0, 0, 0, false},
      {"negative frame", solid, 0, 0, 0, solid, 0, 0, -1, false},
      {"none image", nullptr, 0, 0, 0, solid, 0, 0, 0, false},
  };
  struct State {
    const char* name;
    std::function<void()> set;
  };
  // The second state changes the clip, offset, blend mode and draw alpha, and every case must
  // still give the same answer, so overlap ignores drawing state; the default state runs first,
  // before anything is set.
  for (const auto& state : std::vector<State>{{"default state", [] {}}, {"clip, offset and alpha set", [] {
                                                                           SetClipRect(0, 0, 1, 1);
                                                                           SetDrawOffset(500, 500);
                                                                           SetBlendMode(BlendAlpha);
                                                                           SetDrawAlpha(0.1);
                                                                         }}}) {
    SCOPED_TRACE(state.name);
    state.set();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(FramePixelsOverlap(c.a, c.ax, c.ay, c.frameA, c.b, c.bx, c.by, c.frameB), c.overlaps);
      // Each case is checked again with the arguments swapped, so the test requires the result to
      // be symmetric.
      EXPECT_EQ(FramePixelsOverlap(c.b, c.bx, c.by, c.frameB, c.a, c.ax, c.ay, c.frameA), c.overlaps)
          << "with the images swapped";
    }
  }
}

}  // namespace
