// Profile files of any bytes: every key listed is found with its value, and
// a write adds its key without changing any other key or section.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/atomic_file.h"
#include "platform/directories.h"
#include "platform/profile.h"
#include "platform/text_case.h"

using namespace velquin;

namespace {

constexpr size_t kCheckedKeys = 64;

// Every section's keys with their values, the first section of a name only.
std::map<std::string, std::vector<std::pair<std::string, std::string>>> Contents(
    const std::string& path) {
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> contents;
  for (const std::string& section : GetPrivateProfileSectionNames(path)) {
    const std::string name = ToLowerAscii(section);
    if (contents.count(name)) continue;
    auto& keys = contents[name];
    for (const std::string& key : GetPrivateProfileKeys(section, path)) {
      if (keys.size() == kCheckedKeys) break;
      // A missing key would give the default, which no file line can hold.
      const std::string value = GetPrivateProfileString(section, key, "\n", 1 << 20, path);
      FUZZ_CHECK(value != "\n");
      keys.emplace_back(ToLowerAscii(key), value);
    }
  }
  return contents;
}

// A file of its own in a fast folder (a write renames a new copy into
// place), removed when the run ends.
const std::string& FilePath() {
  static const std::string kPath =
      (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm/") : SystemTempDirectory()) +
      "profile-fuzz-" + std::to_string(::getpid()) + ".ini";
  static const int kRemoval = std::atexit([] { ::unlink(FilePath().c_str()); });
  (void)kRemoval;
  return kPath;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FilePath();
  const std::string_view bytes = fuzz::Bytes(data, size);
  FUZZ_CHECK(ReplaceFileContents(path, bytes) == 0);

  auto before = Contents(path);
  for (const std::string& section : GetPrivateProfileSectionNames(path)) {
    GetPrivateProfileInt(section, "MaxLinks", 1500, path);
  }

  // Into the first section, or a new one when there is none.
  std::vector<std::string> sections = GetPrivateProfileSectionNames(path);
  const std::string section = sections.empty() ? "Fuzz Section" : sections.front();
  const std::string lowered = ToLowerAscii(section);
  const bool storable = IsStorableProfileSection(section);
  FUZZ_CHECK(WritePrivateProfileString(section, "FuzzAdded", "new value", path) == storable);
  if (!storable) return 0;
  FUZZ_CHECK(GetPrivateProfileString(section, "fuzzadded", "", 255, path) == "new value");

  auto after = Contents(path);
  auto& keys = before[lowered];
  // The first line of the key is replaced; a lookup of the key under any of
  // its lines gives that first line.
  bool replaced = false;
  for (auto& [key, value] : keys) {
    if (key == "fuzzadded") {
      value = "new value";
      replaced = true;
    }
  }
  if (!replaced && keys.size() < kCheckedKeys) keys.emplace_back("fuzzadded", "new value");
  FUZZ_CHECK(after == before);
  return 0;
}
