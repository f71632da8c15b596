// The editor's own pictures: its two panels, the statistics column, the
// enemies at their coffins and the player start.
#pragma once

void DrawEditorPanels();              // the side panel at (641, 0), the bottom panel at (0, 490)
// A question freezes the picture last presented: the panels are drawn,
// presented, and drawn again into the picture the question then draws on.
void PresentEditorPanels();
void DrawEditorStatistics(int x);     // six counts with their labels, from y 10 down
void DrawEditorEnemies();             // the enemies whose coffin is in the current room
void DrawEditorPlayerStart();         // the start, when placed in the current room
