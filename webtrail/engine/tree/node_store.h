#pragma once
// The link table's records by node number, kept in chunks of fixed size:
// growing the table adds chunks and never moves a record, so a large site
// costs no copies of the records read so far. A chunk is 2 MB (32768
// records of 64 bytes), aligned so that the kernel may back it with one
// large page instead of 512 small ones taken one page fault at a time; even
// a table of one node takes that first chunk.

#include <cstddef>
#include <memory>
#include <vector>

#include "webtrail/engine/tree/link_record.h"

namespace velquin::webtrail {

class NodeStore {
 public:
  size_t Size() const { return size_; }
  // Records from the old size on are new (empty); none before it moves.
  void Resize(size_t size);
  // Gives back every chunk.
  void Clear();

  LinkRecord& operator[](size_t n) { return chunks_[n >> kChunkBits][n & kChunkMask]; }
  const LinkRecord& operator[](size_t n) const { return chunks_[n >> kChunkBits][n & kChunkMask]; }

 private:
  static constexpr size_t kChunkBits = 15;
  static constexpr size_t kChunkSize = size_t{1} << kChunkBits;
  static constexpr size_t kChunkMask = kChunkSize - 1;

  struct FreeChunk {
    void operator()(LinkRecord* chunk) const;
  };
  using Chunk = std::unique_ptr<LinkRecord[], FreeChunk>;
  static Chunk NewChunk();

  std::vector<Chunk> chunks_;
  size_t size_ = 0;
};

}  // namespace velquin::webtrail
