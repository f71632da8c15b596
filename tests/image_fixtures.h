// Small pictures built in code for the canvas and image tests: encoded as PNG,
// registered as a built-in file and loaded through the ordinary image loader,
// so every test image takes the same path as the game's pictures.
#pragma once
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/png_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Pixels = std::vector<std::uint32_t>;

inline std::uint32_t Argb(int a, int r, int g, int b) {
  return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
         (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}
inline std::uint32_t Rgb(int r, int g, int b) { return Argb(255, r, g, b); }

// Registers the pixels as a PNG under a fresh built-in name and returns "incbin::<name>".
inline std::string RegisterPicture(const Pixels& pixels, int width, int height, bool withAlpha) {
  static int serial = 0;
  std::string name = "Test/picture" + std::to_string(++serial) + ".png";
  std::vector<std::uint8_t> png = EncodePng(pixels.data(), width, height, withAlpha);
  RegisterEmbeddedFile(name, png.data(), png.size());
  return "incbin::" + name;
}

inline Image MakeStrip(const Pixels& pixels, int width, int height, int frameWidth, int frameHeight,
                       int count, bool withAlpha = true, int flags = DefaultImageFlags) {
  return LoadImageStrip(RegisterPicture(pixels, width, height, withAlpha), frameWidth, frameHeight, count,
                        flags);
}

inline Image MakeImage(const Pixels& pixels, int width, int height, bool withAlpha = true) {
  return LoadSingleImage(RegisterPicture(pixels, width, height, withAlpha));
}

// A single-frame image of one colour.
inline Image SolidImage(int width, int height, std::uint32_t pixel) {
  return MakeImage(Pixels(static_cast<std::size_t>(width) * height, pixel), width, height);
}

inline std::uint32_t CanvasAt(int x, int y) {
  return CanvasPixels()[static_cast<std::size_t>(y) * CanvasWidth + x];
}
