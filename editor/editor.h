// The level editor's loop: set-up of a run, one frame in its order, and the
// two ways out (back to the title, or a test play of the level just saved).
// The level itself is the game's shared level state (level_file.h, records.h);
// positions stay in cells while the editor runs.
#pragma once

// Carried from one editor run to the next.
extern int PanelsShown;        // 1: side and bottom panels shown (Space); 0 at program start
extern int StatsShown;         // 1: statistics column shown (F2)
extern int EditorHelpShown;    // 1: help overlay shown (F1); 1 at every entry
extern int ClickDelay;         // frames before held buttons paint or erase again
extern int TestPlayRequested;  // 1: the run ends with a test play of the saved level
extern int CursorGlowStep;     // +15 or -15: the step of the tool highlight's green

// One run's state, set at entry.
extern int SelectedTool;     // EditorTool 1..26
extern int CursorX;          // pixel corner of the cell under the pointer, found once a frame
extern int CursorY;
extern int MessageTimer;     // frames left in which the message line shows EditorMessage
extern int HighlightGlow;    // green level 0..255 of the tool highlight
extern int HighlightX;       // origin of the tool highlight in the side panel
extern int HighlightY;

constexpr int EditorClickDelay = 10;     // frames without painting after entry and a requester
constexpr int MessageFrames = 500;       // how long an outcome stays on the message line

void RunLevelEditor();   // runs for Game.State 32; leaves 31 or 27 (test play)

// The parts of a run, for tests that drive frames one by one.
void EnterEditor();
void EditorFrame();
void LeaveEditor();

// The pointer as the editor reads it: held to the window, so no cell is negative.
int EditorPointerX();
int EditorPointerY();
// After a save, a load or a question has written EditorMessage: show it.
void ShowEditorOutcome();
// Advances the shared blink counter; true while blinking captions show.
bool StepBlink();
bool BlinkShown();   // the same without advancing
// What covers the room in a frame: the black edges, the statistics, the
// help, the hint and the panels when shown. It advances nothing, so a
// requester can have it drawn again under it: the frame's keys come after
// the room is drawn anew, and a panel click leaves the last picture with
// the pointer in it.
void DrawEditorCover();
