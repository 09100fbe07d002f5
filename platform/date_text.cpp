/*
 * Formats times with strftime's locale-dependent %x and %X, and reads such a date back with
 * strptime to cut a longer text down to its date.
 */
#include "platform/date_text.h"

#include <clocale>
#include <ctime>

namespace velquin {
namespace {

std::string Format(std::time_t when, const char* pattern) {
  std::tm local{};
  localtime_r(&when, &local);
  char buffer[128];
  size_t n = std::strftime(buffer, sizeof buffer, pattern, &local);
  return std::string(buffer, n);
}

}  // namespace

std::string ShortDateText(std::time_t when) { return Format(when, "%x"); }

std::string GeneralDateText(std::time_t when) { return Format(when, "%x %X"); }

std::string ShortDateOfText(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return text;
  std::tm parsed{};
  if (strptime(text.c_str() + start, "%x", &parsed) == nullptr) return text;
  // With -1, mktime works out itself whether daylight saving applies on that date; the zeroed
  // struct would state that it does not.
  parsed.tm_isdst = -1;
  parsed.tm_hour = 12;  // midday: no daylight-saving shift moves it to another day
  const std::time_t when = std::mktime(&parsed);
  return when == static_cast<std::time_t>(-1) ? text : ShortDateText(when);
}

}  // namespace velquin
