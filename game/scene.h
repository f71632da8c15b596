// The room that is shown, drawn in room coordinates (0, 0 at its top-left
// corner, 768 x 576): the animated background, the statues with their glow,
// the tiles with coffins and ladder parts beside blocks, the exit door and
// the animated items. The caller's offset and clip place the room on the
// screen; nothing here sets a blend mode, an alpha or an offset.
//
// The colours and the item animation run on for the whole program, one step
// per call. What the drawing colour is afterwards matters: the all-gold flash
// fills in whatever the scene left (the background fill, or the statue glow
// when a statue stands in the room).
#pragma once

extern int BackRed;          // red level of the background fill
extern int BackRedStep;      // added per call; the sign flips past 1 or 254
extern int BackGreen;
extern int BackGreenStep;
extern int StatueGlow;       // red level of the glow behind statues
extern int StatueGlowStep;
extern int ItemAnimTick;     // calls of DrawItems since the last step, 0 to 7
extern int ItemAnimFrame;    // item animation step 0 to 7

void DrawBackground();   // leaves the colour (BackRed, BackGreen, 100)
void DrawStatues();      // leaves the glow colour when it drew a statue
// The tiles of the LevelMap block whose top-left cell is (firstColumn,
// firstRow), in brick style `style`, over the coffins and the ladder parts
// that show beside stone blocks and roller blocks.
void DrawRoomBricks(int firstColumn, int firstRow, int style);
void DrawExitDoor();     // only when placed in the room shown
void DrawItems();
