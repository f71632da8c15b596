// Whole screens compared with reference pictures under tests/data, where the
// look is the behaviour. With QV_UPDATE_REFERENCES set the picture is first
// rewritten from the screen (after a change to the game's pictures or a
// screen's layout, and only once the new one has been looked at).
#pragma once
#include "platform/backend.h"
#include "platform/headless/headless.h"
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

// The number of pixels of `screen` that differ from tests/data/<name>.png
// (colour only), or -1, with a failure, when there is no such picture.
// `rewrite` false keeps the picture as it is even when updating, for a
// second way of drawing that must give the same screen.
inline int PixelsOffReference(const std::string& name, const Screen& screen, bool rewrite = true) {
  const std::string path = std::string(QV_SOURCE_DIR "/tests/data/") + name + ".png";
  if (rewrite && std::getenv("QV_UPDATE_REFERENCES") != nullptr) {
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

// The canvas against tests/data/<name>.png; a screen that differs is saved
// beside the build as <name>.actual.png to be looked at.
inline void ExpectScreenMatches(const std::string& name, bool rewrite = true) {
  const int differing = PixelsOffReference(name, ScreenNow(), rewrite);
  if (differing <= 0) return;
  const std::string actual = std::string(QV_BINARY_DIR "/") + name + ".actual.png";
  headless::SaveScreenshot(actual);
  ADD_FAILURE() << differing << " pixels differ from tests/data/" << name << ".png (the screen drawn: " << actual
                << ")";
}
