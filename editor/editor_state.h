// What several areas of the editor do to the globals the editor's loop owns
// (editor.h): showing an outcome on the message line.
#pragma once
#include "editor/editor.h"

#include <string>

// EditorMessage becomes `message`, shown on the message line for
// MessageFrames frames.
void ShowEditorMessage(const std::string& message);
