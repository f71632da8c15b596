// image_gen: draws every built-in picture of the game and the system font.
//   image_gen <assets folder>                 write all pictures under it
//   image_gen --sheets <folder> [name part]   one contact sheet per picture:
//                                             frames laid out on a checkerboard
//                                             with their numbers, for review
//   image_gen --scenes <assets folder> <folder>  screenshots of rooms and screens
//                                             drawn through the platform
#include "art.h"
#include "scenes.h"
#include "text.h"
#include "platform/png_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Creates the parent folders first, so a catalogue path with subfolders can be written into an
// empty tree. On failure it reports to stderr and returns false, and every caller in main then
// exits with status 1 at that first failure.
bool Write(const std::filesystem::path& file, const Picture& p) {
  std::filesystem::create_directories(file.parent_path());
  if (!WritePng(file.string(), p.pixels.data(), p.width, p.height, p.ownAlpha)) {
    std::fprintf(stderr, "image_gen: cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

Picture ContactSheet(const PictureEntry& entry, Picture& p) {
  // Frames of at most 32x32 are tripled, those at most 64 wide are doubled, and larger ones stay
  // 1:1. For example, a 48x48 frame gets scale 2 and a 102x110 cell: 6 pixels of gap, plus 8 rows
  // for the number above the frame.
  int scale = entry.frameWidth <= 32 && entry.frameHeight <= 32 ? 3 : entry.frameWidth <= 64 ? 2 : 1;
  int cellW = entry.frameWidth * scale + 6, cellH = entry.frameHeight * scale + 14;
  // The column count keeps a row within about 1800 pixels, but is never below one. With 102-wide
  // cells and 64 frames that gives min(64, 17) = 17 columns and (64 + 16) / 17 = 4 rows.
  int columns = std::max(1, std::min(entry.frames, 1800 / cellW));
  int rows = (entry.frames + columns - 1) / columns;
  Picture sheet(columns * cellW + 6, rows * cellH + 6);
  Fill(View(sheet), Rgb(40, 40, 48));
  for (int i = 0; i < entry.frames; ++i) {
    int cx = 6 + (i % columns) * cellW, cy = 6 + (i / columns) * cellH;
    View out(sheet, cx, cy, cellW, cellH);
    DrawSmallNumber(out, 0, 0, i, Rgb(255, 255, 160), 1);
    View frame = FrameView(p, entry.frameWidth, entry.frameHeight, i);
    for (int y = 0; y < frame.h * scale; ++y)
      for (int x = 0; x < frame.w * scale; ++x) {
        Colour checker = ((x / 8 + y / 8) & 1) ? Rgb(150, 150, 150) : Rgb(110, 110, 110);
        Colour c = frame.Get(x / scale, y / scale);
        // Magenta marks background, so it shows the checkerboard. A translucent pixel is made
        // opaque and then mixed over the checker by its alpha.
        if (c == Magenta) c = checker;
        else if (AlphaOf(c) < 255) c = Mix(checker, c | 0xFF000000, AlphaOf(c) / 255.0);
        out.Put(x, 8 + y, c);
      }
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  // The optional name part is a substring test, so an empty filter matches every entry. Slashes in
  // the path become underscores, so every sheet lands directly in the output folder.
  if (argc >= 3 && std::string(argv[1]) == "--sheets") {
    std::string filter = argc >= 4 ? argv[3] : "";
    for (const PictureEntry& entry : Catalogue()) {
      if (entry.path.find(filter) == std::string::npos) continue;
      Picture& p = DrawnPicture(entry.path);
      std::string name = entry.path;
      std::replace(name.begin(), name.end(), '/', '_');
      if (!Write(std::filesystem::path(argv[2]) / name, ContactSheet(entry, p))) return 1;
    }
    return 0;
  }
  // The scenes mode needs exactly the assets folder and the output folder, and it creates the
  // output folder before drawing.
  if (argc == 4 && std::string(argv[1]) == "--scenes") {
    std::filesystem::create_directories(argv[3]);
    return DrawScenes(argv[2], argv[3]) ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: image_gen <assets folder> | --sheets <folder> [name part] | --scenes <assets folder> <folder>\n");
    return 2;
  }
  // Default mode: every catalogue picture is written under its own path, stopping at the first
  // write that fails.
  for (const PictureEntry& entry : Catalogue())
    if (!Write(std::filesystem::path(argv[1]) / entry.path, DrawnPicture(entry.path))) return 1;
  return 0;
}
