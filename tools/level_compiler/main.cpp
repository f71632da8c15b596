// level_compiler: turns a level written as text into the game's level file.
//
//   level_compiler <source.txt> <output file>
//
// The source is read line by line; "#" starts a comment only at the start of
// a line (inside a room grid "#" is brick), blank lines are skipped. Words
// are separated by blanks. Positions are cells inside the named room: column
// 0..31, row 0..23; rooms are column 0..5, row 0..5.
//
//   style <brick 0..5> <background 0..11>
//   room <column> <row>          followed by exactly 24 lines of 32 tile characters
//   player <x> <y> room <c> <r>  the player's start (top-left cell of its 2 x 2 body)
//   door <x> <y> room <c> <r>    the exit door (4 x 4 cells); its gold count is the
//                                number of gold lines
//   gold <x> <y> room <c> <r>
//   item <knife|boomerang|drill|hammer|pick|scoop> <x> <y> room <c> <r>
//   enemy <walker|chaser|roller|hopper> <x> <y> room <c> <r>
//   trap <wall|floor|block|ladder> <x> <y> <height> room <c> <r>
//   trap <slide-left|slide-right|oneway-left|oneway-right> <x> <y> <height> room <c> <r>
//   statue <0|1> <x> <y> room <c> <r>
//
// Tile characters: "." empty, "#" brick, "%" stone (can be dug), "H" ladder,
// "V" vanishing ladder, "h" right half of either ladder, "=" hidden solid.
// A ladder is always drawn two wide, "Hh" or "Vh". The table of these
// characters is TileCharacters in game/level_format.h.
//
// Records keep the order of their lines. Trap cells are not drawn for you:
// draw a trap's cells in its room grid as the editor leaves them (a
// crumbling floor's "=" row below the trap's row, a stone block's four "#",
// a vanishing ladder's "Vh" cells, a door's brick column); the compiler
// gives each trap the picture frame the editor gives it. Rooms are listed
// in the file row by row, as the editor writes them.
//
// The text is read by ParseLevelText, which the game's tests share, and the
// level is checked by the game's own reader before it is written; a level
// the game would refuse, or one without gold, stops with a message.
#include "game/level_format.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: level_compiler <source.txt> <output file>\n";
    return 2;
  }
  std::ifstream source(argv[1]);
  if (!source) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::string why;
  const auto level = ParseLevelText(source, &why);
  if (!level) {
    std::cerr << argv[1] << ": " << why << "\n";
    return 1;
  }
  const std::vector<std::uint8_t> bytes = LevelBytes(*level);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
