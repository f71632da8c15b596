// A picture file through the platform's loaders: as a single image and as a
// strip of frames, then drawn, tiled, read back and tested for overlap the
// way the game uses its pictures. The mutator keeps chunk CRCs right.
#include "checksums.h"
#include "fuzz_game.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PreparePlatformOnce();
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int) {
  return fuzz::MutateKeepingChecksums(data, size, maxSize, fuzz::FixPngCrcs);
}

namespace {

void Exercise(const Image& image) {
  if (!image) return;
  SetImageAnchor(image, FrameWidth(image) / 2, FrameHeight(image) / 2);
  for (int frame = 0; frame < FrameCount(image) && frame < 4; ++frame) {
    DrawFrame(image, 100, 100, frame);
    Pixmap pixels = LockFramePixels(image, frame);
    PixelAt(pixels, FrameWidth(image) - 1, FrameHeight(image) - 1);
    UnlockFramePixels(image, frame);
    FramePixelsOverlap(image, 0, 0, frame, image, 3, 3, frame);
  }
  SetClipRect(0, 0, 64, 64);
  TileFrame(image, 0, 0, 0);
  SetClipRect(0, 0, 800, 600);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("fuzz.png", data, size);
  fuzz::MustNotExit([] {
    Exercise(LoadSingleImage("fuzz.png"));
    Exercise(LoadImageStrip("fuzz.png", 24, 24, 8));
  });
  return 0;
}
