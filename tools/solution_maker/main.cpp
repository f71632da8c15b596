// solution_maker: records the solution of a shipped level from an input
// script, the way a level played by hand is recorded, and checks it.
//
//   solution_maker <assets folder> <level name> <script file> [--trace] [--shots <folder>]
//
// The level is "<assets>/Levels/<level name>": "Tut<n>" is a lesson, entered
// through the tutorial; "Level <n>" a standard level, entered by F8 while it
// is played. With no solution beside it the level is played by the script,
// and the game records the input as it always does. When the exit has been
// reached the recording is written by the game's own SaveSolution under the
// name the game loads ("TUT<n>.sol", "Level <n>.sol"); the level is then
// entered again the same way, played back from that file with no input, and
// only when that also reaches the exit is the file copied into
// "<assets>/Levels/". The level is played in a scratch folder, so a failed
// run leaves the assets as they were.
//
// The script: one line per stretch of input, "<keys> <frames>", keys being
// "none" or key names joined by "+": left, right, up, down, space. The keys
// are held for that many frames (60 a second); Space is pressed once, at the
// stretch's first frame. A goal line holds its keys until the player gets
// somewhere instead: "<keys> to column <c>", "<keys> to row <r>" (either with
// "room <c> <r>" after it) or "<keys> until still" (assets/solutions-src/
// README.md). "#" starts a comment. After the last line nothing is held. --trace prints every frame: the script line, the player's position,
// room and action, and each enemy of that room (w walker, c chaser, r roller,
// h hopper, its position in the room and its state), for writing a script.
// --shots <folder> keeps a picture of every 60th frame of the playback there.
#include "tools/solution_maker/solution_play.h"

#include "game/enemies.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Longer scripts are played this far (over four hours of play).
constexpr int MaxScriptFrames = 1000000;
// --shots keeps a picture of the playback once a second.
constexpr int ShotEvery = 60;

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// The scratch copy of what the game reads beside the program.
bool MakeScratch(const fs::path& assets, const std::string& levelName, fs::path& scratch) {
  std::string pattern = (fs::temp_directory_path() / "solution_maker.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  scratch = pattern;
  std::error_code error;
  fs::create_directories(scratch / "Levels", error);
  fs::create_directories(scratch / "Langs", error);
  fs::copy_file(assets / "Levels" / levelName, scratch / "Levels" / levelName, error);
  if (error) return false;
  fs::copy_file(assets / "Langs" / "Lang.txt", scratch / "Langs" / "Lang.txt", error);
  return !error;
}

// Where the player is after a frame, to compare the playback with the run.
struct Place {
  int x, y, roomX, roomY, action;
  bool operator==(const Place&) const = default;
};

Place PlaceNow() { return {Player->X, Player->Y, CurrentRoomX, CurrentRoomY, Player->Action}; }

// The first frame of the recorded run that the playback did not retrace, or
// -1. The reader lengthens the first run by a frame, so the playback's frame
// k + 1 is the run's frame k.
int FirstDivergence(const std::vector<Place>& run, const std::vector<Place>& playback) {
  for (std::size_t k = 0; k < run.size(); ++k)
    if (k + 1 >= playback.size() || !(playback[k + 1] == run[k])) return int(k) + 1;
  return -1;
}

// The enemies of the room shown, for timing a pass: kind letter, position
// in the room and state.
void PrintEnemiesShown() {
  static constexpr char KindLetters[] = "wcrh";
  for (const auto& enemy : *EnemyList) {
    if (!EnemyInShownRoom(*enemy)) continue;
    std::printf("  %c %4d %4d s%d", KindLetters[enemy->Kind & 3], enemy->x - enemy->RoomX * RoomPixelWidth,
                enemy->y - enemy->RoomY * RoomPixelHeight, enemy->State);
  }
}

std::string Describe(const solutions::Outcome& o) {
  std::ostringstream text;
  text << o.frames << " frames, " << o.goldLeft << " gold left, player at (" << Player->X << ", " << Player->Y
       << ") room " << CurrentRoomX << "," << CurrentRoomY << (o.died ? ", died" : "")
       << (o.reachedExit ? ", exit reached" : ", exit not reached");
  return text.str();
}

int Fail(const fs::path& scratch, const std::string& message) {
  std::cerr << "solution_maker: " << message << "\n";
  std::error_code ignored;
  if (!scratch.empty()) fs::remove_all(scratch, ignored);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool trace = false, usage = argc < 4;
  fs::path shots;
  for (int i = 4; i < argc && !usage; ++i) {
    const std::string option = argv[i];
    if (option == "--trace") trace = true;
    else if (option == "--shots" && i + 1 < argc) shots = argv[++i];
    else usage = true;
  }
  if (usage) {
    std::cerr << "usage: solution_maker <assets folder> <level name> <script file> [--trace] [--shots <folder>]\n";
    return 2;
  }
  const fs::path assets = argv[1];
  const std::string levelName = argv[2];
  const auto id = solutions::ParseLevelName(levelName);
  if (!id) return Fail({}, "\"" + levelName + "\" is neither \"Tut<n>\" nor \"Level <n>\"");

  std::string text, error;
  if (!ReadText(argv[3], text)) return Fail({}, std::string("cannot read ") + argv[3]);
  const auto script = solutions::ParseScript(text, error);
  if (script.empty()) return Fail({}, std::string(argv[3]) + ": " + error);
  int scriptFrames = 0;
  for (const auto& step : script) scriptFrames = std::min(scriptFrames + step.frames, MaxScriptFrames);

  fs::path scratch;
  // Scripts are recorded side by side: every message names its level.
  const auto fail = [&](const std::string& message) { return Fail(scratch, levelName + ": " + message); };
  if (!MakeScratch(assets, levelName, scratch)) return fail("cannot copy the level and Lang.txt");
  headless::CatchExits(true);

  // The recorded run: no solution yet, so the level is played by the script.
  // Play reads no picture it draws, so nothing is drawn.
  solutions::PrepareGame(scratch.string());
  headless::SkipDrawing(true);
  solutions::Enter(*id);
  if (Game->State != GameStatePlaying) return fail("the level did not start");
  if (PlaybackMode != 0) return fail("a solution was found in the scratch folder");
  std::vector<Place> run;
  const int frameLimit = scriptFrames + solutions::FramesAfterInput;
  const auto recorded = solutions::PlayToEnd(script, frameLimit, [&](int frame, int line) {
    run.push_back(PlaceNow());
    if (!trace) return;
    std::printf("%5d line %3d  x %4d y %4d  room %d,%d  action %2d  door %d", frame, line, Player->X,
                Player->Y, CurrentRoomX, CurrentRoomY, Player->Action, ExitDoor->Frame);
    PrintEnemiesShown();
    std::printf("\n");
  });
  if (recorded.stuckLine != 0)
    return fail("line " + std::to_string(recorded.stuckLine) + " did not reach its goal within " +
                             std::to_string(solutions::MaxGoalFrames) + " frames: " + Describe(recorded));
  if (!recorded.completed) return fail("the script did not complete the level: " + Describe(recorded));

  // Kept as a completed player level keeps its solution, under the name and
  // in the folder the game loads it from.
  const std::string fileName = SolutionName + ".sol";
  const int pairs = RecordIndex + 1;
  TutorialMode = 0;
  if (!SaveSolution()) return fail("SaveSolution did not write " + fileName);

  // The file played back as the tutorial or F8 plays it, once for every
  // state the play before the level can leave (solutions::CarriedStates).
  // Only the first playback is drawn, for --shots.
  solutions::Outcome replayed;
  bool first = true;
  for (const solutions::CarriedState& state : solutions::CarriedStates(*id)) {
    solutions::PrepareGame(scratch.string());
    headless::SkipDrawing(!first || shots.empty());
    solutions::EnterAfter(*id, state);
    std::vector<Place> playback;
    replayed = solutions::PlayToEnd({}, recorded.frames + solutions::FramesAfterInput,
                                    [&](int frame, int) {
                                      playback.push_back(PlaceNow());
                                      if (!shots.empty() && first && frame % ShotEvery == 1)
                                        headless::SaveScreenshot((shots / (SolutionName + "-" +
                                                                           std::to_string(frame) + ".png"))
                                                                     .string());
                                    });
    first = false;
    if (!replayed.playedBack) return fail("the game did not load " + fileName);
    if (!replayed.completed)
      return fail("the playback of " + fileName + " after " + solutions::DescribeState(state) +
                               " failed: " + Describe(replayed));
    // A playback that strays from the run and still reaches the exit is
    // kept, but the author should know.
    if (const int frame = FirstDivergence(run, playback); frame >= 0)
      std::cout << fileName << ": after " << solutions::DescribeState(state)
                << " the playback leaves the recorded route at frame " << frame << "\n";
  }

  std::error_code copyError;
  fs::copy_file(scratch / "Levels" / fileName, assets / "Levels" / fileName, fs::copy_options::overwrite_existing,
                copyError);
  if (copyError) return fail("cannot write " + (assets / "Levels" / fileName).string());
  std::cout << fileName << ": " << recorded.frames << " frames recorded in " << pairs
            << " pairs; played back in " << replayed.frames << " frames\n";
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return 0;
}
