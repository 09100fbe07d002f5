// Reading the exporter's file of any bytes for either section: it is read,
// nothing is written past the table's last row, and every directory, key and
// command is one line's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "webtrail/engine/mappings/mappings.h"

using namespace velquin::webtrail;
using velquin::fuzz::InputFile;
using velquin::fuzz::SilentUser;

namespace {

bool OneLine(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputFile input;
  const std::string& path = input.Hold(velquin::fuzz::Bytes(data, size));
  SilentUser user;

  ExtensionMap map;
  const MappingsRead applications = ReadMappings(MappingsSection::Applications, map, user, path);
  FUZZ_CHECK(applications.outcome == MappingsOutcome::Read);
  FUZZ_CHECK(user.messages == 0);
  FUZZ_CHECK(map.MapCount() >= 0 && map.MapCount() <= ExtensionMap::kRows);
  FUZZ_CHECK(applications.lastIndex == map.MapCount() - 1);
  FUZZ_CHECK(applications.refusedRows >= 0);
  FUZZ_CHECK(applications.refusedRows == 0 || map.IsFull());
  for (int32_t row = 0; row < map.MapCount(); ++row) {
    const ExtensionMapping& mapping = map.Row(row);
    FUZZ_CHECK(OneLine(mapping.Extension) && OneLine(mapping.Application));
    FUZZ_CHECK(mapping.IconFile.empty());
    FUZZ_CHECK(mapping.Application.empty() || mapping.Application.back() != ' ');
  }

  ExtensionMap untouched;
  const MappingsRead directories =
      ReadMappings(MappingsSection::Directories, untouched, user, path);
  FUZZ_CHECK(directories.outcome == MappingsOutcome::Read);
  FUZZ_CHECK(untouched.MapCount() == 0);
  FUZZ_CHECK(directories.lastIndex == static_cast<int32_t>(directories.directories.size()) - 1);
  // A line without "=" repeats the directory of the line before.
  FUZZ_CHECK(directories.directories.size() <= size + 1);
  for (const std::string& directory : directories.directories) FUZZ_CHECK(OneLine(directory));
  return 0;
}
