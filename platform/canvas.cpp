// The 800x600 software canvas that every picture of the game is drawn into:
// the display operations, the drawing state (colour, blend mode, global alpha,
// clip, offset, mask colour) and the drawing of rectangles, segments,
// ellipses, frames and tiles. Both backends show these same pixels.
#include "platform/backend.h"
#include "platform/canvas_internal.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

std::int64_t MaskColour = NoMaskColour;

namespace {

constexpr std::uint32_t OpaqueBlack = 0xFF000000u;

// The pixels, 0xAARRGGBB with alpha always 255, row by row.
std::vector<std::uint32_t> CanvasBuffer(static_cast<std::size_t>(CanvasWidth) * CanvasHeight, OpaqueBlack);

int DrawRed = 255;
int DrawGreen = 255;
int DrawBlue = 255;
int BlendModeNow = BlendMasked;
double DrawAlpha = 1.0;
int ClipX = 0;  // the clip as set (screen coordinates); ClipBox() is what applies
int ClipY = 0;
int ClipW = CanvasWidth;
int ClipH = CanvasHeight;
int OffsetX = 0;
int OffsetY = 0;
bool DrawingSkipped = false;   // every drawing operation does nothing (CanvasSkipDrawing)

// A half-open box of screen pixels [x0, x1) x [y0, y1).
struct Box {
  int x0;
  int y0;
  int x1;
  int y1;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// The clip rectangle intersected with the canvas; nothing while drawing is
// skipped, so every operation that draws through it draws nothing.
Box ClipBox() {
  if (DrawingSkipped) return Box{0, 0, 0, 0};
  std::int64_t x0 = std::max<std::int64_t>(ClipX, 0);
  std::int64_t y0 = std::max<std::int64_t>(ClipY, 0);
  std::int64_t x1 = std::min<std::int64_t>(std::int64_t{ClipX} + std::max(ClipW, 0), CanvasWidth);
  std::int64_t y1 = std::min<std::int64_t>(std::int64_t{ClipY} + std::max(ClipH, 0), CanvasHeight);
  return Box{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::max(x1, x0)),
             static_cast<int>(std::max(y1, y0))};
}

// The part of the screen box [x0, x1) x [y0, y1) (64-bit, so positions far
// off the screen cannot overflow) that lies inside the clip.
Box ClipScreenBox(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  Box clip = ClipBox();
  Box out;
  out.x0 = static_cast<int>(std::clamp<std::int64_t>(x0, clip.x0, clip.x1));
  out.y0 = static_cast<int>(std::clamp<std::int64_t>(y0, clip.y0, clip.y1));
  out.x1 = static_cast<int>(std::clamp<std::int64_t>(x1, out.x0, clip.x1));
  out.y1 = static_cast<int>(std::clamp<std::int64_t>(y1, out.y0, clip.y1));
  return out;
}

std::uint32_t* CanvasRow(int y) { return CanvasBuffer.data() + static_cast<std::size_t>(y) * CanvasWidth; }

std::uint32_t DrawColourPixel() {
  return OpaqueBlack | (static_cast<std::uint32_t>(DrawRed) << 16) |
         (static_cast<std::uint32_t>(DrawGreen) << 8) | static_cast<std::uint32_t>(DrawBlue);
}

bool Blending() { return BlendModeNow == BlendAlpha; }

// The weight of a source pixel of alpha srcA under the global alpha.
int EffectiveAlpha(int srcA) { return static_cast<int>(std::lround(srcA * DrawAlpha)); }

// Two 8-bit channels held in the 16-bit lanes of a word, each lane a sum of at
// most 255 * 255 + 127, divided by 255 in both lanes at once (exact floor).
inline std::uint32_t DivideLanesBy255(std::uint32_t t) {
  return ((t + 0x00010001u + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// (src * ea + dst * (255 - ea) + 127) / 255 per channel, given the source's
// share already worked out per lane: srcRB = (src & 0xFF00FF) * ea + 0x7F007F
// and srcAG likewise for (src >> 8) & 0xFF00FF. The result is opaque.
inline std::uint32_t BlendWithShare(std::uint32_t srcRB, std::uint32_t srcAG, std::uint32_t inverse,
                                    std::uint32_t dst) {
  std::uint32_t rb = DivideLanesBy255((dst & 0x00FF00FFu) * inverse + srcRB);
  std::uint32_t ag = DivideLanesBy255(((dst >> 8) & 0x00FF00FFu) * inverse + srcAG);
  return rb | (ag << 8) | OpaqueBlack;
}

inline std::uint32_t BlendPixel(std::uint32_t src, std::uint32_t dst, std::uint32_t ea) {
  return BlendWithShare((src & 0x00FF00FFu) * ea + 0x007F007Fu, ((src >> 8) & 0x00FF00FFu) * ea + 0x007F007Fu,
                        255 - ea, dst);
}

// A source channel multiplied by the drawing colour: (c * k + 127) / 255.
inline std::uint32_t TintPixel(std::uint32_t src) {
  auto channel = [](std::uint32_t c, int k) { return (c * static_cast<std::uint32_t>(k) + 127) / 255; };
  return (src & 0xFF000000u) | (channel((src >> 16) & 0xFF, DrawRed) << 16) |
         (channel((src >> 8) & 0xFF, DrawGreen) << 8) | channel(src & 0xFF, DrawBlue);
}

bool TintIsWhite() { return DrawRed == 255 && DrawGreen == 255 && DrawBlue == 255; }

// A span of one colour blended over the canvas: (src * ea + dst * inverse +
// 127) / 255 per channel. On x86 every channel of several pixels is worked at
// once in 16-bit lanes (the division by 255 is exact as a multiply by 0x8081
// and a shift by 23), eight pixels a step with AVX2 when the processor has it,
// four with SSE2 otherwise; elsewhere, and for the last pixels, two channels
// at a time in the lanes of a 32-bit word.
void BlendColourSpanTail(std::uint32_t* dst, int from, int count, std::uint32_t colour, std::uint32_t ea) {
  std::uint32_t srcRB = (colour & 0x00FF00FFu) * ea + 0x007F007Fu;
  std::uint32_t srcAG = ((colour >> 8) & 0x00FF00FFu) * ea + 0x007F007Fu;
  for (int i = from; i < count; ++i) dst[i] = BlendWithShare(srcRB, srcAG, 255 - ea, dst[i]);
}

#if defined(__x86_64__)
// The source's share of each channel of one pixel, src * ea + 127, in four
// 16-bit lanes in the canvas's byte order (blue first).
long long ChannelShares(std::uint32_t colour, std::uint32_t ea) {
  std::uint64_t lanes = 0;
  for (int shift = 24; shift >= 0; shift -= 8)
    lanes = (lanes << 16) | (((colour >> shift) & 0xFF) * ea + 127);
  return static_cast<long long>(lanes);
}

__attribute__((target("avx2"))) void BlendColourSpanAvx2(std::uint32_t* dst, int count, std::uint32_t colour,
                                                         std::uint32_t ea) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i weight = _mm256_set1_epi16(static_cast<short>(255 - ea));
  const __m256i add = _mm256_set1_epi64x(ChannelShares(colour, ea));
  const __m256i divide = _mm256_set1_epi16(static_cast<short>(0x8081));
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(OpaqueBlack));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero), weight), add);
    __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero), weight), add);
    low = _mm256_srli_epi16(_mm256_mulhi_epu16(low, divide), 7);
    high = _mm256_srli_epi16(_mm256_mulhi_epu16(high, divide), 7);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_or_si256(_mm256_packus_epi16(low, high), opaque));
  }
  BlendColourSpanTail(dst, i, count, colour, ea);
}

void BlendColourSpanSse2(std::uint32_t* dst, int count, std::uint32_t colour, std::uint32_t ea) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i weight = _mm_set1_epi16(static_cast<short>(255 - ea));
  const __m128i add = _mm_set1_epi64x(ChannelShares(colour, ea));
  const __m128i divide = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(OpaqueBlack));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), weight), add);
    __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), weight), add);
    low = _mm_srli_epi16(_mm_mulhi_epu16(low, divide), 7);
    high = _mm_srli_epi16(_mm_mulhi_epu16(high, divide), 7);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(low, high), opaque));
  }
  BlendColourSpanTail(dst, i, count, colour, ea);
}

void BlendColourSpan(std::uint32_t* dst, int count, std::uint32_t colour, std::uint32_t ea) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (count < 4)   // the side of an outline: one pixel a row
    BlendColourSpanTail(dst, 0, count, colour, ea);
  else if (avx2)
    BlendColourSpanAvx2(dst, count, colour, ea);
  else
    BlendColourSpanSse2(dst, count, colour, ea);
}
#else
void BlendColourSpan(std::uint32_t* dst, int count, std::uint32_t colour, std::uint32_t ea) {
  BlendColourSpanTail(dst, 0, count, colour, ea);
}
#endif

// The current colour and its weight, looked up once for all the spans of
// one fill: replaced in masked mode, blended in mode 3.
struct ColourFill {
  std::uint32_t colour = DrawColourPixel();
  std::uint32_t ea = Blending() ? static_cast<std::uint32_t>(EffectiveAlpha(255)) : 255;

  void Span(std::uint32_t* dst, std::int64_t count) const {
    if (ea == 255)
      std::fill(dst, dst + count, colour);
    else if (ea > 0)
      BlendColourSpan(dst, static_cast<int>(count), colour, ea);
  }
};

void FillColourSpan(std::uint32_t* dst, int count) { ColourFill().Span(dst, count); }

void FillScreenBox(const Box& box) {
  const ColourFill fill;
  for (int y = box.y0; y < box.y1; ++y) fill.Span(CanvasRow(y) + box.x0, box.x1 - box.x0);
}

// One pixel of the current colour at a screen position, if inside the clip.
void PlotScreenPixel(std::int64_t x, std::int64_t y) {
  Box box = ClipScreenBox(x, y, x + 1, y + 1);
  if (!box.Empty()) FillColourSpan(CanvasRow(box.y0) + box.x0, 1);
}

// Calls visit(dst, src, count, run) for the part inside box of every run of
// the table in a frame placed with its top-left corner at screen (sx, sy):
// dst is the canvas pixel and src the frame pixel where the part starts.
template <typename Visit>
void ForEachRunInBox(const ImageData& image, const RunTable& table, int frame, const Box& box, std::int64_t sx,
                     std::int64_t sy, Visit visit) {
  int from = static_cast<int>(box.x0 - sx);
  int to = static_cast<int>(box.x1 - sx);
  int firstRow = static_cast<int>(box.y0 - sy);
  std::size_t width = static_cast<std::size_t>(image.frameWidth);
  const std::uint32_t* src = image.FramePixels(frame) + firstRow * width;
  const std::uint32_t* rowStart =
      table.rowStart.data() + static_cast<std::size_t>(frame) * image.frameHeight + firstRow;
  const PixelRun* runs = table.runs.data();
  for (int y = box.y0; y < box.y1; ++y, src += width, ++rowStart) {
    std::uint32_t* out = CanvasRow(y) + box.x0;  // the canvas pixel of frame column `from`
    for (const PixelRun* run = runs + rowStart[0]; run != runs + rowStart[1]; ++run) {
      int begin = std::max(run->begin, from);
      int stop = std::min(run->end, to);
      if (begin < stop) visit(out + (begin - from), src + begin, stop - begin, *run);
    }
  }
}

// Copies pixels that are already opaque. Most runs of the game's pictures are
// short (a tile row is 24 pixels): those are moved four at a time here rather
// than handed to a library call each.
inline void CopyOpaquePixels(std::uint32_t* dst, const std::uint32_t* src, int count) {
#if defined(__x86_64__)
  const auto copyFour = [&](int at) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), four);
  };
  if (count < 4) {
    for (int i = 0; i < count; ++i) dst[i] = src[i];
    return;
  }
  if (count <= 64) {
    // The last four end the run exactly, overlapping what is already copied.
    for (int i = 0; i + 4 < count; i += 4) copyFour(i);
    copyFour(count - 4);
    return;
  }
#endif
  std::memcpy(dst, src, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
}

// Masked drawing: the solid runs are copied (as they stand when every pixel is
// already fully opaque), tinted when the colour is not white.
void DrawSolidRuns(const ImageData& image, int frame, const Box& box, std::int64_t sx, std::int64_t sy) {
  if (!TintIsWhite()) {
    ForEachRunInBox(image, image.solidRuns, frame, box, sx, sy,
                    [](std::uint32_t* dst, const std::uint32_t* src, int count, const PixelRun&) {
                      for (int i = 0; i < count; ++i) dst[i] = TintPixel(src[i]) | OpaqueBlack;
                    });
    return;
  }
  ForEachRunInBox(image, image.solidRuns, frame, box, sx, sy,
                  [](std::uint32_t* dst, const std::uint32_t* src, int count, const PixelRun& run) {
                    if (run.allOpaque)
                      CopyOpaquePixels(dst, src, count);
                    else
                      for (int i = 0; i < count; ++i) dst[i] = src[i] | OpaqueBlack;
                  });
}

// Mode 3: every pixel of the frame that is not fully transparent, tinted and
// weighed by its own alpha times the global alpha, w = weights[srcA] =
// round(srcA * alpha); each channel becomes
// (src * w + dst * (255 - w) + 127) / 255, exactly as the fills blend. Only
// the visible runs are visited. A run of opaque pixels has one weight for
// all of them: untinted at full strength it is copied as it stands, at
// weight 0 it leaves the canvas alone.
void DrawBlendedFrame(const ImageData& image, int frame, const Box& box, std::int64_t sx, std::int64_t sy,
                      const int* weights) {
  const bool white = TintIsWhite();
  const std::uint32_t opaqueWeight = static_cast<std::uint32_t>(weights[255]);
  ForEachRunInBox(image, image.visibleRuns, frame, box, sx, sy,
                  [&](std::uint32_t* dst, const std::uint32_t* src, int count, const PixelRun& run) {
                    if (run.allOpaque && opaqueWeight == 0) return;
                    if (run.allOpaque && white && opaqueWeight == 255) {
                      CopyOpaquePixels(dst, src, count);
                      return;
                    }
                    for (int i = 0; i < count; ++i) {
                      std::uint32_t pixel = src[i];
                      int ea = weights[pixel >> 24];
                      if (ea == 0) continue;
                      if (!white) pixel = TintPixel(pixel);
                      dst[i] = ea == 255 ? (pixel | OpaqueBlack)
                                         : BlendPixel(pixel, dst[i], static_cast<std::uint32_t>(ea));
                    }
                  });
}

// A frame that is one opaque rectangle, copied row by row where the box
// lets it show: what both modes give for it in white at full strength.
void CopyOpaqueBlock(const ImageData& image, int frame, const OpaqueBlock& block, const Box& box, std::int64_t sx,
                     std::int64_t sy) {
  const std::int64_t x0 = std::max<std::int64_t>(box.x0, sx + block.x0);
  const std::int64_t x1 = std::min<std::int64_t>(box.x1, sx + block.x1);
  const std::int64_t y0 = std::max<std::int64_t>(box.y0, sy + block.y0);
  const std::int64_t y1 = std::min<std::int64_t>(box.y1, sy + block.y1);
  if (x0 >= x1 || y0 >= y1) return;
  const std::size_t width = static_cast<std::size_t>(image.frameWidth);
  const std::uint32_t* src = image.FramePixels(frame) + static_cast<std::size_t>(y0 - sy) * width + (x0 - sx);
  for (std::int64_t y = y0; y < y1; ++y, src += width)
    CopyOpaquePixels(CanvasRow(static_cast<int>(y)) + x0, src, static_cast<int>(x1 - x0));
}

// A frame whose top-left corner is at screen (sx, sy), clipped; weights is
// null in masked mode.
void DrawFrameAtScreen(const ImageData& image, int frame, std::int64_t sx, std::int64_t sy,
                       const int* weights) {
  Box box = ClipScreenBox(sx, sy, sx + image.frameWidth, sy + image.frameHeight);
  if (box.Empty()) return;
  const OpaqueBlock& block = image.opaqueBlocks[static_cast<std::size_t>(frame)];
  if (!block.Empty() && TintIsWhite() && (weights == nullptr || weights[255] == 255))
    CopyOpaqueBlock(image, frame, block, box, sx, sy);
  else if (weights == nullptr)
    DrawSolidRuns(image, frame, box, sx, sy);
  else
    DrawBlendedFrame(image, frame, box, sx, sy, weights);
}

// The weight of every source alpha under blend mode 3 (null in masked mode,
// where runs decide instead).
// The table is worked out again only when the global alpha changed: a room
// draws hundreds of frames under one alpha.
struct AlphaWeights {
  const int* Get() const {
    if (!Blending()) return nullptr;
    static int table[256];
    static double tableAlpha = -1.0;
    if (tableAlpha != DrawAlpha) {
      for (int a = 0; a < 256; ++a) table[a] = EffectiveAlpha(a);
      tableAlpha = DrawAlpha;
    }
    return table;
  }
};

bool DrawableFrame(const Image& image, int frame) {
  return image && image->HasFrame(frame) && image->frameWidth > 0 && image->frameHeight > 0;
}

// Floor division for tile alignment left of and above the clip.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

// ---------------------------------------------------------------- display

void CanvasReset() {
  DrawRed = DrawGreen = DrawBlue = 255;
  BlendModeNow = BlendMasked;
  DrawAlpha = 1.0;
  ClipX = 0;
  ClipY = 0;
  ClipW = CanvasWidth;
  ClipH = CanvasHeight;
  OffsetX = 0;
  OffsetY = 0;
  DrawingSkipped = false;
  std::fill(CanvasBuffer.begin(), CanvasBuffer.end(), OpaqueBlack);
}

void CanvasSkipDrawing(bool skip) { DrawingSkipped = skip; }

const std::uint32_t* CanvasPixels() { return CanvasBuffer.data(); }

void WindowTitle(const std::string& title) { BackendSetTitle(title); }

void OpenScreen(int, int, int depth, int rate) {
  CanvasReset();
  BackendOpenScreen(depth, rate);
}

void PresentScreen(int) { BackendPresent(CanvasPixels()); }

void ClearScreen() {
  if (!DrawingSkipped) std::fill(CanvasBuffer.begin(), CanvasBuffer.end(), OpaqueBlack);
}

int ScreenWidth() { return CanvasWidth; }
int ScreenHeight() { return CanvasHeight; }
void HidePointer() { BackendHidePointer(); }

// ---------------------------------------------------------- drawing state

void SetDrawColour(int r, int g, int b) {
  DrawRed = std::clamp(r, 0, 255);
  DrawGreen = std::clamp(g, 0, 255);
  DrawBlue = std::clamp(b, 0, 255);
}

void GetDrawColour(int& r, int& g, int& b) {
  r = DrawRed;
  g = DrawGreen;
  b = DrawBlue;
}

void SetBlendMode(int mode) { BlendModeNow = mode == BlendAlpha ? BlendAlpha : BlendMasked; }

int GetBlendMode() { return BlendModeNow; }

void SetDrawAlpha(double alpha) { DrawAlpha = alpha >= 0.0 ? std::min(alpha, 1.0) : 0.0; }

double GetDrawAlpha() { return DrawAlpha; }

void SetTransparentColour(int r, int g, int b) {
  MaskColour = (std::int64_t{std::clamp(r, 0, 255)} << 16) | (std::int64_t{std::clamp(g, 0, 255)} << 8) |
               std::int64_t{std::clamp(b, 0, 255)};
}

void SetClipRect(int x, int y, int w, int h) {
  ClipX = x;
  ClipY = y;
  ClipW = w;
  ClipH = h;
}

void GetClipRect(int& x, int& y, int& w, int& h) {
  x = ClipX;
  y = ClipY;
  w = ClipW;
  h = ClipH;
}

void SetDrawOffset(int x, int y) {
  OffsetX = x;
  OffsetY = y;
}

void GetDrawOffset(int& x, int& y) {
  x = OffsetX;
  y = OffsetY;
}

// --------------------------------------------------------------- drawing

void FillRectangle(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  std::int64_t sx = std::int64_t{x} + OffsetX;
  std::int64_t sy = std::int64_t{y} + OffsetY;
  FillScreenBox(ClipScreenBox(sx, sy, sx + w, sy + h));
}

// A slanted segment has one pixel on each step along its longer axis, at the
// nearest pixel across it (halves round up), the same pixels as Bresenham's
// stepping from the end with the smaller coordinate. Each pixel is worked
// out on its own, so only the steps that meet the clip are visited however
// far away the end points lie.
void DrawSegment(int x1, int y1, int x2, int y2) {
  std::int64_t ax = std::int64_t{x1} + OffsetX;
  std::int64_t ay = std::int64_t{y1} + OffsetY;
  std::int64_t bx = std::int64_t{x2} + OffsetX;
  std::int64_t by = std::int64_t{y2} + OffsetY;
  // Straight segments are spans: clipped at once, however long they are.
  if (ay == by || ax == bx) {
    FillScreenBox(
        ClipScreenBox(std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1));
    return;
  }
  Box clip = ClipBox();
  if (clip.Empty()) return;
  // Along u (the longer axis) from the smaller end; v across.
  bool steep = (by > ay ? by - ay : ay - by) > (bx > ax ? bx - ax : ax - bx);
  std::int64_t au = steep ? ay : ax, av = steep ? ax : ay;
  std::int64_t bu = steep ? by : bx, bv = steep ? bx : by;
  if (au > bu) {
    std::swap(au, bu);
    std::swap(av, bv);
  }
  std::int64_t clipLow = steep ? clip.y0 : clip.x0;
  std::int64_t clipHigh = steep ? clip.y1 : clip.x1;
  __extension__ using Wide = __int128;  // steps times rise of any int coordinates
  Wide du = bu - au;
  Wide dv = bv - av;
  for (std::int64_t u = std::max(au, clipLow); u <= std::min(bu, clipHigh - 1); ++u) {
    Wide twice = 2 * Wide{u - au} * dv + du;  // 2 * du * (the exact v + 1/2)
    Wide steps = twice / (2 * du);
    if (twice % (2 * du) != 0 && twice < 0) --steps;  // floor
    std::int64_t v = av + static_cast<std::int64_t>(steps);
    PlotScreenPixel(steep ? v : u, steep ? u : v);
  }
}

// A pixel belongs to the ellipse when its centre lies inside or on it. With
// X = 2 * px + 1 - 2 * x - w and Y likewise (twice the centre's distance from
// the middle) that is X^2 * h^2 + Y^2 * w^2 <= w^2 * h^2, tested in exact
// integers, so the shape is symmetric and never leaves [x, x+w) x [y, y+h).
void FillEllipse(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  std::int64_t sx = std::int64_t{x} + OffsetX;
  std::int64_t sy = std::int64_t{y} + OffsetY;
  Box box = ClipScreenBox(sx, sy, sx + w, sy + h);
  if (box.Empty()) return;
  __extension__ using Wide = __int128;  // w^2 * h^2 of any int sizes fits
  Wide ww = Wide{w} * w;
  Wide hh = Wide{h} * h;
  for (int py = box.y0; py < box.y1; ++py) {
    Wide Y = 2 * (py - sy) + 1 - h;
    auto inside = [&](std::int64_t local) {
      Wide X = 2 * Wide{local} + 1 - w;
      return X * X * hh + Y * Y * ww <= ww * hh;
    };
    if (!inside(w / 2)) continue;  // the middle column is the widest point of a row
    // The row's half-width from the square root, then settled exactly: the
    // floating value is off by at most a pixel.
    double fraction = 1.0 - static_cast<double>(Y * Y) / static_cast<double>(hh);
    double half = 0.5 * w * std::sqrt(std::max(fraction, 0.0));
    std::int64_t last =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((w - 1) / 2.0 + half)), w / 2, w - 1);
    while (!inside(last)) --last;
    while (last + 1 < w && inside(last + 1)) ++last;
    std::int64_t first = w - 1 - last;  // mirror image of the last column
    Box span = ClipScreenBox(sx + first, py, sx + last + 1, py + 1);
    if (!span.Empty()) FillColourSpan(CanvasRow(py) + span.x0, span.x1 - span.x0);
  }
}

void DrawFrame(const Image& image, int x, int y, int frame) {
  if (!DrawableFrame(image, frame)) return;
  AlphaWeights weights;
  DrawFrameAtScreen(*image, frame, std::int64_t{x} + OffsetX - image->anchorX,
                    std::int64_t{y} + OffsetY - image->anchorY, weights.Get());
}

void TileFrame(const Image& image, int x, int y, int frame) {
  if (!DrawableFrame(image, frame)) return;
  Box clip = ClipBox();
  if (clip.Empty()) return;
  std::int64_t fw = image->frameWidth;
  std::int64_t fh = image->frameHeight;
  std::int64_t originX = std::int64_t{x} + OffsetX - image->anchorX;
  std::int64_t originY = std::int64_t{y} + OffsetY - image->anchorY;
  // The first copies are the ones that reach the clip's left and top edges,
  // which may lie left of and above the alignment point.
  std::int64_t firstX = originX + FloorDiv(clip.x0 - originX, fw) * fw;
  std::int64_t firstY = originY + FloorDiv(clip.y0 - originY, fh) * fh;
  AlphaWeights weights;
  for (std::int64_t ty = firstY; ty < clip.y1; ty += fh)
    for (std::int64_t tx = firstX; tx < clip.x1; tx += fw)
      DrawFrameAtScreen(*image, frame, tx, ty, weights.Get());
}

// The fill walks each row of its box across the tiles that will lie over it
// and fills only the gaps between the runs that will cover their pixels.
void FillRectangleUnderTiles(int x, int y, int w, int h, const Image& image, int tileX, int tileY, int frame) {
  if (w <= 0 || h <= 0) return;
  std::int64_t sx = std::int64_t{x} + OffsetX;
  std::int64_t sy = std::int64_t{y} + OffsetY;
  Box box = ClipScreenBox(sx, sy, sx + w, sy + h);
  if (box.Empty()) return;
  // Masked drawing in white replaces every pixel of a solid run; blending
  // replaces only the opaque pixels, and only at full strength.
  const bool blending = Blending();
  if (!DrawableFrame(image, frame) || (blending && EffectiveAlpha(255) != 255)) {
    FillScreenBox(box);
    return;
  }
  const RunTable& cover = blending ? image->visibleRuns : image->solidRuns;
  const std::int64_t fw = image->frameWidth;
  const std::int64_t fh = image->frameHeight;
  const std::int64_t originX = std::int64_t{tileX} + OffsetX - image->anchorX;
  const std::int64_t originY = std::int64_t{tileY} + OffsetY - image->anchorY;
  const std::int64_t firstX = originX + FloorDiv(box.x0 - originX, fw) * fw;
  const ColourFill fill;
  std::int64_t frameRow = box.y0 - originY - FloorDiv(box.y0 - originY, fh) * fh;
  for (int py = box.y0; py < box.y1; ++py, frameRow = frameRow + 1 == fh ? 0 : frameRow + 1) {
    const std::uint32_t* rowStart = cover.rowStart.data() + static_cast<std::size_t>(frame) * fh + frameRow;
    const PixelRun* first = cover.runs.data() + rowStart[0];
    const PixelRun* last = cover.runs.data() + rowStart[1];
    std::uint32_t* row = CanvasRow(py);
    std::int64_t filled = box.x0;  // the row is done left of this
    for (std::int64_t tx = firstX; tx < box.x1 && filled < box.x1; tx += fw)
      for (const PixelRun* run = first; run != last && filled < box.x1; ++run) {
        if (blending && !run->allOpaque) continue;
        const std::int64_t begin = std::min<std::int64_t>(tx + run->begin, box.x1);
        const std::int64_t end = std::min<std::int64_t>(tx + run->end, box.x1);
        if (end <= filled) continue;
        if (begin > filled) fill.Span(row + filled, begin - filled);
        filled = end;
      }
    if (filled < box.x1) fill.Span(row + filled, box.x1 - filled);
  }
}

void DrawFrameShape(const ImageData& image, int x, int y, int frame) {
  if (!image.HasFrame(frame)) return;
  std::int64_t sx = std::int64_t{x} + OffsetX - image.anchorX;
  std::int64_t sy = std::int64_t{y} + OffsetY - image.anchorY;
  Box box = ClipScreenBox(sx, sy, sx + image.frameWidth, sy + image.frameHeight);
  if (box.Empty()) return;   // far off the screen: no row of the frame is looked at
  const ColourFill fill;
  ForEachRunInBox(image, image.solidRuns, frame, box, sx, sy,
                  [&fill](std::uint32_t* dst, const std::uint32_t*, int count, const PixelRun&) {
                    fill.Span(dst, count);
                  });
}
