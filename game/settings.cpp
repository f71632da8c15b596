// "Prefs.ini", "Country.ini", the language screen, "Lang.txt" and "Played.Bin".
#include "game/settings.h"

#include "game/game_reset.h"
#include "game/lang_lines.h"
#include "game/level_flow.h"
#include "game/resources.h"
#include "game/startup.h"
#include "game/text.h"
#include "platform/platform.h"

int DisplayMode = 0;
int Fullscreen = 0;
int CountryCode = 0;
int FlagChoice = 1;
std::array<std::string, LangLineCount> Lang;
std::array<std::string, 12> LessonTitles;
std::array<std::string, 31> ToolNames;
std::string LangImageDir = "Images/";
std::array<int, StandardLevels + 1> Played = {};

namespace {

const char* const PrefsFile = "Prefs.ini";
const char* const CountryFile = "Country.ini";
const char* const PlayedFile = "Played.Bin";
constexpr int LanguageCount = 4;

// The first byte of a one-byte settings file, or -1 when the file is missing
// or empty. A file the player made read-only reads like any other.
int ReadSettingsByte(const char* name) {
  Stream stream = OpenForReading(name);
  if (!stream) return -1;
  const int value = BytesLeft(stream) >= 1 ? FetchByte(stream) : -1;
  CloseByteStream(stream);
  return value;
}

// A failed write is named on standard error by the platform; the game runs
// on with the value in memory.
bool WriteSettingsByte(const char* name, int value) {
  Stream stream = CreateForWriting(name);
  if (!stream) return false;
  StoreByte(stream, value);
  return CloseByteStream(stream);
}

bool IsLanguage(int code) { return code >= LanguageRoot && code <= LanguageCount; }

}  // namespace

void RemoveInterruptedSettingsSaves() {
  for (const char* name : {PrefsFile, CountryFile, PlayedFile}) RemoveInterruptedSaves(name);
}

void OpenDisplayFromPrefs(int opening) {
  const int stored = ReadSettingsByte(PrefsFile);
  if (stored < 0) {
    WriteSettingsByte(PrefsFile, DisplayFullScreen);
    DisplayMode = DisplayFullScreen;
  } else {
    DisplayMode = stored;
  }
  Fullscreen = DisplayMode == DisplayFullScreen ? 1 : 0;
  if (Fullscreen)
    OpenScreen(CanvasWidth, CanvasHeight, 32, opening == 1 ? 60 : 85);
  else
    OpenScreen(CanvasWidth, CanvasHeight, 0, 60);
}

bool WriteDisplayMode(int mode) { return WriteSettingsByte(PrefsFile, mode); }
bool WriteCountryCode(int code) { return WriteSettingsByte(CountryFile, code); }

// A code that names no language (0, or 5 to 255) lets the screen ask, and
// the choice is written back; a file that already holds it is left alone.
void ChooseLanguage() {
  const int stored = ReadSettingsByte(CountryFile);
  if (stored >= 0) {
    CountryCode = IsLanguage(stored) ? stored : 0;
    FlagChoice = CountryCode;
  }
  while (CountryCode == 0) LanguageScreenFrame();
  if (stored != CountryCode) WriteSettingsByte(CountryFile, CountryCode);
  ClearScreen();
  PresentScreen(-1);
  ClearScreen();
}

// Keys are read in the order Esc, Right, Left, Space or Enter: an arrow and
// Enter in one frame choose the flag after the move, and Esc alone picks the
// first language without moving the outline.
void LanguageScreenFrame() {
  ClearScreen();
  if (KeyPresses(VkEscape) > 0) CountryCode = LanguageRoot;
  DrawOutline(0, 0, CanvasWidth - 1, CanvasHeight - 1);
  DrawInWhite(FlagsImage, 300, 275, 0);
  if (KeyPresses(VkRight) > 0) {
    FlagChoice += 1;
    if (FlagChoice > LanguageCount) FlagChoice = 1;
  }
  if (KeyPresses(VkLeft) > 0) {
    FlagChoice -= 1;
    if (FlagChoice <= 0) FlagChoice = LanguageCount;
  }
  const int space = KeyPresses(VkSpace);
  const int enter = KeyPresses(VkEnter);
  if (space > 0 || enter > 0) CountryCode = FlagChoice;
  DrawOutline(252 + 48 * FlagChoice, 275, 300 + 48 * FlagChoice, 323);
  PresentScreen(-1);
  ClearScreen();
}

std::string LanguageTextFolder(int code) {
  switch (code) {
    case LanguageFr: return "Langs/fr/";
    case LanguageGr: return "Langs/gr/";
    case LanguageIt: return "Langs/it/";
    default: return "Langs/";
  }
}

std::string LanguageImageFolder(int code) {
  switch (code) {
    case LanguageFr: return "Images/fr/";
    case LanguageGr: return "Images/gr/";
    case LanguageIt: return "Images/it/";
    default: return "Images/";
  }
}

// The game only reads its texts, so a read-only install still has them. A
// missing file leaves every line empty and the game runs on.
void ReadLanguageFile() {
  Stream stream = OpenForReading(LanguageTextFolder(CountryCode) + "Lang.txt");
  if (!stream) return;
  for (int i = 0; i < LangFileLines && !StreamAtEnd(stream); ++i) Lang[i] = FetchLine(stream);
  CloseByteStream(stream);
}

void CopyLessonTitles() {
  for (int i = 1; i <= LastLesson; ++i) LessonTitles[i] = Lang[LangFirstLessonTitle + i - 1];
}

void CopyToolNames() {
  for (int i = 1; i < int(ToolNames.size()); ++i) ToolNames[i] = Lang[LangFirstToolName + i - 1];
}

void SetLangImageDir() { LangImageDir = LanguageImageFolder(CountryCode); }

// Bytes missing from a short file count as levels not yet completed.
void ReadPlayedFile() {
  Played.fill(0);
  Stream stream = OpenForReading(PlayedFile);
  if (!stream) return;
  for (int n = 1; n <= StandardLevels && BytesLeft(stream) > 0; ++n) Played[n] = FetchByte(stream);
  CloseByteStream(stream);
}

bool WritePlayedFile() {
  Stream stream = CreateForWriting(BaseDir + PlayedFile);
  if (!stream) return false;
  for (int n = 1; n <= StandardLevels; ++n) StoreByte(stream, Played[n]);
  return CloseByteStream(stream);
}

bool MarkLevelPlayed(int n) {
  if (n < 1 || n > StandardLevels) return false;
  Played[n] = n;
  return WritePlayedFile();
}

namespace {
void ResetSettingsState() {
  DisplayMode = 0;
  Fullscreen = 0;
  CountryCode = 0;
  FlagChoice = 1;
  for (auto& line : Lang) line.clear();
  for (auto& line : LessonTitles) line.clear();
  for (auto& line : ToolNames) line.clear();
  LangImageDir = "Images/";
  Played.fill(0);
}
const GameStateReset settingsReset(ResetSettingsState);
}  // namespace
