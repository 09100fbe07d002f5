#include "platform/number_text.h"

#include <charconv>

namespace velquin {

std::string NumberText(int64_t value) {
  std::string digits = std::to_string(value);
  return value >= 0 ? " " + digits : digits;
}

std::string PrintNumberText(int64_t value) { return NumberText(value) + " "; }

std::string FractionNumberText(double value) {
  if (value == 0) value = 0;  // no "-0"
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  const std::string text(digits, end.ptr);
  return value >= 0 ? " " + text : text;
}

}  // namespace velquin
