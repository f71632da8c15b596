// The key redefinition screen, its key-name table and the full-screen text
// entry.
#include "game/key_redefinition.h"

#include "game/dialog.h"
#include "game/game_reset.h"
#include "game/resources.h"
#include "game/text.h"
#include "platform/platform.h"

#include <algorithm>

std::array<std::array<std::string, 2>, KeyTableRows> KeyTable;
std::array<int, ChosenKeyCount> KeyCodes = {};
std::array<std::string, ChosenKeyCount> KeyNames;
int KeysChosen = 0;

namespace {

const char* const KeyNamesFile = "keys.cfg";
const char* const ChosenKeysFile = "dKeys.cfg";
// Pause after the fifth key is taken, before the screen returns.
constexpr int ChoiceEndPauseMs = 200;

// Free places must hold 0 and empty names: CaptureKeyPress appends to a name with += and treats
// code 0 as already chosen.
void ForgetChosenKeys() {
  KeyCodes.fill(0);
  for (auto& name : KeyNames) name.clear();
  KeysChosen = 0;
}

void ResetKeyRedefinitionState() {
  for (auto& row : KeyTable) row = {};
  ForgetChosenKeys();
}
const GameStateReset keyRedefinitionReset(ResetKeyRedefinitionState);

bool AlreadyChosen(int code) { return std::find(KeyCodes.begin(), KeyCodes.end(), code) != KeyCodes.end(); }

// One byte per place, five in all, in choice order; if the file cannot be created nothing is
// written.
void WriteChosenKeys() {
  Stream stream = CreateForWriting(ChosenKeysFile);
  if (!stream) return;
  for (int code : KeyCodes) StoreByte(stream, code);
  CloseByteStream(stream);
}

}  // namespace

void LoadKeyNames() {
  Stream stream = OpenForReading(KeyNamesFile);
  if (!stream) return;
  // Row 0 is never filled, so reading stops at row 100 or at the file's end, whichever comes
  // first.
  for (int row = 1; row < KeyTableRows && !StreamAtEnd(stream); ++row) {
    const std::string line = FetchLine(stream);
    const std::size_t comma = line.find(',');
    // For "Space,57" column 1 gets "Space" and column 0 "57"; a line without a comma gets an empty
    // name and the whole line as code text.
    KeyTable[row][1] = comma == std::string::npos ? std::string() : line.substr(0, comma);
    KeyTable[row][0] = comma == std::string::npos ? line : line.substr(comma + 1);
  }
  CloseByteStream(stream);
}

std::string KeyNameOf(int code) {
  const std::string text = std::to_string(code);
  for (const auto& row : KeyTable) {
    if (row[0] == text) return row[1];
  }
  return std::string();
}

// Esc is asked before every code, so its press is always taken by the
// cancel test and never chosen; code 0 matches the free places and is never
// chosen either.
void CaptureKeyPress() {
  // Once set, repeat stays true for the rest of this scan, so no later key is taken.
  bool repeat = false;
  for (int k = 0; k <= HighestKeyCode; ++k) {
    // Esc only marks the answer; the choice still runs until five keys are held, and
    // RedefineKeysScreen reads the mark afterwards.
    if (KeyPresses(VkEscape) > 0) DialogAnswer = 1;
    if (KeyPresses(k) == 0) continue;
    if (AlreadyChosen(k) || repeat || KeysChosen >= ChosenKeyCount) {
      repeat = true;
      continue;
    }
    KeyCodes[KeysChosen] = k;
    KeyNames[KeysChosen] += KeyNameOf(k);
    KeysChosen += 1;
  }
}

void RedefineKeysScreen() {
  ForgetChosenKeys();
  LoadKeyNames();
  while (KeysChosen < ChosenKeyCount) {
    ClearScreen();
    TileInWhite(BackImage, 0, 0, 0);
    CaptureKeyPress();
    // Shows places 0 to KeysChosen, capped at 4; with two keys chosen it draws 0, 1 and the
    // still-empty 2.
    for (int i = 0; i <= std::min(KeysChosen, ChosenKeyCount - 1); ++i)
      DrawFixedText(ToUpperCase(KeyNames[i]), 130, 150 + 40 * i, 1);
    PresentScreen(-1);
  }
  // A nonzero answer means Esc was pressed: it is cleared and nothing is saved.
  if (DialogAnswer != 0) DialogAnswer = 0;
  else WriteChosenKeys();
  WaitMilliseconds(ChoiceEndPauseMs);
}

std::string FullScreenTextEntry(int x, int y, const std::string& prompt, int maxLength) {
  ClearKeyboard(1);
  std::string text;
  for (;;) {
    ClearScreen();
    DrawSystemText(prompt + " " + text, x, y);
    PresentScreen(-1);
    const int typed = WaitForKeyPress();
    if (typed == VkEscape) {
      text.clear();
    } else if (typed == VkBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (typed == VkEnter) {
      ClearKeyboard(1);
      return text;
    } else if (int(text.size()) < maxLength) {
      text += char(typed);
    }
  }
}
