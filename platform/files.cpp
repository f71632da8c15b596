// Byte streams, paths and folders. Every name the game gives may use "/" or
// "\" between folders; relative names are taken from the platform's own
// working folder (the process's current folder is never changed, so nothing
// else in the process sees a different folder).
#include "platform/backend.h"
#include "platform/file_access.h"
#include "platform/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

std::string workingFolder;   // "/"-separated, no trailing "/" except the root; empty until first used

// Faults a test asked for (FilesFailStore, FilesFailClose): stores still to
// go up to the failing one, and whether the next close fails.
int storesBeforeFault = 0;
bool closeFault = false;

// True when this store is the one a test made fail; the fault is then spent.
bool StoreFaultNow() {
  if (storesBeforeFault == 0) return false;
  return --storesBeforeFault == 0;
}

bool CloseFaultNow() { return std::exchange(closeFault, false); }

std::string WithSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// How much of an absolute name is the working folder, or a folder above it,
// spelt as the system gave it: that part is kept as it is, since on this
// system a folder may be named "a\game". Only the rest is the game's own
// spelling, where "\" separates folders. 0 when no such folder (but the
// root) begins the name.
std::size_t SystemPartOf(const std::string& name, std::string folder) {
  while (folder.size() > 1) {
    if (name.compare(0, folder.size(), folder) == 0 &&
        (name.size() == folder.size() || IsSeparator(name[folder.size()])))
      return folder.size();
    const std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) break;
    folder.erase(slash);
  }
  return 0;
}

// Drops a trailing "/" (a folder named "…\PlayerLevels\" is the folder itself).
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string ProcessFolder() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::string("/") : current.string();
}

bool StatPath(const std::string& name, struct stat& info) {
  return stat(NativePath(name).c_str(), &info) == 0;
}

// A file with no write permission at all counts as read-only for every user,
// root included, so that the game treats it the same on every machine.
bool HasWriteBits(const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

Stream OpenDiskStream(const std::string& name, bool write) {
  const std::string path = NativePath(name);
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  if (write && !HasWriteBits(info)) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), write ? "r+b" : "rb");
  if (file == nullptr) return nullptr;
  auto stream = std::make_shared<StreamData>();
  stream->name = name;
  stream->file = file;
  stream->readable = true;
  stream->writable = write;
  return stream;
}

[[noreturn]] void FailPastEnd(const StreamData& stream) {
  BackendExit(-1, "Quorvex: read past the end of the file \"" + stream.name + "\"\n");
}

// A read-write file must be positioned between a write and a read (and back).
void SwitchDirection(StreamData& stream, bool toWrite) {
  if (stream.file != nullptr && stream.lastWasWrite != toWrite) {
    std::fseek(stream.file, 0, SEEK_CUR);
    stream.lastWasWrite = toWrite;
  }
}

// The next byte, or -1 at the end (or when the stream cannot be read).
int NextByte(StreamData& stream) {
  if (!stream.readable) return -1;
  if (stream.memory != nullptr || stream.file == nullptr) {
    if (stream.position >= stream.size) return -1;
    return stream.memory[stream.position++];
  }
  SwitchDirection(stream, false);
  const int value = std::fgetc(stream.file);
  return value == EOF ? -1 : value;
}

int FetchByteOrFail(StreamData& stream) {
  const int value = NextByte(stream);
  if (value < 0) FailPastEnd(stream);
  return value;
}

// A failed write, flush, sync, close or rename; the first reason is kept.
void NoteFailure(StreamData& stream) {
  if (!stream.failed) stream.error = errno;
  stream.failed = true;
}

// A file the game could not save is named on standard error, and the game
// runs on with what it holds in memory.
std::nullptr_t ReportUnwritable(const std::string& name, const std::string& why) {
  std::fprintf(stderr, "Quorvex: cannot save \"%s\": %s\n", name.c_str(), why.c_str());
  return nullptr;
}

void StoreBytes(const Stream& stream, const std::uint8_t* bytes, std::size_t count) {
  if (!stream || !stream->writable || stream->file == nullptr) return;
  SwitchDirection(*stream, true);
  stream->written = true;
  if (StoreFaultNow() || std::fwrite(bytes, 1, count, stream->file) != count) NoteFailure(*stream);
}

// Flushes, syncs and closes; false when any of it failed.
bool FinishFile(StreamData& stream) {
  if (stream.written) {
    if (std::fflush(stream.file) != 0) NoteFailure(stream);
    if (fsync(fileno(stream.file)) != 0) NoteFailure(stream);
  }
  if (std::fclose(stream.file) != 0 || CloseFaultNow()) NoteFailure(stream);
  stream.file = nullptr;
  return !stream.failed;
}

// The permissions a new file would get, or those of the file it replaces.
mode_t ModeForTarget(const std::string& target) {
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Every name in a folder (a system path) but "." and "..", in the folder's order.
std::vector<std::string> FolderEntries(const std::string& folder, bool& opened) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  opened = dir != nullptr;
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

// The files and folders a listing shows, by name: never the temporary file
// of a save, which an interrupted save can leave behind.
std::vector<std::string> ReadFolder(const std::string& path, bool& opened) {
  const std::string folder = NativePath(path);
  std::vector<std::string> names;
  for (const std::string& name : FolderEntries(folder, opened)) {
    struct stat info {};
    if (IsTemporarySaveName(name) || stat((folder + "/" + name).c_str(), &info) != 0) continue;
    if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Where a save of the file `target` (a system path) writes until its close.
std::string TemporaryPattern(const std::string& target) {
  return target + TemporarySaveMark + std::string(TemporarySaveLetters, 'X');
}

// The file a save's temporary file was for ("Prefs.ini.tmp-a1B2c3" -> "Prefs.ini").
std::string SavedFileOf(const std::string& temporary) {
  return temporary.substr(0, temporary.size() - std::strlen(TemporarySaveMark) - TemporarySaveLetters);
}

// Removes one temporary file of an interrupted save. A save still running
// holds a lock on its temporary file until its close, and that file stays.
void RemoveUnlessHeld(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(path.c_str());
  close(fd);
}

// Removes the temporary files in `folder` (a system path) of the saved
// files that `isOurs` accepts by name.
template <class Accept>
void RemoveTemporaries(const std::string& folder, Accept isOurs) {
  bool opened = false;
  for (const std::string& name : FolderEntries(folder, opened))
    if (IsTemporarySaveName(name) && isOurs(SavedFileOf(name))) RemoveUnlessHeld(folder + "/" + name);
}

void RemoveTemporariesOf(const std::string& target) {
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == 0 ? "/" : target.substr(0, slash);
  const std::string file = target.substr(slash + 1);
  RemoveTemporaries(folder, [&](const std::string& saved) { return saved == file; });
}

// Makes a folder (a system path, as it is) the working folder; a folder that
// does not exist leaves it as it was.
void UseFolder(const std::string& path) {
  const std::string target = std::filesystem::path(path).lexically_normal().string();
  struct stat info {};
  if (stat(target.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
  workingFolder = WithoutTrailingSlash(target);
}

}  // namespace

void FilesFailStore(int nth) { storesBeforeFault = nth > 0 ? nth : 0; }
void FilesFailClose(bool on) { closeFault = on; }

StreamData::~StreamData() {
  if (file != nullptr) std::fclose(file);
  if (!temporary.empty()) unlink(temporary.c_str());
}

// ---------------------------------------------------------------- paths

std::string NativePath(const std::string& name) {
  const std::string base = WorkingFolder();
  if (name.empty()) return base;
  if (IsSeparator(name[0])) {
    const std::size_t kept = SystemPartOf(name, base);
    return name.substr(0, kept) + WithSlashes(name.substr(kept));
  }
  const std::string path = WithSlashes(name);
  return base == "/" ? "/" + path : base + "/" + path;
}

std::string WorkingFolder() {
  if (workingFolder.empty()) workingFolder = ProcessFolder();
  return workingFolder;
}

// Like changing the current folder: a folder that does not exist leaves the
// working folder as it was.
void SetWorkingFolder(const std::string& path) { UseFolder(NativePath(path)); }

// The program's own path comes from the system and is used as it is.
void UseProgramFolder(const std::string& programFile) {
  UseFolder(std::filesystem::path(programFile).parent_path().string());
}

void MakeFolder(const std::string& path) {
  mkdir(WithoutTrailingSlash(NativePath(path)).c_str(), 0777);
}

std::vector<std::string> ListFolder(const std::string& path) {
  bool opened = false;
  return ReadFolder(path, opened);
}

std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> FilesNamedLike(const std::string& folder, const std::string& name) {
  const auto folded = [](std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  };
  const std::string wanted = folded(name);
  const std::string prefix = WithoutTrailingSlash(WithSlashes(folder)) + "/";
  std::vector<std::string> found;
  for (const std::string& entry : ListFolder(folder))
    if (folded(entry) == wanted && PathKind(prefix + entry) == PathFile) found.push_back(entry);
  std::stable_partition(found.begin(), found.end(), [&name](const std::string& entry) { return entry == name; });
  return found;
}

bool RemoveFile(const std::string& name) {
  if (PathKind(name) != PathFile) return PathKind(name) == PathMissing;
  return unlink(NativePath(name).c_str()) == 0;
}

bool IsUsableFileName(const std::string& name) {
  if (name.empty() || name.size() > std::size_t(MaxFileNameLength) || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || code == 127 || c == '/' || c == '\\' || c == ':';
  }) && !IsTemporarySaveName(name);
}

bool IsTemporarySaveName(const std::string& name) {
  const std::size_t mark = std::strlen(TemporarySaveMark);
  if (name.size() <= mark + TemporarySaveLetters) return false;
  const std::size_t letters = name.size() - TemporarySaveLetters;
  return name.compare(letters - mark, mark, TemporarySaveMark) == 0 &&
         std::all_of(name.begin() + letters, name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

void RemoveInterruptedSaves(const std::string& name) { RemoveTemporariesOf(NativePath(name)); }

void RemoveInterruptedSavesIn(const std::string& folder) {
  RemoveTemporaries(WithoutTrailingSlash(NativePath(folder)), IsUsableFileName);
}

int PathKind(const std::string& path) {
  struct stat info {};
  if (!StatPath(path, info)) return 0;
  if (S_ISREG(info.st_mode)) return 1;
  return S_ISDIR(info.st_mode) ? 2 : 0;
}

std::int64_t FileLength(const std::string& path) {
  struct stat info {};
  if (!StatPath(path, info) || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

FolderListing OpenFolderListing(const std::string& path) {
  bool opened = false;
  std::vector<std::string> names = ReadFolder(path, opened);
  if (!opened) return nullptr;
  std::reverse(names.begin(), names.end());   // taken from the back, in name order
  return std::make_shared<std::vector<std::string>>(std::move(names));
}

std::string NextFolderEntry(const FolderListing& listing) {
  if (!listing || listing->empty()) return "";
  std::string name = std::move(listing->back());
  listing->pop_back();
  return name;
}

void CloseFolderListing(const FolderListing& listing) {
  if (listing) listing->clear();
}

// ---------------------------------------------------------------- opening

Stream OpenByteStream(const std::string& name, int read, int write) {
  (void)read;   // every stream can be read
  return OpenDiskStream(name, write != 0);
}

Stream OpenForReading(const std::string& name) { return OpenDiskStream(name, false); }

Stream CreateForWriting(const std::string& name) {
  const std::string target = NativePath(name);
  RemoveTemporariesOf(target);
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return ReportUnwritable(name, "it is not a file");
    // The player made it read-only: it is not replaced behind their back.
    if (!HasWriteBits(info)) return ReportUnwritable(name, "it is read-only");
  }
  std::string temporary = TemporaryPattern(target);
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return ReportUnwritable(name, std::strerror(errno));
  // Held until the close: a save of the same file by another copy of the
  // game, or its start, does not take this one for a left-over.
  flock(fd, LOCK_EX | LOCK_NB);
  fchmod(fd, ModeForTarget(target));
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(temporary.c_str());
    return nullptr;
  }
  auto stream = std::make_shared<StreamData>();
  stream->name = name;
  stream->file = file;
  stream->writable = true;
  stream->lastWasWrite = true;
  stream->target = target;
  stream->temporary = temporary;
  return stream;
}

bool CloseByteStream(const Stream& stream) {
  if (!stream) return false;
  if (stream->file == nullptr) {
    const bool wasOpen = stream->readable;
    stream->memory = nullptr;
    stream->size = stream->position = 0;
    stream->readable = false;
    return wasOpen;
  }
  bool ok = FinishFile(*stream);
  if (!stream->temporary.empty()) {
    if (ok && std::rename(stream->temporary.c_str(), stream->target.c_str()) != 0) NoteFailure(*stream);
    ok = ok && !stream->failed;
    if (!ok) {
      unlink(stream->temporary.c_str());
      ReportUnwritable(stream->name, std::strerror(stream->error));
    }
    stream->temporary.clear();
  }
  stream->readable = stream->writable = false;
  return ok;
}

// ---------------------------------------------------------------- reading

int FetchByte(const Stream& stream) {
  if (!stream) BackendExit(-1, "Quorvex: read from a file that is not open\n");
  return FetchByteOrFail(*stream);
}

int FetchInt32(const Stream& stream) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(FetchByte(stream)) << (8 * i);
  return static_cast<std::int32_t>(value);
}

std::string FetchLine(const Stream& stream) {
  std::string line;
  if (!stream) return line;
  for (;;) {
    const int value = NextByte(*stream);
    if (value < 0 || value == '\n' || value == 0) break;
    if (value != '\r' && line.size() < MaxTextLineLength) line.push_back(static_cast<char>(value));
  }
  return line;
}

std::string FetchText(const Stream& stream, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.push_back(static_cast<char>(FetchByte(stream)));
  return text;
}

std::int64_t BytesLeft(const Stream& stream) {
  if (!stream || !stream->readable) return 0;
  if (stream->file == nullptr) return static_cast<std::int64_t>(stream->size - std::min(stream->position, stream->size));
  SwitchDirection(*stream, false);
  const long here = std::ftell(stream->file);
  struct stat info {};
  if (here < 0 || fstat(fileno(stream->file), &info) != 0) return 0;
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(info.st_size) - here);
}

bool StreamAtEnd(const Stream& stream) { return BytesLeft(stream) <= 0; }

std::vector<std::uint8_t> FetchAllBytes(const Stream& stream) {
  std::vector<std::uint8_t> bytes;
  if (!stream || !stream->readable) return bytes;
  if (stream->file == nullptr) {
    if (stream->position < stream->size) {
      bytes.assign(stream->memory + stream->position, stream->memory + stream->size);
      stream->position = stream->size;
    }
    return bytes;
  }
  SwitchDirection(*stream, false);
  // Room for the rest of the file at once: a song of megabytes is not
  // copied again each time the bytes outgrow their vector.
  const long at = std::ftell(stream->file);
  if (at >= 0 && std::fseek(stream->file, 0, SEEK_END) == 0) {
    const long end = std::ftell(stream->file);
    std::fseek(stream->file, at, SEEK_SET);
    if (end > at) bytes.reserve(static_cast<std::size_t>(end - at));
  }
  std::uint8_t buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream->file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

// ---------------------------------------------------------------- writing

void StoreByte(const Stream& stream, int value) {
  const std::uint8_t byte = static_cast<std::uint8_t>(value & 0xFF);
  StoreBytes(stream, &byte, 1);
}

void StoreInt32(const Stream& stream, int value) {
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  StoreBytes(stream, bytes, 4);
}

// ---------------------------------------------------------------- resources

Stream OpenResource(const std::string& name) {
  return IsBuiltInName(name) ? OpenBuiltInFile(name) : OpenForReading(name);
}

bool ReadResource(const std::string& name, std::vector<std::uint8_t>& out) {
  const Stream stream = OpenResource(name);
  if (!stream) return false;
  out = FetchAllBytes(stream);
  CloseByteStream(stream);
  return true;
}

// ---------------------------------------------------------------- start-up

void InitPlatform() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) UseProgramFolder(program.string());
  RegisterBuiltInFiles();
  BackendInit();
}
