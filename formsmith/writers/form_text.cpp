/*
 * Pure text helpers that return new strings and keep no state. They work byte by byte and change
 * only ASCII characters, so UTF-8 sequences come through intact.
 */
#include "formsmith/writers/form_text.h"

namespace velquin::formsmith {

std::string TrimTrailingBlanks(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (unsigned char c : text) {
    // Continuation bytes have 10 as their top two bits; a two-byte letter such as C3 A9 thus
    // counts once.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

namespace {

// One pass over the input keeps the added "&" from being escaped again; a reference already in the
// text, such as "&lt;", comes out as "&amp;lt;".
std::string WithCharacterReferences(std::string_view text, bool quote) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '"' && quote) {
      out += "&quot;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string AttributeText(std::string_view text) { return WithCharacterReferences(text, true); }

std::string ElementText(std::string_view text) { return WithCharacterReferences(text, false); }

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    // Looks back in the input, not the output: "a\nb\r\nc" gains one carriage return, before the
    // first line feed.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace velquin::formsmith
