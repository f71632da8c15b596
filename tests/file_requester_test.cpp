// The file requester drawn on the canvas, run on scripted keys and clicks:
// what it lists, which names it accepts, and that it leaves the caller's
// picture, drawing state and input as they were.
#include "editor/file_browsing.h"
#include "editor_io_fixture.h"
#include "game/lang_lines.h"
#include "platform/file_requester.h"

#include <cstdio>

namespace {

// Places of the requester's parts, in screen pixels: its first list line,
// the OK and Cancel buttons.
constexpr int FirstLineX = 200, FirstLineY = 138, LineHeight = 16;
constexpr int OkX = 470, CancelX = 580, ButtonsY = 440;
// The line that says why a name was refused, left of the OK button, on the box's colour.
constexpr int RefusalX = 162, RefusalY = 434, RefusalW = 260, RefusalH = 16;

std::vector<std::uint32_t> RefusalPixels() {
  std::vector<std::uint32_t> pixels;
  for (int y = RefusalY; y < RefusalY + RefusalH; ++y)
    for (int x = RefusalX; x < RefusalX + RefusalW; ++x) pixels.push_back(headless::PixelOf(x, y));
  return pixels;
}

// The refusal line as the requester draws `text`.
std::vector<std::uint32_t> DrawnRefusal(const std::string& text) {
  // Drawing the same colours and text in the same place gives the pixels the requester should have
  // left. An empty text leaves just the box colour.
  SetDrawColour(24, 24, 40);
  FillRectangle(RefusalX, RefusalY, RefusalW, RefusalH);
  SetDrawColour(255, 90, 90);
  DrawSystemText(text, RefusalX, RefusalY);
  return RefusalPixels();
}

class FileRequesterTest : public EditorIoTest {
 protected:
  void SetUp() override {
    EditorIoTest::SetUp();
    // These tests drive the canvas requester with scripted steps instead of the queued answers
    // used elsewhere.
    headless::UseDrawnRequester(true);
    // "a.sol" and "C.SOL" are solutions and "d" is a folder, so the plain list is "A", "b", "Level
    // 2", sorted without regard to case.
    for (const char* name : {"b", "A", "a.sol", "C.SOL", "Level 2"}) WritePlayerLevel(name, Bytes{1});
    MakeFolder(LevelDir + "d");
  }

  std::string Ask(int saveFlag, const std::vector<Step>& steps, const std::string& types = "") {
    // Steps are queued before the call because the requester runs its own loop until a choice or a
    // cancel.
    ScriptSteps(steps);
    return AskForFile("Choose a level", types, saveFlag, LevelDir);
  }

  // Chosen results are compared as this folder plus the chosen name.
  std::string Folder() const { return folder.Path() + "/PlayerLevels/"; }
};

TEST_F(FileRequesterTest, ListsTheFolderFilesSortedWithoutSolutionsOrFolders) {
  EXPECT_EQ(RequesterFiles(LevelDir, ""), (std::vector<std::string>{"A", "b", "Level 2"}));
  // Only names it would take back: one it lists and then refuses tells the
  // player a file is not there that they can see.
  for (const std::string& name : {std::string(MaxFileNameLength + 1, 'n'), std::string("c:d")})
    WritePlayerLevel(name, Bytes{1});
  // A name of exactly MaxFileNameLength is listed, while the longer one and the one with a colon
  // are left out.
  WritePlayerLevel(std::string(MaxFileNameLength, 'n'), Bytes{1});
  EXPECT_EQ(RequesterFiles(LevelDir, ""),
            (std::vector<std::string>{"A", "b", "Level 2", std::string(MaxFileNameLength, 'n')}));
  // A folder that cannot be read lists nothing.
  EXPECT_TRUE(RequesterFiles(LevelDir + "missing\\", "").empty());
  for (const char* name : {"x.lev", "y.LEV", "z.txt", "w.lev.bak"}) WritePlayerLevel(name, Bytes{1});
  // This filter matches lev in any case, unlike the old lister; w.lev.bak ends in bak and is left
  // out.
  EXPECT_EQ(RequesterFiles(LevelDir, "lev,Levels"), (std::vector<std::string>{"x.lev", "y.LEV"}));
}

struct NameCase {
  const char* name;
  std::string typed;
  int saveFlag;
  bool accepted;
};

TEST_F(FileRequesterTest, WhichNamesMayBeChosen) {
  // With save set, separators, a drive colon, dot names, a tab, solution names in any case and
  // names past MaxFileNameLength are refused, while Latin-1 bytes pass. Opening also needs an
  // existing file that is not a solution, and a folder's name is refused either way.
  for (const auto& c : std::vector<NameCase>{
           {"empty", "", 1, false},
           {".", ".", 1, false},
           {"..", "..", 1, false},
           {"a/b", "a/b", 1, false},
           {"a\\b", "a\\b", 1, false},
           {"c:d", "c:d", 1, false},
           {"x.sol", "x.sol", 1, false},
           {"X.SOL", "X.SOL", 1, false},
           {"a tab", "a\tb", 1, false},
           {"200 characters", std::string(200, 'n'), 1, false},
           {"60 characters", std::string(MaxFileNameLength, 'n'), 1, true},
           {"Latin-1", "\xe9t\xe9", 1, true},
           {"a new name", "New level", 1, true},
           {"open: a file of the folder", "A", 0, true},
           {"open: no such file", "New level", 0, false},
           {"open: a folder", "d", 0, false},
           {"save: a folder", "d", 1, false},
           {"save: an existing file", "b", 1, true},
           {"open: a solution", "a.sol", 0, false},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RequesterAccepts(LevelDir, c.typed, c.saveFlag), c.accepted);
  }
}

struct RunCase {
  const char* name;
  int saveFlag;
  std::vector<Step> steps;
  std::string result;   // the name after the folder, or "" for a cancel
};

TEST_F(FileRequesterTest, ScriptedRuns) {
  const Step enter = Key(VkEnter), down = Key(VkDown), escape = Key(VkEscape);
  for (const auto& c : std::vector<RunCase>{
           {"Down, Down, Enter", 0, {down, down, enter}, "b"},
           {"End, Up, Enter", 0, {Key(35), Key(VkUp), enter}, "b"},
           {"Esc", 0, {down, escape}, ""},
           {"Cancel button", 1, {Type("x"), ClickAt(CancelX, ButtonsY)}, ""},
           {"a line clicked twice", 0, {ClickAt(FirstLineX, FirstLineY + 2 * LineHeight), ClickAt(FirstLineX, FirstLineY + 2 * LineHeight)}, "Level 2"},
           {"a line clicked, then OK", 0, {ClickAt(FirstLineX, FirstLineY), ClickAt(OkX, ButtonsY)}, "A"},
           {"a click below the last line", 0, {ClickAt(FirstLineX, FirstLineY + 5 * LineHeight), enter, escape}, ""},
           {"save: a typed name", 1, {Type("N"), Type("ew"), enter}, "New"},
           {"save: a listed name edited", 1, {down, Type("2"), Key(VkBackspace), Type("c"), enter}, "Ac"},
           {"save: x.sol is refused", 1, {Type("x.sol"), enter, escape}, ""},
           {"save: nothing typed is refused", 1, {enter, escape}, ""},
           {"save: a folder's name is refused", 1, {Type("d"), enter, escape}, ""},
           {"open: a name of no file is refused", 0, {Type("zz"), enter, escape}, ""},
           {"open: a typed name of a file", 0, {Type("b"), enter}, "b"},
       }) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    headless::UseDrawnRequester(true);
    const std::string chosen = Ask(c.saveFlag, c.steps);
    EXPECT_EQ(chosen, c.result.empty() ? "" : Folder() + c.result);
    // Every key and click the requester read must be used up, so none reaches the editor after it
    // returns.
    EXPECT_EQ(KeyPresses(VkEscape), 0) << "Esc must not reach the editor's leave question";
    EXPECT_EQ(KeyPresses(VkEnter), 0);
    EXPECT_EQ(ButtonPresses(MouseLeft), 0);
    EXPECT_EQ(NextTypedChar(), 0);
  }
}

struct RefusalCase {
  const char* name;
  std::function<std::string(int saveFlag)> ask;
  int saveFlag;
  std::string typed;
  std::string shown;
};

// The requester knows no text of its own: it says why a name is refused in
// the lines the game gives it, and the editor gives those of its language.
TEST_F(FileRequesterTest, RefusalsAreTheGamesLines) {
  // The table's lines are replaced so that the drawn refusal can only have come from them.
  Lang[LangUnusableFileName] = "Nom refuse.";
  Lang[LangNoSuchFile] = "Pas de fichier.";
  const auto plain = [](int saveFlag) { return AskForFile("Plain", "", saveFlag, LevelDir); };
  const auto inEditor = [](int saveFlag) { return AskForFileInEditor("Editor", "", saveFlag, LevelDir); };
  for (const auto& c : std::vector<RefusalCase>{
           {"editor, save: a solution's name", inEditor, 1, "x.sol", "Nom refuse."},
           {"editor, open: a name of no file", inEditor, 0, "zz", "Pas de fichier."},
           {"no lines given: the refusal is silent", plain, 1, "x.sol", ""},
       }) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    headless::UseDrawnRequester(true);
    std::vector<std::uint32_t> shown;
    // The pixels are read between Enter and Esc, while the refusal is still on screen.
    ScriptSteps({Type(c.typed), Key(VkEnter), [&shown] { shown = RefusalPixels(); }, Key(VkEscape)});
    EXPECT_EQ(c.ask(c.saveFlag), "");
    EXPECT_TRUE(shown == DrawnRefusal(c.shown)) << "the refusal line is not \"" << c.shown << "\"";
  }
}

// Forty levels: more than the sixteen lines shown.
TEST_F(FileRequesterTest, MovingThroughALongList) {
  // The "L" names sort before "Level 2", since "1" to "4" come before "E". The list becomes A, b,
  // L10 to L49, Level 2: 43 entries.
  for (int i = 10; i < 50; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "L%d", i);
    WritePlayerLevel(name, Bytes{1});
  }
  const Step enter = Key(VkEnter);
  const int lastShownY = FirstLineY + 15 * LineHeight;
  // A page from the top moves 16 lines to index 16, L24. Each click on the down button scrolls one
  // line, so after two clicks the sixteenth shown line is index 17, L25.
  for (const auto& c : std::vector<RunCase>{
           {"PageDown from the top", 0, {Key(36), Key(34), enter}, "L24"},
           {"Home", 0, {Key(34), Key(34), Key(36), enter}, "A"},
           {"scrolled by the down button, then a click", 0,
            {ClickAt(628, 370), ClickAt(628, 370), ClickAt(FirstLineX, lastShownY), enter}, "L25"},
       }) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    headless::UseDrawnRequester(true);
    EXPECT_EQ(Ask(c.saveFlag, c.steps), Folder() + c.result);
  }
}

TEST_F(FileRequesterTest, TheClickThatOpensItChoosesNothing) {
  headless::MovePointer(FirstLineX, FirstLineY);
  headless::Click(MouseLeft);
  // The click is made pending before the requester starts, so the requester must not take it as a
  // choice of the line under the pointer.
  headless::PumpNow();
  EXPECT_EQ(Ask(0, {Key(VkEscape)}), "");
}

// The caller's picture and drawing state are back when it returns, and the
// headless log holds the request.
TEST_F(FileRequesterTest, LeavesTheCallerAsItWas) {
  // Colour, offset, clip, blend and alpha are all set away from plain drawing, so the checks below
  // see whether the requester put each back.
  SetDrawColour(0, 120, 0);
  FillRectangle(0, 0, 800, 600);
  SetDrawColour(1, 2, 3);
  SetDrawOffset(16, 0);
  SetClipRect(16, 0, 768, 600);
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(0.5);
  const std::vector<std::uint32_t> before(headless::Pixels(), headless::Pixels() + 800 * 600);
  // The screenshot is taken mid-run, with a line selected and a key typed.
  ScriptSteps({Key(VkDown), Type("x"), [] { headless::SaveScreenshot(QV_BINARY_DIR "/file_requester.png"); },
               Key(VkEscape)});
  EXPECT_EQ(AskForFile("Save the level as", "", 1, LevelDir), "");
  // The whole 800 by 600 canvas must match the copy taken before the call.
  EXPECT_EQ(std::vector<std::uint32_t>(headless::Pixels(), headless::Pixels() + 800 * 600), before);
  int r, g, b, x, y, w, h;
  GetDrawColour(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 3}));
  GetDrawOffset(x, y);
  EXPECT_EQ((std::vector<int>{x, y}), (std::vector<int>{16, 0}));
  GetClipRect(x, y, w, h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{16, 0, 768, 600}));
  EXPECT_EQ(GetBlendMode(), BlendAlpha);
  EXPECT_EQ(GetDrawAlpha(), 0.5);
  EXPECT_EQ(headless::LastFileRequest().title, "Save the level as");
  EXPECT_EQ(headless::LastFileRequest().saveFlag, 1);
}

}  // namespace
