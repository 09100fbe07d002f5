/*
 * Checks a table that gives each distinct text a number, counting from 0 in the order of first
 * arrival, and finds texts by number or numbers by text. The caller supplies the hash, which lets
 * the test force collisions.
 */
#include "webtrail/engine/snapshots/target_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace velquin::webtrail {
namespace {

TEST(TargetNumbers, NumbersEachTextOnceInTheOrderFirstMet) {
  TargetNumbers numbers;
  auto number = [&](const std::string& text) {
    return numbers.Number(std::string(text), TargetNumbers::HashOf(text));
  };
  // Enough texts that the table grows several times.
  for (int i = 0; i < 5000; ++i)
    EXPECT_EQ(static_cast<uint32_t>(i), number("p" + std::to_string(i)));
  // Asking again in reverse order shows that growth kept the old numbers and that known texts get
  // no new ones.
  for (int i = 4999; i >= 0; --i)
    EXPECT_EQ(static_cast<uint32_t>(i), number("p" + std::to_string(i)));
  EXPECT_EQ(5000u, numbers.Count());
  EXPECT_EQ("p1234", numbers.Text(1234));
  EXPECT_EQ(1234u, numbers.Find("p1234", TargetNumbers::HashOf("p1234")));
  EXPECT_EQ(TargetNumbers::kNone, numbers.Find("p5000", TargetNumbers::HashOf("p5000")));
  EXPECT_EQ(TargetNumbers::kNone, TargetNumbers().Find("p1", TargetNumbers::HashOf("p1")));

  // Texts of one hash stay apart.
  EXPECT_EQ(5000u, numbers.Number("same-hash-a", 42));
  EXPECT_EQ(5001u, numbers.Number("same-hash-b", 42));
  EXPECT_EQ(5000u, numbers.Find("same-hash-a", 42));
  EXPECT_EQ(5001u, numbers.Number("same-hash-b", 42));
  // A matching hash alone is not enough: the text itself must match too.
  EXPECT_EQ(TargetNumbers::kNone, numbers.Find("same-hash-c", 42));
}

}  // namespace
}  // namespace velquin::webtrail
