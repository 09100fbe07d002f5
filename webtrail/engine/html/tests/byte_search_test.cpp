#include "webtrail/engine/html/byte_search.h"

#include <gtest/gtest.h>

#include <string>

namespace velquin::webtrail {
namespace {

// Lengths around the 16-byte compares, the hand-over to memchr at 64 bytes,
// and the eight-byte words.
constexpr size_t kLongest = 150;

TEST(FindByte, FindsTheFirstOfTheByteAtEveryPlaceOrNone) {
  for (size_t length = 0; length <= kLongest; ++length) {
    const std::string text(length, 'x');
    EXPECT_EQ(nullptr, FindByte(text.data(), text.data() + length, '<')) << length;
    for (size_t at = 0; at < length; ++at) {
      std::string with = text;
      with[at] = '<';
      // A second one later does not count; nor does one just past the end.
      if (at + 3 < length) with[at + 3] = '<';
      with.push_back('<');
      EXPECT_EQ(with.data() + at, FindByte(with.data(), with.data() + length, '<'))
          << length << " " << at;
    }
  }
}

TEST(FindByte, StartsWhereItIsToldAndTakesEveryByteValue) {
  std::string text(100, 'y');
  text[10] = '\xff';
  text[40] = '\xff';
  EXPECT_EQ(text.data() + 10, FindByte(text.data(), text.data() + text.size(), '\xff'));
  EXPECT_EQ(text.data() + 40, FindByte(text.data() + 11, text.data() + text.size(), '\xff'));
  EXPECT_EQ(nullptr, FindByte(text.data() + 41, text.data() + text.size(), '\xff'));
  EXPECT_EQ(nullptr, FindByte(text.data() + 5, text.data() + 5, 'y'));
  text[70] = '\0';
  EXPECT_EQ(text.data() + 70, FindByte(text.data(), text.data() + text.size(), '\0'));
}

TEST(HasAnyOf, FindsEachOfTheBytesAtEveryPlaceOfShortAndLongTexts) {
  for (size_t length = 0; length <= 40; ++length) {
    const std::string plain(length, 'p');
    EXPECT_FALSE(HasAnyOf(plain, ':', '#', '?')) << length;
    // Where a short text is looked at with room to spare, the spare bytes do not count.
    EXPECT_FALSE(HasAnyOf(plain, '\0')) << length;
    for (size_t at = 0; at < length; ++at) {
      std::string withZero = plain;
      withZero[at] = '\0';
      EXPECT_TRUE(HasAnyOf(withZero, '\0')) << length << " " << at;
      for (const char wanted : {':', '#', '?'}) {
        std::string text = plain;
        text[at] = wanted;
        EXPECT_TRUE(HasAnyOf(text, ':', '#', '?')) << length << " " << at << " " << wanted;
        EXPECT_EQ(wanted == '#', HasAnyOf(text, '#')) << length << " " << at;
      }
      // Bytes one off the wanted ones, and with the high bit, are not taken for them.
      std::string near = plain;
      near[at] = static_cast<char>(':' + 1);
      near[length - 1 - at] = static_cast<char>('#' | 0x80);
      EXPECT_FALSE(HasAnyOf(near, ':', '#', '?')) << length << " " << at;
    }
  }
  // Nothing outside the text counts.
  const std::string text = "#0123456789abcdefghij#";
  EXPECT_FALSE(HasAnyOf(std::string_view(text).substr(1, 20), '#'));
  EXPECT_FALSE(HasAnyOf(std::string_view(text).substr(1, 9), '#'));
}

TEST(HasLineBreakOrTab, FindsOnlyLineBreaksAndTabsAtEveryPlace) {
  for (size_t length = 1; length <= 40; ++length) {
    EXPECT_FALSE(HasLineBreakOrTab(std::string(length, 'a'))) << length;
    for (size_t at = 0; at < length; ++at) {
      // Every byte value, also those below 14 that are neither, and high ones.
      for (int value = 0; value < 256; ++value) {
        std::string text(length, 'a');
        text[at] = static_cast<char>(value);
        const bool expected = value == '\r' || value == '\n' || value == '\t';
        ASSERT_EQ(expected, HasLineBreakOrTab(text)) << length << " " << at << " " << value;
      }
    }
  }
}

TEST(HasLineBreakOrTab, LooksAtNothingOutsideTheText) {
  const std::string text = "\tabcdefghijklmnopq\n";
  EXPECT_FALSE(HasLineBreakOrTab(std::string_view(text).substr(1, text.size() - 2)));
  EXPECT_FALSE(HasLineBreakOrTab(std::string_view(text).substr(1, 5)));
  EXPECT_FALSE(HasLineBreakOrTab({}));
  // Beside bytes that look like one to a word at a time.
  std::string near("\x0b\x0c\x0e\x8d\x8a\x89\x00\x01\x7f", 9);
  EXPECT_FALSE(HasLineBreakOrTab(near));
  near.back() = '\r';
  EXPECT_TRUE(HasLineBreakOrTab(near));
}

// The bits of a text of up to 16 bytes name exactly the places of the
// bytes, whichever compare a length takes, and none of the bytes around it.
TEST(ShortTextHits, MarksEveryPlaceOfTheBytesAndNoOther) {
  const std::string around(40, '=');
  for (size_t length = 0; length <= 16; ++length) {
    for (unsigned places = 0; places<(1u << length); places += length> 10 ? 37 : 1) {
      std::string text = around;
      for (size_t k = 0; k < length; ++k) text[12 + k] = (places >> k & 1) ? '=' : 'q';
      EXPECT_EQ(places, byte_search_detail::ShortTextHits(text.data() + 12, length, '='))
          << length << " " << places;
    }
  }
}

}  // namespace
}  // namespace velquin::webtrail
