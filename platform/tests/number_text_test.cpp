/*
 * Checks the text forms of numbers: whole numbers, fractions and byte counts. A number that is not
 * negative starts with a blank where the minus sign would stand, and the print form adds one blank
 * at the end. The print form is also written straight into a caller's buffer, which must give the
 * same text.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace velquin {
namespace {

TEST(NumberText, LeadingBlankForZeroAndAboveMinusOtherwise) {
  struct Case {
    int64_t value;
    const char* plain;
    const char* print;
  };
  // INT64_MIN is included because its positive counterpart does not fit in int64_t.
  for (const Case& c : {Case{0, " 0", " 0 "}, Case{2, " 2", " 2 "}, Case{-1, "-1", "-1 "},
                        Case{1500, " 1500", " 1500 "}, Case{-32768, "-32768", "-32768 "},
                        Case{2147483647, " 2147483647", " 2147483647 "},
                        Case{INT64_MAX, " 9223372036854775807", " 9223372036854775807 "},
                        Case{INT64_MIN, "-9223372036854775808", "-9223372036854775808 "}}) {
    EXPECT_EQ(c.plain, NumberText(c.value)) << c.value;
    EXPECT_EQ(c.print, PrintNumberText(c.value)) << c.value;
    // Written into room of its own, the bytes after it left alone.
    char text[kNumberTextRoom + 1];
    // The "#" fill shows any write into the one extra byte past kNumberTextRoom.
    std::fill(std::begin(text), std::end(text), '#');
    // The text's end is known only by the returned length.
    const size_t length = PutPrintNumberText(text, c.value);
    EXPECT_EQ(c.print, std::string(text, length)) << c.value;
    EXPECT_EQ('#', text[kNumberTextRoom]) << c.value;
  }
}

TEST(NumberText, FractionsInTheirShortestForm) {
  struct Case {
    double value;
    const char* text;
  };
  // -0.0 must lose its sign and read as " 0".
  for (const Case& c : {Case{13.5, " 13.5"}, Case{12.0, " 12"}, Case{0.0, " 0"}, Case{-0.0, " 0"},
                        Case{-0.25, "-0.25"}, Case{8.25, " 8.25"}, Case{1e6, " 1000000"}}) {
    EXPECT_EQ(c.text, FractionNumberText(c.value)) << c.value;
  }
}

TEST(BytesText, MemoryWithItsUnit) {
  // Units step by 1000 and the values sit at the rounding edges: 1049 gives 1.0 and 1050 gives
  // 1.1. 999960 would round to "1000.0 kB", so it moves up to "1.0 MB".
  const std::pair<int64_t, const char*> cases[] = {
      {1, "1 byte"},         {999, "999 bytes"},       {1000, "1.0 kB"},
      {1049, "1.0 kB"},      {1050, "1.1 kB"},         {999949, "999.9 kB"},
      {999960, "1.0 MB"},    {17179869184, "17.2 GB"}, {1234567890123, "1.2 TB"},
      {INT64_MAX, "9.2 EB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(text, BytesText(bytes)) << bytes;
}

}  // namespace
}  // namespace velquin
