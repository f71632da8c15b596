// The editor's keys, its two panels (the side panel's tool grid, test arrow
// and room map; the bottom panel's file and style buttons, message line and
// level name), the choice and creation of rooms, and the message line.
#pragma once

// A left click: to the panels when they are shown and the pointer is on
// them, otherwise to the room.
void HandleLeftClick();
// A right click on the room map chooses that room (without creating it) and
// asks to clear it; true when the map took the click.
bool HandleRoomMapRightClick();
// The keys of one frame after the room is drawn, F8 last.
void HandleEditorKeys();
// The load requester, then the level chosen in it.
void LoadFromRequester();
// A test play of the level, saved first under its name; without a name the
// message line says why not.
void RequestTestPlay(bool fromKey);
// The tool highlight's glow, one step a frame while the panels show.
void StepToolHighlight();
// Panels, room map, tool highlight and readouts.
void DrawPanelContents();
// The message line: the last outcome while its timer runs, otherwise the
// hint. `outlined` tells whether the tool outline was drawn this frame.
void DrawMessageLine(bool outlined);
