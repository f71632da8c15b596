// The options screen, the title menu's item 4: difficulty, controls, the two
// volumes, the display mode and the language. Difficulty, controls and the
// volumes act at once; the display mode and the language are written to
// "Prefs.ini" and "Country.ini" and act at the next start.
#pragma once
#include "platform/platform.h"

#include <array>
#include <string>

enum OptionRow { RowDifficulty = 0, RowControls = 1, RowMusic = 2, RowEffects = 3, RowDisplay = 4, RowLeave = 5 };
constexpr int OptionRows = 6;

extern std::array<std::string, 16> OptionTexts;   // 0-6 row labels, 8-14 descriptions (2 and 10 unused)
extern std::string DisplayModeLabel;               // the display-mode row's value

// One opening of the screen; set afresh on every entry.
struct OptionsVisit {
  int row = RowDifficulty;
  float veilAlpha = 0.5f;   // the blue veil pulses between about 0.1 and 0.5
  float veilStep = -0.01f;
  int veilTick = 0;         // the alpha steps every 10 frames
  std::string difficultyText;
  std::string controlsText;
};
extern OptionsVisit OptionsMenu;

// The screen's loop, until Esc or the last row; the title menu then goes on.
void OptionsScreen();
// What entering the screen sets up, and one frame of it.
void EnterOptions();
void OptionsFrame();
// The label of a "Prefs.ini" value: a window for any value above 2.
std::string DisplayModeText(int mode);
// One step of 0.1 down (only above 0) or up (only below 10 tenths) of a
// volume held as a 32-bit float; the channel, when there is one, follows.
void LowerVolume(double& volume, Channel channel);
void RaiseVolume(double& volume, Channel channel);
// The tenths shown for a volume, the product taken in double precision.
int VolumeTenths(double volume);
