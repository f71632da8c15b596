// Plain versions of the level writer, the questions and save-as, so the
// editor runs on its own until the full ones join it; each keeps the name and
// the outcome its callers rely on.
#include "editor/editor.h"
#include "editor/level_writer.h"
#include "editor/prompts.h"
#include "editor/room_clearing.h"
#include "editor/save_as.h"
#include "game/level_file.h"
#include "game/level_format.h"
#include "game/records.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/text.h"
#include "platform/platform.h"

#include <algorithm>

namespace {

// 255 is the largest count one byte holds; a group of 256 enemies is refused.
template <class Entry>
bool FitsAByte(const std::vector<Entry>& entries) { return entries.size() <= 255; }

// Rooms go in row-major order, so room (2, 0) comes before (0, 1). Tile x of room column c is read
// from LevelMap at cell c * RoomColumns + x.
LevelData LevelBeingEdited() {
  LevelData level;
  for (int row = 0; row < RoomsAcross; ++row)
    for (int column = 0; column < RoomsAcross; ++column) {
      // Only rooms marked exactly 1 are stored, along with their tiles.
      if (RoomUsed[column][row] != 1) continue;
      level.rooms.push_back({std::uint8_t(column), std::uint8_t(row)});
      for (int y = 0; y < RoomRows; ++y)
        for (int x = 0; x < RoomColumns; ++x)
          level.Tile(column, row, x, y) = std::uint8_t(LevelMap(column * RoomColumns + x, row * RoomRows + y));
    }
  // The records keep list order. Each field becomes a byte, so a value outside 0..255 wraps modulo
  // 256.
  for (const auto& e : *EnemyList)
    level.enemies.push_back({std::uint8_t(e->x), std::uint8_t(e->y), std::uint8_t(e->Kind), std::uint8_t(e->frame),
                             std::uint8_t(e->OriginRoomX), std::uint8_t(e->OriginRoomY)});
  for (const auto& t : *TrapList)
    level.traps.push_back({std::uint8_t(t->X), std::uint8_t(t->Y), std::uint8_t(t->Kind), std::uint8_t(t->Frame),
                           std::uint8_t(t->Height), std::uint8_t(t->Roomx), std::uint8_t(t->Roomy)});
  for (const auto& i : *ItemList)
    level.items.push_back({std::uint8_t(i->X), std::uint8_t(i->Y), std::uint8_t(i->kind), std::uint8_t(i->frame),
                           std::uint8_t(i->RoomX), std::uint8_t(i->RoomY)});
  level.player = {std::uint8_t(Player->X), std::uint8_t(Player->Y), std::uint8_t(Player->RoomX),
                  std::uint8_t(Player->RoomY)};
  // The gold count is held to 0..16: a GoldCount of -2 is stored as 0, and 20 as 16.
  level.exitDoor = {std::uint8_t(ExitDoor->x), std::uint8_t(ExitDoor->y), std::uint8_t(std::clamp(GoldCount, 0, 16)),
                    std::uint8_t(ExitDoor->roomx), std::uint8_t(ExitDoor->roomy)};
  level.brickStyle = std::uint8_t(BrickStyle);
  level.backStyle = std::uint8_t(BackStyle);
  for (const auto& s : *StatueList)
    level.statues.push_back(
        {std::uint8_t(s->x), std::uint8_t(s->y), std::uint8_t(s->frame), std::uint8_t(s->roomx), std::uint8_t(s->roomy)});
  return level;
}

// Only "y" or "Y" counts as yes; "yes" or an empty answer is a no.
bool AnsweredYes(const std::string& answer) { return ToLowerCase(answer) == "y"; }

// ClickDelay is set so that a button still held when the question closes waits EditorClickDelay
// frames before it paints.
void EndQuestion() {
  ClearKeyboard(1);
  ClearMouse();
  ClickDelay = EditorClickDelay;
}

}  // namespace

// Returns false without writing when the name has no file part or any group exceeds 255 records.
// On success it sets EditorMessage but leaves MessageTimer to the caller.
bool SaveLevel(const std::string& name) {
  const std::string fileName = FileNamePart(name);
  const LevelData level = LevelBeingEdited();
  if (fileName.empty() || !FitsAByte(level.enemies) || !FitsAByte(level.traps) || !FitsAByte(level.items) ||
      !FitsAByte(level.statues))
    return false;
  const Stream file = CreateForWriting(LevelDir + fileName);
  if (!file) return false;
  for (const std::uint8_t byte : LevelBytes(level)) StoreByte(file, byte);
  if (!CloseByteStream(file)) return false;
  LevelFileName = CurrentLevelName = fileName;
  EditorMessage = Lang[57];
  return true;
}

void SaveLevelIfNamed(const std::string& name) {
  if (!name.empty()) SaveLevel(name);
}

// Redraws the top 512 by 16 strip every frame until Enter. Characters at or below the space code
// are never added, so an answer cannot contain spaces.
std::string PromptLine(const std::string& prompt) {
  std::string answer;
  for (;;) {
    SetDrawColour(0, 0, 0);
    FillRectangle(0, 0, 512, 16);
    SetDrawColour(255, 255, 255);
    DrawSystemText(prompt + " " + answer, 0, 0);
    PresentScreen(-1);
    if (KeyPresses(VkEnter)) return answer;
    if (KeyPresses(VkBackspace) && !answer.empty()) answer.pop_back();
    for (int c = NextTypedChar(); c != 0; c = NextTypedChar())
      if (c > ' ') answer += char(c);
  }
}

// On no, the question stays in EditorMessage. On yes, every room of the RoomsAcross square grid is
// cleared, the level loses its name and the message empties.
void ConfirmClearAllRooms() {
  ClearKeyboard(1);
  EditorMessage = Lang[121];
  if (AnsweredYes(PromptLine(Lang[121]))) {
    for (int row = 0; row < RoomsAcross; ++row)
      for (int column = 0; column < RoomsAcross; ++column) ClearRoom(column, row);
    CurrentLevelName = "";
    EditorMessage = "";
  }
  EndQuestion();
}

void ConfirmClearRoom() {
  ClearKeyboard(1);
  EditorMessage = Lang[60];
  if (AnsweredYes(PromptLine(Lang[60]))) {
    ClearRoom(CurrentRoomX, CurrentRoomY);
    CurrentLevelName = "";
  }
  EndQuestion();
}

void SaveLevelAs() {
  // Asks for a name to save under in LevelDir, with no file-type filter.
  const std::string name = AskForFile(Lang[123], "", 1, LevelDir);
  const std::string fileName = FileNamePart(name);
  if (!fileName.empty()) {
    // The overwrite question is asked only when PathKind reports 1 for the target. Otherwise the
    // level is saved at once.
    const bool exists = PathKind(LevelDir + fileName) == 1;
    if (!exists || AnsweredYes(PromptLine(Lang[124]))) SaveLevel(name);
  }
  EditorMessage = "";
  EndQuestion();
}
