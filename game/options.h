// The options screen, the title menu's item 4: display mode, language,
// difficulty, controls and volumes.
#pragma once

void OptionsScreen();
