#include "webtrail/engine/tree/pooled_text.h"

#include <array>
#include <functional>
#include <mutex>
#include <unordered_set>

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
    // Node-based: a stored text keeps its address as the set grows.
    std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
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
    const std::string* text = nullptr;
  };
  std::array<Entry, kSize> entries{};
  Entry& For(size_t hash) { return entries[hash % kSize]; }
};

}  // namespace

const std::string* PooledText::Store(std::string_view text) {
  if (text.empty()) return nullptr;
  thread_local RecentTexts recent;
  const size_t hash = TextHash{}(text);
  RecentTexts::Entry& entry = recent.For(hash);
  if (entry.text != nullptr && entry.hash == hash && *entry.text == text) return entry.text;
  Pool::Shard& shard = ThePool().For(hash);
  const std::string* stored = nullptr;
  {
    std::lock_guard<std::mutex> lock(shard.mutex);
    auto found = shard.texts.find(text);
    if (found == shard.texts.end()) found = shard.texts.emplace(text).first;
    stored = &*found;
  }
  entry = RecentTexts::Entry{hash, stored};
  return stored;
}

const std::string& PooledText::Empty() {
  static const std::string* empty = new std::string;
  return *empty;
}

}  // namespace velquin::webtrail
