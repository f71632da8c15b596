// sound_gen <assets folder> [sfx|music|all]
// Renders the sound effects into <assets>/Sfx and the songs into <assets>/Music,
// making those folders when they are missing.
#include "effects.h"
#include "songs.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sound_gen <assets folder> [sfx|music|all]\n");
    return 2;
  }
  const std::string assets = argv[1];
  const std::string what = argc > 2 ? argv[2] : "all";
  std::error_code made;
  std::filesystem::create_directories(assets + "/Sfx", made);
  std::filesystem::create_directories(assets + "/Music", made);
  bool ok = true;
  if (what == "sfx" || what == "all") ok = WriteEffects(assets + "/Sfx") && ok;
  if (what == "music" || what == "all") ok = WriteSongs(assets + "/Music") && ok;
  return ok ? 0 : 1;
}
