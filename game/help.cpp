// The help screen: a legend of pictures with captions and two pages of
// running text, turned in a cycle by Space or a click.
#include "game/help.h"

#include "game/game_reset.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/text.h"

std::array<std::string, 31> HelpLines;

namespace {

void ResetHelpState() { HelpLines.fill(std::string()); }
const GameStateReset helpReset(ResetHelpState);

struct LegendEntry {
  const Image* image;
  int frame, x, y;   // the picture
  int line, textY;   // its caption, at x 50 or 490 beside it
};

// The items (kind * 8 + 1), the crumbling floor, the doors, the enemies, the
// stone block and style 0's tiles.
const LegendEntry Legend[] = {
    {&ItemsImage, 1, 5, 70, 68, 90},       {&ItemsImage, 9, 5, 118, 69, 138},
    {&ItemsImage, 17, 5, 166, 70, 182},    {&ItemsImage, 25, 5, 214, 71, 230},
    {&ItemsImage, 33, 5, 262, 72, 278},    {&ItemsImage, 41, 5, 310, 73, 326},
    {&ItemsImage, 49, 5, 358, 74, 374},    {&XDoorImage, 31, -50, 400, 75, 430},
    {&DoorsImage, 0, 0, 468, 76, 488},     {&DoorsImage, 12, 0, 520, 77, 540},
    {&EnemiesImage, 22, 450, 70, 78, 90},  {&EnemiesImage, 24, 450, 118, 79, 138},
    {&EnemiesImage, 26, 450, 166, 80, 182}, {&EnemiesImage, 17, 450, 215, 81, 230},
    {&ItemsImage, 63, 450, 265, 82, 278},  {&BricksImage, 18, 450, 325, 83, 330},
    {&BricksImage, 0, 450, 375, 84, 380},  {&BricksImage, 1, 450, 425, 85, 425},
    {&BricksImage, 2, 450, 473, 86, 475},
};

void DrawHeader() {
  DrawFixedText(ToUpperCase(Lang[62]), 5, 10, 1);
  DrawFixedText(ToUpperCase(Lang[63]), 5, 30, 0);
  DrawFixedText(ToUpperCase(Lang[64]), 5, 50, 0);
  DrawFixedText(ToUpperCase(Lang[65]), 360, 10, 1);
  DrawFixedText(ToUpperCase(Lang[66]), 360, 30, 0);
  DrawFixedText(ToUpperCase(Lang[67]), 360, 50, 0);
}

void DrawLegend() {
  for (const LegendEntry& entry : Legend) {
    DrawInWhite(*entry.image, entry.x, entry.y, entry.frame);
    DrawFixedText(ToUpperCase(Lang[entry.line]), entry.x < 450 ? 50 : 490, entry.textY, 1);
  }
}

// A text page: its heading in capitals, its lines in the small font.
void DrawTextPage(int firstLine, int count) {
  for (int i = 0; i < count; ++i) HelpLines[i] = Lang[firstLine + i];
  SetDrawColour(0, 0, 0);
  DrawFixedTextCentred(ToUpperCase(HelpLines[0]), 384, 90, 1);
  for (int i = 1; i < count; ++i) DrawFontTextAtMargin(HelpLines[i], 121 + 25 * (i - 1));
}

void DrawPage(int page) {
  if (page == 0) DrawLegend();
  else if (page == 1) DrawTextPage(87, 19);
  else DrawTextPage(106, 14);
}

}  // namespace

// Space and the button are both queried every frame, so a press and a click
// in one frame turn one page and leave nothing pending.
void HelpScreen() {
  int page = 0;
  while (KeyPresses(VkEscape) == 0) {
    ClearScreen();
    TileInWhite(BackImage, 0, 0, 9);
    DrawHeader();
    const int space = KeyPresses(VkSpace);
    const int click = ButtonPresses(MouseLeft);
    if (space + click > 0) page = (page + 1) % HelpPages;
    DrawPage(page);
    DrawBlinkingFooter(Lang[120]);
    PresentScreen(-1);
    WaitMilliseconds(DelayTime);
  }
  // A Space or a click that came with the Esc would open the help again
  // from the title menu at once.
  KeyPresses(VkSpace);
  ButtonPresses(MouseLeft);
}
