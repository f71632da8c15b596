/*
 * A small raster toolkit: colour arithmetic, a Picture pixel store, and a View window onto part of
 * it, plus shape filling, outlining, stamping and repeatable noise. A picture without its own
 * alpha uses Magenta as its empty colour, and one with alpha uses Clear. View::Empty treats both
 * as empty, and Outline, Stamp, Blend and Tint all decide by it. All drawing goes through
 * View::Put, which clips to the view, and then Picture::Put, which clips to the picture, so
 * off-edge pixels are dropped. Hue and Blend nudge a result that equals Magenta, so that drawn
 * colour is never read back as empty.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>

namespace {
int Clamp255(int v) { return std::clamp(v, 0, 255); }
}  // namespace

// Interpolates each channel, alpha included, and rounds the result. For example, channels 0 and
// 255 at t 0.5 give lround(127.5) = 128.
Colour Mix(Colour a, Colour b, double t) {
  auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return Rgb(m(RedOf(a), RedOf(b)), m(GreenOf(a), GreenOf(b)), m(BlueOf(a), BlueOf(b)), m(AlphaOf(a), AlphaOf(b)));
}

// Adds the same delta to red, green and blue, clamped to 0..255, and keeps alpha. For example,
// (168, 150, 120) shaded by -52 gives (116, 98, 68).
Colour Shade(Colour c, int delta) {
  return Rgb(Clamp255(RedOf(c) + delta), Clamp255(GreenOf(c) + delta), Clamp255(BlueOf(c) + delta), AlphaOf(c));
}

// Converts HSV to RGB after wrapping h into [0, 1). For example, h 0.25 gives h*6 = 1.5, so sector
// 1 with f 0.5, which means red = q, green = v and blue = p.
Colour Hue(double h, double s, double v) {
  h = h - std::floor(h);
  double r = 0, g = 0, b = 0;
  int i = int(h * 6) % 6;
  double f = h * 6 - std::floor(h * 6);
  double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
  }
  Colour c = Rgb(int(r * 255), int(g * 255), int(b * 255));
  return c == Magenta ? Rgb(254, 0, 255) : c;
}

Picture::Picture(int w, int h, bool alpha)
    : width(w), height(h), ownAlpha(alpha), pixels(std::size_t(w) * std::size_t(h), alpha ? Clear : Magenta) {}

Colour Picture::Get(int x, int y) const {
  // A read outside the picture returns the empty colour, so edges behave like blank space.
  if (x < 0 || y < 0 || x >= width || y >= height) return ownAlpha ? Clear : Magenta;
  return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

void Picture::Put(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = c;
}

View View::Sub(int x, int y, int width, int height) const {
  // Positions inside the result count from (x, y); it never reaches outside this view.
  x = std::max(0, x);
  y = std::max(0, y);
  return View(*picture, x0 + x, y0 + y, std::max(0, std::min(width, w - x)), std::max(0, std::min(height, h - y)));
}

// Coordinates are relative to the view. Reads outside it return the empty colour even if the
// picture has ink there, so a neighbouring frame never counts as a neighbour of this one.
Colour View::Get(int x, int y) const {
  if (!Inside(x, y)) return Background();
  return picture->Get(x0 + x, y0 + y);
}

void View::Put(int x, int y, Colour c) const {
  if (!Inside(x, y)) return;
  picture->Put(x0 + x, y0 + y, c);
}

Colour View::Background() const { return picture->ownAlpha ? Clear : Magenta; }

bool View::Empty(int x, int y) const {
  Colour c = Get(x, y);
  return c == Magenta || AlphaOf(c) == 0;
}

// On an empty pixel, an alpha picture takes c with its alpha scaled by a, while an opaque picture
// paints c only when a is at least 0.5, keeping hard edges. Over ink, the colours mix and the
// pixel keeps its original alpha.
void View::Blend(int x, int y, Colour c, double a) const {
  if (!Inside(x, y) || a <= 0) return;
  if (Empty(x, y)) {
    if (picture->ownAlpha) {
      Put(x, y, (c & 0x00FFFFFF) | (Colour(std::lround(a * AlphaOf(c))) << 24));
    } else if (a >= 0.5) {
      Put(x, y, c);
    }
    return;
  }
  Colour under = Get(x, y);
  Colour mixed = Mix(under, c, std::min(1.0, a));
  mixed = (mixed & 0x00FFFFFF) | (under & 0xFF000000);
  Put(x, y, mixed == Magenta ? Rgb(254, 0, 255) : mixed);
}

// Frames are numbered row by row. For example, a 384-wide picture with 48-wide frames has 8 per
// row, so frame 13 starts at (240, 48).
View FrameView(Picture& p, int fw, int fh, int i) {
  int perRow = p.width / fw;
  return View(p, (i % perRow) * fw, (i / perRow) * fh, fw, fh);
}

void Fill(const View& v, Colour c) { FillRect(v, 0, 0, v.w, v.h, c); }

// The loops start already clipped to the view, and a zero or negative width or height draws
// nothing.
void FillRect(const View& v, int x, int y, int w, int h, Colour c) {
  for (int yy = std::max(0, y); yy < std::min(v.h, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(v.w, x + w); ++xx) v.Put(xx, yy, c);
}

void Box(const View& v, int x, int y, int w, int h, Colour c) {
  FillRect(v, x, y, w, 1, c);
  FillRect(v, x, y + h - 1, w, 1, c);
  FillRect(v, x, y, 1, h, c);
  FillRect(v, x + w - 1, y, 1, h, c);
}

void Bevel(const View& v, int x, int y, int w, int h, Colour light, Colour dark) {
  FillRect(v, x, y, w, 1, light);
  FillRect(v, x, y, 1, h, light);
  FillRect(v, x, y + h - 1, w, 1, dark);
  FillRect(v, x + w - 1, y, 1, h, dark);
}

// Integer Bresenham line; both endpoints are drawn.
void Line(const View& v, int x1, int y1, int x2, int y2, Colour c) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
  for (;;) {
    v.Put(x1, y1, c);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

// Stamps max(|dx|, |dy|) + 1 circles of radius width/2 along the segment. A zero-length line
// stamps one circle.
void ThickLine(const View& v, int x1, int y1, int x2, int y2, int width, Colour c) {
  double r = width / 2.0;
  int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int i = 0; i <= steps; ++i) {
    double t = steps == 0 ? 0 : double(i) / steps;
    FillCircle(v, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, r, c);
  }
}

// Fills each pixel whose centre lies inside the ellipse inscribed in the w by h box.
void FillEllipse(const View& v, int x, int y, int w, int h, Colour c) {
  if (w <= 0 || h <= 0) return;
  double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      double nx = (xx + 0.5 - cx) / rx, ny = (yy + 0.5 - cy) / ry;
      if (nx * nx + ny * ny <= 1.0) v.Put(xx, yy, c);
    }
}

void RingEllipse(const View& v, int x, int y, int w, int h, int thickness, Colour c) {
  double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
  double irx = rx - thickness, iry = ry - thickness;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      double nx = (xx + 0.5 - cx) / rx, ny = (yy + 0.5 - cy) / ry;
      double ix = (xx + 0.5 - cx) / irx, iy = (yy + 0.5 - cy) / iry;
      // A pixel is drawn if it lies inside the outer ellipse and outside the one shrunk by the
      // thickness. If the inner radii are not positive, the whole ellipse is filled.
      if (nx * nx + ny * ny <= 1.0 && (irx <= 0 || iry <= 0 || ix * ix + iy * iy > 1.0)) v.Put(xx, yy, c);
    }
}

// The centre and radius may be fractional, and a pixel is drawn when its centre is within r.
void FillCircle(const View& v, double cx, double cy, double r, Colour c) {
  for (int yy = int(std::floor(cy - r)); yy <= int(std::ceil(cy + r)); ++yy)
    for (int xx = int(std::floor(cx - r)); xx <= int(std::ceil(cx + r)); ++xx) {
      double dx = xx + 0.5 - cx, dy = yy + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) v.Put(xx, yy, c);
    }
}

// Each row is sampled at its centre, y + 0.5. Edges count with a half-open test, so a shared
// vertex crosses once and flat edges never cross. The sorted crossings fill pairwise, even-odd,
// over pixels whose centres lie between them.
void FillPolygon(const View& v, const std::vector<std::pair<double, double>>& pts, Colour c) {
  if (pts.size() < 3) return;
  double minY = pts[0].second, maxY = pts[0].second;
  for (auto& p : pts) { minY = std::min(minY, p.second); maxY = std::max(maxY, p.second); }
  for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y) {
    double sy = y + 0.5;
    std::vector<double> xs;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      auto a = pts[i], b = pts[(i + 1) % pts.size()];
      if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
        xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = int(std::ceil(xs[i] - 0.5)); x <= int(std::floor(xs[i + 1] - 0.5)); ++x) v.Put(x, y, c);
  }
}

void FillGradientV(const View& v, int x, int y, int w, int h, Colour top, Colour bottom) {
  // Row i gets i/(h-1) of the way to bottom, so the first row is exactly top and the last exactly
  // bottom. A single row gets top.
  for (int i = 0; i < h; ++i) FillRect(v, x, y + i, w, 1, Mix(top, bottom, h > 1 ? double(i) / (h - 1) : 0));
}

// Marks every empty pixel with an inked 4-neighbour, or an 8-neighbour when diagonal is set,
// before painting any of them. Otherwise fresh outline pixels would count as ink and thicken the
// line.
void Outline(const View& v, Colour c, bool diagonal) {
  std::vector<char> mark(std::size_t(v.w) * std::size_t(v.h), 0);
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      if (!v.Empty(x, y)) continue;
      bool near = !v.Empty(x - 1, y) || !v.Empty(x + 1, y) || !v.Empty(x, y - 1) || !v.Empty(x, y + 1);
      if (diagonal)
        near = near || !v.Empty(x - 1, y - 1) || !v.Empty(x + 1, y - 1) || !v.Empty(x - 1, y + 1) ||
               !v.Empty(x + 1, y + 1);
      mark[std::size_t(y) * std::size_t(v.w) + std::size_t(x)] = near;
    }
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x)
      if (mark[std::size_t(y) * std::size_t(v.w) + std::size_t(x)]) v.Put(x, y, c);
}

void Recolour(const View& v, Colour from, Colour to) {
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x)
      if (v.Get(x, y) == from) v.Put(x, y, to);
}

// Copies only non-empty source pixels. When mirrored, the source columns are read from the right.
void Stamp(const View& dst, const View& src, int x, int y, bool mirror) {
  for (int sy = 0; sy < src.h; ++sy)
    for (int sx = 0; sx < src.w; ++sx) {
      int from = mirror ? src.w - 1 - sx : sx;
      if (!src.Empty(from, sy)) dst.Put(x + sx, y + sy, src.Get(from, sy));
    }
}

// Only inked pixels are blended, so empty background stays empty.
void Tint(const View& v, int x, int y, int w, int h, Colour c, double amount) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx)
      if (v.Inside(xx, yy) && !v.Empty(xx, yy)) v.Blend(xx, yy, c, amount);
}

// Steps the state by a fixed constant and scrambles it with shifts and multiplies, so the same
// seed always yields the same sequence.
std::uint64_t Random::Next() {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Returns 0..n-1, and 0 for any n that is not positive.
int Random::Below(int n) { return n <= 0 ? 0 : int(Next() % std::uint64_t(n)); }

// The top 53 bits divided by 2^53 give a value in [0, 1).
double Random::Unit() { return double(Next() >> 11) / double(1ull << 53); }

void StampScaled(const View& dst, const View& src, int x, int y, int w, int h) {
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      // Nearest-neighbour scaling. For example, stretching 16 columns to 48 maps xx 0..2 to source
      // column 0.
      int sx = xx * src.w / w, sy = yy * src.h / h;
      if (!src.Empty(sx, sy)) dst.Put(x + xx, y + yy, src.Get(sx, sy));
    }
}

// A pure function of x, y and seed, so noise textures come out identical on every run. The low 24
// bits map to [0, 1).
double Hash01(int x, int y, int seed) {
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return double(h & 0xFFFFFF) / double(0x1000000);
}
