/*
 * Fills the shared FileNames, FileTypes and FileSizes arrays from one folder, filtered by
 * extension and sorted by name, and leaves FileListCount and FileListSel describing them. It also
 * shortens paths for display, runs a text field driven by whole key presses, and opens the file
 * requester over the editor's picture with the refusal texts set first. LegacyAskForFile and
 * AskAndLoadLevel both end in AskForFileInEditor, the second through LoadFromRequester.
 * fileBrowsingReset hands ResetFileBrowsingState to GameStateReset, which puts both counters back
 * to 0.
 */
#include "editor/file_browsing.h"

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/panels.h"
#include "game/lang_lines.h"
#include "game/game_reset.h"
#include "game/level_file.h"
#include "game/settings.h"
#include "game/startup.h"
#include "game/text.h"
#include "platform/platform.h"

#include <algorithm>
#include <utility>

// The number of leading entries of the three file arrays that belong to the last listing; 0 when
// the folder could not be opened.
int FileListCount = 0;
int FileListSel = 0;

namespace {

constexpr int FieldCharPixels = 8;
constexpr int KeyDeleteForward = 4;
constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;
constexpr int KeyCursorRight = 30;
constexpr int KeyCursorLeft = 31;
constexpr int SmallLetterBeforeA = 96;   // codes above this and up to caseLimit AND 'z' are capitalised
constexpr int CapitalOffset = 32;

// Whether the listing takes the entry: its text after the first "." equals
// the filter's text before its first ":", the filter is empty, or it is a folder.
bool ListingTakes(const std::string& name, const std::string& filter, int kind) {
  if (filter.empty() || kind == PathFolder) return true;
  const std::string wanted = filter.substr(0, filter.find(':'));
  // With filter "lev:Levels" the wanted text is "lev": "mine.lev" is taken, but "a.b.lev" is not,
  // since its text after the first dot is "b.lev". A name with no dot is compared whole.
  const std::size_t dot = name.find('.');
  const std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
  return extension == wanted;
}

void SwapFileEntries(int a, int b) {
  std::swap(FileNames[a], FileNames[b]);
  std::swap(FileTypes[a], FileTypes[b]);
  std::swap(FileSizes[a], FileSizes[b]);
}

// Stable, ignoring case: neighbours change places only when strictly out of order.
void SortFileEntries() {
  // Each pass compares upper-cased copies of neighbours and repeats until a pass makes no swap.
  // For example, "b" then "A" swap because "B" > "A".
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 1; i < FileListCount; ++i)
      if (ToUpperCase(FileNames[i - 1]) > ToUpperCase(FileNames[i])) {
        SwapFileEntries(i - 1, i);
        changed = true;
      }
  }
}

void DrawTextFieldBox(int x, int y, int width, int cursor) {
  SetDrawColour(0, 0, 0);
  // The black ground is 12 pixels high: the 8-pixel character line plus 2 pixels above and below.
  // Its width is 8 per character plus 4.
  FillRectangle(x - 2, y - 2, FieldCharPixels * width + 4, 12);
  SetDrawColour(255, 255, 255);
  const int right = x + FieldCharPixels * width + 2;
  const int bottom = y + 10;
  DrawSegment(x - 2, y - 2, right, y - 2);
  DrawSegment(right, y - 2, right, bottom);
  DrawSegment(right, bottom, x - 2, bottom);
  DrawSegment(x - 2, bottom, x - 2, y - 2);
  // With the cursor at the field's full width, its square would lie past the right border, so none
  // is drawn.
  if (cursor < width) {
    const int cx = x + FieldCharPixels * cursor;
    DrawSegment(cx, y, cx + 8, y);
    DrawSegment(cx + 8, y, cx + 8, y + 8);
    DrawSegment(cx + 8, y + 8, cx, y + 8);
    DrawSegment(cx, y + 8, cx, y);
  }
}

void ResetFileBrowsingState() {
  FileListCount = 0;
  FileListSel = 0;
}
const GameStateReset fileBrowsingReset(ResetFileBrowsingState);

}  // namespace

void ListDirectorySorted(const std::string& folder, const std::string& filter) {
  const FolderListing listing = OpenFolderListing(folder);
  FileListCount = 0;
  if (!listing) return;
  // The arrays may not have been created by start-up: nothing is stored past them.
  const int capacity = std::min<int>(FileListCapacity, int(FileNames.size()));
  int n = 0;
  // Stops at the empty name that ends the listing, or once capacity entries are stored. Entries
  // after that are not listed.
  for (std::string name = NextFolderEntry(listing); !name.empty() && n < capacity; name = NextFolderEntry(listing)) {
    if (name == "." || name == "..") continue;
    const int kind = PathKind(folder + name);
    if (!ListingTakes(name, filter, kind)) continue;
    FileNames[n] = name;
    FileTypes[n] = kind;
    // A file's size is its length narrowed to int. A folder's size is 0, and any other kind is -1.
    FileSizes[n] = kind == PathFile ? int(FileLength(folder + name)) : (kind == PathFolder ? 0 : -1);
    ++n;
  }
  FileListCount = n;
  FileListSel = 0;
  // Sorting comes after FileListCount is set, because SortFileEntries only looks at the first
  // FileListCount entries.
  SortFileEntries();
  CloseFolderListing(listing);
}

void ScanCharacters(int a, int b, const std::string& text) {
  (void)a;
  (void)b;
  (void)text;
}

std::string AbbreviatePath(const std::string& path) {
  if (path.empty()) return path;
  std::string p = ToUpperCase(path.substr(0, 1)) + path.substr(1);
  if (p.size() <= std::size_t(AbbreviatedPathLength)) return p;
  // The last separator before the final character; without one, the tail is
  // the final character alone.
  const std::size_t separator = p.find_last_of("/\\", p.size() - 2);
  const std::size_t tail = separator == std::string::npos ? p.size() - 1 : separator;
  return (p.substr(0, 3) + ".." + p.substr(tail)).substr(0, AbbreviatedPathLength);
}

std::string EditTextField(int x, int y, std::string text, const std::string& allowed, int width,
                          int centreX, int centreY, int caseLimit) {
  // A negative width counts as 0, so no character can ever be inserted.
  width = std::max(width, 0);
  // 4 * width is half the field's pixel width at 8 pixels a character. 4 is half the 8-pixel line
  // height.
  if (centreX != 0) x -= 4 * width;
  if (centreY != 0) y -= 4;
  // Pending keys are cleared, so nothing typed before the field opens is read as input.
  ClearKeyboard(1);
  int cursor = int(text.size());
  for (;;) {
    DrawTextFieldBox(x, y, width, cursor);
    PresentScreen(-1);
    int k = WaitForKeyPress();
    // caseLimit & 'z' is the upper bound: 0 when caseLimit is 0, so no letter changes, and 122
    // when caseLimit is 255, so a..z become A..Z.
    if (k > SmallLetterBeforeA && k <= (caseLimit & 'z')) k -= CapitalOffset;
    const bool insertable = k != KeyEnter && allowed.find(static_cast<char>(k)) != std::string::npos;
    // In a full field, an allowed character matches none of the later keys and is dropped.
    if (insertable && int(text.size()) < width) {
      text.insert(text.begin() + cursor, static_cast<char>(k));
      ++cursor;
    } else if (k == KeyBackspace && cursor > 0) {
      text.erase(--cursor, 1);
    } else if (k == KeyDeleteForward && cursor < int(text.size())) {
      text.erase(cursor, 1);
    } else if (k == KeyEscape) {
      text.clear();
      cursor = 0;
    } else if (k == KeyCursorLeft && cursor > 0) {
      --cursor;
    } else if (k == KeyCursorRight && cursor < int(text.size())) {
      ++cursor;
    } else if (k == KeyEnter) {
      ClearKeyboard(1);
      return text;
    }
  }
}

std::string AskForFileInEditor(const std::string& title, const std::string& fileTypes, int saveFlag,
                               const std::string& folder) {
  // The refusal texts are handed over before the requester opens, and the cover is drawn so the
  // requester sits over the room without the pointer.
  FileRequesterRefusals(Lang[LangUnusableFileName], Lang[LangNoSuchFile]);
  DrawEditorCover();
  return AskForFile(title, fileTypes, saveFlag, folder);
}

std::string LegacyAskForFile(const std::string& title, int unused1, const std::string& path,
                             const std::string& fileTypes, int unused2, int unused3, int saveFlag) {
  (void)unused1;
  (void)unused2;
  (void)unused3;
  std::string types = fileTypes;
  // For example, "lev:txt" becomes "lev,txt".
  std::replace(types.begin(), types.end(), ':', ',');
  return AskForFileInEditor(title, types, saveFlag, path);
}

void AskAndLoadLevel() { LoadFromRequester(); }
