#include "webtrail/engine/tree/pooled_text.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>

namespace velquin::webtrail {

namespace {

struct TextHash {
  using is_transparent = void;  // NOLINT(readability-identifier-naming): the standard's name
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The texts in shards by their hash, each with its own lock, so that threads
// storing different texts seldom wait for each other.
struct Pool {
  struct Shard {
    std::mutex mutex;
    // Node-based: a stored text keeps its address as the map grows. Each
    // text with its number.
    std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>> texts;
  };
  static constexpr size_t kShards = 64;
  std::array<Shard, kShards> shards;
  // Bits of the hash above those that place a text among the recent ones.
  Shard& For(size_t hash) { return shards[(hash >> 16) % kShards]; }
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // kept past the end of main: fields may outlive statics
  return *pool;
}

// The texts this thread stored lately, by their hash: a traversal stores
// the same directories, dates and names over and over, and this spares it
// the lock and the shared table's search.
struct RecentTexts {
  static constexpr size_t kSize = 1024;
  struct Entry {
    size_t hash = 0;
    uint32_t number = 0;
  };
  std::array<Entry, kSize> entries{};
  Entry& For(size_t hash) { return entries[hash % kSize]; }
};

}  // namespace

uint32_t PooledText::Store(std::string_view text) {
  if (text.empty()) return 0;
  thread_local RecentTexts recent;
  const size_t hash = TextHash{}(text);
  RecentTexts::Entry& entry = recent.For(hash);
  if (entry.number != 0 && entry.hash == hash && *TextOf(entry.number) == text) {
    return entry.number;
  }
  Pool::Shard& shard = ThePool().For(hash);
  uint32_t number = 0;
  {
    std::lock_guard<std::mutex> lock(shard.mutex);
    auto found = shard.texts.find(text);
    if (found == shard.texts.end()) {
      found = shard.texts.emplace(text, 0).first;
      // Numbered before the shard's lock is let go: whoever finds the text
      // here finds its number's entry made.
      found->second = NumberFor(&found->first);
    }
    number = found->second;
  }
  entry = RecentTexts::Entry{hash, number};
  return number;
}

uint32_t PooledText::NumberFor(const std::string* text) {
  static std::mutex* numbering = new std::mutex;  // kept past the end of main, as the pool
  static uint32_t next = 1;
  std::lock_guard<std::mutex> lock(*numbering);
  if (next == 0) throw std::length_error("more texts than a pooled text can number");
  const uint32_t number = next++;
  const std::string**& block = blocks_[number >> kBlockBits];
  if (block == nullptr) {
    // Zeroed by the system as its pages are first touched.
    block = static_cast<const std::string**>(std::calloc(kBlockSize, sizeof(const std::string*)));
    if (block == nullptr) throw std::bad_alloc();
  }
  block[number & (kBlockSize - 1)] = text;
  return number;
}

const std::string& PooledText::Empty() {
  static const std::string* empty = new std::string;
  return *empty;
}

}  // namespace velquin::webtrail
