#include "editor/save_as.h"

#include "editor/editor_drawing.h"
#include "editor/file_browsing.h"
#include "editor/level_writer.h"
#include "editor/prompts.h"
#include "game/level_file.h"
#include "game/settings.h"
#include "game/startup.h"
#include "platform/platform.h"

namespace {

constexpr int SaveAsTitleLine = 123;
constexpr int OverwriteQuestionLine = 124;

// Whether the save would replace a level: a regular file of that name in
// the player-level folder. Nothing is opened.
bool LevelExists(const std::string& name) {
  const std::string fileName = FileNamePart(name);
  return !fileName.empty() && PathKind(LevelDir + fileName) == PathFile;
}

}  // namespace

void SaveLevelAs() {
  const std::string name = AskForFileInEditor(Lang[SaveAsTitleLine], "", 1, LevelDir);
  bool save = !name.empty();
  if (save && LevelExists(name)) {
    DrawEditorPanels();
    BlankMessageLineAndPresent();
    EditorMessage = Lang[OverwriteQuestionLine];
    save = IsYesAnswer(PromptLine(Lang[OverwriteQuestionLine]));
  }
  if (save) SaveLevel(name);
  // The outcome is not kept on the line: save as always ends with it empty.
  EditorMessage = "";
  SettleEditorInput();
}
