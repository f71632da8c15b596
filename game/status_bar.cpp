// The status bar under the room.
#include "game/status_bar.h"

#include "game/lang_lines.h"
#include "game/level_flow.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/text.h"
#include "platform/platform.h"

#include <string>

namespace {

void DrawScoreBar() {
  DrawInWhite(ScoreBarImage, 0, StatusBarTop, 0);
  DrawFontText(std::to_string(Player->Score), 385, 583);
}

// The title is measured in the system font's 8-pixel cells although it is
// drawn in the variable-width font, so it is only roughly centred. The
// column at x 766 between the fill and the right line keeps what was there.
void DrawLessonBar() {
  const int lesson = TutorialLesson >= 0 && TutorialLesson < int(LessonTitles.size()) ? TutorialLesson : 0;
  const std::string& title = LessonTitles[lesson];
  const int w = SystemTextWidth(title);
  constexpr int top = StatusBarTop, bottom = PlayViewHeight - 1, right = PlayViewWidth - 1;
  SetDrawColour(0, 200, 255);
  DrawSegment(0, top, right, top);
  DrawSegment(0, top, 0, bottom);
  DrawSegment(right, top, right, bottom);
  DrawSegment(0, bottom, right, bottom);
  SetDrawColour(0, 0, 0);
  FillRectangle(1, top + 1, right - 2, bottom - top - 1);
  DrawFontText(title, 432 - w / 2, 580);
  DrawFixedText(ToUpperCase(Lang[LangTutorial]), 3, 3, 0);
}

}  // namespace

void DrawStatusBar() {
  if (TutorialMode == 1) DrawLessonBar();
  else DrawScoreBar();
}
