#include "webtrail/engine/html/style_references.h"

#include <cstring>

#include "platform/text_case.h"
#include "webtrail/engine/html/byte_search.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {
namespace {

bool IsCssSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool IsNameChar(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '_'; }

bool StartsHere(std::string_view css, size_t at, std::string_view word) {
  return css.size() - at >= word.size() && EqualsIgnoringCase(css.substr(at, word.size()), word);
}

bool IsCssNewline(char c) { return c == '\n' || c == '\r' || c == '\f'; }

// The escape at css[at] (a backslash, not the last byte) appended to text:
// up to six hex digits and one blank after them give a code point ("\\2e "
// is "."), any other character stands for itself; at moves past it.
void AppendEscape(std::string_view css, size_t& at, std::string& text) {
  ++at;
  if (HexDigit(css[at]) < 0) {
    text.push_back(css[at++]);
    return;
  }
  unsigned long cp = 0;
  for (int digits = 0; digits < 6 && at < css.size() && HexDigit(css[at]) >= 0; ++digits) {
    cp = cp * 16 + static_cast<unsigned long>(HexDigit(css[at++]));
  }
  if (at < css.size() && IsCssSpace(css[at])) {
    if (css[at] == '\r' && at + 1 < css.size() && css[at + 1] == '\n') ++at;
    ++at;
  }
  if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
  AppendUtf8(text, cp);
}

// The quoted string at css[at] (a quote), its backslash escapes decoded and
// an escaped line break left out; at moves past its closing quote.
std::string QuotedString(std::string_view css, size_t& at) {
  const char quote = css[at++];
  std::string text;
  while (at < css.size() && css[at] != quote) {
    if (css[at] != '\\' || at + 1 == css.size()) {
      text.push_back(css[at++]);
    } else if (IsCssNewline(css[at + 1])) {
      at += css.compare(at + 1, 2, "\r\n") == 0 ? 3 : 2;
    } else {
      AppendEscape(css, at, text);
    }
  }
  if (at < css.size()) ++at;
  return text;
}

void Skip(std::string_view css, size_t& at) {
  while (at < css.size() && IsCssSpace(css[at])) ++at;
}

// The reference inside url( ... ), at just after the "("; at moves past its ")".
std::string UrlArgument(std::string_view css, size_t& at) {
  Skip(css, at);
  std::string text;
  if (at < css.size() && (css[at] == '"' || css[at] == '\'')) {
    text = QuotedString(css, at);
  } else {
    while (at < css.size() && css[at] != ')' && !IsCssSpace(css[at])) {
      if (css[at] == '\\' && at + 1 < css.size()) {
        AppendEscape(css, at, text);
      } else {
        text.push_back(css[at++]);
      }
    }
  }
  while (at < css.size() && css[at] != ')') ++at;
  if (at < css.size()) ++at;
  return text;
}

void Keep(std::vector<std::string>& references, std::string reference) {
  size_t start = 0;
  while (start < reference.size() && IsCssSpace(reference[start])) ++start;
  size_t end = reference.size();
  while (end > start && IsCssSpace(reference[end - 1])) --end;
  reference = reference.substr(start, end - start);
  if (reference.empty() || reference.front() == '#' || StartsWithIgnoringCase(reference, "data:")) {
    return;
  }
  references.push_back(std::move(reference));
}

}  // namespace

std::vector<std::string> StyleReferences(std::string_view css) {
  std::vector<std::string> references;
  size_t at = 0;
  while (at < css.size()) {
    const char c = css[at];
    if (c == '/' && at + 1 < css.size() && css[at + 1] == '*') {
      const size_t end = css.find("*/", at + 2);
      at = end == std::string_view::npos ? css.size() : end + 2;
    } else if (c == '"' || c == '\'') {
      QuotedString(css, at);  // a string's text is no reference
    } else if ((c == 'u' || c == 'U') && StartsHere(css, at, "url(") &&
               (at == 0 || !IsNameChar(css[at - 1]))) {
      at += 4;
      Keep(references, UrlArgument(css, at));
    } else if (c == '@' && StartsHere(css, at, "@import")) {
      at += 7;
      Skip(css, at);
      if (at < css.size() && (css[at] == '"' || css[at] == '\'')) {
        Keep(references, QuotedString(css, at));
      }
    } else {
      ++at;
    }
  }
  return references;
}

bool MayHoldStyleUrl(std::string_view text) {
  // Every tag passes here with every reference read, most without a "(",
  // which one look at 16 bytes at a time tells.
  if (!HasAnyOf(text, '(')) return false;
  const char* const end = text.data() + text.size();
  for (const char* at = text.data(); at < end; ++at) {
    at = FindFirstOf(at, end, '(');
    if (!at) return false;
    const size_t offset = static_cast<size_t>(at - text.data());
    if (offset >= 3 && EqualsIgnoringCase(text.substr(offset - 3, 3), "url")) return true;
  }
  return false;
}

bool IsStyleSheet(std::string_view path) { return EndsWithIgnoringCase(path, ".css"); }

}  // namespace velquin::webtrail
