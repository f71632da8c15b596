// What many tests share: a fresh headless run with the game's globals at
// their start, a scratch folder that is the
// platform's working folder for the length of a test, and small helpers that
// write and read files of given bytes.
#pragma once
#include "game/game_reset.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A new folder under /tmp, made the platform's working folder while the object
// lives; the previous working folder comes back and the folder is removed
// (with everything in it) when it goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // The full path of a name inside the folder ("a/b.txt" -> "<folder>/a/b.txt").
  std::string File(const std::string& name) const;
  // Writes a file inside the folder, making the folders on its way.
  void Write(const std::string& name, const Bytes& bytes) const;
  void Write(const std::string& name, const std::string& text) const;
  Bytes Read(const std::string& name) const;   // empty when missing
  // Every name in the folder or in its subfolder `sub`, sorted, as the disk
  // holds them: the temporary files of saves too, which listings hide.
  std::vector<std::string> Names(const std::string& sub = "") const;

 private:
  std::string path_;
  std::string previousFolder_;
};

// The same for any path (absolute, or relative to the process's folder).
void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
Bytes BytesOf(const std::string& text);

// A test that starts from a fresh headless run (headless::Reset) and the
// game's globals as a fresh program has them (ResetGameState), in its own
// scratch working folder.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetGameState();
  }
  void TearDown() override { headless::Reset(); }
  TempFolder folder;
};
