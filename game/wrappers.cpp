// The older command set, each command a thin call of the platform.
#include "game/wrappers.h"

#include "game/text.h"

#include <cmath>

namespace {
// Bound used by CheckedFloatToInt. 2^30 is exact as a float, so int(IntegerLimit) is 1073741824
// with no rounding.
constexpr float IntegerLimit = 1073741824.0f;   // 2^30
// Passed to LoadTextFont whatever style the caller of LegacyOpenFont gives.
constexpr int PlatformFontStyle = 4;
}  // namespace

// Each of these returns 0 and changes no state.
int LegacyNoOp1() { return 0; }
int LegacyNoOp2() { return 0; }
int LegacyNoOp3() { return 0; }
int LegacyNoOp4() { return 0; }
int LegacyNoOp5() { return 0; }
int LegacyNoOp6() { return 0; }
int LegacyNoOp7() { return 0; }
int LegacyNoOp8() { return 0; }
int LegacyNoOp9() { return 0; }
// Each returns a default-constructed Image.
Image LegacyNull1() { return Image(); }
Image LegacyNull2() { return Image(); }
Image LegacyNull3() { return Image(); }
int LegacyIdentity(int value) { return value; }

// NaN fails every comparison, so it is tested first. Otherwise 3.7 gives 3, -3.7 gives -3
// (truncation toward zero), and 2e9 is held at 1073741824.
int CheckedFloatToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value > IntegerLimit) return int(IntegerLimit);
  if (value < -IntegerLimit) return -int(IntegerLimit);
  return int(value);
}

int LegacySetColour(int r, int g, int b) {
  SetDrawColour(r, g, b);
  return 0;
}

int LegacyBox(int x, int y, int w, int h, int solid) {
  // DrawOutline takes two corners, so the far corner is worked out from the size as x + w, y + h.
  if (solid != 0) FillRectangle(x, y, w, h);
  else DrawOutline(x, y, x + w, y + h);
  return 0;
}

int LegacyDrawSegment(int x1, int y1, int x2, int y2) {
  DrawSegment(x1, y1, x2, y2);
  return 0;
}

int LegacyDrawFrameA(const Image& image, int x, int y, int frame) {
  DrawInWhite(image, x, y, frame);
  return 0;
}
// Forwards unchanged to the A form.
int LegacyDrawFrameB(const Image& image, int x, int y, int frame) { return LegacyDrawFrameA(image, x, y, frame); }

int LegacyTileFrameA(const Image& image, float x, float y, int frame) {
  // Float positions go through CheckedFloatToInt, so a NaN position tiles from 0.
  TileInWhite(image, CheckedFloatToInt(x), CheckedFloatToInt(y), frame);
  return 0;
}
int LegacyTileFrameB(const Image& image, float x, float y, int frame) { return LegacyTileFrameA(image, x, y, frame); }

int LegacySetImageAnchor(const Image& image, int x, int y) {
  SetImageAnchor(image, x, y);
  return 0;
}

int LegacySetClip(int x, int y, int w, int h) {
  SetClipRect(x, y, w, h);
  return 0;
}

int LegacySetOffset(int x, int y) {
  SetDrawOffset(x, y);
  return 0;
}

int LegacyImageBoxesOverlap(const Image& image1, int x1, int y1, const Image& image2, int x2, int y2) {
  const int w1 = FrameWidth(image1), h1 = FrameHeight(image1);
  const int w2 = FrameWidth(image2), h2 = FrameHeight(image2);
  // The comparisons are inclusive: a 10-wide box at x1 = 0 and one at x2 = 10 count as
  // overlapping.
  return x1 + w1 >= x2 && x2 + w2 >= x1 && y1 + h1 >= y2 && y2 + h2 >= y1 ? 1 : 0;
}

int LegacyHaltChannel(Channel channel) {
  if (channel) HaltChannel(channel);
  return 0;
}

int LegacyHoldChannel(Channel channel) {
  if (channel) HoldChannel(channel);
  return 0;
}

int LegacySetChannelLevel(Channel channel, float level) {
  // A null channel is skipped, and a NaN level becomes 0 before it is widened to double.
  if (channel) SetChannelLevel(channel, std::isnan(level) ? 0.0 : double(level));
  return 0;
}

int LegacyQueryChannel(Channel channel) {
  if (channel) ChannelBusy(channel);
  return 0;
}

int LegacyDrawText(int x, int y, const std::string& text) {
  DrawSystemText(text, x, y);
  return 0;
}

int LegacyTextHeight(const std::string& text) { return SystemTextHeight(text); }

TextFont LegacyOpenFont(const std::string& name, int size, int) { return LoadTextFont(name, size, PlatformFontStyle); }

int LegacyUseFont(const TextFont& font) {
  SelectTextFont(font);
  return 0;
}
