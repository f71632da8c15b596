// The start-up sequence, the frame-rate probe, the sliding logo, the
// progress bar, the folders and the constant tables.
#include "game/startup.h"

#include "game/game_reset.h"
#include "game/help.h"
#include "game/key_redefinition.h"
#include "game/music.h"
#include "game/options.h"
#include "game/records.h"
#include "game/resources.h"
#include "game/settings.h"
#include "game/states.h"
#include "game/text.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdint>

int DelayTime = 0;
int MeasuredFps = 0;
int FpsFrames = 0;

std::string StartDir;
std::string LevelDir;
std::string BaseDir;

int JumpStepsX[JumpTableSize] = {};
int JumpStepsY[JumpTableSize] = {};
int RollerBounceSteps[JumpTableSize] = {};
int ToolWidths[ToolTableSize] = {};
std::vector<std::string> FileNames;
std::vector<int> FileSizes;
std::vector<int> FileTypes;
int ToolHeights[ToolTableSize] = {};

namespace {

// Entries 0 to 17; entry 18 stays 0.
constexpr int JumpStepsXValues[18] = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
constexpr int JumpStepsYValues[18] = {0, 0, 0, -12, -12, -6, -6, -6, -3,
                                      0, 0, 0, 3,   6,   6,  6,  12, 12};
constexpr int RollerBounceValues[18] = {-12, -6, -3, -3, 0, 0, 3, 3, 6,
                                        12, -12, -3, 0, 3, 12, -6, 0, 6};
constexpr int ToolWidthValues[ToolTableSize] = {24, 24, 48, 48, 48, 48, 48, 48, 48, 48, 24, 96, 48,
                                                48, 24, 24, 24, 24, 48, 48, 48, 48, 48, 96, 96, 96};
constexpr int ToolHeightValues[ToolTableSize] = {24, 24, 24, 48, 48, 48, 48, 48, 48, 48, 48, 24, 48,
                                                 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 96, 96, 96};

constexpr int LogoLeft = 250;
constexpr int LogoTop = 150;
constexpr int LogoStep = 5;
constexpr int TickerRate = 150;

// The arrays of the options, help and key screens start empty.
void CreateScreenArrays() {
  OptionTexts.fill(std::string());
  HelpLines.fill(std::string());
  KeyNames.fill(std::string());
  KeyCodes.fill(0);
  KeyTable.fill({});
}

bool EndsInSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

}  // namespace

void FillConstantTables() {
  std::copy(std::begin(JumpStepsXValues), std::end(JumpStepsXValues), JumpStepsX);
  std::copy(std::begin(JumpStepsYValues), std::end(JumpStepsYValues), JumpStepsY);
  std::copy(std::begin(RollerBounceValues), std::end(RollerBounceValues), RollerBounceSteps);
  std::copy(std::begin(ToolWidthValues), std::end(ToolWidthValues), ToolWidths);
  std::copy(std::begin(ToolHeightValues), std::end(ToolHeightValues), ToolHeights);
}

// The player-level folder keeps the game's own spelling with backslashes; the
// file layer takes both separators.
void SetStartAndLevelDir() {
  StartDir = WorkingFolder();
  LevelDir = WorkingFolder() + "\\PlayerLevels\\";
}

void CreateFileListArrays() {
  FileNames.assign(FileListCapacity, std::string());
  FileSizes.assign(FileListCapacity, 0);
  FileTypes.assign(FileListCapacity, 0);
}

void SetBaseDir() {
  BaseDir = WorkingFolder();
  if (!EndsInSeparator(BaseDir)) BaseDir += "/";
}

// Counts the presents of each second until one second lets more than 24
// through, or gives up at the eleventh measurement. The first measurement
// falls on the very first frame and counts 1.
void RunFrameRateProbe() {
  int measurements = 0;
  std::uint32_t endOfSecond = 0;
  while (MeasuredFps <= 24) {
    ClearScreen();
    FpsFrames += 1;
    if (timeGetTime() > endOfSecond) {
      measurements += 1;
      MeasuredFps = FpsFrames;
      endOfSecond = timeGetTime() + 1000;
      FpsFrames = 0;
      if (measurements > 10) MeasuredFps = 25;
    }
    PresentScreen(-1);
  }
  // A display faster than 60 Hz gets a delay that stretches its frames
  // towards the 60 a second the game is timed for.
  if (MeasuredFps > 60) DelayTime = DelayForMeasuredFps(MeasuredFps);
}

// The logo slides down into its box, clipped to it, one 5-pixel step a tick,
// and comes to rest there; the progress bar is then drawn over it in orange.
void ShowLogo() {
  LoadLogoResources();
  StartSound(GoldSound);
  const Ticker ticker = StartTicker(TickerRate);
  const int height = FrameHeight(BigLogoImage);
  const int width = FrameWidth(BigLogoImage);
  int slide = 0;
  do {
    SetClipRect(LogoLeft, LogoTop, width, height);
    DrawInWhite(BigLogoImage, LogoLeft, LogoTop + slide - height, 0);
    slide += LogoStep;
    PresentScreen(-1);
    ClearScreen();
    AwaitTick(ticker);
    WaitMilliseconds(DelayTime);
  } while (slide <= height);
  SetClipRect(0, 0, ScreenWidth(), ScreenHeight());
  DrawInWhite(BigLogoImage, LogoLeft, LogoTop, 0);
  SetDrawColour(228, 140, 15);
  PresentScreen(-1);
}

// One block after each load: the blocks overlap and grow one bar from x = 298.
void RunProgressBar() {
  for (int k = 0; k < ProgressBarSteps; ++k) {
    LoadProgressBarStep(k);
    FillRectangle(298 + 4 * k, 430, 10, 12);
    PresentScreen(-1);
  }
}

void RunStartUp() {
  RegisterBuiltInFiles();
  CreateRecordLists();
  WindowTitle("Quorvex");
  Played.fill(0);
  CreateScreenArrays();
  Difficulty = DifficultyEasy;
  CreateSingleRecords();
  RemoveInterruptedSettingsSaves();
  OpenDisplayFromPrefs(1);
  SetTransparentColour(255, 0, 255);
  LoadFontImage();
  MeasureGlyphWidths();
  MusicCache.clear();
  CreateFileListArrays();
  HidePointer();
  LoadFlagsImage();
  ChooseLanguage();
  ReadLanguageFile();
  OpenDisplayFromPrefs(2);
  RunFrameRateProbe();
  CopyLessonTitles();
  SetStartAndLevelDir();
  MakeFolder(LevelDir);
  RemoveInterruptedSavesIn(LevelDir);
  LoadMenuImages();
  ClearScreen();
  PresentScreen(-1);
  ShowLogo();
  ReadPlayedFile();
  FillConstantTables();
  CopyToolNames();
  SetLangImageDir();
  RunProgressBar();
  PrecacheMusic(0);
  PresentScreen(-1);
  SetImageAnchor(PlayerImage, 0, 24);
  SetBaseDir();
  Game->State = GameStateTitle;
}

namespace {
void ResetStartUpState() {
  DelayTime = 0;
  MeasuredFps = 0;
  FpsFrames = 0;
  StartDir.clear();
  LevelDir.clear();
  BaseDir.clear();
  std::fill(std::begin(JumpStepsX), std::end(JumpStepsX), 0);
  std::fill(std::begin(JumpStepsY), std::end(JumpStepsY), 0);
  std::fill(std::begin(RollerBounceSteps), std::end(RollerBounceSteps), 0);
  std::fill(std::begin(ToolWidths), std::end(ToolWidths), 0);
  std::fill(std::begin(ToolHeights), std::end(ToolHeights), 0);
  FileNames.clear();
  FileSizes.clear();
  FileTypes.clear();
}
const GameStateReset startUpReset(ResetStartUpState);
}  // namespace

// The whole part of 16.6 - 1000 div fps, which is 16 - 1000 div fps.
int DelayForMeasuredFps(int fps) { return fps > 60 ? 16 - 1000 / fps : 0; }
