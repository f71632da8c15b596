// The level file writer: the level the editor holds, saved in the
// player-level folder.
#pragma once
#include <string>

// Saves under the last part of `name` (after the last "/" or "\") in the
// player-level folder and names the level after it; true when the file was
// written. A failed write leaves the old file, the level's name and the
// message line as they were.
bool SaveLevel(const std::string& name);
// SaveLevel unless name is empty.
void SaveLevelIfNamed(const std::string& name);
