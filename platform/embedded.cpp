// The built-in files: pictures and sounds linked into the program, found by
// their registered name ("Images/Font.png") behind the prefix "incbin::".
#include "platform/builtin_table.h"
#include "platform/file_access.h"
#include "platform/platform.h"

#include <cctype>
#include <map>
#include <memory>

namespace {

constexpr char BuiltInPrefix[] = "incbin::";
constexpr std::size_t BuiltInPrefixLength = sizeof BuiltInPrefix - 1;

struct EmbeddedFile {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::shared_ptr<const void> owner;   // the copy, for files that are not static data
};

std::map<std::string, EmbeddedFile>& EmbeddedFiles() {
  static std::map<std::string, EmbeddedFile> files;
  return files;
}

const EmbeddedFile* FindEmbedded(const std::string& name) {
  if (!IsBuiltInName(name)) return nullptr;
  const auto found = EmbeddedFiles().find(name.substr(BuiltInPrefixLength));
  return found == EmbeddedFiles().end() ? nullptr : &found->second;
}

}  // namespace

// The bytes are copied: a caller may register a buffer that does not outlive it.
void RegisterEmbeddedFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) size = 0;
  auto copy = std::make_shared<std::vector<std::uint8_t>>(data, data + size);
  EmbeddedFiles()[name] = EmbeddedFile{copy->data(), copy->size(), copy};
}

// The generated table points into the program's own read-only data, which
// lives as long as the program: those bytes are used where they are.
void RegisterBuiltInFiles() {
  for (const BuiltInFileEntry* entry = BuiltInFileTable(); entry->name != nullptr; ++entry) {
    EmbeddedFiles()[entry->name] =
        EmbeddedFile{entry->begin, static_cast<std::size_t>(entry->end - entry->begin), nullptr};
  }
}

bool IsBuiltInName(const std::string& name) {
  if (name.size() < BuiltInPrefixLength) return false;
  for (std::size_t i = 0; i < BuiltInPrefixLength; ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != BuiltInPrefix[i]) return false;
  }
  return true;
}

bool FindBuiltInFile(const std::string& name, const std::uint8_t*& data, std::size_t& size) {
  const EmbeddedFile* file = FindEmbedded(name);
  if (file == nullptr) return false;
  data = file->data;
  size = file->size;
  return true;
}

Stream OpenBuiltInFile(const std::string& name) {
  const EmbeddedFile* file = FindEmbedded(name);
  if (file == nullptr) return nullptr;
  auto stream = std::make_shared<StreamData>();
  stream->name = name;
  stream->memory = file->data;
  stream->size = file->size;
  stream->keepAlive = file->owner;
  stream->readable = true;
  return stream;
}
