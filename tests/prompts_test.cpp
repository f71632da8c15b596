// The editor's one-line questions and save as, on scripted typing: what
// counts as yes, what the answers do, and that nothing typed or clicked
// during a question reaches the editor afterwards.
#include "editor/level_writer.h"
#include "editor/prompts.h"
#include "editor/save_as.h"
#include "editor_io_fixture.h"
#include "game/lang_lines.h"

#include <sys/stat.h>

namespace {

using PromptsTest = EditorIoTest;

struct AnswerCase {
  const char* name;
  std::vector<Step> typing;
  std::string answer;
  bool yes;
};

TEST_F(PromptsTest, WhatIsTypedAndWhatCountsAsYes) {
  const Step backspace = Key(VkBackspace);
  for (const auto& c : std::vector<AnswerCase>{
           {"y", TypedLine("y"), "y", true},
           {"Y", TypedLine("Y"), "Y", true},
           {"yes", TypedLine("yes"), "yes", false},
           {"Enter alone", TypedLine(""), "", false},
           {"n", TypedLine("n"), "n", false},
           {"yy, Backspace", {Type("y"), Type("y"), backspace, Key(VkEnter)}, "y", true},
           {"Backspace on nothing", {backspace, Type("y"), Key(VkEnter)}, "y", true},
           {"a space is dropped", {Type("y"), Type(" "), Key(VkEnter)}, "y", true},
           {"control characters are dropped", {Type("\t"), Type("y"), Key(VkEnter)}, "y", true},
       }) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    ScriptSteps(c.typing);
    const std::string answer = PromptLine("Sure? ");
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(IsYesAnswer(answer), c.yes);
  }
}

TEST_F(PromptsTest, OneTypedCharacterIsTakenEachPass) {
  ScriptSteps({[] {
    headless::TypeText("ab");
    headless::Press(VkEnter);
  }});
  EXPECT_EQ(PromptLine(""), "a") << "Enter is read in the pass that takes the first character";
}

TEST_F(PromptsTest, TheQuestionIsDrawnOverTheFrozenPicture) {
  SetDrawColour(0, 0, 200);
  FillRectangle(0, 0, 800, 600);
  PresentScreen(-1);
  ScriptSteps({Type("y"), [] { headless::SaveScreenshot(QV_BINARY_DIR "/prompt_line.png"); }, Key(VkEnter)}, 2);
  PromptLine("Clear this room? ");
  EXPECT_EQ(headless::PixelOf(600, 5), 0xFF0000C8u) << "the picture right of the bar";
  EXPECT_EQ(headless::PixelOf(510, 15), 0xFF000000u) << "the black bar";
  EXPECT_EQ(headless::PixelOf(400, 300), 0xFF0000C8u);
}

// Rooms (0, 0) and (2, 1) with a cell set in each, (2, 1) current, named.
class ClearPromptTest : public PromptsTest {
 protected:
  void SetUp() override {
    PromptsTest::SetUp();
    RoomUsed[2][1] = 1;
    RoomCount = 2;
    LevelMap.Set(5, 5, TileBrick);
    LevelMap.Set(2 * 32 + 5, 24 + 5, TileBrick);
    CurrentRoomX = 2;
    CurrentRoomY = 1;
    CurrentLevelName = "Mine";
  }
};

struct ClearCase {
  const char* name;
  void (*confirm)();
  int firstPresent;   // the present after which typing reaches the prompt
  std::string typed;
  bool roomClearedKept;     // cell of (2, 1) emptied
  bool otherRoomCleared;    // cell of (0, 0) emptied
  std::string message;
  std::string levelName;
};

TEST_F(ClearPromptTest, WhatTheClearQuestionsDo) {
  for (const auto& c : std::vector<ClearCase>{
           {"clear room, y", ConfirmClearRoom, 2, "y", true, false, "LINE 60", ""},
           {"clear room, n", ConfirmClearRoom, 2, "n", false, false, "LINE 60", "Mine"},
           {"clear room, yes", ConfirmClearRoom, 2, "yes", false, false, "LINE 60", "Mine"},
           {"clear all, Y", ConfirmClearAllRooms, 1, "Y", true, true, "", ""},
           {"clear all, Enter", ConfirmClearAllRooms, 1, "", false, false, "LINE 121", "Mine"},
       }) {
    SCOPED_TRACE(c.name);
    SetUp();
    ScriptSteps(TypedLine(c.typed), c.firstPresent);
    c.confirm();
    EXPECT_EQ(LevelMap(2 * 32 + 5, 24 + 5) == TileEmpty, c.roomClearedKept);
    EXPECT_EQ(LevelMap(5, 5) == TileEmpty, c.otherRoomCleared);
    EXPECT_EQ(EditorMessage, c.message);
    EXPECT_EQ(CurrentLevelName, c.levelName);
    EXPECT_EQ(MessageTimer, MessageFrames) << "the question is shown on the message line";
    EXPECT_EQ(CurrentRoomX, 2) << "the current room stays, even when it no longer exists";
  }
}

TEST_F(ClearPromptTest, KeysPressedBeforeTheQuestionDoNotAnswerIt) {
  headless::TypeText("y");
  headless::PumpNow();
  ScriptSteps(TypedLine(""), 2);
  ConfirmClearRoom();
  EXPECT_EQ(LevelMap(2 * 32 + 5, 24 + 5), TileBrick);
}

// Keys and clicks made while a question waits are forgotten with it, so the
// editor's keys (styles, panels, load, leave) and a placement do not follow.
TEST_F(ClearPromptTest, NothingMadeDuringAQuestionReachesTheEditor) {
  for (void (*confirm)() : {ConfirmClearRoom, ConfirmClearAllRooms}) {
    SetUp();
    ClickDelay = 0;
    ScriptSteps({Key('A'), Key('3'), Key(VkSpace), Key(VkEscape), Key(VkF1 + 4), ClickAt(100, 100),
                 [] { headless::ButtonDown(MouseRight); }, Type("n"), Key(VkEnter)},
                1);
    confirm();
    for (int vk : {int('A'), int('3'), VkSpace, VkEscape, VkF1 + 4, VkEnter}) EXPECT_EQ(KeyPresses(vk), 0) << vk;
    EXPECT_EQ(NextTypedChar(), 0);
    EXPECT_EQ(ButtonPresses(MouseLeft), 0);
    EXPECT_EQ(ButtonHeld(MouseRight), 0);
    EXPECT_EQ(ClickDelay, EditorClickDelay);
  }
}

// Save as, with the requester answered from the headless queue.
class SaveAsTest : public PromptsTest {
 protected:
  const Bytes old = {9, 9, 9};
  void SetUp() override {
    PromptsTest::SetUp();
    WritePlayerLevel("Old", old);
  }
};

struct SaveAsCase {
  const char* name;
  std::string chosen;      // "" cancels
  std::string typed;       // the answer to the overwrite question, when asked
  bool asked;
  std::string file;        // the file that must hold the level afterwards, "" for none
};

TEST_F(SaveAsTest, TheOverwriteQuestionAndItsAnswers) {
  for (const auto& c : std::vector<SaveAsCase>{
           {"cancel", "", "", false, ""},
           {"a new name", "New", "", false, "New"},
           {"existing, y", "Old", "y", true, "Old"},
           {"existing, Y", "Old", "Y", true, "Old"},
           {"existing, yes", "Old", "yes", true, ""},
           {"existing, Enter", "Old", "", true, ""},
           {"existing, n", "Old", "n", true, ""},
           {"existing, from another folder", "/elsewhere/Old", "y", true, "Old"},
           {"a name only other folders have", "/elsewhere/Fresh", "", false, "Fresh"},
           {"existing in another letter case, y", "OLD", "y", true, "Old"},
           {"existing in another letter case, n", "/elsewhere/old", "n", true, ""},
       }) {
    SCOPED_TRACE(c.name);
    SetUp();
    headless::QueueFileAnswer(c.chosen);
    ScriptSteps(TypedLine(c.typed), 1);
    headless::KeyDown(VkF1 + 6);
    SaveLevelAs();
    EXPECT_EQ(headless::FileRequests(), 1) << "no second requester after a no";
    const auto request = headless::LastFileRequest();
    EXPECT_EQ(request.title, Lang[123]);
    EXPECT_EQ(request.fileTypes, "");
    EXPECT_EQ(request.saveFlag, 1);
    EXPECT_EQ(request.startFolder, LevelDir);
    EXPECT_EQ(headless::PresentCount() > 0, c.asked);
    if (c.file.empty()) {
      EXPECT_EQ(PlayerLevel("Old"), old);
      EXPECT_EQ(CurrentLevelName, "");
    } else {
      EXPECT_EQ(PlayerLevel(c.file).size(), 790u);
      EXPECT_EQ(CurrentLevelName, c.file);
    }
    EXPECT_EQ(EditorMessage, "") << "save as always ends with an empty message";
    EXPECT_EQ(ClickDelay, EditorClickDelay);
    EXPECT_EQ(KeyHeld(VkF1 + 6), 0);
    EXPECT_EQ(KeyPresses(VkEnter), 0);
  }
}

// Only a regular file is a level to overwrite: a folder of that name asks
// nothing, and the save into its place fails without touching it and says so.
TEST_F(SaveAsTest, AFolderOfThatNameIsNotALevel) {
  MakeFolder(LevelDir + "Folder");
  headless::QueueFileAnswer("Folder");
  ScriptSteps(TypedLine("y"));
  SaveLevelAs();
  EXPECT_EQ(headless::PresentCount(), 0) << "no overwrite question";
  EXPECT_EQ(PathKind(LevelDir + "Folder"), PathFolder);
  EXPECT_EQ(CurrentLevelName, "");
  EXPECT_EQ(EditorMessage, Lang[LangLevelNotSaved]);
}

struct FailedSaveAsCase {
  const char* name;
  std::string chosen;
  std::function<void(const std::string& levelDir)> arrange;
};

// A save as that writes nothing leaves the level's name and the old file,
// and the message line says the level was not saved.
TEST_F(SaveAsTest, ASaveThatFailsSaysSo) {
  for (const auto& c : std::vector<FailedSaveAsCase>{
           {"a read-only level", "Old", [](const std::string& dir) { chmod((dir + "Old").c_str(), 0444); }},
           {"the disk fills up", "New", [](const std::string&) { headless::FailNthStore(1); }},
           {"the folder is gone", "New", [](const std::string& dir) { LevelDir = dir + "Gone/"; }},
       }) {
    SCOPED_TRACE(c.name);
    SetUp();
    CurrentLevelName = "Mine";
    c.arrange(folder.Path() + "/PlayerLevels/");
    headless::QueueFileAnswer(c.chosen);
    ScriptSteps(TypedLine("y"));
    SaveLevelAs();
    EXPECT_EQ(EditorMessage, Lang[LangLevelNotSaved]);
    EXPECT_EQ(MessageTimer, MessageFrames);
    EXPECT_EQ(CurrentLevelName, "Mine");
    EXPECT_EQ(PlayerLevel("Old"), old);
    EXPECT_EQ(PathKind(folder.File("PlayerLevels/New")), PathMissing);
    chmod(folder.File("PlayerLevels/Old").c_str(), 0644);
  }
}

}  // namespace
