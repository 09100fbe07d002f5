#include "webtrail/engine/pooled_text.h"

#include <array>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_set>

namespace velquin::webtrail {

namespace {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Pool {
  std::mutex mutex;
  // Node-based: a stored text keeps its address as the set grows.
  std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // kept past the end of main: fields may outlive statics
  return *pool;
}

// The texts this thread stored last: a traversal stores the same directory,
// date and server over and over, and these spare it the lock.
struct RecentTexts {
  static constexpr size_t kSize = 8;
  std::array<const std::string*, kSize> texts{};
  size_t next = 0;
  const std::string* Find(std::string_view text) const {
    for (const std::string* t : texts) {
      if (t != nullptr && t->size() == text.size() &&
          std::memcmp(t->data(), text.data(), text.size()) == 0) {
        return t;
      }
    }
    return nullptr;
  }
  void Add(const std::string* text) {
    texts[next] = text;
    next = (next + 1) % kSize;
  }
};

}  // namespace

const std::string* PooledText::Store(std::string_view text) {
  if (text.empty()) return nullptr;
  thread_local RecentTexts recent;
  if (const std::string* t = recent.Find(text)) return t;
  Pool& pool = ThePool();
  const std::string* stored = nullptr;
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    auto found = pool.texts.find(text);
    if (found == pool.texts.end()) found = pool.texts.emplace(text).first;
    stored = &*found;
  }
  recent.Add(stored);
  return stored;
}

const std::string& PooledText::Empty() {
  static const std::string* empty = new std::string;
  return *empty;
}

}  // namespace velquin::webtrail
