#pragma once
// The link table's records by node number, kept in chunks: growing the
// table adds a chunk and never moves a record, so a large site costs no
// copies of the records read so far. The first two chunks hold 2^15 records
// each and every later one as many as all before it, so that a chunk is
// found from a node number's highest bit. A chunk is a whole number of 2 MB
// large pages that the kernel may back it with, each one page fault instead
// of 512, and from 2^18 records of 40 bytes (10 MB) on the records fill
// them; a record is made only as the table grows to it, so that the pages
// beyond the last record in use are never touched.

#include <bit>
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
  // The bytes of the chunks that Resize(size) would add; 0 when it adds none.
  size_t GrowthBytes(size_t size) const;
  // Gives back every chunk.
  void Clear();

  LinkRecord& operator[](size_t n) { return chunks_[ChunkOf(n)][n - FirstOf(ChunkOf(n))]; }
  const LinkRecord& operator[](size_t n) const {
    return chunks_[ChunkOf(n)][n - FirstOf(ChunkOf(n))];
  }

 private:
  static constexpr size_t kFirstBits = 15;
  // The chunk that holds record n, and the first record of chunk c: as many
  // as the chunks before it hold.
  static size_t ChunkOf(size_t n) { return static_cast<size_t>(std::bit_width(n >> kFirstBits)); }
  static size_t FirstOf(size_t c) { return c == 0 ? 0 : size_t{1} << (kFirstBits + c - 1); }

  struct FreeChunk {
    void operator()(LinkRecord* chunk) const;
  };
  using Chunk = std::unique_ptr<LinkRecord[], FreeChunk>;
  // Chunk c, its records not yet made.
  static Chunk NewChunk(size_t c);
  static size_t ChunkBytes(size_t c);

  std::vector<Chunk> chunks_;
  size_t size_ = 0;
};

}  // namespace velquin::webtrail
