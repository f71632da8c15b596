// The editor's pictures. Each image is drawn in white with the drawing colour
// kept as it was.
#include "editor/editor_drawing.h"

#include "game/level_file.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/text.h"
#include "platform/platform.h"

#include <string>

namespace {
constexpr int SidePanelX = 641;
constexpr int BottomPanelY = 490;
constexpr int FirstStatisticLine = 125;   // the labels are six language lines from here
constexpr int StatisticsTop = 10;
constexpr int StatisticsSpacing = 20;
constexpr int StatisticsFont = 1;
}  // namespace

void DrawEditorPanels() {
  DrawInWhite(EditorImage, SidePanelX, 0, 0);
  DrawInWhite(Editor2Image, 0, BottomPanelY, 0);
}

void PresentEditorPanels() {
  DrawEditorPanels();
  PresentScreen(-1);
  DrawEditorPanels();
}

void DrawEditorStatistics(int x) {
  const int counts[] = {RoomCount, EnemyCount, ItemCount, StatueCount, TrapCount, GoldCount};
  for (int i = 0; i < 6; ++i)
    DrawFixedText(ToUpperCase(Lang[FirstStatisticLine + i]) + std::to_string(counts[i]), x,
                  StatisticsTop + StatisticsSpacing * i, StatisticsFont);
}

// In placement order, still, at the cell the coffin stands on.
void DrawEditorEnemies() {
  for (const auto& enemy : *EnemyList) {
    if (enemy->OriginRoomX != CurrentRoomX || enemy->OriginRoomY != CurrentRoomY) continue;
    DrawInWhite(EnemiesImage, enemy->x * CellPixels, enemy->y * CellPixels, enemy->frame);
  }
}

void DrawEditorPlayerStart() {
  if (Player->RoomX != CurrentRoomX || Player->RoomY != CurrentRoomY || Player->Exist != 1) return;
  DrawInWhite(PlayerImage, Player->X * CellPixels, Player->Y * CellPixels, Player->Frame);
}
