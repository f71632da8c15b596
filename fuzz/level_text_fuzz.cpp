// The level text compiler: any text either is refused or gives a level that
// the file reader takes back unchanged.
#include "game/level_format.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
  std::string why;
  const std::optional<LevelData> level = ParseLevelText(text, &why);
  if (!level) {
    if (why.empty()) std::abort();   // every refusal says why
    return 0;
  }
  const std::vector<std::uint8_t> bytes = LevelBytes(*level);
  const std::optional<LevelData> read = ParseLevelBytes(bytes, &why);
  if (!read || LevelBytes(*read) != bytes) {
    std::fprintf(stderr, "a compiled level the reader refuses or changes: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
