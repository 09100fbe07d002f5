#include "webtrail/engine/tree/date_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquin::webtrail {
namespace {

int formatted = 0;

std::string CountedText(std::time_t when) {
  ++formatted;
  return "t" + std::to_string(when);
}

TEST(DateTexts, EachTimeGetsItsOwnTextAndARepeatIsNotFormattedAgain) {
  // Times in a row as files give them; 0 and -1 are times like any other.
  const std::vector<std::time_t> times = {5, 5, 7, 5, 0, 0, -1, -1, 1767225600, 1767225600};
  const std::vector<int> formattedAfter = {1, 1, 2, 3, 4, 4, 5, 5, 6, 6};
  formatted = 0;
  DateTexts dates(CountedText);
  for (size_t k = 0; k < times.size(); ++k) {
    EXPECT_EQ("t" + std::to_string(times[k]), dates.Of(times[k]).str()) << "at " << k;
    EXPECT_EQ(formattedAfter[k], formatted) << "at " << k;
  }
}

}  // namespace
}  // namespace velquin::webtrail
