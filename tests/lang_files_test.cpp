// The four shipped language files: their line count and bytes, each line
// against the width and font of the place that shows it, and the game's own
// reader taking them line for line.
#include "game/settings.h"
#include "game_support.h"
#include "test_support.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// How a line is drawn: which characters it may hold and how it is cased.
enum class Shown {
  Nowhere,      // kept only so that later lines keep their numbers
  Variable,     // the variable-width font, as written
  HelpText,     // running text of the help pages: an empty line is a paragraph gap
  Fixed,        // a fixed font, upper-cased first
  FixedAsIs,    // a fixed font, drawn as written: capitals only
  System,       // the platform's system font, as written
  Requester,    // the title of the system's file requester
};

struct LineRule {
  int first, last;
  Shown shown;
  size_t max;   // characters that fit where the line is drawn
};

// Lines 0 to 178: where each one is drawn and how many characters fit there.
// Fixed fonts draw 16 px a character; the variable font at most 8 px; the
// system font 8 px. A centred fixed-font line is clipped past 48 characters.
const std::vector<LineRule> Rules = {
    {0, 10, Shown::Variable, 82},      // lesson titles, centred on the intro card
    {11, 13, Shown::FixedAsIs, 17},    // display modes
    {14, 16, Shown::Nowhere, 17},      // spare display labels for a hand-edited setting
    {17, 18, Shown::Fixed, 15},        // option rows: difficulty, controls
    {19, 19, Shown::Nowhere, 0},
    {20, 21, Shown::Fixed, 13},        // volume rows, a number follows at x 476
    {22, 22, Shown::Fixed, 15},        // display row
    {23, 23, Shown::Fixed, 20},        // back row, inside its hover zone
    {24, 25, Shown::Variable, 97},     // option descriptions
    {26, 26, Shown::Nowhere, 0},
    {27, 29, Shown::Variable, 97},
    {30, 30, Shown::Nowhere, 0},
    {31, 31, Shown::Variable, 97},
    {32, 35, Shown::FixedAsIs, 17},    // difficulty and controls values
    {36, 36, Shown::Fixed, 48},        // options footer
    {37, 41, Shown::Nowhere, 0},
    {42, 43, Shown::Fixed, 46},        // lesson and level captions, a number follows
    {44, 50, Shown::Fixed, 48},        // intro prompt, the ending's five lines, game over
    {51, 52, Shown::System, 68},       // editor message line: no name yet, the save failed
    {53, 53, Shown::Fixed, 48},        // editor bottom hint
    {54, 54, Shown::System, 68},
    {55, 55, Shown::Fixed, 46},        // playback caption at the top left
    {56, 56, Shown::Fixed, 48},        // pause caption
    {57, 59, Shown::System, 68},       // saved, loaded, cannot open
    {60, 60, Shown::System, 63},       // clear-room question, one place left for the answer
    {61, 61, Shown::Fixed, 46},        // tutorial caption
    {62, 64, Shown::Fixed, 21},        // help header, left block: a blank cell before the right block
    {65, 67, Shown::Fixed, 26},        // help header, right block
    {68, 77, Shown::Fixed, 23},        // legend, left column: a blank cell before the pictures at x 450
    {78, 86, Shown::Fixed, 17},        // legend, right column: clear of the screen's right edge
    {87, 87, Shown::Fixed, 48},        // help page 1 heading
    {88, 105, Shown::HelpText, 99},    // help page 1 text
    {106, 106, Shown::Fixed, 48},      // help page 2 heading
    {107, 119, Shown::HelpText, 99},   // help page 2 text
    {120, 120, Shown::Fixed, 48},      // help footer
    {121, 121, Shown::System, 63},     // clear-all question
    {122, 123, Shown::Requester, 60},  // load and save-as requester titles
    {124, 124, Shown::System, 63},     // overwrite question
    {125, 130, Shown::Fixed, 6},       // editor statistics, a count follows
    {131, 131, Shown::Fixed, 37},      // lesson screen heading, clear of the lesson-11 button
    {132, 132, Shown::Fixed, 48},      // selection screens' hint
    {133, 133, Shown::Nowhere, 0},
    {134, 134, Shown::Fixed, 48},      // level overview title
    {135, 135, Shown::Fixed, 7},       // "level" caption, the number follows at x 401
    {136, 136, Shown::Fixed, 22},      // shown for a level without a number
    {137, 142, Shown::Fixed, 16},      // overview counts
    {143, 144, Shown::Fixed, 13},      // room grid heading and first hint
    {145, 145, Shown::Fixed, 12},
    {146, 146, Shown::Fixed, 48},      // overview bottom line
    {147, 172, Shown::System, 21},     // editor tool names
    {173, 176, Shown::Nowhere, 0},
    {177, 178, Shown::System, 33},     // the file requester's refusals, left of its OK button
};

const char* const LangFiles[] = {"Lang.txt", "fr/Lang.txt", "gr/Lang.txt", "it/Lang.txt"};

std::string SourceLangPath(const std::string& name) { return std::string(QV_SOURCE_DIR "/assets/Langs/") + name; }

// The file split at line feeds; a last line without its line feed counts too.
std::vector<std::string> SplitLines(const Bytes& bytes) {
  std::vector<std::string> lines(1);
  for (std::uint8_t b : bytes) {
    if (b == '\n') lines.emplace_back();
    else lines.back().push_back(static_cast<char>(b));
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// After upper-casing, a fixed font has glyphs for codes 32 to 90, but "#" and
// "$" are arrows and "&" an ornament there.
bool FitsFixedFont(const std::string& text) {
  for (char c : text) {
    const int code = std::toupper(static_cast<unsigned char>(c));
    if (code < 32 || code > 90 || c == '#' || c == '$' || c == '&') return false;
  }
  return true;
}

bool HasSmallLetter(const std::string& text) {
  for (char c : text)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

}  // namespace

TEST(LangFiles, RulesCoverEveryLineOnce) {
  int next = 0;
  for (const auto& rule : Rules) {
    EXPECT_EQ(rule.first, next);
    next = rule.last + 1;
  }
  EXPECT_EQ(next, LangFileLines);
}

TEST(LangFiles, EveryLineFitsWhereItIsShown) {
  const auto english = SplitLines(ReadBytes(SourceLangPath("Lang.txt")));
  ASSERT_EQ(english.size(), static_cast<size_t>(LangFileLines));
  for (const char* name : LangFiles) {
    SCOPED_TRACE(name);
    const Bytes bytes = ReadBytes(SourceLangPath(name));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n') << "the last line ends like the others";
    for (std::uint8_t b : bytes) ASSERT_TRUE(b == '\n' || (b >= 32 && b <= 126)) << "byte " << int(b);
    const auto lines = SplitLines(bytes);
    ASSERT_EQ(lines.size(), static_cast<size_t>(LangFileLines));

    for (const auto& rule : Rules) {
      for (int i = rule.first; i <= rule.last; ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE("line " + std::to_string(i) + ": \"" + line + "\"");
        EXPECT_LE(line.size(), rule.max);
        const bool fixed = rule.shown == Shown::Fixed || rule.shown == Shown::FixedAsIs;
        if (rule.shown == Shown::HelpText) {
          EXPECT_EQ(line.empty(), english[i].empty()) << "paragraphs break where the English ones do";
        } else {
          EXPECT_TRUE(rule.shown == Shown::Nowhere || !line.empty()) << "a screen shows this line";
        }
        EXPECT_TRUE(!fixed || FitsFixedFont(line)) << "no glyph for it, or an arrow or ornament";
        EXPECT_TRUE(rule.shown != Shown::FixedAsIs || !HasSmallLetter(line)) << "drawn as written";
      }
    }
  }
}

TEST(LangFiles, LinesWithAMeaningBeyondTheirWords) {
  for (const char* name : LangFiles) {
    SCOPED_TRACE(name);
    const auto lines = SplitLines(ReadBytes(SourceLangPath(name)));
    ASSERT_EQ(lines.size(), static_cast<size_t>(LangFileLines));
    // A number is appended directly to the lesson and level captions.
    for (int i : {42, 43}) {
      ASSERT_FALSE(lines[i].empty());
      EXPECT_EQ(lines[i].back(), ' ') << "line " << i;
    }
    // The level caption also names the standard solutions ("Levels/Niveau 7.sol"),
    // which the build installs under each language's caption: a plain file name.
    EXPECT_EQ(lines[43].find_first_of("/\\:*?\"<>|"), std::string::npos);
    // Only "y" or "Y" answers yes in every language, so the questions name it.
    for (int i : {60, 121, 124}) EXPECT_NE(lines[i].find('Y'), std::string::npos) << "line " << i;
  }
}

class LangReaderTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    FreshGame();
  }
};

// The game's reader must see each shipped file line for line: no line lost
// or split, and the spaces that lines 42 and 43 end with kept.
TEST_F(LangReaderTest, GameReadsEveryShippedFileLineForLine) {
  const int codes[] = {LanguageRoot, LanguageFr, LanguageGr, LanguageIt};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(LangFiles[k]);
    const Bytes bytes = ReadBytes(SourceLangPath(LangFiles[k]));
    folder.Write(std::string("Langs/") + LangFiles[k], bytes);
    CountryCode = codes[k];
    Lang = {};
    ReadLanguageFile();
    const auto lines = SplitLines(bytes);
    for (int i = 0; i < LangFileLines; ++i) EXPECT_EQ(Lang[i], lines[i]) << "line " << i;
  }
}
