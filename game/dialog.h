// The quit question: a Yes/No box over the frozen picture, answered with
// Y / N or a click on one of its two buttons.
#pragma once

#include "game/codes.h"

// Shared with the selection screens, the editor and the key redefinition
// screen; every user leaves it 0 when done.
extern int DialogAnswer;

// Asks whether to leave. A yes on the title screen ends the program; a yes
// in play returns to the title with the music stopped; elsewhere a yes is
// left in DialogAnswer for the caller. A no goes back to where it was asked.
void QuitDialog();
