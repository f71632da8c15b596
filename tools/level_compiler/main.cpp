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
// A ladder is always drawn two wide, "Hh" or "Vh".
//
// Records keep the order of their lines. Trap cells are not drawn for you:
// draw a trap's cells in its room grid as the editor leaves them (a
// crumbling floor's "=" row below the trap's row, a stone block's four "#",
// a vanishing ladder's "Vh" cells, a door's brick column); the compiler
// gives each trap the picture frame the editor gives it. Rooms are listed
// in the file row by row, as the editor writes them.
//
// The level is checked by the game's own reader before it is written; a
// level the game would refuse, or one without gold, stops with a message.
#include "game/level_format.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Failure {
  std::string message;
};

[[noreturn]] void Fail(int line, const std::string& message) {
  throw Failure{"line " + std::to_string(line) + ": " + message};
}

std::uint8_t TileCode(char c, int line) {
  switch (c) {
    case '.': return 0;
    case '#': return 1;
    case '%': return 2;
    case 'H': return 3;
    case 'V': return 4;
    case '=': return 88;
    case 'h': return 99;
    default: Fail(line, std::string("unknown tile character '") + c + "'");
  }
}

int Number(const std::string& word, int low, int high, int line) {
  int value = 0;
  std::size_t used = 0;
  try {
    value = std::stoi(word, &used);
  } catch (...) {
    Fail(line, "not a number: " + word);
  }
  if (used != word.size() || value < low || value > high)
    Fail(line, word + " is not within " + std::to_string(low) + ".." + std::to_string(high));
  return value;
}

int Named(const std::map<std::string, int>& names, const std::string& word, int line) {
  auto found = names.find(word);
  if (found == names.end()) Fail(line, "unknown name: " + word);
  return found->second;
}

// A record line: words[first..] = <x> <y> [extra numbers...] room <c> <r>.
struct Place {
  std::uint8_t x, y, roomX, roomY;
  std::vector<int> extra;
};

Place ReadPlace(const std::vector<std::string>& words, std::size_t first, int extras, int line) {
  if (words.size() != first + 2 + extras + 3 || words[first + 2 + extras] != "room")
    Fail(line, "expected <x> <y>" + std::string(extras ? " <height>" : "") + " room <c> <r>");
  Place p{};
  p.x = std::uint8_t(Number(words[first], 0, 31, line));
  p.y = std::uint8_t(Number(words[first + 1], 0, 23, line));
  for (int i = 0; i < extras; ++i) p.extra.push_back(Number(words[first + 2 + i], 0, 24, line));
  p.roomX = std::uint8_t(Number(words[first + 3 + extras], 0, 5, line));
  p.roomY = std::uint8_t(Number(words[first + 4 + extras], 0, 5, line));
  return p;
}

// The frame the editor gives a trap of each kind; doors pick their picture
// by height.
std::uint8_t TrapFrame(int kind, int height) {
  static constexpr int DoorBase[4] = {-12, -9, 0, 3};
  if (kind < 4) return std::uint8_t(23 + kind);
  return std::uint8_t(DoorBase[kind - 4] + 4 * height);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

LevelData Compile(std::istream& source) {
  static const std::map<std::string, int> itemKinds = {{"knife", 0}, {"boomerang", 1}, {"drill", 2},
                                                       {"hammer", 3}, {"pick", 4},      {"scoop", 5}};
  static const std::map<std::string, int> enemyKinds = {{"walker", 0}, {"chaser", 1}, {"roller", 2},
                                                        {"hopper", 3}};
  static constexpr std::uint8_t EnemyFrames[4] = {22, 24, 26, 14};
  static const std::map<std::string, int> trapKinds = {
      {"wall", 0},       {"floor", 1},       {"block", 2},        {"ladder", 3},
      {"slide-right", 4}, {"slide-left", 5}, {"oneway-left", 6}, {"oneway-right", 7}};

  LevelData level;
  bool sawPlayer = false, sawDoor = false;
  std::string text;
  int line = 0;
  auto nextLine = [&]() -> bool {
    ++line;
    return bool(std::getline(source, text));
  };
  while (nextLine()) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    const std::vector<std::string> w = Words(text);
    if (w.empty()) continue;
    const std::string& what = w[0];
    if (what == "style") {
      if (w.size() != 3) Fail(line, "expected style <brick> <background>");
      level.brickStyle = std::uint8_t(Number(w[1], 0, 5, line));
      level.backStyle = std::uint8_t(Number(w[2], 0, 11, line));
    } else if (what == "room") {
      if (w.size() != 3) Fail(line, "expected room <column> <row>");
      const int c = Number(w[1], 0, 5, line), r = Number(w[2], 0, 5, line);
      if (level.RoomListed(c, r)) Fail(line, "room given twice");
      level.rooms.push_back({std::uint8_t(c), std::uint8_t(r)});
      for (int y = 0; y < LevelRoomRows; ++y) {
        if (!nextLine()) Fail(line, "the room ends before its 24 rows");
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (int(text.size()) != LevelRoomColumns) Fail(line, "a room row is 32 characters");
        for (int x = 0; x < LevelRoomColumns; ++x) level.Tile(c, r, x, y) = TileCode(text[x], line);
      }
    } else if (what == "player") {
      const Place p = ReadPlace(w, 1, 0, line);
      level.player = {p.x, p.y, p.roomX, p.roomY};
      sawPlayer = true;
    } else if (what == "door") {
      const Place p = ReadPlace(w, 1, 0, line);
      level.exitDoor = {p.x, p.y, 0, p.roomX, p.roomY};
      sawDoor = true;
    } else if (what == "gold") {
      const Place p = ReadPlace(w, 1, 0, line);
      level.items.push_back({p.x, p.y, 6, 48, p.roomX, p.roomY});
    } else if (what == "item" && w.size() > 1) {
      const int kind = Named(itemKinds, w[1], line);
      const Place p = ReadPlace(w, 2, 0, line);
      level.items.push_back({p.x, p.y, std::uint8_t(kind), std::uint8_t(kind * 8), p.roomX, p.roomY});
    } else if (what == "enemy" && w.size() > 1) {
      const int kind = Named(enemyKinds, w[1], line);
      const Place p = ReadPlace(w, 2, 0, line);
      level.enemies.push_back({p.x, p.y, std::uint8_t(kind), EnemyFrames[kind], p.roomX, p.roomY});
    } else if (what == "trap" && w.size() > 1) {
      const int kind = Named(trapKinds, w[1], line);
      const Place p = ReadPlace(w, 2, 1, line);
      const int height = p.extra[0];
      level.traps.push_back({p.x, p.y, std::uint8_t(kind), TrapFrame(kind, height), std::uint8_t(height),
                             p.roomX, p.roomY});
    } else if (what == "statue" && w.size() > 1) {
      const int variant = Number(w[1], 0, 1, line);
      const Place p = ReadPlace(w, 2, 0, line);
      level.statues.push_back({p.x, p.y, std::uint8_t(variant), p.roomX, p.roomY});
    } else {
      Fail(line, "unknown line: " + text);
    }
  }

  // The editor lists rooms row by row; so does every file made here.
  std::sort(level.rooms.begin(), level.rooms.end(), [](const LevelRoomEntry& a, const LevelRoomEntry& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  const auto gold = std::count_if(level.items.begin(), level.items.end(),
                                  [](const LevelItem& item) { return item.kind == 6; });
  if (!sawPlayer) throw Failure{"no player start"};
  if (!sawDoor) throw Failure{"no exit door"};
  if (gold < 1 || gold > 16) throw Failure{"a level needs 1 to 16 gold pieces"};
  if (level.items.size() > 255 || level.enemies.size() > 36 || level.traps.size() > 72 ||
      level.statues.size() > 36)
    throw Failure{"too many records"};
  level.exitDoor.frame = std::uint8_t(gold);
  return level;
}

}  // namespace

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
  try {
    const std::vector<std::uint8_t> bytes = LevelBytes(Compile(source));
    std::string why;
    if (!ParseLevelBytes(bytes, &why)) throw Failure{"the game would refuse this level: " + why};
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) throw Failure{std::string(argv[2]) + ": cannot be written"};
  } catch (const Failure& failure) {
    std::cerr << argv[1] << ": " << failure.message << "\n";
    return 1;
  }
  return 0;
}
