#include "webtrail/engine/tree/node_store.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>
#include <type_traits>

namespace velquin::webtrail {

static_assert(std::is_trivially_destructible_v<LinkRecord>, "chunks are freed without destructors");

NodeStore::Chunk NodeStore::NewChunk() {
  constexpr size_t kLargePage = size_t{2} << 20;
  // A whole number of large pages, whatever a record's size.
  constexpr size_t kBytes =
      (kChunkSize * sizeof(LinkRecord) + kLargePage - 1) / kLargePage * kLargePage;
  void* room = std::aligned_alloc(kLargePage, kBytes);
  if (room == nullptr) throw std::bad_alloc();
  // Only a hint: without large pages the chunk works as well.
  ::madvise(room, kBytes, MADV_HUGEPAGE);
  LinkRecord* records = static_cast<LinkRecord*>(room);
  for (size_t n = 0; n < kChunkSize; ++n) new (records + n) LinkRecord();
  return Chunk(records);
}

void NodeStore::FreeChunk::operator()(LinkRecord* chunk) const { std::free(chunk); }

void NodeStore::Resize(size_t size) {
  // Records dropped by a smaller size are empty when they come back.
  for (size_t n = size; n < size_; ++n) (*this)[n] = LinkRecord{};
  while (chunks_.size() * kChunkSize < size) {
    chunks_.push_back(NewChunk());
  }
  size_ = size;
}

void NodeStore::Clear() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  size_ = 0;
}

}  // namespace velquin::webtrail
