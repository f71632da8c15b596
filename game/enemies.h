// The enemies: their update wherever they are, their contact with the
// player, and their drawing in the room shown.
#pragma once

void UpdateEnemies();
void DrawEnemies();
