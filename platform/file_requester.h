// The file requester both backends show for AskForFile: a box drawn on the
// canvas over the picture last drawn, listing the files of one folder.
#pragma once
#include <string>
#include <vector>

// The files the requester offers from `folder`: regular files only, under
// names it accepts (IsUsableFileName), never a ".sol" solution, restricted to the extensions of `fileTypes` (entries
// separated by ",", compared ignoring case) unless it is empty; sorted by
// name ignoring case, equal names keeping the folder's order; at most 1000.
std::vector<std::string> RequesterFiles(const std::string& folder, const std::string& fileTypes);

// Whether a typed or chosen name may be returned: a usable file name, not a
// ".sol" solution and, to open (saveFlag 0), a file of the folder; to save
// (saveFlag 1), not the name of a folder there.
bool RequesterAccepts(const std::string& folder, const std::string& name, int saveFlag);

// Runs the requester until a name is chosen (the folder, "/"-separated and
// ending in "/", followed by the name) or it is cancelled (""). Enter or
// the OK button choose the typed name, a click on the chosen line again
// chooses it; Esc or Cancel cancel. Keys and clicks are forgotten before it
// returns, and the canvas and the drawing state are as they were.
std::string RunFileRequester(const std::string& title, const std::string& fileTypes, int saveFlag,
                             const std::string& folder);

// Forgets the refusal lines FileRequesterRefusals gave (a fresh headless run).
void ResetFileRequester();
