/*
 * Formats integers and doubles as decimal text with std::to_chars, so the locale has no effect.
 * The integer forms share one buffer writer, and the string versions wrap it around a local
 * buffer.
 */
#include "platform/number_text.h"

#include <charconv>

namespace velquin {

namespace {

// The leading-blank form at text; its length.
size_t PutNumberText(char* text, int64_t value) {
  char* at = text;
  if (value >= 0) *at++ = ' ';
  // The longest value, the smallest int64_t, takes 20 of the 24 bytes, so to_chars cannot run out
  // of room and its error code is not checked.
  at = std::to_chars(at, text + kNumberTextRoom, value).ptr;
  return static_cast<size_t>(at - text);
}

}  // namespace

size_t PutPrintNumberText(char* text, int64_t value) {
  size_t length = PutNumberText(text, value);
  text[length++] = ' ';
  return length;
}

std::string NumberText(int64_t value) {
  char text[kNumberTextRoom];
  return std::string(text, PutNumberText(text, value));
}

std::string PrintNumberText(int64_t value) {
  char text[kNumberTextRoom];
  return std::string(text, PutPrintNumberText(text, value));
}

std::string FractionNumberText(double value) {
  if (value == 0) value = 0;  // no "-0"
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  const std::string text(digits, end.ptr);
  return value >= 0 ? " " + text : text;
}

}  // namespace velquin
