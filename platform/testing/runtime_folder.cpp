#include "platform/testing/runtime_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/directories.h"

namespace velquin::testing {
namespace {

std::string& MadeFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

void UsePrivateRuntimeFolder() {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set && *set) return;
  std::string pattern = SystemTempDirectory() + "velquin-runtime-XXXXXX";
  // mkdtemp makes it with mode 0700, as Qt wants a runtime folder.
  if (!::mkdtemp(pattern.data())) return;
  MadeFolder() = pattern;
  ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(MadeFolder(), ignored);
  });
}

}  // namespace velquin::testing
