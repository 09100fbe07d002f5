/*
 * Checks text for well-formed UTF-8 and escapes what is not, so that any byte string can go into
 * JSON. Utf8SequenceAt decides for one position; IsUtf8 and Utf8Text step through the text with
 * it, and MakeStringsUtf8 applies them to a whole document.
 */
#include "webtrail/check/json_text.h"

#include <cstdint>

#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {
namespace {

// The length of the UTF-8 sequence at text[at], or 0 when none starts there.
size_t Utf8SequenceAt(std::string_view text, size_t at) {
  // char may be signed, so without the cast bytes from 0x80 up would compare as negative.
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  uint32_t low = 0;
  uint32_t point = 0;
  // C0 and C1 could only start overlong forms, so they fall through to 0 with stray continuation
  // bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, low = 0x80, point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, low = 0x800, point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, low = 0x10000, point = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    point = (point << 6) | (byte(at + k) & 0x3F);
  }
  // E0 80 80 decodes to 0, below 0x800, and is refused as overlong; ED A0 80 gives the surrogate
  // D800.
  if (point < low || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = Utf8SequenceAt(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string Utf8Text(std::string_view text) {
  if (IsUtf8(text)) return std::string(text);
  std::string escaped;
  escaped.reserve(text.size() + 16);
  for (size_t at = 0; at < text.size();) {
    const size_t length = Utf8SequenceAt(text, at);
    // "%" is escaped too: the bytes "a%" and E9 become "a%25%E9".
    if (length != 0 && text[at] != '%') {
      escaped.append(text.substr(at, length));
      at += length;
      continue;
    }
    AppendPercentEscape(escaped, static_cast<unsigned char>(text[at++]));
  }
  return escaped;
}

void MakeStringsUtf8(nlohmann::ordered_json& document) {
  if (document.is_string()) {
    const std::string& text = document.get_ref<const std::string&>();
    if (!IsUtf8(text)) document = Utf8Text(text);
  } else if (document.is_structured()) {
    for (auto& item : document) MakeStringsUtf8(item);
  }
}

}  // namespace velquin::webtrail
