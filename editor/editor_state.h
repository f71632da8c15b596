// What several areas of the editor do to the globals the editor's loop owns
// (editor.h): showing an outcome on the message line.
#pragma once
#include "editor/editor.h"

#include <string>

constexpr int EditorClickDelayFrames = EditorClickDelay;   // frames without painting after a requester or a prompt
constexpr int EditorMessageFrames = MessageFrames;         // frames the message line shows an outcome

// EditorMessage becomes `message`, shown on the message line for
// EditorMessageFrames frames.
void ShowEditorMessage(const std::string& message);
