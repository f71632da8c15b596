// The level overview that F3 opens during play: the level's figures, a grid
// of its rooms in which a click chooses one, and that room drawn small.
#pragma once

// Draws one frame of the overview of room (OverviewRoomX, OverviewRoomY),
// takes a click on the grid, and presents the frame.
void ShowLevelOverview();
