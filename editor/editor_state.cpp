/*
 * Sets the message line's text and restarts its countdown of MessageFrames frames, which
 * DrawMessageLine lowers by one each frame while it is above 1.
 */
#include "editor/editor_state.h"

#include "game/level_file.h"

void ShowEditorMessage(const std::string& message) {
  EditorMessage = message;
  MessageTimer = MessageFrames;
}
