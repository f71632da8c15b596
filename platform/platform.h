// The operations the game calls to reach the display, drawing, sound, input,
// timing and files. Everything here is shared by both backends: the SDL one
// that runs the real program and the headless one that tests and tools use.
//
// Text is a byte string with Latin-1 meaning (one character per byte) in
// every operation: file names, lines read from files, typed characters.
//
// A handle may be none (an empty Image, Sound or Stream, a Channel whose id
// is 0): every operation accepts none and then does nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------- display
// The picture is always 800x600; depth 0 opens a window, depth 32 full
// screen (scaled to fit the desktop, aspect kept). Opening closes any open
// display and starts the drawing state afresh: colour white, offset (0, 0),
// clip the whole screen, masked blending, alpha 1. The canvas is cleared to
// black. The mask colour, images, sounds and input state survive.
constexpr int CanvasWidth = 800;
constexpr int CanvasHeight = 600;

void WindowTitle(const std::string& title);   // applied to every window opened later
void OpenScreen(int width, int height, int depth, int rate);
void PresentScreen(int sync);   // shows the canvas, paced to the rate; the canvas keeps its content
void ClearScreen();             // the whole canvas to black, regardless of clip and offset
int ScreenWidth();
int ScreenHeight();
void HidePointer();             // the system pointer stays hidden for the rest of the run

// ---------------------------------------------------------- drawing state
// Colours are 0..255 per channel. Blend mode 3 is alpha blending with the
// global alpha; any other mode is masked drawing (the default).
constexpr int BlendMasked = 1;
constexpr int BlendAlpha = 3;

void SetDrawColour(int r, int g, int b);
void GetDrawColour(int& r, int& g, int& b);
void SetBlendMode(int mode);
int GetBlendMode();
void SetDrawAlpha(double alpha);   // clamped to 0..1
double GetDrawAlpha();
void SetTransparentColour(int r, int g, int b);   // the mask colour of images loaded afterwards
void SetClipRect(int x, int y, int w, int h);     // screen coordinates, not moved by the offset
void GetClipRect(int& x, int& y, int& w, int& h);
void SetDrawOffset(int x, int y);                 // added to every drawing position
void GetDrawOffset(int& x, int& y);

// ---------------------------------------------------------------- images
// An image is a picture cut into equal frames, numbered from 0 left to right
// and then top to bottom, with an anchor that is subtracted from the position
// it is drawn at. Pixels are 0xAARRGGBB with straight alpha.
struct ImageData;
using Image = std::shared_ptr<ImageData>;

constexpr int ImageMasked = 1;     // pixels of the mask colour become transparent
constexpr int ImageFiltered = 2;   // smoothed when scaled (nothing is scaled; kept for the game's flags)
constexpr int ImageReadable = 4;   // pixels can be read back (every image is readable here)
constexpr int ImageDynamic = 8;    // meant to be captured into
constexpr int DefaultImageFlags = ImageMasked | ImageFiltered;

// The path may name a built-in file with the prefix "incbin::" (any letter case).
// A PNG with an alpha channel of its own keeps it; in any other picture the
// mask colour (exact RGB) becomes alpha 0 and every other pixel alpha 255.
// A picture that cannot be read gives none.
Image LoadSingleImage(const std::string& path, int flags = DefaultImageFlags);
Image LoadImageStrip(const std::string& path, int frameWidth, int frameHeight, int frameCount,
                     int flags = DefaultImageFlags);
void SetImageAnchor(const Image& image, int ax, int ay);
int FrameWidth(const Image& image);
int FrameHeight(const Image& image);
int FrameCount(const Image& image);
Image CreateBlankImage(int width, int height, int frames, int flags = DefaultImageFlags);

// Copies a frame-sized area of the canvas from (sx, sy) in screen coordinates
// (neither the offset nor the clip apply). In a masked image the mask colour
// becomes transparent; every other pixel is opaque.
void CaptureToFrame(const Image& image, int frame, int sx, int sy);

struct Pixmap {
  const std::uint32_t* pixels = nullptr;   // first pixel of the frame
  int width = 0;
  int height = 0;
  int pitch = 0;   // pixels from one row to the next
};
Pixmap LockFramePixels(const Image& image, int frame);
void UnlockFramePixels(const Image& image, int frame);
std::uint32_t PixelAt(const Pixmap& pixmap, int x, int y);   // 0 outside the frame

// True when some pixel is covered by both placed frames with alpha >= 128 in
// both. Positions are any integers (room or level-wide pixels); anchors apply,
// the offset and the clip do not. An out-of-range frame overlaps nothing.
bool FramePixelsOverlap(const Image& a, int ax, int ay, int frameA,
                        const Image& b, int bx, int by, int frameB);

// --------------------------------------------------------------- drawing
// Positions are drawing coordinates: the offset is added, the clip applies.
//
// Pixel rules, the same in both backends:
// - Masked mode: an image pixel with alpha >= 128 replaces the canvas pixel,
//   any other is skipped; fills, segments, ellipses and text replace.
// - Mode 3: a source of alpha a (255 for fills, segments, ellipses, text)
//   weighs ea = round(a * alpha), and each channel becomes
//   (src * ea + dst * (255 - ea) + 127) / 255. The canvas stays opaque.
// - Frames are tinted by the drawing colour first: (c * k + 127) / 255 per
//   channel, so white leaves them unchanged.
// - FillEllipse fills the pixels whose centre lies inside or on the ellipse
//   inscribed in the rectangle, tested in exact integers: symmetric, and never
//   outside [x, x+w) x [y, y+h).
void FillRectangle(int x, int y, int w, int h);        // covers [x, x+w) x [y, y+h)
void DrawSegment(int x1, int y1, int x2, int y2);      // one pixel wide, both end points drawn
void FillEllipse(int x, int y, int w, int h);          // inside the rectangle (x, y, w, h)
void DrawFrame(const Image& image, int x, int y, int frame);   // out-of-range frame: nothing
void TileFrame(const Image& image, int x, int y, int frame);   // repeated over the whole clip, aligned to (x, y)
// FillRectangle under a picture that TileFrame(image, tileX, tileY, frame)
// draws over it next in white: the pixels those tiles will replace whatever
// lies under them (alpha 255 at full strength, alpha >= 128 in masked mode)
// are left alone, so the fill followed by the tiles gives exactly the pixels
// of the whole fill followed by them, at the cost of filling what shows
// through.
void FillRectangleUnderTiles(int x, int y, int w, int h, const Image& image, int tileX, int tileY, int frame);
void DrawSystemText(const std::string& text, int x, int y);    // built-in 8x16 Latin-1 font, current colour
int SystemTextWidth(const std::string& text);                  // 8 pixels a character
int SystemTextHeight(const std::string& text = std::string()); // 16

// Fonts of the system text that no screen selects; kept for the wrapper layer.
struct TextFontData;
using TextFont = std::shared_ptr<TextFontData>;
TextFont LoadTextFont(const std::string& name, int size, int style);
void SelectTextFont(const TextFont& font);   // none: the built-in font

// ----------------------------------------------------------------- sound
// A sound is decoded Ogg Vorbis; a looping one (music) stays compressed and
// is decoded while it plays. A channel is one playing of a sound. Channel ids
// are never reused, so a stale handle never reaches a later sound.
struct SoundData;
using Sound = std::shared_ptr<SoundData>;

struct Channel {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Channel& other) const { return id == other.id; }
};

Sound LoadSoundClip(const std::string& path, int loop);   // "incbin::" names allowed; none on failure
Channel StartSound(const Sound& sound, Channel unused = Channel{});   // a fresh channel at level 1, or none
void HaltChannel(Channel channel);
void HoldChannel(Channel channel);        // pause; one pause state, not a count
void ContinueChannel(Channel channel);    // resume a paused channel; a halted one stays halted
int ChannelBusy(Channel channel);         // 1 while playing; 0 when paused, halted or finished
void SetChannelLevel(Channel channel, double level);   // clamped to 0..1, linear gain

// ----------------------------------------------------------------- input
// Keys are virtual-key codes. A query of presses returns the presses since
// the previous query of the same key or button and clears the count.
constexpr int VkBackspace = 8;
constexpr int VkEnter = 13;
constexpr int VkEscape = 27;
constexpr int VkSpace = 32;
constexpr int VkLeft = 37;
constexpr int VkUp = 38;
constexpr int VkRight = 39;
constexpr int VkDown = 40;
constexpr int VkDelete = 46;
constexpr int VkKeypadPlus = 107;
constexpr int VkKeypadMinus = 109;
constexpr int VkF1 = 112;   // F1 to F12 are 112 to 123
constexpr int VkMinus = 189;
constexpr int MouseLeft = 1;
constexpr int MouseRight = 2;

int KeyPresses(int vk);
int KeyHeld(int vk);
void ClearKeyboard(int flag);   // forgets key presses, typed characters and held keys
int NextTypedChar();            // one Latin-1 code from the queue, 0 when empty
int PointerX();                 // window pixels of the 800x600 picture
int PointerY();
int ButtonPresses(int button);
int ButtonHeld(int button);
void ClearMouse();              // forgets button presses and held buttons
void PlacePointer(int x, int y);   // reads back at once
int PadDirectionX(int port);    // -1 left, 0, +1 right
int PadDirectionY(int port);    // -1 up, 0, +1 down
int PadButtonPresses(int button, int port);   // button 1 is the pad's first face button
int WaitForKeyPress();          // blocks until a character or editing key is typed

// ----------------------------------------------------- timing and chance
void WaitMilliseconds(int ms);
std::uint32_t timeGetTime();    // milliseconds, above 0 from the start
using Ticker = int;
Ticker StartTicker(int hz);
int AwaitTick(Ticker ticker);   // waits for the next tick; returns how many ticks passed
double RandomBetween(double a, double b);   // uniform in [min, max) of the two bounds

// ----------------------------------------------------------------- files
// Both "/" and "\" separate folders in the game's own names. Relative names
// are taken from the working folder, which at start is the folder of the
// program file. The part of a name that is the working folder, or a folder
// above it, as WorkingFolder gave it, is the system's path and kept as it
// is: a "\" there is an ordinary character of a folder's name.
// Reading past the end of a stream stops the program with exit code -1 and
// the error on standard error; the game's readers check lengths first.
struct StreamData;
using Stream = std::shared_ptr<StreamData>;

Stream OpenByteStream(const std::string& name, int read = 1, int write = 1);   // an existing file, read-write
Stream OpenForReading(const std::string& name);
// Writes go to a temporary file beside the target; CloseByteStream checks
// every write and the close, then renames it over the target. On any failure
// the old file stays as it was and CloseByteStream returns false. A target
// without any write permission is never replaced: CreateForWriting gives none.
// Either failure names the file and the reason on standard error. A save cut
// short (the process killed, the power lost) leaves its temporary file
// behind; CreateForWriting removes those of its target first.
Stream CreateForWriting(const std::string& name);
// A save's temporary file is named "<file>.tmp-" and six letters or digits.
// No listing shows such a name, and no file of the game may be given one.
constexpr const char* TemporarySaveMark = ".tmp-";
constexpr std::size_t TemporarySaveLetters = 6;
bool IsTemporarySaveName(const std::string& name);
// Remove what interrupted saves left: of the one file `name`, or of any file
// of the folder `folder` whose name the game could have given. The temporary
// file of a save still running (in this or another process) stays.
void RemoveInterruptedSaves(const std::string& name);
void RemoveInterruptedSavesIn(const std::string& folder);
bool CloseByteStream(const Stream& stream);
int FetchByte(const Stream& stream);          // 0..255
int FetchInt32(const Stream& stream);         // signed, little-endian
// A line ends at LF, byte 0 or the end; CR is dropped. A line longer than
// MaxTextLineLength keeps its first MaxTextLineLength characters and the rest
// of it is read and dropped, so that a damaged or hostile text file (a
// language's lines, the key names) costs neither memory nor drawing time in
// proportion to its size. A line is drawn on one row of the 800-pixel
// screen; our longest has 98 characters.
constexpr std::size_t MaxTextLineLength = 1024;
std::string FetchLine(const Stream& stream);
std::string FetchText(const Stream& stream, int count);
bool StreamAtEnd(const Stream& stream);       // none counts as at the end
std::int64_t BytesLeft(const Stream& stream); // bytes between the position and the end
void StoreByte(const Stream& stream, int value);     // low 8 bits
void StoreInt32(const Stream& stream, int value);    // four little-endian bytes
// The whole rest of a stream, for readers that check a file before trusting it.
std::vector<std::uint8_t> FetchAllBytes(const Stream& stream);

std::string WorkingFolder();          // "/"-separated, no trailing separator except at the root
void SetWorkingFolder(const std::string& path);
void MakeFolder(const std::string& path);   // one level; an existing folder is fine
std::vector<std::string> ListFolder(const std::string& path);   // files and folders, sorted, no "." or ".."
std::string FileNamePart(const std::string& path);   // after the last "/" or "\"
// The regular files of `folder` whose names equal `name` but for the letter
// case of A to Z: the exact name first, then the others in name order.
std::vector<std::string> FilesNamedLike(const std::string& folder, const std::string& name);
bool RemoveFile(const std::string& name);   // a regular file; true when it is gone
// A name the game may give a file of its own: 1 to MaxFileNameLength
// characters, not "." or "..", no "/", "\", ":" or control character, and
// not the name of a save's temporary file.
constexpr int MaxFileNameLength = 60;
bool IsUsableFileName(const std::string& name);
constexpr int PathMissing = 0;
constexpr int PathFile = 1;     // a regular file
constexpr int PathFolder = 2;
int PathKind(const std::string& path);    // PathMissing, PathFile or PathFolder
std::int64_t FileLength(const std::string& path);   // -1 when missing

using FolderListing = std::shared_ptr<std::vector<std::string>>;
FolderListing OpenFolderListing(const std::string& path);   // none when the folder cannot be read
std::string NextFolderEntry(const FolderListing& listing);  // "" at the end
void CloseFolderListing(const FolderListing& listing);

// --------------------------------------------------------- built-in files
// Pictures and sounds linked into the program. Only the program's own
// constant names reach them, through the "incbin::" prefix (compared without
// regard to letter case); the disk opens above never resolve to them.
void RegisterEmbeddedFile(const std::string& name, const std::uint8_t* data, std::size_t size);
void RegisterBuiltInFiles();   // every picture and sound of assets/, from the generated table
bool IsBuiltInName(const std::string& name);
Stream OpenBuiltInFile(const std::string& name);   // "incbin::" + a registered name, else none

// ------------------------------------------------------- dialogs, process
// The system's open (0) or save (1) requester; the chosen path, or "" when cancelled.
std::string AskForFile(const std::string& title, const std::string& fileTypes, int saveFlag,
                       const std::string& startFolder);
// The lines the requester shows when it refuses a name, in the game's
// language: a name no file may have (save), and a name of no file (open).
// Kept for every requester shown later; until they are given none is shown.
void FileRequesterRefusals(const std::string& unusableName, const std::string& noSuchFile);
[[noreturn]] void ExitProgram();   // exit code 0

// Sets up the platform before the game's first line (the working folder,
// the built-in files). The SDL backend also starts SDL here.
void InitPlatform();
