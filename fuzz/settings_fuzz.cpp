// The settings and progress files through the start-up steps that read them:
// "Prefs.ini" opens the display, "Country.ini" picks the language (or the
// language screen asks), "Played.Bin" marks the completed levels, which the
// level selection then shows; a completion is written back and read again.
//
// The input holds the three files: byte 0 says which exist (bit 2 Prefs.ini,
// bit 5 Country.ini, bit 6 Played.Bin) and the lengths of the first two
// (bits 0-1 and bits 3-4); their bytes follow in that order, and the rest of
// the input is Played.Bin.
#include "fuzz_game.h"
#include "game/selection.h"

#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrepareOnce();
  return 0;
}

namespace {

// Puts one settings file in place, or removes it when it does not exist.
void PlaceFile(const char* name, bool exists, const std::uint8_t* data, std::size_t size) {
  if (exists) fuzz::WriteFile(name, data, size);
  else unlink(fuzz::InScratch(name).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int flags = data[0];
  std::size_t at = 1;
  const auto part = [&](std::size_t length, const char* name, bool exists) {
    length = std::min(length, size - at);
    PlaceFile(name, exists, data + at, length);
    at += length;
  };
  part(flags & 3, "Prefs.ini", (flags & 4) != 0);
  part((flags >> 3) & 3, "Country.ini", (flags & 32) != 0);
  part(size - at, "Played.Bin", (flags & 64) != 0);

  fuzz::FreshRun();
  fuzz::MustNotExit([] {
    OpenDisplayFromPrefs(1);
    // The language screen, when it asks, is left with Esc (language 1):
    // Enter alone would choose nothing while a Country.ini that names no
    // language leaves the outline off the flags.
    headless::SetPresentHook([](int) {
      headless::Press(VkEscape);
      headless::PumpNow();
    });
    ChooseLanguage();
    headless::SetPresentHook(nullptr);
    ReadLanguageFile();
    OpenDisplayFromPrefs(2);
    CopyLessonTitles();
    ReadPlayedFile();
    CopyToolNames();
    SetLangImageDir();
  });
  fuzz::ShowScreen(LevelSelectScreen, VkEscape);
  const int level = 1 + int(size % StandardLevels);
  if (!MarkLevelPlayed(level)) std::abort();
  ReadPlayedFile();
  if (Played[level] == 0) std::abort();   // the mark was kept
  return 0;
}
