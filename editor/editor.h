// The level editor's loop.
#pragma once

void RunLevelEditor();   // runs for Game.State 32; leaves 31 or 27 (test play)
