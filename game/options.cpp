// The options screen: rows chosen with the arrows or the pointer, changed
// with Space, a click, or the volume keys; the flags along the top choose the
// language of the next start.
#include "game/options.h"

#include "game/game_reset.h"
#include "game/music.h"
#include "game/play_counters.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/text.h"
#include "game/title.h"

// EnterOptions fills entries 0-6 from Lang 17-23, 8-13 from Lang 24-29 and 14 from Lang 31;
// entries 7 and 15 stay empty.
std::array<std::string, 16> OptionTexts;
std::string DisplayModeLabel;
OptionsVisit OptionsMenu;

namespace {

// Empties every text and gives OptionsMenu its defaults; optionsReset hands it to GameStateReset.
void ResetOptionsState() {
  OptionTexts.fill(std::string());
  DisplayModeLabel.clear();
  OptionsMenu = OptionsVisit{};
}
const GameStateReset optionsReset(ResetOptionsState);

// RowY(row) is 220 + 40 * row: the music row (2) sits at 300 and the effects row (3) at 340, the
// tops that ActivateRow passes to VolumeButtons.
constexpr int RowTop = 220;
constexpr int RowHeight = 40;
constexpr int LabelX = 250;
constexpr int ValueX = 500;
constexpr int FlagSize = 48;
constexpr int FlagsLeft = 288;
constexpr int FlagsTop = 48;
constexpr int VkDash = 189;   // "-" on the main keyboard

// The rows' label and description entries of OptionTexts.
constexpr int RowLabels[OptionRows] = {0, 1, 3, 4, 5, 6};
// Each description is 8 entries after its row's label, so entries 2 and 10 are never read by a
// row.
constexpr int RowDescriptions[OptionRows] = {8, 9, 11, 12, 13, 14};

int RowY(int row) { return RowTop + RowHeight * row; }

bool PointerOverFlags(int pointerY) {
  const int px = PointerX();
  // Four 48-pixel flags from x 288 end at 480; the test stays a pixel inside, so x 289 to 479
  // gives choices 1 to 4 in Activation.
  return px >= 289 && px <= 479 && pointerY >= 49 && pointerY <= 95;
}

void PlaceRowPointer() { PlacePointer(318, RowY(OptionsMenu.row) + 8); }

void SelectRow(int row) {
  OptionsMenu.row = row;
  PlayEffect(OptionsSound);
}

std::string DifficultyText() { return Lang[Difficulty == DifficultyEasy ? 32 : 33]; }
std::string ControlsText() { return Lang[Controls == ControlsKeyboard ? 34 : 35]; }

void ScrollBackground() {
  TitleMenu.optionsScrollX = (TitleMenu.optionsScrollX + 1) % 192;
  TitleMenu.optionsScrollY = (TitleMenu.optionsScrollY + 1) % 96;
  TileInWhite(BackImage, TitleMenu.optionsScrollX, TitleMenu.optionsScrollY, 0);
}

void DrawVeil() {
  SetBlendMode(BlendAlpha);
  OptionsMenu.veilTick += 1;
  // The alpha moves by 0.01 once every 10 frames, so going from 0.5 to 0.1 takes about 40 steps,
  // some 400 frames; the step flips sign at either end.
  if (OptionsMenu.veilTick > 9) {
    OptionsMenu.veilAlpha += OptionsMenu.veilStep;
    OptionsMenu.veilTick = 0;
  }
  if (OptionsMenu.veilAlpha <= 0.1f) OptionsMenu.veilStep = 0.01f;
  if (OptionsMenu.veilAlpha >= 0.5f) OptionsMenu.veilStep = -0.01f;
  SetDrawColour(100, 100, 255);
  SetDrawAlpha(OptionsMenu.veilAlpha);
  FillRectangle(0, 0, 800, 600);
  SetDrawAlpha(1.0);
}

// The arrows move the row (with the pointer) and the outlined flag; they
// write nothing.
void MoveByKeys() {
  if (KeyPresses(VkDown) > 0) {
    SelectRow((OptionsMenu.row + 1) % OptionRows);
    PlaceRowPointer();
  }
  if (KeyPresses(VkUp) > 0) {
    SelectRow((OptionsMenu.row + OptionRows - 1) % OptionRows);
    PlaceRowPointer();
  }
  if (KeyPresses(VkRight) > 0) FlagChoice = FlagChoice % LanguageIt + 1;
  if (KeyPresses(VkLeft) > 0) FlagChoice = FlagChoice <= LanguageRoot ? LanguageIt : FlagChoice - 1;
}

void DrawFlags(int pointerY) {
  DrawInWhite(FlagsImage, FlagsLeft, FlagsTop, 0);
  SetDrawColour(255, 255, 0);
  // Outline x of the chosen flag: choice 1 at 288, choice 4 at 288 + 48 * 3 = 432.
  const int chosen = FlagsLeft - FlagSize + FlagSize * FlagChoice;
  DrawOutline(chosen, FlagsTop, chosen + FlagSize, FlagsTop + FlagSize);
  if (PointerOverFlags(pointerY)) {
    SetDrawColour(255, 255, 255);
    // Rounds the pointer down to a multiple of 48; because 288 is 6 * 48, the outline lands on the
    // flag under the pointer.
    const int hovered = FlagSize * (PointerX() / FlagSize);
    DrawOutline(hovered, FlagsTop, hovered + FlagSize, FlagsTop + FlagSize);
  }
}

void DrawLabel(int row, int font) { DrawFixedText(ToUpperCase(OptionTexts[RowLabels[row]]), LabelX, RowY(row), font); }

// A volume row: the down and up arrows in their boxes, and the tenths.
void DrawVolumeRow(int row, double volume) {
  const int y = RowY(row);
  DrawLabel(row, 1);
  DrawFixedText("$ #", ValueX, y, 0);
  // These boxes are the ones VolumeButtons tests: x up to 533 lowers, from 547 raises.
  DrawOutline(514, y - 2, 534, y + 18);
  DrawOutline(546, y - 2, 566, y + 18);
  DrawFixedText(std::to_string(VolumeTenths(volume)), 460, y, 1);
}

void DrawRows() {
  DrawLabel(RowDifficulty, 1);
  DrawLabel(RowControls, 1);
  DrawVolumeRow(RowMusic, MusicVolume);
  DrawVolumeRow(RowEffects, SoundVolume);
  DrawLabel(RowDisplay, 1);
  DrawLabel(RowLeave, 1);
  DrawFixedText(OptionsMenu.difficultyText, ValueX, RowY(RowDifficulty), 0);
  DrawFixedText(OptionsMenu.controlsText, ValueX, RowY(RowControls), 0);
  DrawFixedText(DisplayModeLabel, ValueX, RowY(RowDisplay), 0);
}

void HoverRow(int pointerY) {
  const int px = PointerX();
  // The band y 221 to 424 gives rows (y - 220) / 40 from 0 to 5; the selection sound plays only
  // when the row changes, not every frame.
  if (px < 261 || px > 595 || pointerY < 221 || pointerY > 424) return;
  const int row = (pointerY - RowTop) / RowHeight;
  if (row != OptionsMenu.row) SelectRow(row);
}

void DrawSelection(int pointerY) {
  // Redraws the selected label in font 0 over the one DrawRows drew, and centres the description
  // on x 390.
  DrawLabel(OptionsMenu.row, 0);
  const std::string& description = OptionTexts[RowDescriptions[OptionsMenu.row]];
  DrawFontText(description, 390 - SystemTextWidth(description) / 2, 150);
  AnimateArrow(230, RowY(OptionsMenu.row) - 10);
  DrawInWhite(ItemsImage, PointerX(), pointerY, PointerFrame);
}

void DrawFooter() {
  DrawBlinkingFooter(Lang[36]);
}

void Leave() {
  Game->State = GameStateLeaveOptions;
  ClearKeyboard(1);
}

// The volume of the row shown, with its channel; none on the other rows.
void StepRowVolume(bool raise) {
  if (OptionsMenu.row == RowMusic) {
    if (raise) RaiseVolume(MusicVolume, MusicChannel);
    else LowerVolume(MusicVolume, MusicChannel);
  } else if (OptionsMenu.row == RowEffects) {
    if (raise) RaiseVolume(SoundVolume, SoundChannel);
    else LowerVolume(SoundVolume, SoundChannel);
  }
}

// Every key is queried, so each press is used up. Enter raises a volume
// here, which leaves no Enter press for activation.
void VolumeKeys() {
  const int dash = KeyPresses(VkDash);
  const int padMinus = KeyPresses(VkKeypadMinus);
  if (dash + padMinus > 0) StepRowVolume(false);
  const int enter = KeyPresses(VkEnter);
  const int padPlus = KeyPresses(VkKeypadPlus);
  if (enter + padPlus > 0) StepRowVolume(true);
}

// The arrow buttons of a volume row: the left one lowers, the right one
// raises, the gap between them does nothing.
void VolumeButtons(int top, int bottom, int pointerY) {
  const int px = PointerX();
  // Row 2 passes 300-319 and row 3 passes 340-358, so Space or a click on a volume row steps it
  // only with the pointer on a box.
  if (px < 514 || px > 568 || pointerY < top || pointerY > bottom) return;
  if (px <= 533) StepRowVolume(false);
  else if (px >= 547) StepRowVolume(true);
}

void ActivateRow(int pointerY) {
  switch (OptionsMenu.row) {
    case RowDifficulty:
      Difficulty = Difficulty == DifficultyEasy ? DifficultyHard : DifficultyEasy;
      // The minimap follows the difficulty: shown on easy, hidden on hard.
      MinimapShown = Difficulty == DifficultyEasy ? 1 : 0;
      OptionsMenu.difficultyText = DifficultyText();
      break;
    case RowControls:
      Controls = Controls == ControlsKeyboard ? ControlsJoystick : ControlsKeyboard;
      OptionsMenu.controlsText = ControlsText();
      break;
    case RowMusic: VolumeButtons(300, 319, pointerY); break;
    case RowEffects: VolumeButtons(340, 358, pointerY); break;
    case RowDisplay:
      // Cycles 0, 1, 2 and back to 0; the label and the stored value change together.
      DisplayMode = (DisplayMode + 1) % 3;
      DisplayModeLabel = DisplayModeText(DisplayMode);
      WriteDisplayMode(DisplayMode);
      break;
    default: Leave(); break;
  }
}

// A click or Space over the flags chooses the next start's language;
// anywhere else they act on the selected row.
void Activation(int pointerY) {
  const int space = KeyPresses(VkSpace);
  const int enter = KeyPresses(VkEnter);
  const int click = ButtonPresses(MouseLeft);
  // All three are read before the test, so every press of them is used up in this frame even when
  // one alone acts.
  if (space + enter + click == 0) return;
  if (PointerOverFlags(pointerY)) {
    // (px - 288 + 48) / 48: x 300 gives 1, x 440 gives 4.
    FlagChoice = (PointerX() - FlagsLeft + FlagSize) / FlagSize;
    WriteCountryCode(FlagChoice);
    return;
  }
  ClearKeyboard(1);
  ClearMouse();
  ActivateRow(pointerY);
}

// The volumes are 32-bit floats: each step is rounded to one.
double AsStoredVolume(float volume) { return double(volume); }

}  // namespace

// Modes 0 to 2 read Lang 11 to 13; negatives and values above 2 read the DisplayWindow entry.
std::string DisplayModeText(int mode) { return Lang[11 + (mode >= 0 && mode <= 2 ? mode : DisplayWindow)]; }

// int() truncates, so a product such as 3.9999 shows 3, not 4.
int VolumeTenths(double volume) { return int(volume * 10.0); }

void LowerVolume(double& volume, Channel channel) {
  // Only a volume above 0 steps down; with no channel only the variable changes.
  if (volume <= 0) return;
  volume = AsStoredVolume(float(volume) - 0.1f);
  if (channel) SetChannelLevel(channel, volume);
}

void RaiseVolume(double& volume, Channel channel) {
  // 10 tenths is the ceiling: a volume of 1.0 or more is left as it is.
  if (volume * 10.0 >= 10.0) return;
  volume = AsStoredVolume(float(volume) + 0.1f);
  if (channel) SetChannelLevel(channel, volume);
}

void EnterOptions() {
  DisplayModeLabel = DisplayModeText(DisplayMode);
  for (int i = 0; i <= 6; ++i) OptionTexts[i] = Lang[17 + i];
  // i 8 to 13 read Lang 24 to 29; entry 14 then skips Lang 30 for Lang 31.
  for (int i = 8; i <= 13; ++i) OptionTexts[i] = Lang[16 + i];
  OptionTexts[14] = Lang[31];
  PlacePointer(318, 228);
  // A fresh visit: the difficulty row is selected and the veil starts again at 0.5, going down.
  OptionsMenu = OptionsVisit{};
  OptionsMenu.difficultyText = DifficultyText();
  OptionsMenu.controlsText = ControlsText();
}

void OptionsFrame() {
  const int pointerY = PointerY();
  ClearScreen();
  ScrollBackground();
  DrawVeil();
  MoveByKeys();
  DrawFlags(pointerY);
  DrawRows();
  HoverRow(pointerY);
  DrawSelection(pointerY);
  DrawFooter();
  // Esc leaves through Game->State like the leave row; the frame still finishes, flip and wait
  // included.
  if (KeyPresses(VkEscape) > 0) Leave();
  VolumeKeys();
  Activation(pointerY);
  PresentScreen(-1);
  DrawSideBars();
  WaitMilliseconds(DelayTime);
}

void OptionsScreen() {
  EnterOptions();
  while (KeyPresses(VkEscape) == 0 && Game->State != GameStateLeaveOptions) OptionsFrame();
  // The volumes as left here become the saved ones, whichever way the screen was left.
  SavedMusicVolume = MusicVolume;
  SavedSoundVolume = SoundVolume;
  Game->State = GameStateTitle;
}
