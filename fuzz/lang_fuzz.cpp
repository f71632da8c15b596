// The language file through the screens that draw its lines: the title, the
// level and lesson selections, an intro card and the status bar of a level
// played by hand, the quit question and the game-over screen.
#include "fuzz_game.h"
#include "game/dialog.h"
#include "game/selection.h"
#include "game/title.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrepareOnce();
  fuzz::CopyShipped("Levels/Level 1", "Levels/Level 1");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("Langs/Lang.txt", data, size);
  fuzz::FreshRun();
  Lang = {};
  fuzz::MustNotExit([] {
    ReadLanguageFile();
    CopyLessonTitles();
    CopyToolNames();
    TitleFrame();
  });
  fuzz::ShowScreen(LevelSelectScreen, VkEscape);
  fuzz::ShowScreen(TutorialSelectScreen, VkEscape);
  fuzz::MustNotExit([] {
    // Level 1 by hand: its solution name comes from the language and is
    // not found, so the level is played.
    solutions::NewGame();
    TutorialMode = 0;
    PlaybackMode = 1;
    LevelSource = LevelSourceStandard;
    Game->Stage = 0;
    solutions::RunLevelFlow();
    if (Game->State == GameStatePlaying) solutions::PlayToEnd(fuzz::ShortWalk(), 8);
  });
  fuzz::ShowScreen(QuitDialog, 'N');
  fuzz::ShowScreen(GameOverScreen, VkSpace);
  return 0;
}
