#include "webtrail/engine/node_store.h"

namespace velquin::webtrail {

void NodeStore::resize(size_t size) {
  // Records dropped by a smaller size are empty when they come back.
  for (size_t n = size; n < size_; ++n) (*this)[n] = LinkRecord{};
  while (chunks_.size() * kChunkSize < size) {
    chunks_.push_back(std::make_unique<LinkRecord[]>(kChunkSize));
  }
  size_ = size;
}

void NodeStore::clear() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  size_ = 0;
}

}  // namespace velquin::webtrail
