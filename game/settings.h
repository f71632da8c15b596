// The settings files ("Prefs.ini": the display mode; "Country.ini": the
// language), the language screen, the language's texts from "Lang.txt", and
// the completion marks of the standard levels in "Played.Bin".
//
// Every file is written through the platform's safe write (a temporary file
// renamed over the old one); a missing, short or unreadable file counts as
// missing, and the program never stops on one of them.
#pragma once
#include <array>
#include <string>

enum DisplayModeCode { DisplayFullScreen = 0, DisplayWindow = 1, DisplayWindowAlt = 2 };
enum LanguageCode { LanguageRoot = 1, LanguageFr = 2, LanguageGr = 3, LanguageIt = 4 };

constexpr int LangLineCount = 186;   // entries of Lang
constexpr int LangFileLines = 179;   // lines read from "Lang.txt"
constexpr int StandardLevels = 70;

extern int DisplayMode;    // the "Prefs.ini" byte: 0 full screen, anything else a window
extern int Fullscreen;     // 1 when start-up opened the display full screen
extern int CountryCode;    // the language 1 to 4; 0 asks
extern int FlagChoice;     // the flag outlined on the language screen, 1 at start
extern std::array<std::string, LangLineCount> Lang;   // 0-178 from "Lang.txt", the rest empty
extern std::array<std::string, 12> LessonTitles;      // 1-11 = Lang[0..10]
extern std::array<std::string, 31> ToolNames;         // 1-30 = Lang[147..176]
extern std::string LangImageDir;                      // "Images/" + the language's folder
extern std::array<int, StandardLevels + 1> Played;    // entry n non-zero once level n is completed

// Reads "Prefs.ini" (created holding 0 when missing) and opens the display;
// Removes the temporary files that saves of "Prefs.ini", "Country.ini" or
// "Played.Bin" cut short at an earlier run left beside them.
void RemoveInterruptedSettingsSaves();
// opening 1 is the language screen's, opening 2 the one for the rest of the run.
void OpenDisplayFromPrefs(int opening);
// Reads "Country.ini", asks on the language screen when it names no
// language, and writes the choice back.
void ChooseLanguage();
// Rewrite "Prefs.ini" or "Country.ini" with one byte; false when the write
// failed (the old file then stays). The next start reads them.
bool WriteDisplayMode(int mode);
bool WriteCountryCode(int code);
void LanguageScreenFrame();
// The text folder ("Langs/", "Langs/fr/", ...) and picture folder of a language code.
std::string LanguageTextFolder(int code);
std::string LanguageImageFolder(int code);
void ReadLanguageFile();
void CopyLessonTitles();
void CopyToolNames();
void SetLangImageDir();
void ReadPlayedFile();
// Marks standard level n (1 to 70) completed and rewrites BaseDir + "Played.Bin";
// false when the file could not be written (the old one then stays).
bool MarkLevelPlayed(int n);
bool WritePlayedFile();
