#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "quorvex-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a scratch folder under " << fs::temp_directory_path();
  }
  path_ = pattern;
  previousFolder_ = WorkingFolder();
  SetWorkingFolder(path_);
}

TempFolder::~TempFolder() {
  SetWorkingFolder(previousFolder_);
  std::error_code ignored;
  // Read-only files and folders made by a test must not stop the removal.
  for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const { return path_ + "/" + name; }

void TempFolder::Write(const std::string& name, const Bytes& bytes) const {
  const fs::path target = File(name);
  fs::create_directories(target.parent_path());
  WriteBytes(target.string(), bytes);
}

void TempFolder::Write(const std::string& name, const std::string& text) const {
  Write(name, BytesOf(text));
}

Bytes TempFolder::Read(const std::string& name) const { return ReadBytes(File(name)); }

std::vector<std::string> TempFolder::Names(const std::string& sub) const {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(sub.empty() ? path_ : File(sub), ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

namespace {

// A screen loop that waits for input the test never gives fails the test
// instead of hanging the suite. The longest quiet stretch a test has today is
// about 400 presents (a test level played to its exit without a key).
constexpr int QuietPresentsAllowed = 3000;

class WaitLimitListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { headless::LimitWaiting(QuietPresentsAllowed); }
};

[[maybe_unused]] const bool waitLimited = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new WaitLimitListener);
  return true;
}();

}  // namespace
