// Stand-ins for the screens still to come. Each screen hands over to the next
// state so the program runs from start-up to the title and can be ended
// there. A real routine replaces its stand-in here.
#include "editor/editor.h"
#include "game/records.h"
#include "game/states.h"

void RunLevelEditor() { Game->State = GameStateTitle; }
