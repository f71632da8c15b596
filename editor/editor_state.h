// Globals of the level editor that outlive one frame and that several of
// its areas read: the click delay after a requester or a prompt, and the
// timer of the message line.
#pragma once
#include <string>

constexpr int EditorClickDelayFrames = 10;   // frames without painting after a requester or a prompt
constexpr int EditorMessageFrames = 500;     // frames the message line shows an outcome

extern int ClickDelay;     // counts down once a frame; painting waits until it is 0
extern int MessageTimer;   // the message line shows EditorMessage while this is above 1

// EditorMessage becomes `message`, shown on the message line for
// EditorMessageFrames frames.
void ShowEditorMessage(const std::string& message);
