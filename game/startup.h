// The start-up sequence that GameMain runs once: built-in files, lists and
// single records, the display, the language, the frame-rate probe, the
// folders, the sliding logo, the progress bar over every picture and sound,
// the music; it ends with Game.State 31. Also the constant tables that the
// jumps, the roller and the editor read.
#pragma once
#include <string>
#include <vector>

extern int DelayTime;     // milliseconds waited at the end of every frame
extern int MeasuredFps;   // the frame-rate probe's last measurement
extern int FpsFrames;     // frames counted in the probe's current second

extern std::string StartDir;   // the program's folder; the title makes it the working folder again
extern std::string LevelDir;   // the player-level folder, ending in a separator
extern std::string BaseDir;    // the program's folder ending in "/"

constexpr int JumpTableSize = 19;
constexpr int ToolTableSize = 26;
extern int JumpStepsX[JumpTableSize];
extern int JumpStepsY[JumpTableSize];
extern int RollerBounceSteps[JumpTableSize];
extern int ToolWidths[ToolTableSize];    // entry i belongs to editor tool i + 1
extern int ToolHeights[ToolTableSize];

// The file list of the editor's old folder browser, entry i alike in all
// three; empty until start-up creates them with FileListCapacity entries.
constexpr int FileListCapacity = 1000;
extern std::vector<std::string> FileNames;
extern std::vector<int> FileSizes;   // bytes; -1 when missing
extern std::vector<int> FileTypes;   // PathKind: 0 missing, 1 file, 2 folder

constexpr int LogoFrames = 61;

void RunStartUp();          // the whole sequence, ending with Game.State 31
void RunFrameRateProbe();   // measures the presents a second and sets DelayTime
// The frame delay for a measured rate: 0 up to 60 a second, then 16 - 1000 / fps.
int DelayForMeasuredFps(int fps);
void ShowLogo();            // slides BigLogoImage in on the 150 Hz ticker
void RunProgressBar();      // loads the bar's pictures and sounds, one block each
void SetStartAndLevelDir();
void SetBaseDir();
void FillConstantTables();
void CreateFileListArrays();   // FileNames, FileSizes and FileTypes, FileListCapacity entries each
