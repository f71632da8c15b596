// The built-in pictures and sounds, with the frame layout of each picture and
// the step of the start-up at which it loads.
#include "game/resources.h"

#include "game/settings.h"
#include "game/text.h"

#include <string>
#include <vector>

// Each handle starts empty. A load fills it, and ReleaseResources puts it back to none.
// ImageHandles and SoundHandles list these handles in a fixed order, which LoadAllResources relies
// on when it puts a saved set back.
Image FontImage, FlagsImage, BackImage, OptAlphaImage, OptAlpha2Image, ItemsImage, BigLogoImage;
Image Options1Image, Options2Image, ScoreBarImage, F1Image, F1EditImage, EditorImage, Editor2Image;
Image QuitImage, ButtonsImage, MapImage, Map2Image, PlayerImage, BricksImage, EnemiesImage;
Image HDigBlockImage, VDigBlockImage, XDoorImage, DoorsImage, StatusImage, ArrowImage, TitleImage;

Sound GoldSound, OptionsSound, JumpSound, HitFloorSound, DrillSound, PickSound, FallSound;
Sound ItemSound, KnifeSound, BoomeSound, ScoopSound, HammerSound, LadderSound, FloorSound;
Sound CrtWallSound, CloseCofSound, KilledSound, KillEnmySound, PonySound, CrtPonySound;
Sound RLDoorSound, PushStonSound, RollStopSound, AllGoldSound, ExitingSound;

namespace {

// Prefix put before every path this file builds. LoadFlagsImage spells it with a capital, which
// works because the prefix is compared without regard to case.
const std::string BuiltIn = "incbin::";

// One picture: a strip of frameCount frames of the given size, or a single
// frame when frameCount is 0. Language pictures come from LangImageDir.
struct PictureLoad {
  Image* image;
  const char* name;
  bool language;
  int frameWidth, frameHeight, frameCount;
};

// Builds the path as prefix, then folder, then name. For example, the buttons entry gives
// "incbin::Images/buttons.png", a strip of three 75×75 frames. A frameCount of 0 picks the
// single-image loader, and the frame sizes are then ignored.
void Load(const PictureLoad& entry, int flags = DefaultImageFlags) {
  const std::string path =
      BuiltIn + (entry.language ? LangImageDir : std::string("Images/")) + entry.name;
  *entry.image = entry.frameCount == 0
                    ? LoadSingleImage(path, flags)
                    : LoadImageStrip(path, entry.frameWidth, entry.frameHeight, entry.frameCount, flags);
}

struct SoundLoad {
  Sound* sound;
  const char* name;
  // The progress-bar step at which this sound loads. GoldSound is built with 0, but it is not in
  // BarSounds, so that step never loads it.
  int barStep;
};

// Sounds come from the Sfx folder and are always loaded with flags 0.
void Load(const SoundLoad& entry) { *entry.sound = LoadSoundClip(BuiltIn + "Sfx/" + entry.name, 0); }

// The pictures of the progress bar; entry k loads at step k.
const PictureLoad BarImages[] = {
    {&Options1Image, "Options1.png", true, 0, 0, 0},
    {&Options2Image, "Options2.png", true, 295, 44, 6},
    {&ScoreBarImage, "ScoreBar.png", true, 0, 0, 0},
    {&F1Image, "F1.png", true, 0, 0, 0},
    {&F1EditImage, "F1-Edit.png", true, 0, 0, 0},
    {&EditorImage, "Editor.png", false, 0, 0, 0},
    {&Editor2Image, "Editor2.png", false, 0, 0, 0},
    {&QuitImage, "quit.png", false, 0, 0, 0},
    {&ButtonsImage, "buttons.png", false, 75, 75, 3},
    {&MapImage, "map.png", false, 32, 32, 36},
    {&Map2Image, "map2.png", false, 64, 64, 2},
    {&PlayerImage, "Player.png", false, 48, 72, 130},
    {&BricksImage, "Bricks.png", false, 48, 24, 21},
    {&EnemiesImage, "Enemies.png", false, 48, 48, 30},
    {&HDigBlockImage, "HDigBlock.png", false, 24, 48, 36},
    {&VDigBlockImage, "VDigBlock.png", false, 48, 24, 18},
    {&XDoorImage, "XDoor.png", false, 96, 96, 32},
    {&DoorsImage, "Doors.png", false, 48, 96, 30},
    {&StatusImage, "Status.png", false, 96, 96, 24},
    {&ArrowImage, "Arrow.png", false, 32, 32, 10},
    {&TitleImage, "Title.png", false, 0, 0, 0},
};
// There are 21 entries, so steps 0 to 20 each load one picture, and steps 21 to 41 load sounds
// only.
constexpr int BarImageCount = sizeof(BarImages) / sizeof(BarImages[0]);

// The sounds of the progress bar with their step; some steps load two.
const SoundLoad BarSounds[] = {
    {&OptionsSound, "Options.ogg", 21},   {&JumpSound, "Jump.ogg", 21},
    {&HitFloorSound, "HitFloor.ogg", 22}, {&DrillSound, "Drill.ogg", 23},
    {&PickSound, "Pick.ogg", 23},         {&FallSound, "Fall.ogg", 24},
    {&ItemSound, "Item.ogg", 25},         {&KnifeSound, "Knife.ogg", 26},
    {&BoomeSound, "Boome.ogg", 27},       {&ScoopSound, "Scoop.ogg", 28},
    {&HammerSound, "Hammer.ogg", 29},     {&LadderSound, "Ladder.ogg", 30},
    {&FloorSound, "Floor.ogg", 31},       {&CrtWallSound, "CrtWall.ogg", 32},
    {&CloseCofSound, "CloseCof.ogg", 33}, {&KilledSound, "Killed.ogg", 34},
    {&KillEnmySound, "KillEnmy.ogg", 35}, {&PonySound, "Pony.ogg", 36},
    {&CrtPonySound, "CrtPony.ogg", 37},   {&RLDoorSound, "RLDoor.ogg", 38},
    {&PushStonSound, "PushSton.ogg", 39}, {&RollStopSound, "RollStop.ogg", 39},
    {&AllGoldSound, "AllGold.ogg", 40},   {&ExitingSound, "Exiting.ogg", 41},
};

}  // namespace

// Masked and readable, so that MeasureGlyphWidths can read its pixels. Its 95 frames of 16×16
// match codes 32 to 126.
void LoadFontImage() {
  Load(PictureLoad{&FontImage, "Font.png", false, 16, 16, 95}, ImageMasked | ImageReadable);
}

// The one name the game writes with a capital in its prefix; the prefix is
// compared without regard to case.
void LoadFlagsImage() { FlagsImage = LoadSingleImage("Incbin::Images/Flags.png"); }

void LoadMenuImages() {
  Load(PictureLoad{&BackImage, "Back.png", false, 192, 96, 12});
  Load(PictureLoad{&OptAlphaImage, "optAlpha.png", false, 16, 16, 59});
  Load(PictureLoad{&OptAlpha2Image, "optAlpha2.png", false, 16, 16, 59});
  Load(PictureLoad{&ItemsImage, "Items.png", false, 48, 48, 64});
}

void LoadLogoResources() {
  Load(PictureLoad{&BigLogoImage, "BigLogo.png", false, 0, 0, 0});
  Load(SoundLoad{&GoldSound, "Gold.ogg", 0});
}

// A step past the picture table loads no picture. The whole sound table is scanned, so step 21
// loads Options and Jump, and step 39 loads PushSton and RollStop.
void LoadProgressBarStep(int k) {
  if (k >= 0 && k < BarImageCount) Load(BarImages[k]);
  for (const SoundLoad& entry : BarSounds)
    if (entry.barStep == k) Load(entry);
}

namespace {

// Every handle of this file, for releasing them and for putting a loaded set back.
std::vector<Image*> ImageHandles() {
  // The seven pictures loaded outside the progress bar come first, then the bar pictures in table
  // order. Each call gives the same order.
  std::vector<Image*> handles = {&FontImage, &FlagsImage, &BackImage, &OptAlphaImage,
                                 &OptAlpha2Image, &ItemsImage, &BigLogoImage};
  for (const PictureLoad& entry : BarImages) handles.push_back(entry.image);
  return handles;
}

std::vector<Sound*> SoundHandles() {
  // GoldSound comes first because it loads outside the progress bar, then the bar sounds in table
  // order.
  std::vector<Sound*> handles = {&GoldSound};
  for (const SoundLoad& entry : BarSounds) handles.push_back(entry.sound);
  return handles;
}

// What LoadAllResources loaded, with the language picture folder it loaded from.
struct LoadedSet {
  std::string langImageDir;
  std::vector<Image> images;
  std::vector<Sound> sounds;
};

}  // namespace

void ReleaseResources() {
  // Resets every handle the two lists name, which covers all handles defined in this file.
  for (Image* image : ImageHandles()) image->reset();
  for (Sound* sound : SoundHandles()) sound->reset();
}

void LoadAllResources() {
  // Lives for the whole program, so later calls and tests reuse what the first call loaded.
  static LoadedSet loaded;
  const std::vector<Image*> images = ImageHandles();
  const std::vector<Sound*> sounds = SoundHandles();
  // Decodes again when nothing is saved yet, or when the language folder changed since the save. A
  // language change reloads the non-language pictures as well.
  if (loaded.images.empty() || loaded.langImageDir != LangImageDir) {
    LoadFontImage();
    LoadFlagsImage();
    LoadMenuImages();
    LoadLogoResources();
    // Runs steps 0 to 41, covering both tables in full.
    for (int k = 0; k < ProgressBarSteps; ++k) LoadProgressBarStep(k);
    // The folder is recorded together with the set, so the next call can compare it.
    loaded = LoadedSet{LangImageDir, {}, {}};
    for (Image* image : images) loaded.images.push_back(*image);
    for (Sound* sound : sounds) loaded.sounds.push_back(*sound);
  } else {
    // Index i names the same handle here as when the set was saved, because the handle lists keep
    // their order.
    for (std::size_t i = 0; i < images.size(); ++i) *images[i] = loaded.images[i];
    for (std::size_t i = 0; i < sounds.size(); ++i) *sounds[i] = loaded.sounds[i];
  }
  // Done on both branches, so the player's anchor and the glyph widths are set whether the set was
  // decoded or put back.
  SetImageAnchor(PlayerImage, 0, 24);
  MeasureGlyphWidths();
}
