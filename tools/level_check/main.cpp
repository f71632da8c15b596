// level_check: every level shipped in "<assets>/Levels" checked, and every
// solution shipped beside them played back through the game.
//
//   level_check <assets folder> [--states] [--table]
//
// The lint, for each standard level and lesson: the game's reader takes the
// file; the door counts exactly the gold, at least one piece; no room is
// listed twice; the player, the door and every record stand in a listed
// room; the level keeps within what the editor lets a player place (16 gold,
// 72 traps, 36 enemies, 36 statues); loaded in the editor and written by the
// editor's writer it gives back the same bytes; and it ships with its
// solution.
//
// The playback: each solution from its level's start, the way the game
// plays it (a lesson through the tutorial, a standard level by F8), once for
// every state the play before the level can leave behind
// (solutions::CarriedStates); each must go through the exit with no death.
// Nothing is drawn: play reads no picture it draws. A table gives each
// level's frames to the exit, score, lives and gold, as a new game entering
// the level ends it; --states gives a row for every state.
//
// --table prints the levels for a closing note: rooms, gold, tools and
// weapons, enemies and traps by kind, the solution's frames, the song the level flow chooses and
// the brick and background styles.
//
// Exits with 1 when any level or solution fails, naming each fault.
#include "tools/solution_maker/solution_play.h"

#include "editor/level_writer.h"
#include "game/level_format.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ShippedLevel {
  std::string name;            // "Level <n>" or "Tut<n>"
  solutions::LevelId id;
  std::vector<std::uint8_t> bytes;
  std::optional<LevelData> level;
  std::string solution;        // the file the game loads its solution from
  bool hasSolution = false;
  int solutionFrames = 0;      // the frames its input pairs drive
};

// What a playback ended with.
struct Result {
  solutions::Outcome outcome;
  int score = 0, lives = 0, gold = 0;
};

std::vector<std::string> Faults;

void Fault(const std::string& level, const std::string& what) { Faults.push_back(level + ": " + what); }

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The frames a solution file drives: the reader adds one to each stored
// count. A file too short for its pair count gives what it holds.
int SolutionFrames(const std::vector<std::uint8_t>& file) {
  const auto int32At = [&file](std::size_t at) {
    return std::int32_t(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::uint32_t(file[at + 3]) << 24);
  };
  if (file.size() < 4) return 0;
  const int last = int32At(0);
  long frames = 0;
  for (std::size_t pair = 0; int(pair) <= last && 4 + 5 * pair + 5 <= file.size(); ++pair)
    frames += std::max(0, int32At(4 + 5 * pair + 1)) + 1;
  return int(std::min<long>(frames, 1000000));
}

// Standard levels by number, then the lessons by number.
bool PlayOrder(const ShippedLevel& a, const ShippedLevel& b) {
  return std::make_pair(a.id.lesson, a.id.number) < std::make_pair(b.id.lesson, b.id.number);
}

std::vector<ShippedLevel> ReadShippedLevels(const fs::path& folder) {
  std::vector<ShippedLevel> levels;
  std::set<std::string> solutionsFound;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".sol")) {
      solutionsFound.insert(name);
      continue;
    }
    const auto id = solutions::ParseLevelName(name);
    if (!id) {
      Fault(name, "a file that is no level of the game");
      continue;
    }
    levels.push_back({name, *id, ReadFile(entry.path()), std::nullopt, solutions::SolutionFileName(*id), false});
  }
  std::sort(levels.begin(), levels.end(), PlayOrder);
  for (ShippedLevel& level : levels) {
    level.hasSolution = solutionsFound.erase(level.solution) > 0;
    if (!level.hasSolution) Fault(level.name, "no solution " + level.solution);
    else level.solutionFrames = SolutionFrames(ReadFile(folder / level.solution));
  }
  for (const std::string& orphan : solutionsFound) Fault(orphan, "a solution of no shipped level");
  return levels;
}

// The format's rules that the reader leaves to the writer, and the editor's limits.
void LintLevel(ShippedLevel& shipped) {
  std::string why;
  shipped.level = ParseLevelBytes(shipped.bytes, &why);
  if (!shipped.level) return Fault(shipped.name, "the game's reader refuses it: " + why);
  const LevelData& level = *shipped.level;

  int gold = 0;
  for (const LevelItem& item : level.items) gold += item.kind == ItemGold ? 1 : 0;
  if (gold < 1) Fault(shipped.name, "no gold");
  if (level.exitDoor.frame != gold)
    Fault(shipped.name, "the door counts " + std::to_string(level.exitDoor.frame) + " gold, the level holds " +
                            std::to_string(gold));
  if (int(level.rooms.size()) != level.DistinctRooms()) Fault(shipped.name, "a room listed twice");

  struct Placed { std::string what; int roomX, roomY; };
  std::vector<Placed> placed = {{"the player start", level.player.roomX, level.player.roomY},
                                {"the exit door", level.exitDoor.roomX, level.exitDoor.roomY}};
  for (const LevelEnemy& e : level.enemies) placed.push_back({EnemyKindWords[e.kind], e.originRoomX, e.originRoomY});
  for (const LevelTrap& t : level.traps) placed.push_back({TrapKindWords[t.kind], t.roomX, t.roomY});
  for (const LevelItem& i : level.items)
    placed.push_back({i.kind == ItemGold ? "gold" : ItemKindWords[i.kind], i.roomX, i.roomY});
  for (const LevelStatue& s : level.statues) placed.push_back({"a statue", s.roomX, s.roomY});
  for (const Placed& p : placed)
    if (!level.RoomListed(p.roomX, p.roomY))
      Fault(shipped.name, p.what + " in room " + std::to_string(p.roomX) + "," + std::to_string(p.roomY) +
                              ", which the level does not list");

  for (const auto& [what, count, limit] : std::vector<std::tuple<const char*, int, int>>{
           {"gold", gold, MaxGold},
           {"traps", int(level.traps.size()), MaxTraps},
           {"enemies", int(level.enemies.size()), MaxEnemies},
           {"statues", int(level.statues.size()), MaxStatues}})
    if (count > limit)
      Fault(shipped.name, std::to_string(count) + " " + what + ", more than the editor's " + std::to_string(limit));
}

// Loaded by the editor from the player-level folder and written back by the
// editor's writer: the same bytes, or a player who saves a shipped level
// unchanged gets another level.
void CheckEditorRoundTrip(const fs::path& scratch, const ShippedLevel& shipped) {
  solutions::PrepareGame(scratch.string());
  {
    std::ofstream out(scratch / "PlayerLevels" / shipped.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(shipped.bytes.data()), std::streamsize(shipped.bytes.size()));
  }
  InEditor = 1;
  Game->State = GameStateEditor;
  const bool loaded = LoadLevel(shipped.name);
  const auto written = EditorLevelData();
  InEditor = 0;
  if (!loaded) return Fault(shipped.name, "the editor cannot load it");
  if (!written) return Fault(shipped.name, "the editor's writer cannot write it");
  if (LevelBytes(*written) != shipped.bytes) Fault(shipped.name, "the editor saves it back to other bytes");
}

Result PlayBack(const fs::path& scratch, const ShippedLevel& shipped, const solutions::CarriedState& state) {
  solutions::PrepareGame(scratch.string());
  headless::SkipDrawing(true);
  solutions::EnterAfter(shipped.id, state);
  const auto goldLeft = [] {
    int gold = 0;
    for (const auto& item : *ItemList) gold += item->kind == ItemGold ? 1 : 0;
    return gold;
  };
  const int goldAtStart = goldLeft();
  Result result;
  result.outcome = solutions::PlayToEnd({}, shipped.solutionFrames + solutions::FramesAfterInput);
  result.score = Player->Score;
  result.lives = Player->Lives;
  result.gold = goldAtStart - goldLeft();
  return result;
}

std::string Where(const Result& r) {
  std::ostringstream text;
  text << "at frame " << r.outcome.frames << ", player at (" << Player->X << ", " << Player->Y << ") room "
       << CurrentRoomX << "," << CurrentRoomY << ", " << r.outcome.goldLeft << " gold left";
  return text.str();
}

// A range of values as "a" or "a-b".
struct Span {
  int low = 0, high = 0;
  bool any = false;
  void Add(int v) {
    low = any ? std::min(low, v) : v;
    high = any ? std::max(high, v) : v;
    any = true;
  }
  std::string Text() const {
    if (!any) return "-";
    return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
  }
};

// What the playbacks of one level found: the frames of the fresh game's
// playback (0 when it failed), the level's row, a row for every state, and
// the faults.
struct PlaybackReport {
  int freshFrames = 0;
  std::string row;
  std::vector<std::string> stateRows;
  std::vector<std::string> faults;
};

// Plays the level's solution under every carried state.
PlaybackReport CheckPlayback(const fs::path& scratch, const ShippedLevel& shipped) {
  PlaybackReport report;
  Span frames, score, lives, gold;
  int passed = 0;
  const auto states = solutions::CarriedStates(shipped.id);
  for (const solutions::CarriedState& state : states) {
    const Result r = PlayBack(scratch, shipped, state);
    const std::string after = " after " + solutions::DescribeState(state);
    const std::string fault = !r.outcome.playedBack ? "the game did not load " + shipped.solution
                              : r.outcome.died      ? "the player died" + after + ", " + Where(r)
                              : !r.outcome.completed ? "the exit was not reached" + after + ", " + Where(r)
                                                     : "";
    if (!fault.empty()) {
      report.faults.push_back(shipped.name + ": " + fault);
      if (!r.outcome.playedBack) break;
      continue;
    }
    ++passed;
    if (&state == &states.front()) report.freshFrames = r.outcome.frames;
    frames.Add(r.outcome.frames);
    score.Add(r.score);
    lives.Add(r.lives);
    gold.Add(r.gold);
    char row[160];
    std::snprintf(row, sizeof row, "  %-44s %8d %7d %5d %4d", solutions::DescribeState(state).c_str(),
                  r.outcome.frames, r.score, r.lives, r.gold);
    report.stateRows.push_back(row);
  }
  char row[160];
  std::snprintf(row, sizeof row, "%-10s %3d of %-3zu %11s %7s %5s %4s", shipped.name.c_str(), passed, states.size(),
                frames.Text().c_str(), score.Text().c_str(), lives.Text().c_str(), gold.Text().c_str());
  report.row = row;
  return report;
}

// A report as the worker process that made it hands it over: the fresh
// frames, the row, then a line per state row ("S ") and per fault ("F ").
void WriteReport(const fs::path& path, const PlaybackReport& report) {
  std::ofstream out(path);
  out << report.freshFrames << "\n" << report.row << "\n";
  for (const std::string& row : report.stateRows) out << "S " << row << "\n";
  for (const std::string& fault : report.faults) out << "F " << fault << "\n";
}

PlaybackReport ReadReport(const fs::path& path, const std::string& level) {
  PlaybackReport report;
  std::ifstream in(path);
  std::string line;
  if (!(in >> report.freshFrames) || !std::getline(in, line) || !std::getline(in, report.row)) {
    report.faults.push_back(level + ": the playback process ended without a report");
    return report;
  }
  while (std::getline(in, line)) {
    if (line.starts_with("S ")) report.stateRows.push_back(line.substr(2));
    if (line.starts_with("F ")) report.faults.push_back(line.substr(2));
  }
  return report;
}

// The cores this process may run on.
int AvailableCores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return std::max(1, CPU_COUNT(&cores));
}

// A program folder at `to` with the levels and solutions of `from`, the
// English texts and a player-level folder: `from` is the assets folder for
// the scratch folder, and the scratch folder for each worker's own.
bool FillProgramFolder(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to, error);
  if (!error) fs::copy(from / "Levels", to / "Levels", fs::copy_options::recursive, error);
  if (!error) fs::create_directories(to / "Langs", error);
  if (!error) fs::create_directories(to / "PlayerLevels", error);
  if (!error && fs::exists(from / "PlayerLevels"))
    fs::copy(from / "PlayerLevels", to / "PlayerLevels", fs::copy_options::recursive, error);
  if (!error) fs::copy_file(from / "Langs" / "Lang.txt", to / "Langs" / "Lang.txt", error);
  return !error;
}

// The levels' playbacks shared among one worker process per core (the game's
// state is global, so each worker is a process of its own); each level's
// report is printed in play order as it is read back.
std::map<std::string, int> PlayEveryLevel(const fs::path& scratch, const std::vector<ShippedLevel>& levels,
                                          bool everyState) {
  std::vector<std::size_t> playable;
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i].level && levels[i].hasSolution) playable.push_back(i);
  const auto reportPath = [&scratch](std::size_t i) { return scratch / ("report-" + std::to_string(i)); };

  const int workers = std::min<int>(AvailableCores(), std::max<std::size_t>(1, playable.size()));
  std::vector<pid_t> pids;
  for (int worker = 0; worker < workers; ++worker) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      // Each worker plays in a program folder of its own: the progress file
      // a finished level saves is then never another worker's to clear away.
      const fs::path own = scratch / ("worker-" + std::to_string(worker));
      if (!FillProgramFolder(scratch, own)) {
        std::fprintf(stderr, "level_check: cannot make %s\n", own.c_str());
        std::_Exit(1);
      }
      for (std::size_t k = worker; k < playable.size(); k += workers) {
        const ShippedLevel& shipped = levels[playable[k]];
        PlaybackReport report;
        try {
          report = CheckPlayback(own, shipped);
        } catch (const headless::ProgramExit& exit) {
          // A read past the end of a file ends the game: the level's fault alone.
          report.faults.push_back(shipped.name + ": the game ended: " + exit.message);
        }
        WriteReport(reportPath(playable[k]), report);
      }
      std::_Exit(0);
    }
    if (pid > 0) pids.push_back(pid);
  }
  for (const pid_t pid : pids) waitpid(pid, nullptr, 0);

  std::map<std::string, int> frames;
  for (const std::size_t i : playable) {
    const PlaybackReport report = ReadReport(reportPath(i), levels[i].name);
    std::printf("%s\n", report.row.c_str());
    if (everyState)
      for (const std::string& row : report.stateRows) std::printf("%s\n", row.c_str());
    Faults.insert(Faults.end(), report.faults.begin(), report.faults.end());
    frames[levels[i].name] = report.freshFrames;
  }
  return frames;
}

// "walker 2, hopper 1" from counts by kind.
template <std::size_t N>
std::string ByKind(const std::array<const char*, N>& words, const std::vector<int>& kinds) {
  std::string text;
  for (std::size_t kind = 0; kind < N; ++kind) {
    const auto n = std::count(kinds.begin(), kinds.end(), int(kind));
    if (n == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::string(words[kind]) + " " + std::to_string(n);
  }
  return text.empty() ? "-" : text;
}

void PrintLevelTable(const std::vector<ShippedLevel>& levels, const std::map<std::string, int>& frames) {
  std::printf("\n| level | rooms | gold | tools and weapons | enemies | traps | frames | song | bricks | background |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
  for (const ShippedLevel& shipped : levels) {
    if (!shipped.level) continue;
    const LevelData& level = *shipped.level;
    std::vector<int> items, enemies, traps;
    for (const LevelItem& i : level.items) items.push_back(i.kind);
    for (const LevelEnemy& e : level.enemies) enemies.push_back(e.kind);
    for (const LevelTrap& t : level.traps) traps.push_back(t.kind);
    // A lesson plays the song of the last standard level of the run; from the
    // title, the first song.
    const std::string song = LevelSong(shipped.id.lesson ? 0 : shipped.id.number);
    const auto played = frames.find(shipped.name);
    std::printf("| %s | %d | %d | %s | %s | %s | %s | %s | %d | %d |\n", shipped.name.c_str(), level.DistinctRooms(),
                level.exitDoor.frame, ByKind(ItemKindWords, items).c_str(), ByKind(EnemyKindWords, enemies).c_str(),
                ByKind(TrapKindWords, traps).c_str(),
                played == frames.end() ? "-" : std::to_string(played->second).c_str(),
                song.substr(0, song.find('.')).c_str(), level.brickStyle, level.backStyle);
  }
}

// The scratch program folder: the shipped levels and solutions, the English
// texts, and an empty player-level folder for the editor.
bool MakeScratch(const fs::path& assets, fs::path& scratch) {
  std::string pattern = (fs::temp_directory_path() / "level_check.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  scratch = pattern;
  return FillProgramFolder(assets, scratch);
}

}  // namespace

int main(int argc, char** argv) {
  bool everyState = false, table = false, usage = argc < 2;
  for (int i = 2; i < argc && !usage; ++i) {
    const std::string option = argv[i];
    if (option == "--states") everyState = true;
    else if (option == "--table") table = true;
    else usage = true;
  }
  if (usage) {
    std::cerr << "usage: level_check <assets folder> [--states] [--table]\n";
    return 2;
  }
  const fs::path assets = argv[1];
  fs::path scratch;
  if (!MakeScratch(assets, scratch)) {
    std::cerr << "level_check: cannot copy " << (assets / "Levels") << " and the English texts\n";
    return 1;
  }
  headless::CatchExits(true);

  std::vector<ShippedLevel> levels = ReadShippedLevels(assets / "Levels");
  for (ShippedLevel& shipped : levels) {
    LintLevel(shipped);
    if (shipped.level) CheckEditorRoundTrip(scratch, shipped);
  }

  std::printf("%-10s %-10s %11s %7s %5s %4s\n", "level", "states", "frames", "score", "lives", "gold");
  const std::map<std::string, int> frames = PlayEveryLevel(scratch, levels, everyState);
  if (table) PrintLevelTable(levels, frames);

  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  for (const std::string& fault : Faults) std::cerr << fault << "\n";
  std::printf("%zu levels, %zu faults\n", levels.size(), Faults.size());
  return Faults.empty() ? 0 : 1;
}
