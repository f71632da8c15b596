// A whole screen compared with its reference picture under tests/data. With
// QV_UPDATE_REFERENCES set the picture is written first (after a change to
// the game's pictures or a screen's layout, and only once the new picture has
// been looked at).
#pragma once
#include "platform/backend.h"
#include "platform/png_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using Screen = std::vector<std::uint32_t>;

// The canvas as it stands now.
inline Screen ScreenNow() { return {headless::Pixels(), headless::Pixels() + CanvasWidth * CanvasHeight}; }

// The number of pixels that differ from tests/data/<name>.png (colour only).
inline int PixelsOffReference(const std::string& name, const Screen& screen) {
  const std::string path = std::string(QV_SOURCE_DIR "/tests/data/") + name + ".png";
  if (std::getenv("QV_UPDATE_REFERENCES") != nullptr) {
    EXPECT_TRUE(WritePng(path, screen.data(), CanvasWidth, CanvasHeight, false)) << path;
  }
  const Bytes png = ReadBytes(path);
  PngPicture reference;
  if (!DecodePng(png.data(), png.size(), reference) || reference.width != CanvasWidth ||
      reference.height != CanvasHeight) {
    ADD_FAILURE() << "no reference picture of 800 x 600 in " << path;
    return -1;
  }
  int differing = 0;
  for (int i = 0; i < CanvasWidth * CanvasHeight; ++i)
    differing += (reference.pixels[i] | 0xFF000000u) != (screen[i] | 0xFF000000u);
  return differing;
}
