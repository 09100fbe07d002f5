#include "platform/number_text.h"

#include <charconv>

namespace velquin {

namespace {

// Room for a blank, a sign, 19 digits and a trailing blank.
constexpr size_t kNumberRoom = 24;

// The leading-blank form at text; its length.
size_t PutNumberText(char* text, int64_t value) {
  char* at = text;
  if (value >= 0) *at++ = ' ';
  at = std::to_chars(at, text + kNumberRoom, value).ptr;
  return static_cast<size_t>(at - text);
}

}  // namespace

// Each made in a buffer and appended at once.
void AppendNumberText(std::string& out, int64_t value) {
  char text[kNumberRoom];
  out.append(text, PutNumberText(text, value));
}

void AppendPrintNumberText(std::string& out, int64_t value) {
  char text[kNumberRoom];
  size_t length = PutNumberText(text, value);
  text[length++] = ' ';
  out.append(text, length);
}

std::string NumberText(int64_t value) {
  std::string text;
  AppendNumberText(text, value);
  return text;
}

std::string PrintNumberText(int64_t value) {
  std::string text;
  AppendPrintNumberText(text, value);
  return text;
}

std::string FractionNumberText(double value) {
  if (value == 0) value = 0;  // no "-0"
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  const std::string text(digits, end.ptr);
  return value >= 0 ? " " + text : text;
}

}  // namespace velquin
