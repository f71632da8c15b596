// The flow from one level to the next: the level and lesson to start, the
// intro card before each level, the loading of the level with its solution
// and song, and the ending after the last standard level.
#pragma once
#include <string>

constexpr int LastStandardLevel = 70;
constexpr int LastLesson = 11;

extern int TutorialMode;          // 1 while the tutorial runs
extern int TutorialLesson;        // 1..11; 0 while the lesson is still to be chosen
extern int PlaybackMode;          // 1 when the level plays its recorded solution
extern int SelectCancelled;       // 1 after Esc on a selection screen or the intro card
extern std::string NextLevelName; // the level loaded by name: a lesson or the editor's test level
extern std::string SolutionName;  // base name of the level's ".sol" file
extern int LastStage;             // the last standard level loaded in this run; 0 before the first
extern std::string SongName;      // the level song, a file of the Music folder

// The clip and the offset of play: the room drawn at (PlayViewLeft, 0)
// with the status bar under it.
void SetPlayView();

void NextLevel();     // runs for Game.State 27 and leaves 26 (play) or 31 (title)
void ResetActors();   // the per-level counters of the actors and the recording back to their start

// The song for the last standard level loaded in the run: levels 1-25
// "Song1.ogg", 26-50 "Song2.ogg", 51-70 "Song3.ogg". A lesson or a test level
// plays the song of the standard level before it, "Song1.ogg" before any.
std::string LevelSong(int lastStage);
