// The editor's files in a scratch program folder: a "PlayerLevels" folder,
// the editor's level state empty, the language lines the editor shows, and
// scripted input fed one step per present.
#pragma once
#include "editor/editor_state.h"
#include "game/game_reset.h"
#include "game/level_file.h"
#include "game/level_format.h"
#include "game/records.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "test_support.h"

#include <functional>
#include <string>
#include <vector>

using Step = std::function<void()>;

// Steps of a script, one at each present from `firstPresent` on; a run that
// presents far past its script is stopped, so a loop waiting for Enter can
// never hang a test.
inline void ScriptSteps(const std::vector<Step>& steps, int firstPresent = 1) {
  for (std::size_t i = 0; i < steps.size(); ++i) headless::At(firstPresent + int(i), steps[i]);
  const int last = firstPresent + int(steps.size()) + 200;
  headless::SetPresentHook([last](int present) {
    if (present <= last) return;
    ADD_FAILURE() << "still waiting for input " << last << " presents on: the script never got its answer";
    throw headless::StopRun{};
  });
}

inline Step Type(const std::string& text) { return [text] { headless::TypeText(text); }; }
inline Step Key(int vk) { return [vk] { headless::Press(vk); }; }
inline Step ClickAt(int x, int y) {
  return [x, y] {
    headless::MovePointer(x, y);
    headless::Click(MouseLeft);
  };
}
// Each character of text typed at its own present, then Enter.
inline std::vector<Step> TypedLine(const std::string& text) {
  std::vector<Step> steps;
  for (char c : text) steps.push_back(Type(std::string(1, c)));
  steps.push_back(Key(VkEnter));
  return steps;
}

class EditorIoTest : public PlatformTest {
 protected:
  void SetUp() override {
    ResetGameState();
    PlatformTest::SetUp();
    RegisterBuiltInFiles();
    FreshRecords();
    BaseDir = folder.Path() + "/";
    LevelDir = folder.Path() + "\\PlayerLevels\\";
    MakeFolder(LevelDir);
    for (int line : {51, 52, 57, 58, 59, 60, 121, 122, 123, 124}) Lang[line] = "LINE " + std::to_string(line);
    InEditor = 1;
    EmptyEditorLevel();
  }

  // The editor's flag is shared with play's loader: tests that follow load
  // their levels as play does.
  void TearDown() override {
    InEditor = 0;
    ResetGameState();
    PlatformTest::TearDown();
  }

  // Empty record lists and the single records, the game in the editor.
  static void FreshRecords() {
    CreateRecordLists();
    CreateSingleRecords();
    Game->State = GameStateEditor;
  }

  // The editor's level after entry: room (0, 0) and nothing placed.
  static void EmptyEditorLevel() {
    LevelMap.Clear();
    for (auto& column : RoomUsed) column.fill(0);
    RoomUsed[0][0] = 1;
    RoomCount = 1;
    EnemyCount = TrapCount = ItemCount = StatueCount = GoldCount = 0;
    BrickStyle = BackStyle = 0;
    CurrentRoomX = CurrentRoomY = 0;
    CurrentLevelName = LevelFileName = EditorMessage = "";
  }

  Bytes PlayerLevel(const std::string& name) const { return folder.Read("PlayerLevels/" + name); }
  void WritePlayerLevel(const std::string& name, const Bytes& bytes) const {
    folder.Write("PlayerLevels/" + name, bytes);
  }
};
