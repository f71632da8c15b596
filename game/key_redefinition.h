// A screen that lets the user choose five keys in turn, shows their names
// from "keys.cfg" and stores their codes in "dKeys.cfg"; and a full-screen
// line of typed text. No menu leads here and nothing reads "dKeys.cfg": the
// group is kept whole for a controls menu to come.
#pragma once
#include <array>
#include <string>

constexpr int KeyTableRows = 101;   // row 0 stays empty; rows 1-100 are the file's lines
constexpr int ChosenKeyCount = 5;
constexpr int HighestKeyCode = 212;

// Row i: column 0 a key code as decimal text, column 1 the key's name.
extern std::array<std::array<std::string, 2>, KeyTableRows> KeyTable;
extern std::array<int, ChosenKeyCount> KeyCodes;           // the codes chosen, in order; 0 where none
extern std::array<std::string, ChosenKeyCount> KeyNames;   // their names
extern int KeysChosen;                                     // 0 to 5

// Asks for five different keys; Esc at any time during the choice cancels
// the saving. Every opening starts with no key chosen.
void RedefineKeysScreen();
// Reads "keys.cfg" (lines "name,code") into KeyTable; a missing file leaves
// it empty, lines past the hundredth are not read.
void LoadKeyNames();
std::string KeyNameOf(int code);   // "" when no row has the code
// One scan of the keyboard: new keys fill the free places in code order; a
// key already chosen stops the scan from taking any later key.
void CaptureKeyPress();
// A line typed by the user after a prompt, at most maxLength characters:
// Esc empties it, Backspace deletes, Enter ends it.
std::string FullScreenTextEntry(int x, int y, const std::string& prompt, int maxLength);
