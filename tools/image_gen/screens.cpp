// Screen pictures: the title, the logo, the flags, the menu captions, the
// score bar, the level buttons, the menu arrow, the quit dialog, the help
// pictures and the editor's two panels. Words come from words.cpp in the
// four languages.
#include "art.h"
#include "text.h"
#include "words.h"

#include <algorithm>
#include <cmath>

namespace {

const Colour GoldText = Rgb(252, 210, 90), GoldEdge = Rgb(70, 34, 6);
const Colour PanelStone = Rgb(74, 64, 54), PanelDark = Rgb(28, 22, 20), Parchment = Rgb(236, 222, 186);

void StonePanel(const View& v, int x, int y, int w, int h, Colour face, int seed) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) v.Put(xx, yy, Shade(face, int((Hash01(xx, yy, seed) - 0.5) * 12)));
  Bevel(v, x, y, w, h, Shade(face, 46), Shade(face, -40));
}

void Inset(const View& v, int x, int y, int w, int h) {
  FillRect(v, x, y, w, h, PanelDark);
  Bevel(v, x, y, w, h, Shade(PanelStone, -36), Shade(PanelStone, 40));
}

// The gold lettering of titles: hard-edged, outlined, lit from above.
void GoldLetters(const View& v, Face face, int size, int cx, int baseline, const std::string& text, int edge = 2) {
  Picture layer(v.w, v.h);
  View l(layer);
  TextStyle s{face, size, Rgb(1, 2, 3), 0, 0, true, 0};
  DrawTextCentred(l, s, cx, baseline, text);
  int top = baseline - size, bottom = baseline;
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x)
      if (l.Get(x, y) == Rgb(1, 2, 3)) {
        double t = std::clamp(double(y - top) / std::max(1, bottom - top), 0.0, 1.0);
        Colour c = t < 0.45 ? Mix(Rgb(255, 246, 190), GoldText, t / 0.45) : Mix(GoldText, Rgb(200, 110, 20), (t - 0.45) / 0.55);
        l.Put(x, y, c);
      }
  for (int i = 0; i < edge; ++i) Outline(l, GoldEdge, i > 0);
  Stamp(v, l, 0, 0);
}

// A gold divider under the game's name, the same in every language: a
// scarab holding up the sun between two tapering bars that end in discs.
void Divider(const View& v, int cx, int cy, int halfWidth) {
  Picture layer(v.w, v.h);
  View l(layer);
  const int bar = halfWidth - 20;
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < bar; ++i) {
      int thick = i < bar / 3 ? 4 : i < bar * 2 / 3 ? 3 : 2;
      FillRect(l, cx + side * (20 + i), cy - thick / 2, 1, thick, Mix(Rgb(255, 236, 160), Rgb(210, 120, 20), double(i) / bar));
    }
    FillCircle(l, cx + side * (halfWidth + 3), cy, 4, GoldText);
    ThickLine(l, cx + side * 9, cy, cx + side * 17, cy - 6, 2, GoldText);   // the forelegs
  }
  FillEllipse(l, cx - 10, cy - 8, 21, 17, Rgb(40, 150, 110));   // the shell
  FillRect(l, cx, cy - 8, 1, 17, Rgb(20, 80, 60));
  FillEllipse(l, cx - 5, cy - 6, 4, 5, Rgb(120, 220, 170));
  FillCircle(l, cx, cy - 12, 5, Rgb(250, 196, 60));               // the sun it raises
  Outline(l, GoldEdge);
  Stamp(v, l, 0, 0);
}

}  // namespace

void DrawFlags(Picture& p, int) {
  View v(p);
  // United Kingdom, drawn in the flag's own rectangle so the broad diagonals
  // stop at its border
  View uk = v.Sub(0, 8, 48, 32);
  Fill(uk, Rgb(1, 33, 105));
  for (int t = -2; t <= 2; ++t) {
    Line(uk, 0, t, 47, 31 + t, Rgb(255, 255, 255));
    Line(uk, 0, 31 + t, 47, t, Rgb(255, 255, 255));
  }
  Line(uk, 0, 0, 47, 31, Rgb(200, 16, 46));
  Line(uk, 0, 31, 47, 0, Rgb(200, 16, 46));
  FillRect(uk, 19, 0, 10, 32, Rgb(255, 255, 255));
  FillRect(uk, 0, 11, 48, 10, Rgb(255, 255, 255));
  FillRect(uk, 21, 0, 6, 32, Rgb(200, 16, 46));
  FillRect(uk, 0, 13, 48, 6, Rgb(200, 16, 46));
  // France, Germany, Italy
  const Colour fr[3] = {Rgb(0, 85, 164), Rgb(255, 255, 255), Rgb(239, 65, 53)};
  const Colour it[3] = {Rgb(0, 146, 70), Rgb(255, 255, 255), Rgb(206, 43, 55)};
  const Colour de[3] = {Rgb(16, 16, 16), Rgb(221, 0, 0), Rgb(255, 206, 0)};
  for (int k = 0; k < 3; ++k) {
    FillRect(v, 48 + k * 16, 8, 16, 32, fr[k]);
    FillRect(v, 96, 8 + k * 11, 48, k == 2 ? 10 : 11, de[k]);
    FillRect(v, 144 + k * 16, 8, 16, 32, it[k]);
  }
  for (int k = 0; k < 4; ++k) {
    Box(v, 48 * k, 8, 48, 32, Ink);
    FillRect(v, 48 * k + 1, 40, 47, 2, Rgb(60, 50, 40));   // a thin shadow under each flag
  }
}

void DrawBigLogo(Picture& p, int) {
  View v(p);
  // a winged sun disc behind the name
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 6; ++k) {
      double y0 = 96 + k * 9;
      double len = 120 - k * 16;
      FillPolygon(v, {{150.0 + side * 36, y0}, {150.0 + side * (36 + len), y0 - 10 + k * 2}, {150.0 + side * (30 + len), y0 + 7},
                      {150.0 + side * 36, y0 + 9}},
                  Mix(Rgb(60, 130, 200), Rgb(30, 60, 130), k / 5.0));
    }
  FillCircle(v, 150, 104, 40, Rgb(200, 110, 20));
  FillCircle(v, 150, 102, 36, Rgb(250, 196, 60));
  FillCircle(v, 140, 92, 14, Rgb(255, 236, 150));
  Outline(v, GoldEdge);
  GoldLetters(v, Face::SerifBold, 62, 150, 210, "Quorvex", 3);
  Divider(v, 150, 244, 80);
  // the trough the loading bar grows in
  FillRect(v, 44, 276, 182, 20, GoldEdge);
  FillRect(v, 46, 278, 178, 16, Rgb(20, 14, 10));
  Bevel(v, 46, 278, 178, 16, Rgb(10, 6, 4), Rgb(120, 80, 40));
}

namespace {

// A column of the temple front in the title picture.
void Column(const View& v, int x, int top, int bottom, int w) {
  for (int y = top; y < bottom; ++y)
    for (int xx = 0; xx < w; ++xx) {
      double t = double(xx) / (w - 1);
      Colour c = Mix(Rgb(228, 190, 130), Rgb(110, 74, 44), t);
      if (xx % 8 == 6) c = Shade(c, -30);
      v.Put(x + xx, y, Shade(c, int((Hash01(x + xx, y, 7) - 0.5) * 10)));
    }
  StonePanel(v, x - 6, top - 14, w + 12, 14, Rgb(196, 160, 110), 8);
  StonePanel(v, x - 6, bottom, w + 12, 10, Rgb(170, 136, 96), 9);
}

}  // namespace

void DrawTitle(Picture& p, int) {
  View v(p);
  // dusk sky and the dunes
  FillGradientV(v, 0, 0, 800, 300, Rgb(40, 30, 80), Rgb(236, 130, 70));
  Random r(11);
  for (int i = 0; i < 90; ++i) v.Put(r.Below(800), r.Below(150), Rgb(255, 250, 220));
  FillCircle(v, 640, 250, 46, Rgb(255, 190, 100));
  for (int x = 0; x < 800; ++x) {
    int h = 250 + int(std::sin(x / 90.0) * 18 + std::sin(x / 37.0) * 6);
    for (int y = h; y < 600; ++y) v.Put(x, y, Mix(Rgb(204, 140, 80), Rgb(120, 70, 40), std::min(1.0, (y - h) / 200.0)));
  }
  // the temple front: a stepped base, columns, the architrave and the doorway
  StonePanel(v, 150, 560, 500, 40, Rgb(150, 112, 74), 20);
  StonePanel(v, 170, 540, 460, 20, Rgb(170, 130, 86), 21);
  StonePanel(v, 150, 200, 500, 70, Rgb(190, 150, 100), 22);
  FillPolygon(v, {{140, 200}, {400, 160}, {660, 200}}, Rgb(200, 160, 108));
  for (int k = 0; k < 2; ++k) {
    Column(v, 168 + k * 30 - 14, 284, 530, 34);
    Column(v, 598 - k * 30 - 20 + 14 - 12, 284, 530, 34);
  }
  // the dark entrance where the menu sits: calm, with a faint glow inside.
  // It runs down through the steps to the bottom edge, so the six captions
  // (327 to 591) all stand inside it.
  for (int y = 300; y < 600; ++y)
    for (int x = 236; x < 564; ++x) {
      double d = std::hypot((x - 400) / 180.0, (y - 470) / 160.0);
      v.Put(x, y, Mix(Rgb(60, 36, 24), Rgb(20, 14, 16), std::min(1.0, d)));
    }
  Box(v, 235, 299, 330, 302, Rgb(90, 60, 36));
  Box(v, 234, 298, 332, 303, Rgb(40, 26, 18));
  // carved signs along the architrave
  for (int k = 0; k < 14; ++k) {
    int x = 178 + k * 32;
    FillRect(v, x, 240, 18, 2, Rgb(130, 96, 60));
    FillRect(v, x + 6, 222, 6, 16, Rgb(130, 96, 60));
    FillCircle(v, x + 9, 220, 5, Rgb(130, 96, 60));
  }
  // torches either side of the entrance
  for (int tx : {214, 586}) {
    FillRect(v, tx - 3, 330, 7, 34, Rgb(70, 44, 24));
    FillRect(v, tx - 6, 326, 13, 6, Rgb(110, 76, 40));
    FillEllipse(v, tx - 8, 300, 17, 28, Rgb(230, 90, 20));
    FillEllipse(v, tx - 5, 308, 11, 19, Rgb(255, 180, 40));
    FillEllipse(v, tx - 2, 316, 5, 10, Rgb(255, 244, 180));
    for (int y = 280; y < 380; ++y)
      for (int x = tx - 50; x < tx + 50; ++x) {
        double d = std::hypot(x - tx, (y - 314) * 1.2) / 50.0;
        if (d < 1 && (x < 236 || x >= 564)) v.Blend(x, y, Rgb(255, 170, 60), (1 - d) * 0.25);
      }
  }
  GoldLetters(v, Face::SerifBold, 96, 400, 130, "Quorvex", 3);
  Divider(v, 400, 170, 120);
  // no magenta may remain: it would let the last frame show through
  Recolour(v, Magenta, Rgb(254, 0, 254));
}

// The title draws the menu's rows 44 apart from row 327, and its credit strip
// from row 584 on: the last row's lit plate and caption keep to the rows above
// it, 37 of the 44, and every row is laid out alike.
constexpr int MenuRowHeight = 44;
constexpr int MenuPlateTop = 1;
constexpr int MenuPlateHeight = 36;
constexpr int MenuBaseline = 28;

void DrawOptions1(Picture& p, int language) {
  const Words& w = WordsOf(language);
  View v(p);
  for (int k = 0; k < 6; ++k) {
    View band = v.Sub(0, MenuRowHeight * k, 295, MenuRowHeight);
    TextStyle s{Face::SansBold, 26, Rgb(1, 2, 3), 0, 0, true, 0};
    int size = FitSize(s, w.menu[k], 250);
    GoldLetters(band, Face::SansBold, size, 150, MenuBaseline, w.menu[k], 2);
  }
}

void DrawOptions2(Picture& p, int language) {
  const Words& w = WordsOf(language);
  for (int k = 0; k < 6; ++k) {
    View band = FrameView(p, 295, MenuRowHeight, k);
    // a glowing plate under the caption covers every pixel of the plain one
    FillRect(band, 12, MenuPlateTop, 271, MenuPlateHeight, Rgb(120, 60, 10));
    FillGradientV(band, 14, MenuPlateTop + 2, 267, MenuPlateHeight - 4, Rgb(255, 200, 90), Rgb(170, 80, 10));
    Bevel(band, 12, MenuPlateTop, 271, MenuPlateHeight, Rgb(255, 240, 180), Rgb(80, 30, 0));
    TextStyle s{Face::SansBold, 26, Rgb(1, 2, 3), 0, 0, true, 0};
    int size = FitSize(s, w.menu[k], 250);
    Picture layer(295, MenuRowHeight);
    View l(layer);
    TextStyle bright{Face::SansBold, size, Rgb(255, 255, 240), 0, 0, true, 0};
    DrawTextCentred(l, bright, 150, MenuBaseline, w.menu[k]);
    Outline(l, Rgb(90, 30, 0));
    Outline(l, Rgb(90, 30, 0), true);
    Stamp(band, l, 0, 0);
  }
}

void DrawScoreBar(Picture& p, int language) {
  const Words& w = WordsOf(language);
  View v(p);
  StonePanel(v, 0, 0, 768, 24, PanelStone, 30);
  // the score field: plain and dark under the variable font's light digits.
  // Its inside is the 16 rows of the font's cells, which the game draws 7
  // rows down, so the digits (rows 11 to 19 with their shadow) sit in its
  // middle; the label stands on their baseline at their height.
  Inset(v, 380, 6, 96, 18);
  TextStyle label{Face::SansBold, 11, GoldText, 0, GoldEdge, false, 0};
  DrawText(v, label, 376 - TextWidth(label, w.score), 19, w.score);
  TextStyle key{Face::SansBold, 11, Rgb(255, 255, 255), 0, 0, false, 0};
  TextStyle what{Face::Sans, 11, Parchment, 0, 0, false, 0};
  auto caption = [&](int x, const char* k, const std::string& text) {
    Inset(v, x, 4, 24, 16);
    DrawTextCentred(v, key, x + 12, 16, k);
    DrawText(v, what, x + 29, 16, text);
  };
  caption(8, "F1", w.keyHelp);
  caption(150, "F3", w.keyMap);
  caption(500, "F5", w.keyRetry);
  caption(630, "F8", w.keySolution);
}

namespace {

// A level button: a round-cornered stone tablet with soft edges (own alpha).
void Tablet(const View& f, Colour face, Colour rim) {
  for (int y = 0; y < 75; ++y)
    for (int x = 0; x < 75; ++x) {
      double dx = std::max(0.0, std::abs(x + 0.5 - 37.5) - 26), dy = std::max(0.0, std::abs(y + 0.5 - 37.5) - 26);
      double d = std::hypot(dx, dy);   // 0 inside, up to ~11.5 at the corners
      if (d > 10.5) continue;
      double edge = std::clamp(10.5 - d, 0.0, 1.0);
      Colour c = d > 8 ? rim : Mix(Shade(face, 30), Shade(face, -30), (x + y) / 150.0);
      c = Shade(c, int((Hash01(x, y, 70) - 0.5) * 10));
      f.Put(x, y, (c & 0x00FFFFFF) | (Colour(std::lround(edge * 255)) << 24));
    }
  // the plain band for the number
  for (int y = 49; y < 69; ++y)
    for (int x = 17; x < 58; ++x) f.Put(x, y, Rgb(30, 22, 20));
  Box(f, 17, 49, 41, 20, Shade(rim, -20));
}

}  // namespace

void DrawButtons(Picture& p, int) {
  Tablet(FrameView(p, 75, 75, 1), Rgb(150, 130, 104), Rgb(70, 56, 44));
  Tablet(FrameView(p, 75, 75, 0), Rgb(236, 190, 90), Rgb(150, 90, 20));
  // the completed mark: a golden scarab seal in the upper part
  View m = FrameView(p, 75, 75, 2);
  FillCircle(m, 37.5, 24, 16, Rgb(120, 60, 10));
  FillCircle(m, 37.5, 24, 14, Rgb(250, 200, 60));
  FillCircle(m, 37.5, 24, 9, Rgb(255, 240, 170));
  ThickLine(m, 30, 24, 36, 30, 4, Rgb(20, 120, 40));
  ThickLine(m, 36, 30, 46, 16, 4, Rgb(20, 120, 40));
}

void DrawArrow(Picture& p, int) {
  for (int k = 0; k < 10; ++k) {
    View f = FrameView(p, 32, 32, k);
    int dx = int(std::lround(std::sin(k * 2 * 3.14159265 / 10) * 3)) + 3;
    FillPolygon(f, {{double(dx + 2), 10}, {double(dx + 14), 10}, {double(dx + 14), 4}, {double(dx + 26), 16},
                    {double(dx + 14), 28}, {double(dx + 14), 22}, {double(dx + 2), 22}},
                Rgb(240, 170, 40));
    FillPolygon(f, {{double(dx + 3), 11}, {double(dx + 15), 11}, {double(dx + 15), 7}, {double(dx + 23), 15},
                    {double(dx + 3), 15}},
                Rgb(255, 236, 150));
    // a glint running along the shaft
    int gx = dx + 3 + k * 2;
    FillRect(f, gx, 12, 2, 2, Rgb(255, 255, 255));
    Outline(f, GoldEdge);
  }
}

void DrawQuit(Picture& p, int) {
  View v(p);
  StonePanel(v, 0, 0, 155, 139, PanelStone, 40);
  Box(v, 0, 0, 155, 139, Ink);
  // the question without words: an open door with an arrow leaving, and "?"
  Inset(v, 12, 10, 131, 66);
  FillRect(v, 40, 18, 30, 52, Rgb(150, 96, 50));
  FillRect(v, 44, 22, 22, 48, Rgb(16, 10, 10));
  FillPolygon(v, {{44, 22}, {56, 26}, {56, 72}, {44, 70}}, Rgb(176, 120, 66));
  ThickLine(v, 60, 46, 84, 46, 5, Rgb(250, 200, 60));
  FillPolygon(v, {{82, 36}, {96, 46}, {82, 56}}, Rgb(250, 200, 60));
  GoldLetters(v, Face::SansBold, 40, 118, 62, "?", 2);
  // yes (a tick) and no (a cross)
  FillCircle(v, 37, 110, 24, Ink);
  FillCircle(v, 37, 110, 22, Rgb(40, 150, 60));
  FillCircle(v, 33, 105, 12, Rgb(70, 190, 90));
  ThickLine(v, 26, 111, 34, 120, 5, Rgb(255, 255, 255));
  ThickLine(v, 34, 120, 50, 99, 5, Rgb(255, 255, 255));
  FillCircle(v, 120, 110, 24, Ink);
  FillCircle(v, 120, 110, 22, Rgb(180, 40, 36));
  FillCircle(v, 116, 105, 12, Rgb(214, 70, 60));
  ThickLine(v, 110, 100, 130, 120, 5, Rgb(255, 255, 255));
  ThickLine(v, 130, 100, 110, 120, 5, Rgb(255, 255, 255));
}

namespace {

// A help sheet: a dark panel, a heading and key / meaning pairs.
void HelpSheet(const View& v, const std::string& heading, const std::vector<std::pair<std::string, std::string>>& lines) {
  bool alpha = v.picture->ownAlpha;
  // Opaque either way: over play the game lays the sheet at 70% itself, and
  // any transparency of its own would let the room show through more.
  Colour panel = alpha ? Rgb(20, 14, 12) : Rgb(26, 20, 18);
  FillRect(v, 0, 0, v.w, v.h, panel);
  Box(v, 0, 0, v.w, v.h, Rgb(200, 150, 60));
  Box(v, 2, 2, v.w - 4, v.h - 4, Rgb(120, 80, 30));
  TextStyle head{Face::SansBold, v.w >= 300 ? 20 : 16, GoldText, 0, GoldEdge, false, 1};
  DrawTextCentred(v, head, v.w / 2, v.w >= 300 ? 30 : 24, heading);
  int top = v.w >= 300 ? 46 : 38;
  int rowH = (v.h - top - 8) / int(lines.size());
  int keyW = 0;
  TextStyle key{Face::SansBold, std::min(13, rowH - 4), Rgb(255, 220, 120), 0, 0, false, 0};
  for (auto& [k, text] : lines) keyW = std::max(keyW, TextWidth(key, k));
  // every meaning in one size of type: the largest at which the longest fits
  TextStyle what{Face::Sans, std::min(13, rowH - 4), Parchment, 0, 0, false, 0};
  int size = what.size;
  for (auto& [k, text] : lines) size = std::min(size, FitSize(what, text, v.w - keyW - 28));
  what.size = size;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int y = top + int(i) * rowH + rowH - 3;
    DrawText(v, key, 10, y, lines[i].first);
    DrawText(v, what, 18 + keyW, y, lines[i].second);
  }
}

}  // namespace

void DrawF1(Picture& p, int language) {
  const Words& w = WordsOf(language);
  HelpSheet(View(p), w.helpHeading, w.playKeys);
}

void DrawF1Edit(Picture& p, int language) {
  const Words& w = WordsOf(language);
  HelpSheet(View(p), w.editorHeading, w.editorKeys);
}

namespace {

// An editor button: a bevelled square with a picture centred in it.
void Button(const View& v, int x, int y, int w, int h) {
  StonePanel(v, x, y, w, h, Rgb(96, 84, 70), x * 7 + y);
  Inset(v, x + 4, y + 4, w - 8, h - 8);
}

void Icon(const View& v, const View& src, int cx, int cy, int maxW, int maxH) {
  double s = std::min(double(maxW) / src.w, double(maxH) / src.h);
  int w = std::max(1, int(src.w * s)), h = std::max(1, int(src.h * s));
  StampScaled(v, src, cx - w / 2, cy - h / 2, w, h);
}

void SmallArrow(const View& v, int x, int y, int dir) {
  FillPolygon(v, {{double(x), double(y)}, {double(x + 8 * dir), double(y - 5)}, {double(x + 8 * dir), double(y + 5)}},
              Rgb(120, 230, 120));
}

}  // namespace

namespace {

// A gold double arrow centred on (cx, cy): left and right, or up and down.
void DoubleArrow(const View& v, int cx, int cy, bool across) {
  Picture layer(v.w, v.h);
  View l(layer);
  auto put = [&](int along, int off) { l.Put(across ? cx + along : cx + off, across ? cy + off : cy + along, GoldText); };
  for (int along = -6; along <= 6; ++along) put(along, 0), put(along, 1);
  for (int i = 0; i < 4; ++i)
    for (int off = -i; off <= i + 1; ++off) {
      put(-7 + i, off);
      put(7 - i, off);
    }
  Outline(l, GoldEdge);
  Stamp(v, l, 0, 0);
}

}  // namespace

void DrawEditor(Picture& p, int) {
  View v(p);
  StonePanel(v, 0, 0, 159, 600, PanelStone, 50);
  Picture& bricks = DrawnPicture("Images/Bricks.png");
  Picture& items = DrawnPicture("Images/Items.png");
  Picture& doors = DrawnPicture("Images/Doors.png");
  Picture& enemies = DrawnPicture("Images/Enemies.png");
  Picture& player = DrawnPicture("Images/Player.png");
  Picture& xdoor = DrawnPicture("Images/XDoor.png");
  Picture& statues = DrawnPicture("Images/Status.png");
  // A click picks the tool by columns 1-60, 61-112 and 113-158 while the
  // highlight frames 2-54, 54-106 and 106-158: every icon stays inside the
  // 38 pixels both agree on, so a click on a picture picks that tool.
  auto ToolIcon = [&v](const View& src, int cx, int cy, int maxW, int maxH) { Icon(v, src, cx, cy, std::min(maxW, 38), maxH); };
  for (int tool = 1; tool <= 27; ++tool) {
    int c = (tool - 1) % 3, r = (tool - 1) / 3;
    int bx = 2 + 52 * c, by = 2 + 52 * r;
    Button(v, bx, by, 52, 52);
    int cx = bx + 26, cy = by + 26;
    auto brick = [&](int frame) { return FrameView(bricks, 48, 24, frame); };
    switch (tool) {
      case 1: ToolIcon(brick(0).Sub(0, 0, 24, 24), cx, cy, 32, 32); break;
      case 2: ToolIcon(brick(1).Sub(0, 0, 24, 24), cx, cy, 32, 32); break;
      case 3: ToolIcon(brick(2), cx, cy, 40, 20); ToolIcon(brick(2), cx, cy - 12, 40, 20); ToolIcon(brick(2), cx, cy + 8, 40, 20); break;
      case 11:   // wall builder: a brick with a glowing plus
        ToolIcon(brick(0).Sub(0, 0, 24, 24), cx, cy, 30, 30);
        FillRect(v, cx - 2, cy - 9, 5, 19, Rgb(120, 230, 120));
        FillRect(v, cx - 9, cy - 2, 19, 5, Rgb(120, 230, 120));
        break;
      case 12: ToolIcon(FrameView(xdoor, 96, 96, 31).Sub(0, 24, 96, 24), cx, cy, 40, 12); break;
      case 13: ToolIcon(FrameView(items, 48, 48, 63), cx, cy, 34, 34); break;
      case 14: ToolIcon(brick(18), cx, cy - 8, 40, 20); ToolIcon(brick(18), cx, cy + 8, 40, 20); break;
      case 15: case 16: case 17: case 18: {
        static const int frames[4] = {0, 3, 12, 15};
        ToolIcon(FrameView(doors, 48, 96, frames[tool - 15]).Sub(0, 0, 48, 48), cx, cy, 36, 36);
        SmallArrow(v, tool % 2 == 1 ? cx - 14 : cx + 14, cy, tool % 2 == 1 ? 1 : -1);
        break;
      }
      case 19: case 20: case 21: case 22: {
        static const int frames[4] = {22, 24, 26, 14};
        ToolIcon(FrameView(enemies, 48, 48, frames[tool - 19]), cx, cy, 40, 40);
        break;
      }
      case 23: ToolIcon(FrameView(player, 48, 72, 6), cx, cy, 40, 42); break;
      case 24: ToolIcon(FrameView(xdoor, 96, 96, 1), cx, cy, 40, 40); break;
      case 25: case 26: ToolIcon(FrameView(statues, 96, 96, tool - 25), cx, cy, 40, 40); break;
      case 27:   // test play
        FillPolygon(v, {{double(cx - 10), double(cy - 14)}, {double(cx + 14), double(cy)}, {double(cx - 10), double(cy + 14)}},
                    Rgb(90, 220, 90));
        FillPolygon(v, {{double(cx - 8), double(cy - 10)}, {double(cx + 6), double(cy - 2)}, {double(cx - 8), double(cy - 2)}},
                    Rgb(180, 255, 180));
        break;
      default: ToolIcon(FrameView(items, 48, 48, (tool - 4) * 8 + 1), cx, cy + 2, 44, 44); break;
    }
  }
  // the room map: a dark 6x6 grid the game fills with the rooms
  Inset(v, 2, 470, 88, 88);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) FillRect(v, 4 + 14 * c, 472 + 14 * r, 13, 13, Rgb(44, 38, 36));
  // cursor readout fields, marked with a double arrow across (column) and
  // one up and down (row)
  for (int k = 0; k < 2; ++k) {
    int y = 480 + 35 * k;
    Inset(v, 116, y - 3, 40, 22);
    DoubleArrow(v, 104, y + 8, k == 0);
  }
  // the level name field, marked with a little map of rooms
  Inset(v, 4, 571, 153, 24);
  FillRect(v, 8, 557, 14, 11, GoldEdge);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) FillRect(v, 9 + 4 * c + (c > 0), 558 + 5 * r, 3 + (c == 0), 4, GoldText);
}

void DrawEditor2(Picture& p, int) {
  View v(p);
  StonePanel(v, 0, 0, 641, 110, PanelStone, 60);
  TextStyle digit{Face::SansBold, 14, Rgb(255, 255, 255), 0, Ink, false, 0};
  TextStyle letter{Face::SansBold, 12, GoldText, 0, Ink, false, 0};
  Picture& back = DrawnPicture("Images/Back.png");
  Picture& bricks = DrawnPicture("Images/Bricks.png");
  for (int k = 0; k < 9; ++k) {
    int x = 52 * k;
    Button(v, x, 5, 52, 52);
    int cx = x + 26, cy = 31;
    if (k == 0) {   // clear all: a red cross over a grid
      for (int i = 0; i < 4; ++i) {
        FillRect(v, cx - 14, cy - 14 + i * 9, 28, 1, Rgb(150, 140, 130));
        FillRect(v, cx - 14 + i * 9, cy - 14, 1, 28, Rgb(150, 140, 130));
      }
      ThickLine(v, cx - 12, cy - 12, cx + 12, cy + 12, 4, Rgb(220, 50, 40));
      ThickLine(v, cx + 12, cy - 12, cx - 12, cy + 12, 4, Rgb(220, 50, 40));
    } else if (k == 1) {   // load: a scroll coming out of a chest
      FillRect(v, cx - 15, cy, 30, 14, Rgb(130, 84, 40));
      FillRect(v, cx - 15, cy, 30, 3, Rgb(190, 130, 60));
      FillRect(v, cx - 8, cy - 16, 16, 18, Parchment);
      FillPolygon(v, {{double(cx), double(cy - 2)}, {double(cx - 6), double(cy - 9)}, {double(cx + 6), double(cy - 9)}},
                  Rgb(40, 150, 60));
    } else if (k == 2) {   // save as: a tablet and a chisel
      FillRect(v, cx - 12, cy - 14, 22, 28, Rgb(180, 170, 150));
      for (int i = 0; i < 4; ++i) FillRect(v, cx - 8, cy - 9 + i * 6, 14, 2, Rgb(90, 80, 70));
      ThickLine(v, cx + 4, cy + 12, cx + 15, cy - 6, 3, Rgb(200, 200, 210));
    } else {
      // brick style k - 3: its bricks along the top, background A on the
      // left half and B on the right
      int s = k - 3;
      for (int half = 0; half < 2; ++half) {
        View swatch = FrameView(back, 192, 96, 2 * s + half);
        View tile = FrameView(bricks, 48, 24, 3 * s);
        for (int y = 0; y < 40; ++y)
          for (int xx = 0; xx < 21; ++xx) {
            int px = x + 5 + half * 21 + xx;
            Colour c = y < 10 ? tile.Get((px - x) % 24, y + 1) : swatch.Get(xx + 40, y + 20);
            v.Put(px, 11 + y, c | 0xFF000000);   // an opening shows its dark
          }
      }
      FillRect(v, x + 26, 9, 1, 44, Rgb(250, 220, 120));   // the split between A and B
      DrawTextCentred(v, digit, cx, 37, std::to_string(s + 1));
      DrawTextCentred(v, letter, x + 14, 50, "A");
      DrawTextCentred(v, letter, x + 39, 50, "B");
    }
  }
  // the tool name field, with a small scarab in its lower right corner, under
  // the rows (23-38) where the game writes the name
  Inset(v, 468, 7, 171, 48);
  FillEllipse(v, 618, 42, 12, 10, Rgb(40, 150, 90));
  FillRect(v, 623, 42, 2, 10, Rgb(20, 80, 50));
  FillCircle(v, 624, 41.5, 2.5, Rgb(250, 200, 60));
  // the message line and the level strip
  Inset(v, 86, 58, 553, 23);
  // beside it a speech scroll: the line where the editor talks
  FillRect(v, 30, 60, 40, 18, GoldEdge);
  FillRect(v, 31, 61, 38, 16, Parchment);
  FillPolygon(v, {{40, 77}, {48, 77}, {38, 84}}, GoldEdge);
  FillPolygon(v, {{41, 76}, {46, 76}, {40, 81}}, Parchment);
  for (int i = 0; i < 3; ++i) FillRect(v, 35, 64 + 4 * i, i == 2 ? 18 : 30, 2, Rgb(120, 90, 50));
  for (int x = 6; x < 636; x += 22) {
    FillRect(v, x, 88, 14, 14, Shade(PanelStone, -16));
    FillRect(v, x + 5, 91, 4, 8, Shade(PanelStone, 20));
  }
}
