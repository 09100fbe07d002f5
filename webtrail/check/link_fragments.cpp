#include "webtrail/check/link_fragments.h"

#include <cstring>

namespace velquin::webtrail {

void LinkFragments::Add(int32_t node, std::string_view fragment) {
  // Blocks are left unset (not cleared) until written.
  if (size_ % kLinksPerBlock == 0) links_.emplace_back(new Link[kLinksPerBlock]);
  if (fragment.size() > textLeft_) {
    // A long fragment has a block of its own; what the last one had left goes unused.
    const size_t bytes = fragment.size() > kTextBlock / 4 ? fragment.size() : kTextBlock;
    texts_.emplace_back(new char[bytes]);
    textAt_ = texts_.back().get();
    textLeft_ = bytes;
  }
  if (!fragment.empty()) std::memcpy(textAt_, fragment.data(), fragment.size());
  links_.back()[size_ % kLinksPerBlock] =
      Link{node, static_cast<uint32_t>(fragment.size()), textAt_};
  textAt_ += fragment.size();
  textLeft_ -= fragment.size();
  ++size_;
}

}  // namespace velquin::webtrail
