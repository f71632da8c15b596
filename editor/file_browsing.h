// The pieces of the editor's older folder browser: a sorted folder listing
// into FileNames, FileSizes and FileTypes (game/startup.h), a path
// shortener, a text field that reads whole key presses, and the ways into
// the file requester, all through AskForFileInEditor.
#pragma once
#include <string>

constexpr int AbbreviatedPathLength = 34;

extern int FileListCount;   // entries listed by ListDirectorySorted
extern int FileListSel;     // the chosen entry; 0 after a listing

// Lists `folder` (ending in a separator) into the file arrays: the entries
// whose text after the first "." equals the filter's text before its first
// ":" (letter case counts), every entry when the filter is empty, and every
// folder; at most FileListCapacity, in the folder's own order, then sorted by
// name ignoring case, names equal but for case keeping their order.
void ListDirectorySorted(const std::string& folder, const std::string& filter);

// Reads each character of text and does nothing with it.
void ScanCharacters(int a, int b, const std::string& text);

// The path with its first character upper-cased, shortened to at most
// AbbreviatedPathLength characters as the first three, "..", and the path
// from its last folder separator on.
std::string AbbreviatePath(const std::string& path);

// A field of `width` characters (8 pixels each) at (x, y), centred on x
// and/or y when asked. Its box and cursor are drawn, never the text. Reads
// key presses: characters of `allowed` are inserted at the cursor (small
// letters become capitals when caseLimit allows), 8 deletes back, 4 deletes
// forward, 27 empties, 31 and 30 move left and right, 13 returns the text.
std::string EditTextField(int x, int y, std::string text, const std::string& allowed, int width,
                          int centreX, int centreY, int caseLimit);

// AskForFile as the editor asks: over the editor's picture without its
// pointer, and refusing names in the language in use.
std::string AskForFileInEditor(const std::string& title, const std::string& fileTypes, int saveFlag,
                               const std::string& folder);

// AskForFile with the file types' ":" separators turned into ",".
std::string LegacyAskForFile(const std::string& title, int unused1, const std::string& path,
                             const std::string& fileTypes, int unused2, int unused3, int saveFlag);

// Asks for a level in the player-level folder and loads it, as the load
// button does.
void AskAndLoadLevel();
