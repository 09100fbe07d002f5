#include "webtrail/engine/html/html_tags.h"

#include <algorithm>

#include "platform/text_case.h"
#include "webtrail/engine/html/byte_search.h"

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

// The canonical spacing of a tag, one character at a time, so that a reader
// can look through it without keeping it.
class NormalizedChars {
 public:
  explicit NormalizedChars(std::string_view raw) : raw_(raw) {}

  // The next character of the normalised text; false after the last.
  bool Next(char& out) {
    if (spaceDue_) {
      spaceDue_ = false;
      out = ' ';
      return true;
    }
    while (at_ < raw_.size()) {
      const char c = raw_[at_++];
      switch (state_) {
        case TagState::Init:
          if (c != '<') continue;
          state_ = TagState::GetType;
          break;
        case TagState::GetType:
          if (c == ' ') state_ = TagState::GetAttrib;
          break;
        case TagState::GetAttrib:
          if (c == ' ') continue;
          if (c == '=') state_ = TagState::GetValue;
          if (c == '>') state_ = TagState::Done;
          break;
        case TagState::GetValue:
          if (c == ' ') continue;
          if (IsQuote(c)) {
            quote_ = c;
            state_ = TagState::InQuote;
          } else {
            state_ = TagState::NonQuote;
          }
          break;
        case TagState::InQuote:
          if (c == quote_) {
            spaceDue_ = true;
            state_ = TagState::GetAttrib;
          }
          break;
        case TagState::NonQuote:
          if (c == ' ') state_ = TagState::GetAttrib;
          break;
        case TagState::Done: at_ = raw_.size(); return false;
      }
      out = c;
      return true;
    }
    return false;
  }

 private:
  std::string_view raw_;
  size_t at_ = 0;
  TagState state_ = TagState::Init;
  char quote_ = '"';
  bool spaceDue_ = false;
};

// True when no proper prefix of text is also its suffix: a search for it
// that fails at some character can start afresh at that character.
constexpr bool HasNoBorder(std::string_view text) {
  for (size_t length = 1; length < text.size(); ++length) {
    if (text.substr(0, length) == text.substr(text.size() - length)) return false;
  }
  return true;
}

constexpr std::string_view kHref = "HREF=";
constexpr std::string_view kSrc = "SRC=";
constexpr std::string_view kBackground = "BACKGROUND=";
constexpr std::string_view kAction = "ACTION=";
static_assert(HasNoBorder(kHref) && HasNoBorder(kSrc) && HasNoBorder(kBackground) &&
              HasNoBorder(kAction));

// Whether a tag's name ends at `at`: at the first space, or, in a tag
// without one, at the first ">".
bool IsNameEnd(std::string_view raw, size_t at) {
  if (at == raw.size() || raw[at] == ' ') return true;
  return raw[at] == '>' && raw.find(' ', at) == std::string_view::npos;
}

// The value after the first place of attribute in the normalised text of raw,
// walking that text one character at a time.
bool LinkValueOfNormalizedChars(std::string_view raw, std::string_view attribute,
                                std::string& value) {
  NormalizedChars chars(raw);
  char c = 0;
  // The first place of the attribute in the normalised text; it never
  // starts at the "<", and the text's closing ">" cannot be part of it.
  for (size_t matched = 0; matched < attribute.size();) {
    if (!chars.Next(c)) return false;
    if (SameLetterIgnoringCase(c, attribute[matched])) {
      ++matched;
    } else {
      matched = SameLetterIgnoringCase(c, attribute[0]) ? 1 : 0;
    }
  }
  // A quoted value ends at its closing quote, else at the first ">"; an
  // unquoted one at a space, a double quote or a ">". The end of the tag
  // stands for its ">".
  value.clear();
  if (!chars.Next(c)) return true;
  if (IsQuote(c)) {
    const char quote = c;
    size_t firstClose = std::string::npos;
    bool closed = false;
    while (!closed && chars.Next(c)) {
      closed = c == quote;
      if (closed) break;
      if (c == '>' && firstClose == std::string::npos) firstClose = value.size();
      value.push_back(c);
    }
    if (!closed && firstClose != std::string::npos) value.resize(firstClose);
  } else {
    do {
      if (c == ' ' || c == '"' || c == '>') break;
      value.push_back(c);
    } while (chars.Next(c));
  }
  if (!value.empty() && value.back() == '"') value.pop_back();
  value.erase(std::remove_if(value.begin(), value.end(),
                             [](char b) { return b == '\r' || b == '\n' || b == '\t'; }),
              value.end());
  return true;
}

// The first c in text from `from` on, or npos.
size_t Find(std::string_view text, char c, size_t from = 0) {
  if (from >= text.size()) return std::string_view::npos;
  const char* const found = FindByte(text.data() + from, text.data() + text.size(), c);
  return found ? static_cast<size_t>(found - text.data()) : std::string_view::npos;
}

// Whether attribute, which ends with "=", ends at raw[equals]: the letters
// before that "=" from `from` on, spaces left out as normalising leaves
// them out between attribute names, end with the attribute's name.
bool NameEndsAt(std::string_view raw, size_t from, size_t equals, std::string_view attribute) {
  size_t want = attribute.size() - 1;
  for (size_t at = equals; at > from && want > 0;) {
    const char c = raw[--at];
    if (c == ' ') continue;
    if (!SameLetterIgnoringCase(c, attribute[--want])) return false;
  }
  return want == 0;
}

// Whether attribute stands anywhere in a value's text, which normalising
// keeps as it is.
bool HoldsAttribute(std::string_view text, std::string_view attribute) {
  for (size_t equals = Find(text, '='); equals != std::string_view::npos;
       equals = Find(text, '=', equals + 1)) {
    if (equals + 1 >= attribute.size() &&
        EqualsIgnoringCase(text.substr(equals + 1 - attribute.size(), attribute.size()),
                           attribute)) {
      return true;
    }
  }
  return false;
}

// The value as written, in place, or in cleaned when it holds line breaks
// or tabs.
void TakeValue(std::string_view text, std::string_view& value, std::string& cleaned) {
  if (!text.empty() && text.back() == '"') text.remove_suffix(1);
  if (!HasLineBreakOrTab(text)) {
    value = text;
  } else {
    cleaned = WithoutLineBreaksAndTabs(text);
    value = cleaned;
  }
}

enum class QuickResult { Found, None, Unsure };

// The common tag in one pass over its bytes: attribute names with their
// values, the attribute's name found where it ends at its "=". Unsure where
// the attribute stands inside another attribute's value, or the tag lacks
// the "<" and the space after its name.
QuickResult QuickLinkValue(std::string_view raw, std::string_view attribute,
                           std::string_view& value, std::string& cleaned) {
  if (raw.empty() || raw.front() != '<') return QuickResult::Unsure;
  size_t at = Find(raw, ' ');
  if (at == std::string_view::npos) return QuickResult::Unsure;
  ++at;
  const size_t size = raw.size();
  for (;;) {
    // Attribute names: spaces dropped, up to "=", or ">" which ends the tag.
    const size_t from = at;
    const char* const equals = FindFirstOf(raw.data() + at, raw.data() + size, '=', '>');
    if (!equals || *equals == '>') return QuickResult::None;
    at = static_cast<size_t>(equals - raw.data());
    const bool matched = NameEndsAt(raw, from, at, attribute);
    ++at;
    while (at < size && raw[at] == ' ') ++at;
    if (at == size) {
      if (!matched) return QuickResult::None;
      value = {};
      return QuickResult::Found;
    }
    if (IsQuote(raw[at])) {
      const char quote = raw[at++];
      const size_t close = Find(raw, quote, at);
      const std::string_view inside =
          raw.substr(at, close == std::string_view::npos ? std::string_view::npos : close - at);
      if (matched) {
        // Unclosed, it runs to the first ">", or to the end of the tag.
        TakeValue(close == std::string_view::npos ? inside.substr(0, Find(inside, '>')) : inside,
                  value, cleaned);
        return QuickResult::Found;
      }
      if (HoldsAttribute(inside, attribute)) return QuickResult::Unsure;
      if (close == std::string_view::npos) return QuickResult::None;
      at = close + 1;
    } else if (matched) {
      // An unquoted value ends at a space, a double quote or a ">".
      const char* const stop = FindFirstOf(raw.data() + at, raw.data() + size, ' ', '"', '>');
      TakeValue(raw.substr(at, stop ? static_cast<size_t>(stop - raw.data()) - at : size - at),
                value, cleaned);
      return QuickResult::Found;
    } else {
      size_t end = Find(raw, ' ', at);
      if (end == std::string_view::npos) end = size;
      const std::string_view word = raw.substr(at, end - at);
      if (HoldsAttribute(word, attribute)) return QuickResult::Unsure;
      at = end;
    }
  }
}

}  // namespace

std::string NormalizeTag(std::string_view raw) {
  std::string out;
  // Each character gives at most two: a closing quote is followed by a space.
  out.reserve(raw.size() * 2);
  NormalizedChars chars(raw);
  for (char c; chars.Next(c);) out.push_back(c);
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

TagType RawTagType(std::string_view raw) {
  // Normalising drops what stands before the first "<".
  if (raw.empty() || raw.front() != '<') {
    const size_t open = raw.find('<');
    if (open == std::string_view::npos) return TagType::Other;
    raw.remove_prefix(open);
  }
  // The name runs from after "<" to the first space, or to the end.
  if (raw.size() < 2) return TagType::Other;
  switch (LowerAscii(raw[1])) {
    case 'a': return IsNameEnd(raw, 2) ? TagType::A : TagType::Other;
    case 'i':
      return StartsWithIgnoringCase(raw.substr(1), "IMG") && IsNameEnd(raw, 4) ? TagType::Img
                                                                               : TagType::Other;
    case 'b':
      return StartsWithIgnoringCase(raw.substr(1), "BODY") && IsNameEnd(raw, 5) ? TagType::Body
                                                                                : TagType::Other;
    default: return TagType::Other;
  }
}

std::string_view AttributeForTag(TagType type) {
  switch (type) {
    case TagType::A: return kHref;
    case TagType::Img: return kSrc;
    case TagType::Body: return kBackground;
    case TagType::Form: return kAction;
    default: return "";
  }
}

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
    if (end == std::string_view::npos) end = v.find('>');
  } else {
    end = v.find_first_of(" \">");
  }
  if (end == std::string_view::npos) {
    if (mode == ValueEnd::Buffer) return AttributeResult::NoEnd;
    end = v.size();
  }
  v = v.substr(0, end);
  if (!v.empty() && v.back() == '"') v.remove_suffix(1);
  span.start = start;
  span.length = v.size();
  return AttributeResult::Found;
}

AttributeResult GetAttributeValue(std::string_view attribute, std::string_view tag,
                                  std::string& value, ValueEnd mode) {
  ValueSpan span;
  const AttributeResult result = FindAttributeValue(attribute, tag, span, mode);
  if (result == AttributeResult::Found) {
    value = WithoutLineBreaksAndTabs(tag.substr(span.start, span.length));
  }
  return result;
}

bool FindLinkValueInPlace(std::string_view raw, TagType type, std::string_view& value,
                          std::string& cleaned) {
  const std::string_view attribute = AttributeForTag(type);
  if (attribute.empty()) return false;
  switch (QuickLinkValue(raw, attribute, value, cleaned)) {
    case QuickResult::Found: return true;
    case QuickResult::None: return false;
    case QuickResult::Unsure:
      if (!LinkValueOfNormalizedChars(raw, attribute, cleaned)) return false;
      value = cleaned;
      return true;
  }
  return false;
}

bool FindLinkValue(std::string_view raw, TagType type, std::string& value) {
  std::string_view found;
  if (!FindLinkValueInPlace(raw, type, found, value)) return false;
  if (found.data() != value.data() || found.size() != value.size()) value.assign(found);
  return true;
}

}  // namespace velquin::webtrail
