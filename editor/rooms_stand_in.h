// Room clearing as the prompts use it, until the editor's room area lands.
#pragma once

void ClearRoom(int column, int row);
