// Saving the editor's level under a name chosen in the file requester, with
// a question before an existing level is overwritten (a name that differs
// from it only in letter case counts as that level, which keeps its name).
// A save that fails leaves its message on the line.
#pragma once

void SaveLevelAs();
