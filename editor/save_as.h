// Saving the editor's level under a name chosen in the file requester, with
// a question before an existing level is overwritten.
#pragma once

void SaveLevelAs();
