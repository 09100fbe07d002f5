// The reference changer's reader on any bytes: each tag it finds is the
// selection it leaves, replacing the selection changes only those bytes, and
// the scan moves on until it passes the end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "webtrail/engine/html/buffer_link_reader.h"
#include "webtrail/engine/html/html_tags.h"

using namespace velquin::webtrail;
using velquin::fuzz::SilentUser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte says which found tags are replaced, and by what.
  const uint8_t plan = data[0];
  const std::string text(velquin::fuzz::Bytes(data + 1, size - 1));
  SilentUser user;
  BufferLinkReader reader(user);
  reader.LoadChunk(text);
  int64_t scan = reader.ScanPosition();
  for (int found = 0;; ++found) {
    FoundLink link;
    const std::string tag = reader.FindNextLink(link);
    if (tag.empty()) {
      FUZZ_CHECK(reader.ScanPosition() > static_cast<int64_t>(reader.Text().size()));
      break;
    }
    FUZZ_CHECK(reader.ScanPosition() > scan);
    scan = reader.ScanPosition();
    const std::string before = reader.Text();
    const int64_t start = reader.SelectionStart();
    const int64_t length = reader.SelectionLength();
    FUZZ_CHECK(start >= 0 && length >= 2 && static_cast<size_t>(start + length) <= before.size());
    const std::string_view selected = reader.SelectedText();
    FUZZ_CHECK(selected.front() == '<' && selected.back() == '>');
    FUZZ_CHECK(NormalizeTag(selected.substr(0, selected.size() - 1)) + ">" == tag);
    FUZZ_CHECK(!link.name.empty());
    if ((plan >> (found % 8)) & 1) {
      const std::string replacement =
          (plan & 0x80) ? std::string("<A HREF=\"moved/") + link.name + "\">" : std::string();
      reader.ReplaceSelection(replacement);
      const std::string& after = reader.Text();
      FUZZ_CHECK(after == before.substr(0, start) + replacement + before.substr(start + length));
      FUZZ_CHECK(reader.SelectionStart() == start + static_cast<int64_t>(replacement.size()));
      FUZZ_CHECK(reader.SelectionLength() == 0);
      FUZZ_CHECK(reader.ScanPosition() == scan);
    }
  }
  return 0;
}
