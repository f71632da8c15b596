#include "editor/editor_state.h"

#include "game/game_reset.h"
#include "game/level_file.h"

int ClickDelay = 0;
int MessageTimer = 0;

void ShowEditorMessage(const std::string& message) {
  EditorMessage = message;
  MessageTimer = EditorMessageFrames;
}

namespace {
void ResetEditorState() {
  ClickDelay = 0;
  MessageTimer = 0;
}
const GameStateReset editorStateReset(ResetEditorState);
}  // namespace
