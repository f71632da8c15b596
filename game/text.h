// Text in the game's bitmap fonts: the variable-width font (FontImage, with
// glyph widths measured at start-up) and the two fixed 16-pixel fonts of
// capitals (OptAlphaImage orange, OptAlpha2Image light blue); and two small
// screen routines, the framed box and the black side bars.
//
// A character with no glyph in the font is skipped: the variable-width pen
// stays where it is, the fixed fonts still advance 16 pixels. Every text
// routine leaves the drawing colour as it found it.
#pragma once
#include "platform/platform.h"

#include <string>

constexpr int GlyphCount = 95;        // codes 32 to 126 in FontImage
extern int GlyphWidths[GlyphCount];   // advance of code 32 + i in pixels; the space is 5
extern int BlinkCounter;              // shared by every blinking caption

// Measures GlyphWidths from FontImage's opaque pixels (start-up).
void MeasureGlyphWidths();

void DrawFontText(const std::string& text, int x, int y);
void DrawFontTextAtMargin(const std::string& text, int y);   // x = 6
// Character i (from 1) at x + 16 * i; font 0 is OptAlphaImage, any other OptAlpha2Image.
void DrawFixedText(const std::string& text, int x, int y, int font);
// Centred on x = 384, the middle of the room; the x argument has no effect.
void DrawFixedTextCentred(const std::string& text, int x, int y, int font);
// A black box with a white frame around (x, y, w, h); leaves the colour white.
void DrawFramedBox(int x, int y, int w, int h);
// Four one-pixel lines in the drawing colour, corners included: top, left,
// right, bottom.
void DrawOutline(int left, int top, int right, int bottom);
// The blinking bottom line of the options and the help: the line, upper-cased
// and centred at y 580, hidden for the last 25 of every 1000 frames.
void DrawBlinkingFooter(const std::string& line);
// Blackens the screen columns left and right of the clip rectangle, as wide
// as its left edge; the clip, colour and offset stay as they were.
void DrawSideBars();

// Kept for completeness; no screen of the game uses them.
int FontTextWidth(const std::string& text);
void DrawFontTextAligned(const std::string& text, int x, int y, int centre, int raise);
void DrawFixedTextAligned(const std::string& text, int x, int y, int centre, int font);
void DrawBlinkingFixedText(const std::string& text, int period, int x, int y, int centre, int font);
int LegacyTextWidth(const std::string& text);

// Draws a frame in white, the drawing colour saved and restored around it.
void DrawInWhite(const Image& image, int x, int y, int frame);
// Tiles a frame over the clip in white, the drawing colour kept likewise.
void TileInWhite(const Image& image, int x, int y, int frame);

// Letter case of the ASCII letters; other bytes stay as they are.
std::string ToUpperCase(const std::string& text);
std::string ToLowerCase(const std::string& text);
