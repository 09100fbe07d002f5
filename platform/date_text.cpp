#include "platform/date_text.h"

#include <clocale>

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

}  // namespace velquin
