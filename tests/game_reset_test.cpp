// ResetGameState: every area's globals back to where a fresh program has
// them, whatever a test or a level left in them.
#include "game/dialog.h"
#include "game/digging.h"
#include "game/game_reset.h"
#include "game/jumps.h"
#include "game/level_file.h"
#include "game/level_flow.h"
#include "game/music.h"
#include "game/play_counters.h"
#include "game/player_input.h"
#include "game/records.h"
#include "game/recording.h"
#include "game/scene.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/states.h"
#include "game/text.h"
#include "game/title.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One area: what a level or a screen leaves behind, and whether it is gone.
struct AreaCase {
  // Streamed after a failed check, so the failure names the area it belongs to.
  const char* area;
  // Writes values that differ from the area's start values into its globals.
  std::function<void()> spoil;
  // True only when every global the case spoilt (and, for some, a related one) is back at its
  // start value; several starts are not zero, such as MusicVolume 1.0, DigMode 1, JumpDirection 2,
  // MinimapShown 1 and creditX 801.
  std::function<bool()> fresh;
};

TEST(GameReset, EveryAreaIsPutBack) {
  const std::vector<AreaCase> cases = {
      {"records",
       [] {
         // The check expects Player, Game and ExitDoor null and ItemList empty afterwards, so the
         // reset has to undo what these calls set up.
         CreateSingleRecords();
         bbItems::New();
         ListBaseInitDone = 1;
       },
       [] { return !Player && !Game && !ExitDoor && ItemList->Count() == 0 && ListBaseInitDone == 0; }},
      {"settings",
       [] {
         CountryCode = 3;
         // The check expects the image folder back at "Images/" rather than empty, and this
         // language entry emptied.
         Lang[43] = "Niveau ";
         LangImageDir = "Images/fr/";
         Played[2] = 2;
       },
       [] { return CountryCode == 0 && Lang[43].empty() && LangImageDir == "Images/" && Played[2] == 0; }},
      {"start-up",
       [] {
         // The check expects JumpStepsY[3] at 0 after the reset, so the reset clears these tables
         // too.
         FillConstantTables();
         BaseDir = "/x/";
         DelayTime = 5;
       },
       [] { return JumpStepsY[3] == 0 && BaseDir.empty() && DelayTime == 0; }},
      {"music",
       [] {
         MusicVolume = 0.2;
         // The check also expects MusicCache empty, though nothing here fills it.
         CurrentMusicPath = "Music/Song1.ogg";
       },
       [] { return MusicVolume == 1.0 && CurrentMusicPath.empty() && MusicCache.empty(); }},
      {"scene",
       [] {
         BackRed = 40;
         ItemAnimFrame = 3;
       },
       [] { return BackRed == 0 && ItemAnimFrame == 0; }},
      {"states",
       [] {
         InEditor = 1;
         Difficulty = DifficultyHard;
         LevelSource = LevelSourcePlayer;
       },
       [] { return InEditor == 0 && Difficulty == 0 && LevelSource == LevelSourceStandard; }},
      {"level file",
       [] {
         // The check expects cell (3, 4) back at TileEmpty.
         LevelMap.Set(3, 4, TileBrick);
         RoomUsed[1][2] = 1;
         CurrentRoomX = 1;
         CurrentLevelName = "mine";
       },
       [] { return LevelMap(3, 4) == TileEmpty && RoomUsed[1][2] == 0 && CurrentRoomX == 0 && CurrentLevelName.empty(); }},
      {"level flow",
       [] {
         SelectCancelled = 1;
         TutorialMode = 1;
         SongName = "Song2.ogg";
       },
       [] { return SelectCancelled == 0 && TutorialMode == 0 && SongName.empty(); }},
      {"dialog", [] { DialogAnswer = AnswerYes; }, [] { return DialogAnswer == AnswerNone; }},
      {"digging",
       [] {
         // DigMode starts at 1, so the reset must set it to 1, not clear it to 0.
         DigMode = 2;
         DigStage = 4;
       },
       [] { return DigMode == 1 && DigStage == 0; }},
      {"jumps", [] { JumpDirection = 0; }, [] { return JumpDirection == 2; }},
      {"tile probes",
       [] {
         TileMidFeet = TileBrick;
         TileOutRightAbove = TileLadder;
         ContactOffsetX = 12;
       },
       [] { return TileMidFeet == 0 && TileOutRightAbove == 0 && ContactOffsetX == 0; }},
      {"play counters",
       [] {
         // These two start at opposite values, AllGold 0 and MinimapShown 1, so each is spoilt the
         // other way.
         AllGold = 1;
         MinimapShown = 0;
       },
       [] { return AllGold == 0 && MinimapShown == 1; }},
      {"recording",
       [] {
         Recording[0][5] = 9;
         LastLoadedPair = 7;
       },
       [] { return Recording[0][5] == 0 && LastLoadedPair == 0; }},
      {"text",
       [] {
         GlyphWidths[1] = 9;
         BlinkCounter = 30;
       },
       [] { return GlyphWidths[1] == 0 && BlinkCounter == 0; }},
      {"title",
       [] {
         // item must equal a default-constructed TitleVisit's, and creditX must return to 801.
         TitleMenu.item = 3;
         TitleMenu.creditX = 10;
       },
       [] { return TitleMenu.item == TitleVisit{}.item && TitleMenu.creditX == 801; }},
  };
  // Every area spoilt first, so that no reset can depend on another's order.
  for (const AreaCase& c : cases) c.spoil();
  // One call has to restore every area at once.
  ResetGameState();
  for (const AreaCase& c : cases) EXPECT_TRUE(c.fresh()) << c.area;
}

}  // namespace
