// Saving under a name chosen in the save requester, with a question before
// an existing level is overwritten.
#pragma once

void SaveLevelAs();
