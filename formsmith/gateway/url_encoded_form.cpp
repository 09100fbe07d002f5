/*
 * Splits a posted body into fields and decodes them, and recognises the content type such a body
 * has. The body is cut at "&" and "=" first and decoded afterwards, so an escaped "&" or "=" stays
 * part of its name or value. One bad escape rejects the whole body.
 */
#include "formsmith/gateway/url_encoded_form.h"

#include "platform/text_case.h"

namespace velquin::formsmith::gateway {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // An escape cut off by the end of the text counts as a bad digit, so nothing is read past
      // the end.
      const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
      const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      // "%E9" gives 14 * 16 + 9 = 233; "%00" gives a NUL, which the string keeps.
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::vector<PostedField>> ParseUrlEncodedForm(std::string_view body) {
  std::vector<PostedField> fields;
  while (!body.empty()) {
    const size_t amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    // Without "=", eq is npos and the whole pair is the name.
    std::optional<std::string> name = Decoded(pair.substr(0, eq));
    std::optional<std::string> value =
        eq == std::string_view::npos ? std::string() : Decoded(pair.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    fields.push_back({std::move(*name), std::move(*value)});
  }
  return fields;
}

bool IsUrlEncodedFormType(std::string_view contentType) {
  // Without ";", find gives npos and the whole text is taken.
  const std::string_view type = contentType.substr(0, contentType.find(';'));
  size_t begin = 0, end = type.size();
  while (begin < end && (type[begin] == ' ' || type[begin] == '\t')) ++begin;
  while (end > begin && (type[end - 1] == ' ' || type[end - 1] == '\t')) --end;
  return EqualsIgnoringCase(type.substr(begin, end - begin), "application/x-www-form-urlencoded");
}

}  // namespace velquin::formsmith::gateway
