#include "platform/number_text.h"

#include <charconv>
#include <iterator>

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

std::string BytesText(int64_t bytes) {
  if (bytes < 0) return "unknown";
  if (bytes < 1000) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  static constexpr const char* kUnits[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
  int unit = 0;
  int64_t size = 1000;
  while (unit + 1 < static_cast<int>(std::size(kUnits)) && bytes / size >= 1000) {
    size *= 1000;
    ++unit;
  }
  // Tenths, rounded; 999.96 kB is 1.0 MB.
  int64_t tenths = bytes / size * 10 + (bytes % size * 10 + size / 2) / size;
  if (tenths >= 10000 && unit + 1 < static_cast<int>(std::size(kUnits))) {
    tenths = (tenths + 500) / 1000;
    ++unit;
  }
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + kUnits[unit];
}

}  // namespace velquin
