/*
 * Brings a raw tag into a regular form, tells its type and cuts an attribute's value out of it.
 * FindAttributeValue matches the attribute name and its "=" as one piece, so a tag with spaces
 * around the "=" has to pass through NormalizeTag first. It reports the value as a position in the
 * tag, and GetAttributeValue turns that into a cleaned copy. Nothing is kept between calls.
 */
#include "webtrail/engine/html_tags.h"

#include <algorithm>

#include "platform/text_case.h"

namespace velquin::webtrail {

namespace {

enum class TagState { Init, GetType, GetAttrib, GetValue, InQuote, NonQuote, Done };

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Browsers drop these from a URL; here they would also break snapshot lines.
std::string WithoutLineBreaksAndTabs(std::string_view value) {
  std::string clean;
  clean.reserve(value.size());
  for (char c : value) {
    if (c != '\r' && c != '\n' && c != '\t') clean.push_back(c);
  }
  return clean;
}

}  // namespace

// Copies character by character through the states, leaving out what precedes the first "<" and
// the extra spaces outside values: A  HREF = "a b" comes out as A HREF="a b" with one space after
// the closing quote.
std::string NormalizeTag(std::string_view raw) {
  // Each character gives at most two: a closing quote is followed by a space.
  std::string out(raw.size() * 2, '\0');
  char* write = out.data();
  TagState state = TagState::Init;
  char quote = '"';
  for (char c : raw) {
    switch (state) {
      case TagState::Init:
        if (c == '<') {
          *write++ = c;
          state = TagState::GetType;
        }
        break;
      case TagState::GetType:
        *write++ = c;
        if (c == ' ') state = TagState::GetAttrib;
        break;
      case TagState::GetAttrib:
        if (c == ' ') break;
        *write++ = c;
        if (c == '=') state = TagState::GetValue;
        if (c == '>') state = TagState::Done;
        break;
      case TagState::GetValue:
        if (c == ' ') break;
        *write++ = c;
        if (IsQuote(c)) {
          quote = c;
          state = TagState::InQuote;
        } else {
          state = TagState::NonQuote;
        }
        break;
      // Only the quote character that opened the value closes it, so spaces, ">" and the other
      // kind of quote are copied as they are.
      case TagState::InQuote:
        *write++ = c;
        if (c == quote) {
          *write++ = ' ';
          state = TagState::GetAttrib;
        }
        break;
      case TagState::NonQuote:
        *write++ = c;
        if (c == ' ') state = TagState::GetAttrib;
        break;
      case TagState::Done:
        break;
    }
  }
  out.resize(static_cast<size_t>(write - out.data()));
  return out;
}

TagType GetTagType(std::string_view tag) {
  if (!tag.empty() && tag.front() == '<') tag.remove_prefix(1);
  size_t end = tag.find(' ');
  if (end == std::string_view::npos) end = tag.find('>');
  const std::string_view name = tag.substr(0, end);
  if (EqualsIgnoringCase(name, "A")) return TagType::A;
  if (EqualsIgnoringCase(name, "IMG")) return TagType::Img;
  if (EqualsIgnoringCase(name, "BODY")) return TagType::Body;
  // FORM tags stay TagType::Other: their actions name gateway programs in the
  // server's script mappings, not documents of the data directory.
  return TagType::Other;
}

std::string_view AttributeForTag(TagType type) {
  switch (type) {
    case TagType::A: return "HREF=";
    case TagType::Img: return "SRC=";
    case TagType::Body: return "BACKGROUND=";
    case TagType::Form: return "ACTION=";
    default: return "";
  }
}

// The span counts from the start of tag, not from the value: with HREF= at index 3 and a quoted
// x.htm behind it, start is 8, then 9 past the quote, and length is 5. span is written only for
// Found.
AttributeResult FindAttributeValue(std::string_view attribute, std::string_view tag,
                                   ValueSpan& span, ValueEnd mode) {
  const size_t at = FindIgnoringCase(tag, attribute);
  // Not found, or at the very first character (no tag name before it).
  if (attribute.empty() || at == std::string_view::npos || at == 0) {
    return AttributeResult::Absent;
  }
  size_t start = at + attribute.size();
  std::string_view v = tag.substr(start);

  size_t end = std::string_view::npos;
  if (!v.empty() && IsQuote(v.front())) {
    const char quote = v.front();
    v.remove_prefix(1);
    ++start;
    end = v.find(quote);
    // Without a closing quote the value runs to the next ">".
    if (end == std::string_view::npos) end = v.find('>');
  } else {
    end = v.find_first_of(" \">");
  }
  if (end == std::string_view::npos) {
    // In Buffer mode a value without an end is reported as NoEnd; otherwise it takes the rest of
    // the tag.
    if (mode == ValueEnd::Buffer) return AttributeResult::NoEnd;
    end = v.size();
  }
  v = v.substr(0, end);
  // Only a value in single quotes can still end in a double quote here; the other searches stop
  // before one.
  if (!v.empty() && v.back() == '"') v.remove_suffix(1);
  span.start = start;
  span.length = v.size();
  return AttributeResult::Found;
}

AttributeResult GetAttributeValue(std::string_view attribute, std::string_view tag,
                                  std::string& value, ValueEnd mode) {
  ValueSpan span;
  const AttributeResult result = FindAttributeValue(attribute, tag, span, mode);
  // value keeps its old content unless the attribute is found.
  if (result == AttributeResult::Found) {
    value = WithoutLineBreaksAndTabs(tag.substr(span.start, span.length));
  }
  return result;
}

}  // namespace velquin::webtrail
