// The editor's writer: the level it holds, as a level file in the
// player-level folder. The bytes come from level_format.h, the layout the
// reader checks.
#pragma once
#include "game/level_format.h"

#include <optional>
#include <string>

// The level of the editor as the file stores it: rooms from RoomUsed in
// row-major order, every record list in list order, the counts taken from
// the lists themselves and the door's gold count GoldCount held to 0..16.
// Nothing when a group holds more records than its one-byte count can say.
std::optional<LevelData> EditorLevelData();

// Writes the editor's level as LevelDir + the part of `name` after its last
// "/" or "\". Only a complete write replaces the file: on success the level
// is named after the file (LevelFileName, CurrentLevelName) and the message
// line says it was saved; when the bytes differ from the file replaced (or
// there was none), the level's recorded solution is removed. A name that
// names no file, a level that does not fit the format or a failed write
// leaves the old file, its solution and the name as they were, and the
// message line says the level was not saved. Returns whether the file was
// written.
bool SaveLevel(const std::string& name);

// SaveLevel unless the name is empty.
void SaveLevelIfNamed(const std::string& name);
