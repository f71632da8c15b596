// An older command set over the platform's drawing, text and sound
// operations: integer arguments, null tests and a few fixed values. The game
// itself calls the platform directly; the layer is kept whole for code
// written against the old commands.
#pragma once
#include "platform/platform.h"

#include <string>

int LegacyNoOp1();
int LegacyNoOp2();
int LegacyNoOp3();
int LegacyNoOp4();
int LegacyNoOp5();
int LegacyNoOp6();
int LegacyNoOp7();
int LegacyNoOp8();
int LegacyNoOp9();
Image LegacyNull1();
Image LegacyNull2();
Image LegacyNull3();
int LegacyIdentity(int value);
int LegacySetColour(int r, int g, int b);
// solid 0 outlines (w + 1) x (h + 1) pixels; anything else fills w x h.
int LegacyBox(int x, int y, int w, int h, int solid);
int LegacyDrawSegment(int x1, int y1, int x2, int y2);
int LegacyDrawFrameA(const Image& image, int x, int y, int frame);
int LegacyDrawFrameB(const Image& image, int x, int y, int frame);
int LegacyTileFrameA(const Image& image, float x, float y, int frame);
int LegacyTileFrameB(const Image& image, float x, float y, int frame);
int LegacySetImageAnchor(const Image& image, int x, int y);
int LegacySetClip(int x, int y, int w, int h);
int LegacySetOffset(int x, int y);
// 1 when the two frame boxes overlap or touch; anchors are not looked at.
int LegacyImageBoxesOverlap(const Image& image1, int x1, int y1, const Image& image2, int x2, int y2);
int LegacyHaltChannel(Channel channel);
int LegacyHoldChannel(Channel channel);
int LegacySetChannelLevel(Channel channel, float level);
int LegacyQueryChannel(Channel channel);   // always 0
int LegacyDrawText(int x, int y, const std::string& text);
int LegacyTextHeight(const std::string& text);
TextFont LegacyOpenFont(const std::string& name, int size, int style);   // the style is always 4
int LegacyUseFont(const TextFont& font);

// A float position or level as an integer: NaN gives 0, and values beyond
// +-2^30 are held there before the fraction is dropped.
int CheckedFloatToInt(float value);
