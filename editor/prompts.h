// The editor's questions on its message line.
#pragma once
#include <string>

// Shows the question over the last picture and returns the line typed when
// Enter is pressed.
std::string PromptLine(const std::string& prompt);
// Asks, then on "y" empties every room.
void ConfirmClearAllRooms();
// Asks, then on "y" empties the current room.
void ConfirmClearRoom();
