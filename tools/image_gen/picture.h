// The picture generator's drawing surface: a picture in memory, rectangular
// views into it (one per frame of a strip), and the few primitives the
// artwork is drawn with. Everything is deterministic: the same calls give the
// same pixels, so the committed PNGs regenerate byte for byte.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using Colour = std::uint32_t;   // 0xAARRGGBB, straight alpha

constexpr Colour Magenta = 0xFFFF00FF;   // the mask colour: transparent in masked pictures
constexpr Colour Clear = 0x00000000;     // transparent in pictures with their own alpha

constexpr Colour Rgb(int r, int g, int b, int a = 255) {
  return (Colour(a & 255) << 24) | (Colour(r & 255) << 16) | (Colour(g & 255) << 8) | Colour(b & 255);
}
inline int RedOf(Colour c) { return int((c >> 16) & 255); }
inline int GreenOf(Colour c) { return int((c >> 8) & 255); }
inline int BlueOf(Colour c) { return int(c & 255); }
inline int AlphaOf(Colour c) { return int(c >> 24); }

Colour Mix(Colour a, Colour b, double t);        // a at t = 0, b at t = 1 (alpha too)
Colour Shade(Colour c, int delta);               // brighter (+) or darker (-), clamped
Colour Hue(double h, double s, double v);        // h in [0, 1)

struct Picture {
  int width = 0;
  int height = 0;
  bool ownAlpha = false;          // written with its alpha channel
  std::vector<Colour> pixels;

  Picture() = default;
  Picture(int w, int h, bool alpha = false);
  Colour Get(int x, int y) const;  // Magenta (or Clear) outside
  void Put(int x, int y, Colour c);
};

// A rectangle of a picture with its own origin; drawing outside it is cut off.
struct View {
  Picture* picture = nullptr;
  int x0 = 0, y0 = 0, w = 0, h = 0;

  View() = default;
  explicit View(Picture& p) : picture(&p), x0(0), y0(0), w(p.width), h(p.height) {}
  View(Picture& p, int x, int y, int width, int height) : picture(&p), x0(x), y0(y), w(width), h(height) {}
  View Sub(int x, int y, int width, int height) const;   // clipped to this view

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Colour Get(int x, int y) const;
  void Put(int x, int y, Colour c) const;
  void Blend(int x, int y, Colour c, double a) const;   // over an opaque pixel; Magenta gets c at a >= 0.5
  bool Empty(int x, int y) const;                       // transparent here (Magenta or alpha 0)
  Colour Background() const;                            // Magenta, or Clear in an own-alpha picture
};

// Frame i of a strip cut into fw x fh cells, left to right then top to bottom.
View FrameView(Picture& p, int fw, int fh, int i);

void Fill(const View& v, Colour c);
void FillRect(const View& v, int x, int y, int w, int h, Colour c);
void Box(const View& v, int x, int y, int w, int h, Colour c);            // one-pixel outline
void Bevel(const View& v, int x, int y, int w, int h, Colour light, Colour dark);
void Line(const View& v, int x1, int y1, int x2, int y2, Colour c);
void ThickLine(const View& v, int x1, int y1, int x2, int y2, int width, Colour c);
void FillEllipse(const View& v, int x, int y, int w, int h, Colour c);   // inside the rectangle
void RingEllipse(const View& v, int x, int y, int w, int h, int thickness, Colour c);
void FillCircle(const View& v, double cx, double cy, double r, Colour c);
void FillPolygon(const View& v, const std::vector<std::pair<double, double>>& points, Colour c);
void FillGradientV(const View& v, int x, int y, int w, int h, Colour top, Colour bottom);
// Paints `c` on every empty pixel next (4-neighbour) to a filled one: a dark outline.
void Outline(const View& v, Colour c, bool diagonal = false);
// Replaces every pixel of colour `from` by `to`.
void Recolour(const View& v, Colour from, Colour to);
// Copies src onto dst at (x, y), skipping src's empty pixels; mirrored on request.
void Stamp(const View& dst, const View& src, int x, int y, bool mirror = false);
// Darkens or lightens by a fixed step the pixels of a horizontal band.
void Tint(const View& v, int x, int y, int w, int h, Colour c, double amount);

// A small deterministic random source (splitmix64) with a fixed seed per use.
struct Random {
  std::uint64_t state;
  explicit Random(std::uint64_t seed) : state(seed) {}
  std::uint64_t Next();
  int Below(int n);                        // 0 .. n-1
  double Unit();                           // [0, 1)
};

// Copies src scaled to w x h (nearest pixel) onto dst at (x, y), skipping empty pixels.
void StampScaled(const View& dst, const View& src, int x, int y, int w, int h);
// A value in [0, 1) fixed by (x, y, seed): texture that repeats exactly with x and y.
double Hash01(int x, int y, int seed);
