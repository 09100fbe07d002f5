#include "webtrail/engine/html/tag_marks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace velquin::webtrail {
namespace {

size_t PlainFind(const std::string& text, size_t from, size_t end, char c) {
  for (; from < end; ++from) {
    if (text[from] == c) return from;
  }
  return end;
}

// Searches as a reader makes them, each from just after the last one found,
// switching between "<" and ">", compared with a plain search.
void ExpectPlainResults(TagMarks& marks, const std::string& text, size_t end, size_t from) {
  char c = '<';
  while (from < end) {
    const size_t found = marks.Find(text.data(), from, end, c);
    ASSERT_EQ(PlainFind(text, from, end, c), found) << "from " << from << " end " << end;
    from = found + 1;
    c = c == '<' ? '>' : '<';
  }
}

TEST(TagMarks, FindsWhatAPlainSearchFinds) {
  std::mt19937 random(5);
  // From a tag every few bytes to one now and then, past many stretches.
  for (unsigned spacing : {2u, 7u, 40u, 63u, 64u, 65u, 300u, 5000u}) {
    for (int round = 0; round < 20; ++round) {
      std::string text(1 + random() % 20000, 'x');
      for (char& b : text) {
        const unsigned pick = random() % spacing;
        if (pick == 0) b = '<';
        if (pick == 1) b = '>';
      }
      TagMarks marks;
      ExpectPlainResults(marks, text, text.size(), random() % text.size());
      // A shorter end, as a buffer only partly filled.
      TagMarks partly;
      ExpectPlainResults(partly, text, text.size() / 2, 0);
    }
  }
}

TEST(TagMarks, SearchesEndAtTheEndAndFindEveryPlaceOfAStretch) {
  for (size_t length = 1; length <= 3 * TagMarks::kStretch; ++length) {
    for (size_t at = 0; at < length; ++at) {
      std::string text(length, 'y');
      text[at] = '>';
      TagMarks marks;
      EXPECT_EQ(length, marks.Find(text.data(), 0, length, '<')) << length << " " << at;
      EXPECT_EQ(at, marks.Find(text.data(), 0, length, '>')) << length << " " << at;
      EXPECT_EQ(length, marks.Find(text.data(), at + 1, length, '>')) << length << " " << at;
      EXPECT_EQ(length, marks.Find(text.data(), length, length, '>'));
    }
  }
}

TEST(TagMarks, ResetForgetsTheBytesOfBefore) {
  std::string text(100, 'z');
  text[10] = '<';
  TagMarks marks;
  EXPECT_EQ(10u, marks.Find(text.data(), 0, text.size(), '<'));
  // The buffer changes under the marks: a reader refills it.
  text[10] = 'z';
  text[5] = '<';
  marks.Reset();
  EXPECT_EQ(5u, marks.Find(text.data(), 0, text.size(), '<'));
  EXPECT_EQ(text.size(), marks.Find(text.data(), 6, text.size(), '<'));
}

}  // namespace
}  // namespace velquin::webtrail
