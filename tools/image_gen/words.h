// The words the language pictures carry: 0 English, 1 French, 2 German,
// 3 Italian. Texts are UTF-8 within Latin-1.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct Words {
  std::string menu[6];   // start, help, tutorial, editor, options, quit
  std::string score, keyHelp, keyMap, keyRetry, keySolution;
  std::string helpHeading;
  std::vector<std::pair<std::string, std::string>> playKeys;
  std::string editorHeading;
  std::vector<std::pair<std::string, std::string>> editorKeys;
};

const Words& WordsOf(int language);
