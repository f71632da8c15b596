// The lines of Lang, the language file's texts, that the game shows by
// number. Every language file keeps its lines in this order.
#pragma once

constexpr int LangFirstLessonTitle = 0;   // 0..10: the titles of lessons 1 to 11
constexpr int LangLessonPrefix = 42;      // "Lesson ", before a lesson's number
constexpr int LangLevelPrefix = 43;       // "Level ", before a level's number or name
constexpr int LangPressToStart = 44;      // under the intro card
constexpr int LangCongratulations = 45;   // the ending's five lines, top to bottom
constexpr int LangAllLevelsDone = 46;
constexpr int LangGoldGivenUp = 47;
constexpr int LangThanks = 48;
constexpr int LangPressSpace = 49;
constexpr int LangGameOver = 50;
constexpr int LangLevelNotSaved = 52;     // the editor's message after a save that failed
constexpr int LangReplay = 55;            // blinks while a solution plays
constexpr int LangLevelLoaded = 58;       // the editor's messages after a load
constexpr int LangCannotOpenLevel = 59;
constexpr int LangTutorial = 61;          // over a lesson's play
constexpr int LangChooseLesson = 131;
constexpr int LangChooseHint = 132;       // under both selection screens
constexpr int LangFirstToolName = 147;    // 147..176: the names of tools 1 to 30
constexpr int LangUnusableFileName = 177; // the file requester refuses a typed name
constexpr int LangNoSuchFile = 178;       // the file requester has no file of the name to open
