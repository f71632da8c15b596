// How fast the canvas draws a frame's worth of the game's heaviest work,
// measured against a memcpy of the whole 800x600 canvas in the same run: a
// tiled room, 200 masked sprites, an alpha-blended full-screen veil and one
// sprite overlap test. After the runs each time (the fastest of several
// repetitions) is printed as a number of canvas copies, beside the most the
// game can afford.
#include "bench/ratio_reporter.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/png_file.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr std::uint32_t Magenta = 0xFFFF00FFu;

Image LoadFixture(const std::string& name, const Pixels& pixels, int width, int height, int frameWidth,
                  int frameHeight) {
  std::vector<std::uint8_t> png = EncodePng(pixels.data(), width, height, false);
  RegisterEmbeddedFile(name, png.data(), png.size());
  return LoadImageStrip("incbin::" + name, frameWidth, frameHeight, 1);
}

// A busy opaque background tile, like the game's wall pictures.
Image BackgroundTile() {
  Pixels pixels(192 * 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x)
      pixels[y * 192 + x] =
          0xFF000000u | static_cast<std::uint32_t>((x * 7) << 16 | (y * 5) << 8 | ((x ^ y) & 0xFF));
  return LoadFixture("Bench/Tile.png", pixels, 192, 96, 192, 96);
}

// A round sprite on the magenta mask, with a hole: several runs a row.
Image Sprite(const std::string& name, int width, int height) {
  Pixels pixels(static_cast<std::size_t>(width) * height, Magenta);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int dx = 2 * x + 1 - width;
      int dy = 2 * y + 1 - height;
      long d = static_cast<long>(dx) * dx * height * height + static_cast<long>(dy) * dy * width * width;
      long r = static_cast<long>(width) * width * height * height;
      if (d <= r && d * 16 > r) pixels[y * width + x] = 0xFF203040u + static_cast<std::uint32_t>(x * 3 + y);
    }
  return LoadFixture(name, pixels, width, height, width, height);
}

void Prepare() {
  static bool ready = false;
  if (ready) return;
  headless::Reset();
  OpenScreen(800, 600, 0, 60);
  SetTransparentColour(255, 0, 255);
  ready = true;
}

void TiledRoom(benchmark::State& state) {
  Prepare();
  Image tile = BackgroundTile();
  SetClipRect(16, 0, 768, 576);
  SetDrawOffset(16, 0);
  for (auto _ : state) {
    TileFrame(tile, 0, 0, 0);
    benchmark::ClobberMemory();
  }
  OpenScreen(800, 600, 0, 60);
}

void MaskedSprites(benchmark::State& state) {
  Prepare();
  Image sprite = Sprite("Bench/Sprite.png", 48, 48);
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) DrawFrame(sprite, (i * 37) % 752, (i * 53) % 552, 0);
    benchmark::ClobberMemory();
  }
}

void AlphaVeil(benchmark::State& state) {
  Prepare();
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(0.5);
  SetDrawColour(0, 0, 0);
  for (auto _ : state) {
    FillRectangle(0, 0, 800, 600);
    benchmark::ClobberMemory();
  }
  OpenScreen(800, 600, 0, 60);
}

// Two round sprites whose boxes overlap while their pixels do not: the whole
// shared area is searched.
void SpriteOverlap(benchmark::State& state) {
  Prepare();
  Image a = Sprite("Bench/PlayerA.png", 48, 72);
  Image b = Sprite("Bench/PlayerB.png", 48, 72);
  for (auto _ : state) benchmark::DoNotOptimize(FramePixelsOverlap(a, 4000, 3000, 0, b, 4040, 3060, 0));
}

// The ratios after the runs, each beside the most the game can afford.
void PrintRatios(const FastestTimeReporter& reporter) {
  double copy = reporter.Nanoseconds("CanvasCopy");
  if (copy <= 0) return;
  struct Target {
    const char* name;
    double most;  // 0: no target, shown for information
  };
  std::printf("\nTime in canvas copies (memcpy of 800x600 = %.1f us):\n", copy / 1000.0);
  for (const Target& t : {Target{"TiledRoom", 2.0}, Target{"MaskedSprites", 2.5}, Target{"AlphaVeil", 2.5},
                          Target{"SpriteOverlap", 0.0}}) {
    double time = reporter.Nanoseconds(t.name);
    if (time <= 0) continue;
    double ratio = time / copy;
    if (t.most > 0)
      std::printf("  %-14s %9.2f us  %6.3f copies  (at most %.1f: %s)\n", t.name, time / 1000.0, ratio, t.most,
                  ratio <= t.most ? "met" : "MISSED");
    else
      std::printf("  %-14s %9.2f us  %6.3f copies\n", t.name, time / 1000.0, ratio);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterRepeated("CanvasCopy", CanvasCopy);
  RegisterRepeated("TiledRoom", TiledRoom);
  RegisterRepeated("MaskedSprites", MaskedSprites);
  RegisterRepeated("AlphaVeil", AlphaVeil);
  RegisterRepeated("SpriteOverlap", SpriteOverlap);
  FastestTimeReporter reporter;
  if (!RunRegisteredBenchmarks(argc, argv, reporter)) return 1;
  PrintRatios(reporter);
  return 0;
}
