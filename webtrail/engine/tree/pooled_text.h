#pragma once
// A text field kept once for the whole program: equal texts share one stored
// copy, and a field holds only its number. Node fields that repeat across
// many nodes (a directory, a date, a server, a row's name) cost four bytes
// each this way.
// Stored texts are kept until the program ends; they never move, and the
// table that finds a text by its number only grows, so a field can be read
// from any thread while others store new texts.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velquin::webtrail {

// Named as std::string's calls are, so that it stands in for one.
// NOLINTBEGIN(readability-identifier-naming)
class PooledText {
 public:
  PooledText() = default;
  PooledText(std::string_view text) : number_(Store(text)) {}  // NOLINT: reads as the text it holds
  PooledText(const std::string& text) : number_(Store(text)) {}  // NOLINT
  PooledText(const char* text) : number_(Store(text)) {}         // NOLINT

  const std::string& str() const { return number_ != 0 ? *TextOf(number_) : Empty(); }
  operator const std::string&() const { return str(); }  // NOLINT
  operator std::string_view() const { return str(); }    // NOLINT

  bool empty() const { return number_ == 0; }
  size_t size() const { return str().size(); }
  size_t length() const { return str().size(); }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  char operator[](size_t i) const { return str()[i]; }
  char front() const { return str().front(); }
  char back() const { return str().back(); }
  std::string::const_iterator begin() const { return str().begin(); }
  std::string::const_iterator end() const { return str().end(); }
  void clear() { number_ = 0; }
  // The stored copy's number: equal texts have one, 0 for the empty text.
  uintptr_t Identity() const { return number_; }

  // Equal texts are one stored copy.
  friend bool operator==(const PooledText& a, const PooledText& b) {
    return a.number_ == b.number_;
  }
  friend bool operator==(const PooledText& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const PooledText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const PooledText& a, const char* b) { return a.str() == b; }

 private:
  // Texts by number, in blocks that are made once and never move.
  static constexpr unsigned kBlockBits = 16;
  static constexpr uint32_t kBlockSize = uint32_t{1} << kBlockBits;
  static constexpr uint32_t kBlocks = uint32_t{1} << (32 - kBlockBits);
  // Made as texts come, never moved; a number is handed out only once its
  // entry is there.
  inline static const std::string** blocks_[kBlocks] = {};

  static uint32_t Store(std::string_view text);
  // The next number, its entry made for text.
  static uint32_t NumberFor(const std::string* text);
  static const std::string* TextOf(uint32_t number) {
    return blocks_[number >> kBlockBits][number & (kBlockSize - 1)];
  }
  static const std::string& Empty();
  uint32_t number_ = 0;  // 0 for the empty text
};
// NOLINTEND(readability-identifier-naming)

// A hash of numbers such as Identity, their bits spread over the word: the
// low bits of addresses vary little.
inline size_t HashOfNumbers(std::initializer_list<uint64_t> numbers) {
  uint64_t hash = 0;
  for (uint64_t number : numbers) {
    hash = (hash ^ number) * 0x9E3779B97F4A7C15ULL;
    hash ^= hash >> 32;
  }
  return static_cast<size_t>(hash);
}

inline std::string operator+(const PooledText& a, std::string_view b) {
  std::string text(a.str());
  text += b;
  return text;
}
inline std::string operator+(std::string a, const PooledText& b) {
  a += b.str();
  return a;
}

}  // namespace velquin::webtrail
