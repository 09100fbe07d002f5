#include "webtrail/engine/tree/node_store.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>
#include <type_traits>

namespace velquin::webtrail {

static_assert(std::is_trivially_destructible_v<LinkRecord>, "chunks are freed without destructors");

namespace {

constexpr size_t kLargePage = size_t{2} << 20;

}  // namespace

size_t NodeStore::ChunkBytes(size_t c) {
  const size_t records = FirstOf(c + 1) - FirstOf(c);
  // A whole number of large pages, whatever a record's size.
  return (records * sizeof(LinkRecord) + kLargePage - 1) / kLargePage * kLargePage;
}

size_t NodeStore::GrowthBytes(size_t size) const {
  size_t bytes = 0;
  for (size_t c = chunks_.size(); FirstOf(c) < size; ++c) bytes += ChunkBytes(c);
  return bytes;
}

NodeStore::Chunk NodeStore::NewChunk(size_t c) {
  const size_t bytes = ChunkBytes(c);
  void* room = std::aligned_alloc(kLargePage, bytes);
  if (room == nullptr) throw std::bad_alloc();
  // Only a hint: without large pages the chunk works as well.
  ::madvise(room, bytes, MADV_HUGEPAGE);
  return Chunk(static_cast<LinkRecord*>(room));
}

void NodeStore::FreeChunk::operator()(LinkRecord* chunk) const { std::free(chunk); }

void NodeStore::Resize(size_t size) {
  while (FirstOf(chunks_.size()) < size) chunks_.push_back(NewChunk(chunks_.size()));
  // Made as the table grows to them; those a smaller size drops are made
  // again, empty, if it grows back.
  for (size_t n = size_; n < size; ++n) new (&(*this)[n]) LinkRecord();
  size_ = size;
}

void NodeStore::Clear() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  size_ = 0;
}

}  // namespace velquin::webtrail
