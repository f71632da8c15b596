// Images: pictures loaded from PNG files (on disk or built in) and cut into
// frames, blank images that capture the canvas, reading frames back, and the
// pixel-exact overlap test of two placed frames.
#include "platform/backend.h"
#include "platform/canvas_internal.h"
#include "platform/file_access.h"
#include "platform/platform.h"

#include <algorithm>

namespace {

constexpr std::uint32_t SolidAlpha = 128;  // from this alpha on a pixel is drawn and collides
// Blank images larger than this are refused: the game's largest is the
// 800x600 snapshot, and a wrong size must not take all the memory.
constexpr std::int64_t MostBlankPixels = std::int64_t{1} << 26;

bool IsSolid(std::uint32_t pixel) { return (pixel >> 24) >= SolidAlpha; }

std::int64_t MaskOfFlags(int flags) { return (flags & ImageMasked) != 0 ? MaskColour : NoMaskColour; }

bool IsOpaque(std::uint32_t pixel) { return (pixel >> 24) == 255; }

// The maximal runs of one row whose pixels pass `inRun`; with splitAtOpacity
// a run also ends where the pixels change between alpha 255 and below it.
template <typename InRun>
void AppendRowRuns(RunTable& table, const std::uint32_t* row, int width, InRun inRun, bool splitAtOpacity) {
  int x = 0;
  while (x < width) {
    while (x < width && !inRun(row[x])) ++x;
    if (x == width) break;
    int begin = x;
    const bool firstOpaque = IsOpaque(row[x]);
    bool allOpaque = true;
    for (; x < width && inRun(row[x]); ++x) {
      if (splitAtOpacity && IsOpaque(row[x]) != firstOpaque) break;
      allOpaque = allOpaque && IsOpaque(row[x]);
    }
    table.runs.push_back(PixelRun{begin, x, allOpaque});
  }
}

template <typename InRun>
void BuildRunTable(RunTable& table, const ImageData& image, InRun inRun, bool splitAtOpacity) {
  std::size_t rows = static_cast<std::size_t>(image.frameCount) * image.frameHeight;
  table.runs.clear();
  table.rowStart.assign(rows + 1, 0);
  for (std::size_t r = 0; r < rows; ++r) {
    table.rowStart[r] = static_cast<std::uint32_t>(table.runs.size());
    AppendRowRuns(table, image.pixels.data() + r * image.frameWidth, image.frameWidth, inRun, splitAtOpacity);
  }
  table.rowStart[rows] = static_cast<std::uint32_t>(table.runs.size());
}

// The frame's opaque rectangle, when its visible pixels are one: the rows
// that show anything are consecutive and each is one opaque run of the same
// columns.
OpaqueBlock FindOpaqueBlock(const ImageData& image, int frame) {
  const RunTable& table = image.visibleRuns;
  const std::size_t firstRow = static_cast<std::size_t>(frame) * image.frameHeight;
  OpaqueBlock block;
  bool ended = false;  // a row without pixels came after the block's rows
  for (int y = 0; y < image.frameHeight; ++y) {
    const std::uint32_t start = table.rowStart[firstRow + y];
    const std::uint32_t count = table.rowStart[firstRow + y + 1] - start;
    if (count == 0) {
      ended = !block.Empty();
      continue;
    }
    const PixelRun& run = table.runs[start];
    if (count > 1 || !run.allOpaque || ended) return OpaqueBlock{};
    if (block.Empty()) block = OpaqueBlock{run.begin, y, run.end, y};
    if (run.begin != block.x0 || run.end != block.x1) return OpaqueBlock{};
    block.y1 = y + 1;
  }
  return block;
}

// Cuts a decoded picture into frames, left to right then top to bottom. Cells
// past the count and partial cells at the right and bottom edges are not
// used; a count larger than the picture holds gives the cells it has.
Image ImageFromPicture(const PngPicture& picture, int frameWidth, int frameHeight, int frameCount, int flags,
                       std::int64_t maskColour) {
  if (frameWidth <= 0 || frameHeight <= 0 || frameCount <= 0) return nullptr;
  int columns = picture.width / frameWidth;
  int rows = picture.height / frameHeight;
  if (columns <= 0 || rows <= 0) return nullptr;
  int count = static_cast<int>(std::min<std::int64_t>(frameCount, std::int64_t{columns} * rows));

  auto image = std::make_shared<ImageData>();
  image->frameWidth = frameWidth;
  image->frameHeight = frameHeight;
  image->frameCount = count;
  image->flags = flags;
  image->pixels.resize(static_cast<std::size_t>(count) * frameWidth * frameHeight);
  bool masking = maskColour != NoMaskColour && !picture.hasAlpha;
  for (int frame = 0; frame < count; ++frame) {
    int left = (frame % columns) * frameWidth;
    int top = (frame / columns) * frameHeight;
    std::uint32_t* out = image->FramePixels(frame);
    for (int y = 0; y < frameHeight; ++y) {
      const std::uint32_t* in =
          picture.pixels.data() + static_cast<std::size_t>(top + y) * picture.width + left;
      for (int x = 0; x < frameWidth; ++x) {
        std::uint32_t pixel = in[x];
        if (masking && (pixel & 0x00FFFFFFu) == static_cast<std::uint32_t>(maskColour)) pixel &= 0x00FFFFFFu;
        *out++ = pixel;
      }
    }
  }
  BuildPixelRuns(*image);
  return image;
}

// A frame's placed box, half-open, in 64-bit positions.
struct PlacedBox {
  std::int64_t x0, y0, x1, y1;
};

PlacedBox PlaceFrame(const ImageData& image, int x, int y) {
  std::int64_t x0 = std::int64_t{x} - image.anchorX;
  std::int64_t y0 = std::int64_t{y} - image.anchorY;
  return PlacedBox{x0, y0, x0 + image.frameWidth, y0 + image.frameHeight};
}

}  // namespace

void BuildPixelRuns(ImageData& image) {
  BuildRunTable(image.solidRuns, image, IsSolid, false);
  BuildRunTable(image.visibleRuns, image, [](std::uint32_t pixel) { return (pixel >> 24) != 0; }, true);
  image.opaqueBlocks.assign(static_cast<std::size_t>(image.frameCount), OpaqueBlock{});
  for (int frame = 0; frame < image.frameCount; ++frame)
    image.opaqueBlocks[static_cast<std::size_t>(frame)] = FindOpaqueBlock(image, frame);
}

Image LoadPictureFile(const std::string& path, int frameWidth, int frameHeight, int frameCount, int flags,
                      std::int64_t maskColour) {
  std::vector<std::uint8_t> bytes;
  PngPicture picture;
  if (!ReadResource(path, bytes) || bytes.empty() || !DecodePng(bytes.data(), bytes.size(), picture))
    return nullptr;
  if (frameWidth == WholePicture) {
    frameWidth = picture.width;
    frameHeight = picture.height;
  }
  return ImageFromPicture(picture, frameWidth, frameHeight, frameCount, flags, maskColour);
}

Image LoadSingleImage(const std::string& path, int flags) {
  return LoadPictureFile(path, WholePicture, WholePicture, 1, flags, MaskOfFlags(flags));
}

Image LoadImageStrip(const std::string& path, int frameWidth, int frameHeight, int frameCount, int flags) {
  if (frameWidth <= 0 || frameHeight <= 0) return nullptr;
  return LoadPictureFile(path, frameWidth, frameHeight, frameCount, flags, MaskOfFlags(flags));
}

void SetImageAnchor(const Image& image, int ax, int ay) {
  if (!image) return;
  image->anchorX = ax;
  image->anchorY = ay;
}

int FrameWidth(const Image& image) { return image ? image->frameWidth : 0; }
int FrameHeight(const Image& image) { return image ? image->frameHeight : 0; }
int FrameCount(const Image& image) { return image ? image->frameCount : 0; }

Image CreateBlankImage(int width, int height, int frames, int flags) {
  if (width <= 0 || height <= 0 || frames <= 0) return nullptr;
  if (std::int64_t{width} * height > MostBlankPixels / frames) return nullptr;
  auto image = std::make_shared<ImageData>();
  image->frameWidth = width;
  image->frameHeight = height;
  image->frameCount = frames;
  image->flags = flags;
  image->pixels.assign(static_cast<std::size_t>(width) * height * frames, 0u);
  BuildPixelRuns(*image);
  return image;
}

void CaptureToFrame(const Image& image, int frame, int sx, int sy) {
  if (!image || !image->HasFrame(frame)) return;
  bool masking = (image->flags & ImageMasked) != 0 && MaskColour != NoMaskColour;
  const std::uint32_t* canvas = CanvasPixels();
  std::uint32_t* out = image->FramePixels(frame);
  for (int y = 0; y < image->frameHeight; ++y) {
    std::int64_t cy = std::int64_t{sy} + y;
    for (int x = 0; x < image->frameWidth; ++x) {
      std::int64_t cx = std::int64_t{sx} + x;
      // Beyond the canvas there is nothing to copy: transparent.
      std::uint32_t pixel = 0;
      if (cx >= 0 && cx < CanvasWidth && cy >= 0 && cy < CanvasHeight) {
        std::uint32_t rgb = canvas[static_cast<std::size_t>(cy) * CanvasWidth + cx] & 0x00FFFFFFu;
        bool masked = masking && rgb == static_cast<std::uint32_t>(MaskColour);
        pixel = masked ? rgb : (rgb | 0xFF000000u);
      }
      out[static_cast<std::size_t>(y) * image->frameWidth + x] = pixel;
    }
  }
  BuildPixelRuns(*image);
}

Pixmap LockFramePixels(const Image& image, int frame) {
  if (!image || !image->HasFrame(frame)) return Pixmap{};
  return Pixmap{image->FramePixels(frame), image->frameWidth, image->frameHeight, image->frameWidth};
}

void UnlockFramePixels(const Image&, int) {}

std::uint32_t PixelAt(const Pixmap& pixmap, int x, int y) {
  if (pixmap.pixels == nullptr || x < 0 || y < 0 || x >= pixmap.width || y >= pixmap.height) return 0;
  return pixmap.pixels[static_cast<std::size_t>(y) * pixmap.pitch + x];
}

bool FramePixelsOverlap(const Image& a, int ax, int ay, int frameA, const Image& b, int bx, int by,
                        int frameB) {
  if (!a || !b || !a->HasFrame(frameA) || !b->HasFrame(frameB)) return false;
  PlacedBox boxA = PlaceFrame(*a, ax, ay);
  PlacedBox boxB = PlaceFrame(*b, bx, by);
  std::int64_t x0 = std::max(boxA.x0, boxB.x0);
  std::int64_t y0 = std::max(boxA.y0, boxB.y0);
  std::int64_t x1 = std::min(boxA.x1, boxB.x1);
  std::int64_t y1 = std::min(boxA.y1, boxB.y1);
  if (x0 >= x1 || y0 >= y1) return false;

  const std::uint32_t* pixelsA = a->FramePixels(frameA);
  const std::uint32_t* pixelsB = b->FramePixels(frameB);
  for (std::int64_t y = y0; y < y1; ++y) {
    const std::uint32_t* rowA = pixelsA + (y - boxA.y0) * a->frameWidth;
    const std::uint32_t* rowB = pixelsB + (y - boxB.y0) * b->frameWidth;
    for (std::int64_t x = x0; x < x1; ++x)
      if (IsSolid(rowA[x - boxA.x0]) && IsSolid(rowB[x - boxB.x0])) return true;
  }
  return false;
}
