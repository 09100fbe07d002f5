// Splitting a link reference into its parts, on any bytes: the parts are
// what the reference says, and each part taken alone is the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "webtrail/engine/html/url_parts.h"

using namespace velquin::webtrail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view reference = velquin::fuzz::Bytes(data, size);
  const UrlParts parts = SplitURL(reference);
  FUZZ_CHECK(ParseURL(reference, UrlPart::Protocol) == parts.protocol);
  FUZZ_CHECK(ParseURL(reference, UrlPart::Host) == parts.host);
  FUZZ_CHECK(ParseURL(reference, UrlPart::Location) == parts.location);
  FUZZ_CHECK(ParseURL(reference, UrlPart::Name) == parts.name);

  const size_t scheme = reference.find("://");
  std::string_view path = reference;
  if (scheme != std::string_view::npos) {
    FUZZ_CHECK(parts.protocol == reference.substr(0, scheme));
    const std::string_view afterScheme = reference.substr(scheme + 3);
    FUZZ_CHECK(afterScheme.substr(0, parts.host.size()) == parts.host);
    FUZZ_CHECK(parts.host.find('/') == std::string::npos);
    path = afterScheme.substr(parts.host.size());
    if (path.empty()) {
      // A server alone: its default document.
      FUZZ_CHECK(parts.location.empty() && parts.name == kDefaultDocument);
      return 0;
    }
  } else {
    FUZZ_CHECK(parts.protocol.empty() && parts.host.empty());
  }
  FUZZ_CHECK(!parts.name.empty());
  // The location is the directory part as written: it ends with "/", and the
  // reference's path begins with it.
  if (!parts.location.empty()) {
    FUZZ_CHECK(parts.location.back() == '/');
    FUZZ_CHECK(path.substr(0, parts.location.size()) == parts.location);
  }
  // The name has no "/" unless it is a fragment such as "#a/b".
  if (parts.name.find('/') != std::string::npos) FUZZ_CHECK(parts.name.front() == '#');
  if (parts.name != kDefaultDocument) FUZZ_CHECK(path.find(parts.name) != std::string_view::npos);
  return 0;
}
