// The thrown knife and boomerang: their flight, landing and drawing.
#pragma once

void UpdateWeapons();
void DrawWeapons();
