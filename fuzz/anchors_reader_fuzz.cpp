// Reading a document of any bytes for its anchors: the reading ends without
// an error, every name it finds is reached by a link to it, and so is the
// document's top.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "webtrail/engine/html/document_anchors.h"

using namespace velquin::webtrail;
using velquin::fuzz::InputFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputFile input;
  const std::string& path = input.Hold(velquin::fuzz::Bytes(data, size));
  const DocumentAnchors anchors = ReadDocumentAnchors(path);
  FUZZ_CHECK(anchors.error == 0);
  // Each anchor comes from an attribute of a tag, once: at most one for
  // every few bytes ("<a id=x>" holds one).
  FUZZ_CHECK(anchors.names.Size() <= size);
  for (size_t k = 0; k < anchors.names.Size(); ++k) {
    const std::string_view name = anchors.names.Name(k);
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(name.size() <= size);
    FUZZ_CHECK(ReachesAnchor(anchors, name));
  }
  FUZZ_CHECK(ReachesAnchor(anchors, ""));
  // A document too large for the most given is refused whole.
  if (size > 0)
    FUZZ_CHECK(ReadDocumentAnchors(path, static_cast<int64_t>(size) - 1).error == EFBIG);
  return 0;
}
