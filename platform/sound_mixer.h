// The mixer behind the sound operations: every playing channel summed at its
// level into 44.1 kHz stereo. The SDL backend calls MixAudio from its audio
// thread; the headless backend calls AdvanceMixer as its virtual clock moves.
#pragma once
#include <cstdint>

constexpr int MixRate = 44100;

void MixAudio(std::int16_t* out, int frames);   // interleaved stereo, saturated
void AdvanceMixer(int frames);                  // the same channel progress, no output
void ResetChannels();                           // every channel forgotten (a fresh headless run)
