// The traps of the level: their update in every play frame and their drawing
// in the room shown.
#pragma once

void UpdateTraps();
void DrawTraps();
