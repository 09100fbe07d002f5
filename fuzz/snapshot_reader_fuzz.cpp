// Reading a snapshot file of any bytes: the reading ends, with no code but
// the documented ones, and each record read is one a snapshot can describe.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/text_lines.h"
#include "webtrail/engine/snapshots/snapshot_file.h"

using namespace velquin::webtrail;
using velquin::TextLineReader;
using velquin::fuzz::InputFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputFile input;
  const std::string& path = input.Hold(velquin::fuzz::Bytes(data, size));
  TextLineReader file;
  FUZZ_CHECK(file.Open(path) == 0);
  SnapshotRecord record;
  size_t records = 0;
  while (!file.AtEnd()) {
    const int code = ReadSnapshotRecord(file, record);
    if (code != 0) {
      FUZZ_CHECK(code == kErrOverflow || code == kErrTypeMismatch);
      break;
    }
    ++records;
    FUZZ_CHECK(records <= size);  // every record takes a line of its own
    FUZZ_CHECK(record.Validated.empty() || record.Validated == "*BROKEN*");
    FUZZ_CHECK(record.Created.empty() || record.Created.front() == ' ');
    for (const std::string* text :
         {&record.Protocol, &record.Host, &record.Location, &record.Name, &record.Parent}) {
      FUZZ_CHECK(text->find_first_of("\r\n") == std::string::npos);
      FUZZ_CHECK(text->empty() || text->back() != ' ');
    }
    FUZZ_CHECK(record.Created.find_first_of("\r\n") == std::string::npos);
  }
  FUZZ_CHECK(file.Error() == 0);
  return 0;
}
