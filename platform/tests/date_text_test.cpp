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

TEST(DateText, ShortDateOfADateText) {
  setenv("TZ", "UTC", 1);
  tzset();
  struct Case {
    const char* text;
    const char* shortDate;
  };
  const Case cases[] = {
      {"12/22/25 01:02:03", "12/22/25"},   // a general date loses its time
      {"12/22/25", "12/22/25"},            // a short date stays
      {" 03/01/24 23:59:59", "03/01/24"},  // as a snapshot gives it back, with its blank
      {"", ""},
      {"   ", "   "},
      {"yesterday", "yesterday"},  // no date: the text as it is
      {"13/45/25", "13/45/25"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shortDate, ShortDateOfText(c.text)) << c.text;
}

}  // namespace
}  // namespace velquin
