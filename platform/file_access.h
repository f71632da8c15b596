// Internals of the file layer that the image and sound loaders and the
// backends share: what a stream holds, how a name becomes a path on this
// system, and where the built-in files live.
#pragma once
#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// A stream reads a file on disk or a span of memory (a built-in file).
// A stream made by CreateForWriting writes to `temporary` and becomes
// `target` only when CloseByteStream has checked every write and the close.
struct StreamData {
  std::string name;                      // as the game gave it, for error messages
  std::FILE* file = nullptr;             // disk streams, until closed
  const std::uint8_t* memory = nullptr;  // memory streams
  std::size_t size = 0;
  std::size_t position = 0;
  std::shared_ptr<const void> keepAlive; // owns the memory when it is not static
  bool readable = false;
  bool writable = false;
  bool lastWasWrite = false;   // a read after a write (or the reverse) must seek first
  bool written = false;        // something was stored (a flush and a sync are due at the close)
  bool failed = false;         // a write, flush, close or rename went wrong
  int error = 0;               // the errno of the first of them
  std::string target;          // safe writes: the file replaced at close
  std::string temporary;       // safe writes: where the bytes go until then

  StreamData() = default;
  StreamData(const StreamData&) = delete;
  StreamData& operator=(const StreamData&) = delete;
  // A stream dropped without CloseByteStream is closed; an unfinished safe
  // write is thrown away, so the old file stays as it was.
  ~StreamData();
};

// A name of the game as a path of the system: a relative name taken from
// the working folder, "\" turned into "/" except in the part of the name
// that is the working folder or a folder above it.
std::string NativePath(const std::string& name);

// Makes the folder of the program file (a path of the system, used as it
// is) the working folder; InitPlatform starts there.
void UseProgramFolder(const std::string& programFile);

// The bytes of a registered built-in file, by a name with the "incbin::"
// prefix; false for other names and unknown ones.
bool FindBuiltInFile(const std::string& name, const std::uint8_t*& data, std::size_t& size);

// Opens a name of the program's own: a built-in file for an "incbin::" name,
// else a disk file for reading. The image and sound loaders open through this.
Stream OpenResource(const std::string& name);

// Every byte of a resource (as OpenResource names it); false when it cannot be opened.
bool ReadResource(const std::string& name, std::vector<std::uint8_t>& out);
