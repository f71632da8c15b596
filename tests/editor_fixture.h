// An editor run on the headless backend: the game's pictures loaded, the
// English texts, an empty level as the editor starts it, and helpers that
// move the pointer, click, hold buttons and press keys frame by frame.
#pragma once
#include "editor/editor.h"
#include "editor/tools.h"
#include "game/game_reset.h"
#include "game/level_file.h"
#include "play_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

class EditorTest : public PlayTest {
 protected:
  void SetUp() override {
    ResetGameState();
    PlayTest::SetUp();
    SetClipRect(0, 0, 800, 600);
    SetDrawOffset(0, 0);
    std::ifstream english(std::string(QV_SOURCE_DIR "/assets/Langs/Lang.txt"));
    std::string line;
    for (int i = 0; i < LangFileLines && std::getline(english, line); ++i) Lang[i] = line;
    CopyToolNames();
    StartDir = folder.Path();
    InEditor = 1;
    Game->State = GameStateEditor;
    EnterEditor();
    // A question or a requester that no step of a test answers would wait
    // for ever: a run far longer than any test makes fails the test instead.
    headless::SetPresentHook([](int present) {
      constexpr int ManyPresents = 2000;
      if (present <= ManyPresents) return;
      ADD_FAILURE() << "the editor presented " << ManyPresents << " pictures: it waits for input no step gives";
      throw headless::StopRun{};
    });
  }

  // The editor's run leaves the game as a fresh program has it for the next test.
  void TearDown() override {
    ResetGameState();
    PlayTest::TearDown();
  }

 public:
  // One frame with the pointer at (x, y): the frame finds the cursor cell there.
  static void PointAt(int x, int y) {
    headless::MovePointer(x, y);
    headless::PumpNow();
    EditorFrame();
  }
  // The pointer rests on (x, y) for a frame, then the button is clicked there.
  static void ClickAt(int x, int y, int button = MouseLeft) {
    PointAt(x, y);
    headless::Click(button);
    headless::PumpNow();
    EditorFrame();
  }
  // A click in the middle of a cell of the room.
  static void ClickCell(int column, int row, int button = MouseLeft) {
    ClickAt(column * CellPixels + 12, row * CellPixels + 12, button);
  }
  static void PressKey(int vk) {
    headless::Press(vk);
    headless::PumpNow();
    EditorFrame();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) EditorFrame();
  }
  // A placement as a click makes it, with the previous frame's cell given and
  // the pointer at the point of that cell nearest the middle of the room.
  static void PlaceAt(int tool, int column, int row) {
    SelectedTool = tool;
    CursorX = column * CellPixels;
    CursorY = row * CellPixels;
    const auto inCell = [](int towards, int corner) { return std::clamp(towards, corner, corner + CellPixels - 1); };
    PlaceWithSelectedTool(inCell(std::clamp(CursorX + 12, 25, 671), CursorX),
                          inCell(std::clamp(CursorY + 12, 49, 471), CursorY));
  }
  // A right click with the cursor cell at (column, row). The probe is the
  // pointer's arrow at the cell's top-left corner: a record's picture is hit
  // from the cell one right and one down of the record's own.
  static void DeleteAt(int column, int row) {
    CursorX = column * CellPixels;
    CursorY = row * CellPixels;
    DeleteAtCursor();
  }
  static int Cell(int column, int row, int roomX = 0, int roomY = 0) {
    return LevelMap(roomX * RoomColumns + column, roomY * RoomRows + row);
  }
  static void SetCell(int column, int row, int code) { LevelMap.Set(column, row, code); }
};

// True when the canvas shows `image` at (left, top) over the rectangle
// x0..x1, y0..y1 of the screen, but for the requester's own arrow when the
// pointer is in it.
inline bool ShowsPicture(const Image& image, int left, int top, int x0, int y0, int x1, int y1) {
  constexpr int ArrowWidth = 9, ArrowHeight = 13;
  const int px = PointerX(), py = PointerY();
  const auto underArrow = [&](int x, int y) { return x >= px - 1 && x < px + ArrowWidth && y >= py && y < py + ArrowHeight; };
  const Pixmap picture = LockFramePixels(image, 0);
  bool same = true;
  for (int y = y0; y <= y1 && same; ++y)
    for (int x = x0; x <= x1 && same; ++x)
      same = underArrow(x, y) ||
             (headless::PixelOf(x, y) & 0xFFFFFF) == (PixelAt(picture, x - left, y - top) & 0xFFFFFF);
  UnlockFramePixels(image, 0);
  return same;
}

