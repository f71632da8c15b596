/*
 * Catalogue lists every picture the generator writes, with its size, frame grid, own-alpha flag,
 * drawing routine and language, and adds the per-language pictures once for each of the four
 * language folders. DrawnPicture draws a catalogued picture the first time it is asked for, keeps
 * it in a static list and hands back the same reference on later requests. While drawing, it
 * counts how many shared pictures are in progress, and words are allowed only when that count is
 * zero. Shared decides which pictures count, judging by each path's folder and whether a French
 * twin exists.
 */
#include "art.h"
#include "text.h"

#include <algorithm>
#include <list>

namespace {

// Indexed by the language number stored in each entry, so entry.language picks its folder.
const char* const LanguageFolders[4] = {"Images/", "Images/fr/", "Images/gr/", "Images/it/"};

// A picture every language shows: not French, German or Italian, and with
// no French twin.
bool Shared(const std::vector<PictureEntry>& all, const PictureEntry& entry) {
  const std::string english = LanguageFolders[0];
  // Any non-English entry is never shared.
  if (entry.language != 0) return false;
  // rfind(english, 0) is a prefix test, so a path outside Images/, such as Fonts/System.png, is
  // shared.
  if (entry.path.rfind(english, 0) != 0) return true;
  // Builds the French twin path, e.g. "Images/Options1.png" becomes "Images/fr/Options1.png". That
  // twin exists, so the picture is not shared, whereas "Images/fr/Font.png" is absent and Font.png
  // is shared.
  const std::string french = LanguageFolders[1] + entry.path.substr(english.size());
  return std::none_of(all.begin(), all.end(), [&french](const PictureEntry& e) { return e.path == french; });
}

// How many shared pictures are being drawn: one may draw another (the
// editor its icons), and words stay closed until the outermost is done.
int SharedDrawing = 0;

}  // namespace

std::vector<PictureEntry> Catalogue() {
  std::vector<PictureEntry> all = {
      {"Images/Font.png", 256, 96, 16, 16, 95, false, DrawFont, 0},
      {"Images/Flags.png", 192, 48, 192, 48, 1, false, DrawFlags, 0},
      {"Images/Back.png", 1152, 192, 192, 96, 12, true, DrawBack, 0},
      {"Images/optAlpha.png", 944, 16, 16, 16, 59, false, DrawOptAlpha, 0},
      {"Images/optAlpha2.png", 944, 16, 16, 16, 59, false, DrawOptAlpha2, 0},
      {"Images/Items.png", 384, 384, 48, 48, 64, false, DrawItems, 0},
      {"Images/BigLogo.png", 300, 300, 300, 300, 1, false, DrawBigLogo, 0},
      {"Images/Editor.png", 159, 600, 159, 600, 1, false, DrawEditor, 0},
      {"Images/Editor2.png", 641, 110, 641, 110, 1, false, DrawEditor2, 0},
      {"Images/quit.png", 155, 139, 155, 139, 1, false, DrawQuit, 0},
      {"Images/buttons.png", 225, 75, 75, 75, 3, true, DrawButtons, 0},
      {"Images/map.png", 96, 384, 32, 32, 36, false, DrawMap, 0},
      {"Images/map2.png", 128, 64, 64, 64, 2, false, DrawMap2, 0},
      {"Images/Player.png", 6240, 72, 48, 72, 130, false, DrawPlayer, 0},
      {"Images/Bricks.png", 144, 168, 48, 24, 21, false, DrawBricks, 0},
      {"Images/Enemies.png", 480, 144, 48, 48, 30, false, DrawEnemies, 0},
      {"Images/HDigBlock.png", 288, 144, 24, 48, 36, false, DrawHDigBlock, 0},
      {"Images/VDigBlock.png", 288, 72, 48, 24, 18, false, DrawVDigBlock, 0},
      {"Images/XDoor.png", 1536, 192, 96, 96, 32, false, DrawXDoor, 0},
      {"Images/Doors.png", 720, 192, 48, 96, 30, false, DrawDoors, 0},
      {"Images/Status.png", 1152, 192, 96, 96, 24, false, DrawStatus, 0},
      {"Images/Arrow.png", 320, 32, 32, 32, 10, false, DrawArrow, 0},
      {"Images/Title.png", 800, 600, 800, 600, 1, false, DrawTitle, 0},
  };
  // F1-Edit is 200x250 without its own alpha for French and German (languages 1 and 2), and
  // 300x300 with alpha for English and Italian.
  for (int lang = 0; lang < 4; ++lang) {
    std::string dir = LanguageFolders[lang];
    bool smallEditHelp = lang == 1 || lang == 2;
    all.push_back({dir + "Options1.png", 295, 265, 295, 265, 1, false, DrawOptions1, lang});
    all.push_back({dir + "Options2.png", 295, 265, 295, 44, 6, false, DrawOptions2, lang});
    all.push_back({dir + "ScoreBar.png", 768, 24, 768, 24, 1, false, DrawScoreBar, lang});
    all.push_back({dir + "F1.png", 300, 300, 300, 300, 1, true, DrawF1, lang});
    all.push_back({dir + "F1-Edit.png", smallEditHelp ? 200 : 300, smallEditHelp ? 250 : 300, smallEditHelp ? 200 : 300,
                   smallEditHelp ? 250 : 300, 1, !smallEditHelp, DrawF1Edit, lang});
  }
  all.push_back({"Fonts/System.png", 128, 256, 8, 16, 256, false, DrawSystemFont, 0});
  return all;
}


Picture& DrawnPicture(const std::string& path) {
  static std::list<std::pair<std::string, Picture>> drawn;   // a list: references stay valid
  for (auto& [name, picture] : drawn)
    if (name == path) return picture;
  // The full catalogue is rebuilt on each first request for a path.
  const std::vector<PictureEntry> all = Catalogue();
  for (const PictureEntry& entry : all)
    if (entry.path == path) {
      Picture p(entry.width, entry.height, entry.ownAlpha);
      const bool shared = Shared(all, entry);
      // The counter rises before the draw so that any picture drawn from inside it sees the count.
      // For example, a shared picture that draws another shared one goes 0, 1, 2, 1, 0, and words
      // are allowed again only at the final 0.
      SharedDrawing += shared;
      AllowWords(SharedDrawing == 0);
      entry.draw(p, entry.language);
      SharedDrawing -= shared;
      AllowWords(SharedDrawing == 0);
      // A nested draw has already appended its own picture, so the inner picture lands in the list
      // before the outer one.
      drawn.emplace_back(path, std::move(p));
      return drawn.back().second;
    }
  // Every unknown path gets this one default-constructed Picture, so anything drawn into it stays
  // for later misses.
  static Picture none;
  return none;
}
