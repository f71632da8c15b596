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

// The level a save under `name` would replace: the regular file of that name
// in the player-level folder or, failing that, one whose name differs only in
// letter case. Solutions are named without regard to case, so two such levels
// would share one; the name is taken as the level that exists. "" for none.
std::string LevelReplacedBy(const std::string& name) {
  const std::vector<std::string> files = FilesNamedLike(LevelDir, FileNamePart(name));
  return files.empty() ? "" : files.front();
}

}  // namespace

void SaveLevelAs() {
  const std::string chosen = AskForFileInEditor(Lang[SaveAsTitleLine], "", 1, LevelDir);
  const std::string existing = chosen.empty() ? "" : LevelReplacedBy(chosen);
  bool save = !chosen.empty();
  if (!existing.empty()) {
    DrawEditorPanels();
    BlankMessageLineAndPresent();
    EditorMessage = Lang[OverwriteQuestionLine];
    save = IsYesAnswer(PromptLine(Lang[OverwriteQuestionLine]));
  }
  const bool failed = save && !SaveLevel(existing.empty() ? chosen : existing);
  // A save that failed says so; any other end leaves the line empty.
  if (!failed) EditorMessage = "";
  SettleEditorInput();
}
