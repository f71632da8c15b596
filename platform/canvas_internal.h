// What the canvas, the images and the system text share inside the platform
// core: how an image holds its frames, the mask colour, and the drawing of a
// frame's shape in the current colour.
#pragma once
#include "platform/platform.h"
#include "platform/png_file.h"

#include <cstdint>
#include <vector>

// A horizontal run of pixels [begin, end) of one frame row.
struct PixelRun {
  std::int32_t begin;
  std::int32_t end;
  bool allOpaque;  // every pixel has alpha 255, so the run is copied as it stands
};

// The runs of every frame row: row r (frame * frameHeight + y) owns
// runs[rowStart[r]] up to runs[rowStart[r + 1]], left to right.
struct RunTable {
  std::vector<PixelRun> runs;
  std::vector<std::uint32_t> rowStart;
};

// A frame whose pixels are an opaque rectangle [x0, x1) x [y0, y1) on a fully
// transparent field (a tile of the wall): drawn in white at full strength it
// is copied row by row without looking at its runs. Empty when the frame is
// any other picture.
struct OpaqueBlock {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Frames are stored one after the other, each frameWidth x frameHeight, row by
// row, so a frame is a contiguous block with pitch frameWidth.
struct ImageData {
  int frameWidth = 0;
  int frameHeight = 0;
  int frameCount = 0;
  int anchorX = 0;
  int anchorY = 0;
  int flags = 0;
  std::vector<std::uint32_t> pixels;
  // Worked out once per picture, so drawing never looks at the pixels it
  // leaves alone:
  // - solidRuns: the maximal runs of pixels with alpha >= 128, the pixels
  //   that masked drawing copies and overlap tests count;
  // - visibleRuns: the pixels with alpha above 0, the ones blending can
  //   change, cut into runs that are either all of alpha 255 or none of it.
  RunTable solidRuns;
  RunTable visibleRuns;
  std::vector<OpaqueBlock> opaqueBlocks;   // one per frame

  bool HasFrame(int frame) const { return frame >= 0 && frame < frameCount; }
  std::uint32_t* FramePixels(int frame) {
    return pixels.data() + static_cast<std::size_t>(frame) * frameWidth * frameHeight;
  }
  const std::uint32_t* FramePixels(int frame) const {
    return pixels.data() + static_cast<std::size_t>(frame) * frameWidth * frameHeight;
  }
};

// The mask colour of images loaded from now on, 0x00RRGGBB, or NoMaskColour
// before SetTransparentColour is first called. It survives OpenScreen.
constexpr std::int64_t NoMaskColour = -1;
extern std::int64_t MaskColour;

// Recomputes the runs of every frame, after loading or a capture.
void BuildPixelRuns(ImageData& image);

// Loads a PNG (an "incbin::" name from the built-in files, any other from
// disk) and cuts it into frames of frameWidth x frameHeight, or one frame of
// the whole picture with WholePicture. Pixels of maskColour become
// transparent unless it is NoMaskColour or the picture has its own alpha.
// None when the picture cannot be read or no whole cell fits.
constexpr int WholePicture = -1;
Image LoadPictureFile(const std::string& path, int frameWidth, int frameHeight, int frameCount, int flags,
                      std::int64_t maskColour);

// Draws the opaque pixels of a frame in the current colour, at a drawing
// position (offset, anchor and clip applied), blended with the global alpha in
// blend mode 3. The system text draws its glyphs this way.
void DrawFrameShape(const ImageData& image, int x, int y, int frame);
