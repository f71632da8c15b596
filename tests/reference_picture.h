// Whole screens compared with reference pictures under tests/data, where the
// look is the behaviour. With QV_UPDATE_REFERENCES set the picture is first
// rewritten from the canvas (after a change to the game's pictures, and only
// once the new one has been looked at). A screen that differs is saved beside
// the build as <name>.actual.png to be looked at.
#pragma once
#include "platform/headless/headless.h"
#include "platform/png_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// `rewrite` false keeps the picture as it is even when updating, for a
// second way of drawing that must give the same screen.
inline void ExpectScreenMatches(const std::string& name, bool rewrite = true) {
  const std::string path = std::string(QV_SOURCE_DIR "/tests/data/") + name + ".png";
  if (rewrite && std::getenv("QV_UPDATE_REFERENCES") != nullptr) {
    ASSERT_TRUE(headless::SaveScreenshot(path));
  }
  const Bytes png = ReadBytes(path);
  PngPicture reference;
  ASSERT_TRUE(DecodePng(png.data(), png.size(), reference)) << path;
  ASSERT_EQ(reference.width, CanvasWidth);
  ASSERT_EQ(reference.height, CanvasHeight);
  int differing = 0;
  for (int i = 0; i < CanvasWidth * CanvasHeight; ++i)
    differing += (reference.pixels[i] | 0xFF000000u) != (headless::Pixels()[i] | 0xFF000000u);
  if (differing == 0) return;
  const std::string actual = std::string(QV_BINARY_DIR "/") + name + ".actual.png";
  headless::SaveScreenshot(actual);
  ADD_FAILURE() << differing << " pixels differ from " << path << " (the screen drawn: " << actual << ")";
}
