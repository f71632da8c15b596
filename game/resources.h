// Every built-in picture and sound the game uses, loaded once at start-up and
// never released. Language pictures come from LangImageDir (settings.h).
// The handles are resources, not game state: ResetGameState leaves them as
// they are (a test or tool that needs them loaded calls LoadAllResources).
#pragma once
#include "platform/platform.h"

extern Image FontImage;       // variable-width font, codes 32 to 126
extern Image FlagsImage;      // the four language flags
extern Image BackImage;       // room backgrounds
extern Image OptAlphaImage;   // fixed font, orange capitals
extern Image OptAlpha2Image;  // fixed font, light-blue capitals
extern Image ItemsImage;
constexpr int PointerFrame = 62;   // the mouse pointer of the menus, a frame of ItemsImage
extern Image BigLogoImage;
extern Image Options1Image;   // language pictures
extern Image Options2Image;
extern Image ScoreBarImage;
extern Image F1Image;
extern Image F1EditImage;
extern Image EditorImage;
extern Image Editor2Image;
extern Image QuitImage;
extern Image ButtonsImage;
extern Image MapImage;
extern Image Map2Image;
extern Image PlayerImage;     // anchor (0, 24) once start-up is done
extern Image BricksImage;
extern Image EnemiesImage;
extern Image HDigBlockImage;
extern Image VDigBlockImage;
extern Image XDoorImage;
extern Image DoorsImage;
extern Image StatusImage;
extern Image ArrowImage;
extern Image TitleImage;

extern Sound GoldSound;
extern Sound OptionsSound;
extern Sound JumpSound;
extern Sound HitFloorSound;
extern Sound DrillSound;
extern Sound PickSound;
extern Sound FallSound;
extern Sound ItemSound;
extern Sound KnifeSound;
extern Sound BoomeSound;
extern Sound ScoopSound;
extern Sound HammerSound;
extern Sound LadderSound;
extern Sound FloorSound;
extern Sound CrtWallSound;
extern Sound CloseCofSound;
extern Sound KilledSound;
extern Sound KillEnmySound;
extern Sound PonySound;
extern Sound CrtPonySound;
extern Sound RLDoorSound;
extern Sound PushStonSound;
extern Sound RollStopSound;
extern Sound AllGoldSound;
extern Sound ExitingSound;

constexpr int ProgressBarSteps = 42;

void LoadFontImage();    // readable pixels, for the glyph widths
void LoadFlagsImage();
void LoadMenuImages();   // BackImage, the fixed fonts, ItemsImage
void LoadLogoResources();   // BigLogoImage and GoldSound
// Loads what step k (0 to 41) of the progress bar loads.
void LoadProgressBarStep(int k);
// Every picture and sound handle back to none.
void ReleaseResources();
// Everything start-up loads (glyph widths measured, the player's anchor
// set), without its screens: for tools, tests and benchmarks that play
// without running the start-up sequence. The pictures and sounds are decoded
// by the first call only (again when the language's picture folder changed);
// later calls put the same handles back, so a test program loads them once.
void LoadAllResources();
