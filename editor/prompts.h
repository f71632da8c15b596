// The editor's one-line questions, asked over the frozen editor picture in
// the top-left corner, and the two that empty rooms.
#pragma once
#include <string>

// Shows prompt and the line typed so far until Enter, and returns the line.
// Backspace removes the last character; spaces and control characters are
// never taken. There is no way to cancel.
std::string PromptLine(const std::string& prompt);

// True for the answers that mean yes: "y" or "Y" and nothing else.
bool IsYesAnswer(const std::string& answer);

void ConfirmClearAllRooms();   // "y" empties every room and forgets the level's name
void ConfirmClearRoom();       // "y" empties the current room and forgets the level's name

// The end of every question and requester of the editor: keys, typed
// characters and clicks made meanwhile are forgotten, and painting waits
// ClickDelay frames.
void SettleEditorInput();

// Blanks the message line in black and presents, leaving the colour white.
void BlankMessageLineAndPresent();
