// The ending's fireworks: bursts of fragments that fly out, fall and fade.
#pragma once

int SpawnFragments(int x, int y, int speed, int count);   // one burst of count fragments at (x, y)
int UpdateFragments();                                     // moves, draws, fades and removes them
// One frame of the ending's fireworks: now and then a burst at a random
// point, then two updates of every fragment.
void FireworksStep();
