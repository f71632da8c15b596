// What the files of the SDL backend share among themselves: the display
// (sdl_display.cpp), the events and the game controller (sdl_events.cpp),
// and the audio device, clock and process (sdl_system.cpp).
#pragma once

// Closes the window, its renderer and its texture, if one is open.
void SdlCloseScreen();
// The next present sends the whole picture (the window was exposed anew).
void SdlShowWhole();
// Maps a point of the window to the picture where the picture is scaled
// without a renderer (a renderer's logical size maps events itself).
void SdlWindowToPicture(int* x, int* y);

// Starts the audio device on the mixer; without a device the game runs silent.
void SdlOpenAudio();
void SdlCloseAudio();
// Without an audio device nothing pulls samples from the mixer, so sounds
// would never end; the pump moves the mixer on by the real time passed.
void SdlAdvanceSilentMixer();

// Closes the game controller or joystick in use, if any.
void SdlClosePad();
