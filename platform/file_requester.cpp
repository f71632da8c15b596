/*
 * A modal file requester drawn over a copy of the screen. RunFileRequester saves the caller's
 * drawing state and captures the screen into a backdrop image. It then lists the matching files
 * and loops: draw the box, present, handle keys, then handle clicks, until a name is accepted or
 * the requester is cancelled. Requester keeps the list, selection, scroll position, typed name and
 * refusal text between passes, and Confirm checks names through RequesterAccepts. The refusal
 * lines set by FileRequesterRefusals persist across runs until ResetFileRequester empties them.
 */
#include "platform/file_requester.h"

#include "platform/platform.h"

#include <algorithm>
#include <cctype>

namespace {

// Upper bound on entries kept from one folder listing; later entries are not read.
constexpr int MaxListed = 1000;
constexpr int VkPageUp = 33;
constexpr int VkPageDown = 34;
constexpr int VkEnd = 35;
constexpr int VkHome = 36;

// The box and its parts, in screen pixels.
constexpr int BoxX = 150, BoxY = 90, BoxW = 500, BoxH = 380;
constexpr int Margin = 12;
constexpr int LineH = 16;
constexpr int ListX = BoxX + Margin, ListY = BoxY + 40;
// 500 - 24 - 24 = 452 pixels, so ScrollX = 162 + 452 + 4 = 618 and the scroll buttons end at 638,
// which is the box's right edge minus the margin.
constexpr int ListW = BoxW - 2 * Margin - 24;   // room for the scroll buttons on the right
constexpr int ListLines = 16;
constexpr int ScrollX = ListX + ListW + 4, ScrollW = 20;
// 130 + 16 * 16 + 12 = 398 for the name field, and the buttons sit at 430, ending at 454 inside a
// box that ends at 470.
constexpr int FieldY = ListY + ListLines * LineH + 12;
constexpr int ButtonY = FieldY + 32, ButtonW = 100, ButtonH = 24;
// OK starts at 650 - 224 = 426 and Cancel at 650 - 112 = 538, with a margin between them and after
// Cancel.
constexpr int OkX = BoxX + BoxW - 2 * (ButtonW + Margin), CancelX = BoxX + BoxW - (ButtonW + Margin);
// 476 / 8 = 59 characters, counting 8 pixels per character of system text.
constexpr int TextColumns = (BoxW - 2 * Margin) / 8;
constexpr int FirstPrintableCode = 32;

// The game's lines for a refused name.
std::string UnusableNameText;
std::string NoSuchFileText;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsSolution(const std::string& name) { return EndsWith(Lower(name), ".sol"); }

// The types form a comma-separated, case-insensitive list, and an empty list accepts every name.
// For "Level.MAP" with "map,txt", the extension "map" equals the first piece. The last piece is
// taken to the end because npos - start reaches past it.
bool MatchesTypes(const std::string& name, const std::string& fileTypes) {
  if (fileTypes.empty()) return true;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = Lower(name.substr(dot + 1));
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = fileTypes.find(',', start);
    if (Lower(fileTypes.substr(start, comma - start)) == extension) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

// An empty folder stays empty, so folder + name remains a relative name.
std::string FolderWithSlash(std::string folder) {
  std::replace(folder.begin(), folder.end(), '\\', '/');
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool Inside(int px, int py, int x, int y, int w, int h) { return px >= x && px < x + w && py >= y && py < y + h; }

// Outlines the inside edge pixels of the rectangle, so it lies on the same pixels as a
// FillRectangle of that size.
void Frame(int x, int y, int w, int h) {
  DrawSegment(x, y, x + w - 1, y);
  DrawSegment(x + w - 1, y, x + w - 1, y + h - 1);
  DrawSegment(x + w - 1, y + h - 1, x, y + h - 1);
  DrawSegment(x, y + h - 1, x, y);
}

void Button(int x, int y, int w, const std::string& label) {
  SetDrawColour(60, 60, 90);
  FillRectangle(x, y, w, ButtonH);
  SetDrawColour(255, 255, 255);
  Frame(x, y, w, ButtonH);
  // The label is centred horizontally and set 4 pixels down inside the 24-pixel button.
  DrawSystemText(label, x + (w - SystemTextWidth(label)) / 2, y + 4);
}

// A small arrow with its tip at the pointer, outlined so it shows on any colour.
void DrawArrowPointer(int x, int y) {
  SetDrawColour(0, 0, 0);
  // The black shape is 13 rows tall and one pixel wider on each side, so it shows as a border
  // around the 10 white rows drawn next.
  for (int i = 0; i <= 12; ++i) DrawSegment(x - 1, y + i, x + i / 2 + 1, y + i);
  SetDrawColour(255, 255, 255);
  for (int i = 1; i <= 10; ++i) DrawSegment(x, y + i, x + i / 2, y + i);
}

// What one run of the requester holds between passes.
struct Requester {
  std::string title;
  std::string folder;
  int saveFlag = 0;
  std::vector<std::string> files;
  int selected = -1;   // the line chosen in the list, -1 for none
  int top = 0;         // the first line shown
  std::string field;   // the name that Enter or OK would choose
  std::string refusal; // why the last name could not be chosen

  void Select(int line) {
    if (files.empty()) return;
    selected = std::clamp(line, 0, int(files.size()) - 1);
    field = files[selected];
    refusal.clear();
    if (selected < top) top = selected;
    if (selected >= top + ListLines) top = selected - ListLines + 1;
  }

  // Top stays within [0, size - 16]; with 16 files or fewer the max keeps it at 0.
  void Scroll(int lines) { top = std::clamp(top + lines, 0, std::max(0, int(files.size()) - ListLines)); }

  // The name to return, or "" when it is refused (the reason is shown).
  std::string Confirm() {
    // folder already ends in a slash, because RunFileRequester stores it through FolderWithSlash.
    if (RequesterAccepts(folder, field, saveFlag)) return folder + field;
    refusal = saveFlag ? UnusableNameText : NoSuchFileText;
    return "";
  }

  void Draw(const Image& backdrop) const;
};

void Requester::Draw(const Image& backdrop) const {
  SetDrawColour(255, 255, 255);
  DrawFrame(backdrop, 0, 0, 0);
  SetDrawColour(24, 24, 40);
  FillRectangle(BoxX, BoxY, BoxW, BoxH);
  SetDrawColour(255, 255, 255);
  Frame(BoxX, BoxY, BoxW, BoxH);
  DrawSystemText(title.substr(0, TextColumns), BoxX + Margin, BoxY + Margin);

  SetDrawColour(0, 0, 0);
  FillRectangle(ListX, ListY, ListW, ListLines * LineH);
  for (int line = top; line < std::min(int(files.size()), top + ListLines); ++line) {
    const int y = ListY + (line - top) * LineH;
    if (line == selected) {
      SetDrawColour(70, 90, 170);
      FillRectangle(ListX, y, ListW, LineH);
    }
    SetDrawColour(255, 255, 255);
    // The name is cut to 452 / 8 - 1 = 55 characters.
    DrawSystemText(files[line].substr(0, ListW / 8 - 1), ListX + 4, y);
  }
  SetDrawColour(160, 160, 160);
  Frame(ListX - 1, ListY - 1, ListW + 2, ListLines * LineH + 2);
  Button(ScrollX, ListY, ScrollW, "^");
  Button(ScrollX, ListY + ListLines * LineH - ButtonH, ScrollW, "v");

  SetDrawColour(0, 0, 0);
  FillRectangle(ListX, FieldY, BoxW - 2 * Margin, LineH + 4);
  SetDrawColour(255, 255, 255);
  Frame(ListX, FieldY, BoxW - 2 * Margin, LineH + 4);
  // The underscore marks the cursor; a long name shows only its last 58 characters, so the end
  // being typed stays visible.
  const std::string shown = field + "_";
  const int columns = (BoxW - 2 * Margin) / 8 - 1;
  DrawSystemText(shown.size() > std::size_t(columns) ? shown.substr(shown.size() - columns) : shown, ListX + 4,
                 FieldY + 2);
  if (!refusal.empty()) {
    SetDrawColour(255, 90, 90);
    DrawSystemText(refusal, ListX, ButtonY + 4);
  }
  Button(OkX, ButtonY, ButtonW, "OK");
  Button(CancelX, ButtonY, ButtonW, "Cancel");
}

// The drawing state of the caller, put back when the requester ends.
struct DrawingState {
  int r, g, b, blend, clipX, clipY, clipW, clipH, offsetX, offsetY;
  double alpha;
  static DrawingState Save() {
    DrawingState s{};
    GetDrawColour(s.r, s.g, s.b);
    s.blend = GetBlendMode();
    s.alpha = GetDrawAlpha();
    GetClipRect(s.clipX, s.clipY, s.clipW, s.clipH);
    GetDrawOffset(s.offsetX, s.offsetY);
    return s;
  }
  void Restore() const {
    SetDrawColour(r, g, b);
    SetBlendMode(blend);
    SetDrawAlpha(alpha);
    SetClipRect(clipX, clipY, clipW, clipH);
    SetDrawOffset(offsetX, offsetY);
  }
};

// One pass of keys: the name chosen, or "" to go on; Esc sets `cancelled`.
std::string HandleKeys(Requester& q, bool& cancelled) {
  if (KeyPresses(VkEscape)) {
    cancelled = true;
    return "";
  }
  if (KeyPresses(VkUp)) q.Select(q.selected - 1);
  if (KeyPresses(VkDown)) q.Select(q.selected + 1);
  if (KeyPresses(VkPageUp)) q.Select(q.selected - ListLines);
  if (KeyPresses(VkPageDown)) q.Select(q.selected + ListLines);
  if (KeyPresses(VkHome)) q.Select(0);
  if (KeyPresses(VkEnd)) q.Select(int(q.files.size()) - 1);
  if (KeyPresses(VkBackspace) && !q.field.empty()) {
    q.field.pop_back();
    q.refusal.clear();
  }
  // Editing keys come as presses above; only printable characters are typed in.
  for (int c = NextTypedChar(); c != 0; c = NextTypedChar())
    if (c >= FirstPrintableCode && c != 127 && int(q.field.size()) < MaxFileNameLength) {
      q.field += static_cast<char>(c);
      q.refusal.clear();
    }
  // Enter is checked after the typed characters, so a name typed in the same pass is the one
  // confirmed.
  return KeyPresses(VkEnter) ? q.Confirm() : "";
}

// One pass of the left button, as HandleKeys.
std::string HandleClick(Requester& q, bool& cancelled) {
  // Cancel is tested before OK, and the list is tested last; areas do not overlap, so at most one
  // acts.
  if (!ButtonPresses(MouseLeft)) return "";
  const int x = PointerX(), y = PointerY();
  if (Inside(x, y, CancelX, ButtonY, ButtonW, ButtonH)) {
    cancelled = true;
    return "";
  }
  if (Inside(x, y, OkX, ButtonY, ButtonW, ButtonH)) return q.Confirm();
  if (Inside(x, y, ScrollX, ListY, ScrollW, ButtonH)) q.Scroll(-1);
  if (Inside(x, y, ScrollX, ListY + ListLines * LineH - ButtonH, ScrollW, ButtonH)) q.Scroll(1);
  if (Inside(x, y, ListX, ListY, ListW, ListLines * LineH)) {
    // A click on the line already selected confirms it; a click on another line only selects it.
    const int line = q.top + (y - ListY) / LineH;
    // Clicks on empty rows below the last file do nothing.
    if (line >= int(q.files.size())) return "";
    if (line == q.selected) return q.Confirm();
    q.Select(line);
  }
  return "";
}

}  // namespace

// Keeps usable names of plain files that are not ".sol" files and match the types. It stops at the
// first empty entry name or after 1000 kept. The names are sorted ignoring case, and the stable
// sort keeps listing order for names that differ only in case.
std::vector<std::string> RequesterFiles(const std::string& folder, const std::string& fileTypes) {
  std::vector<std::string> files;
  const FolderListing listing = OpenFolderListing(folder);
  if (!listing) return files;
  for (std::string name = NextFolderEntry(listing); !name.empty() && int(files.size()) < MaxListed;
       name = NextFolderEntry(listing))
    if (IsUsableFileName(name) && PathKind(FolderWithSlash(folder) + name) == PathFile && !IsSolution(name) &&
        MatchesTypes(name, fileTypes))
      files.push_back(name);
  CloseFolderListing(listing);
  std::stable_sort(files.begin(), files.end(),
                   [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  return files;
}

void FileRequesterRefusals(const std::string& unusableName, const std::string& noSuchFile) {
  UnusableNameText = unusableName;
  NoSuchFileText = noSuchFile;
}

void ResetFileRequester() { FileRequesterRefusals("", ""); }

bool RequesterAccepts(const std::string& folder, const std::string& name, int saveFlag) {
  // Saving accepts any usable name that is not a folder, existing or not; loading needs an
  // existing file.
  if (!IsUsableFileName(name) || IsSolution(name)) return false;
  const int kind = PathKind(FolderWithSlash(folder) + name);
  return saveFlag != 0 ? kind != PathFolder : kind == PathFile;
}

std::string RunFileRequester(const std::string& title, const std::string& fileTypes, int saveFlag,
                             const std::string& folder) {
  const DrawingState caller = DrawingState::Save();
  // The requester draws in whole-screen coordinates, whatever offset and clip the caller had.
  SetDrawOffset(0, 0);
  SetClipRect(0, 0, ScreenWidth(), ScreenHeight());
  SetBlendMode(BlendMasked);
  SetDrawAlpha(1.0);
  // The screen as the game left it is kept, so each pass redraws it under the box.
  const Image backdrop = CreateBlankImage(ScreenWidth(), ScreenHeight(), 1, 0);
  CaptureToFrame(backdrop, 0, 0, 0);

  Requester q;
  q.title = title;
  q.folder = FolderWithSlash(folder);
  q.saveFlag = saveFlag;
  q.files = RequesterFiles(folder, fileTypes);
  // The press that opened the requester must not choose anything in it.
  ClearKeyboard(1);
  ClearMouse();

  std::string chosen;
  bool cancelled = false;
  while (chosen.empty() && !cancelled) {
    q.Draw(backdrop);
    DrawArrowPointer(PointerX(), PointerY());
    PresentScreen(-1);
    chosen = HandleKeys(q, cancelled);
    // Clicks are handled only when the keys neither chose a name nor cancelled.
    if (chosen.empty() && !cancelled) chosen = HandleClick(q, cancelled);
  }

  SetDrawColour(255, 255, 255);
  // Redrawing the backdrop removes the box before the caller's state returns.
  DrawFrame(backdrop, 0, 0, 0);
  caller.Restore();
  ClearKeyboard(1);
  ClearMouse();
  // A cancelled requester returns an empty name.
  return cancelled ? std::string() : chosen;
}
