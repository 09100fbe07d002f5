// The document reader of traversal on any bytes: it gives exactly the links
// of a plain reader that takes one byte at a time, and every tag it returns
// is whole and carries its link.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "webtrail/engine/html/stream_link_reader.h"
#include "webtrail/engine/testing/one_byte_link_reader.h"

using namespace velquin::webtrail;
using velquin::fuzz::InputFile;
using velquin::fuzz::SilentUser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputFile input;
  const std::string& path = input.Hold(velquin::fuzz::Bytes(data, size));
  SilentUser user;
  const bool stop = false;
  StreamLinkReader reader(user, stop);
  FUZZ_CHECK(reader.Open(path) == 0);
  velquin::testing::OneByteLinkReader plain(path);
  const std::string documentPath = "/srv/www/dir/index.htm";
  for (size_t links = 0;; ++links) {
    FoundLink found, expected;
    const std::string tag = reader.FindNextLink(documentPath, found);
    const std::string plainTag = plain.FindNextLink(documentPath, expected);
    FUZZ_CHECK(tag == plainTag);
    if (tag.empty()) break;
    FUZZ_CHECK(found.protocol == expected.protocol && found.host == expected.host &&
               found.location == expected.location && found.name == expected.name);
    FUZZ_CHECK(tag.front() == '<' && tag.back() == '>');
    FUZZ_CHECK(!found.name.empty());
    FUZZ_CHECK(links <= size);  // every link takes bytes of its own
  }
  FUZZ_CHECK(reader.ReadError() == 0);
  FUZZ_CHECK(user.messages == 0);
  return 0;
}
