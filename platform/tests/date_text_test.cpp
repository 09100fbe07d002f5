#include "platform/date_text.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace velquin {
namespace {

TEST(DateText, ShortAndGeneralDateInTheCLocale) {
  setenv("TZ", "UTC", 1);
  tzset();
  std::time_t when = 1766361600 + 3723;  // 2025-12-22 01:02:03 UTC
  EXPECT_EQ("12/22/25", ShortDateText(when));
  EXPECT_EQ("12/22/25 01:02:03", GeneralDateText(when));
}

}  // namespace
}  // namespace velquin
