#include "webtrail/engine/references/reference_change_value.h"

#include <vector>

#include "webtrail/engine/html/html_tags.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {
namespace {

// The named directories and file of a path, without empty steps.
std::vector<std::string_view> PathSteps(std::string_view path) {
  std::vector<std::string_view> steps;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) steps.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return steps;
}

// The position in raw of the character that gave character index of
// NormalizeTag(raw). Normalising reads raw from left to right and only ever
// appends, so the normalised text of a prefix of raw is a prefix of the
// whole: the answer is the shortest prefix whose normalised text passes index.
size_t RawPosition(std::string_view raw, size_t index) {
  size_t low = 1, high = raw.size();
  if (NormalizeTag(raw).size() <= index) return raw.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (NormalizeTag(raw.substr(0, middle)).size() > index) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low - 1;
}

// Where in value, as written, the part after the file's name begins: its
// query ("?lang=en", a "?" of the name's own, as the traversal takes it) or
// else its fragment ("#sec"); npos when it has neither.
size_t QueryOrFragmentStart(std::string_view value) {
  const std::string decoded = DecodeCharacterReferences(value);
  const size_t hash = decoded.find('#', 1);
  const size_t pathEnd = hash == std::string::npos ? decoded.size() : hash;
  const size_t slash = pathEnd == 0 ? std::string::npos : decoded.rfind('/', pathEnd - 1);
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t query = decoded.find('?', nameStart + 1);
  if (query < pathEnd) return FindDecoded(value, '?', query);
  return hash == std::string::npos ? std::string_view::npos : FindDecoded(value, '#', hash);
}

bool IsQuoteChar(char c) { return c == '"' || c == '\''; }

// A value without quotes ends at any of these.
bool NeedsQuotes(std::string_view value) {
  return value.find_first_of(" \t\r\n\"'<>=`") != std::string_view::npos;
}

std::string QuotedValue(std::string_view value, char quote) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (c == quote) {
      out += quote == '"' ? "&quot;" : "&#39;";
    } else {
      out += c;
    }
  }
  return out;
}

// A path step as a link writes it: the bytes that a link would read as
// something else (the end of its value, a query, a fragment, an escape or a
// character reference) and controls as %XX escapes, which the file lookup
// decodes again.
void AppendEscapedStep(std::string& out, std::string_view step) {
  for (char c : step) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '#' || c == '?' || c == '%' || c == '&') {
      AppendPercentEscape(out, byte);
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string RelativeReference(std::string_view documentPath, std::string_view targetPath) {
  const std::string document = RemoveDotSegments(documentPath);
  const std::string target = RemoveDotSegments(targetPath);
  std::vector<std::string_view> from = PathSteps(document);
  if (!from.empty()) from.pop_back();  // the document's own name
  const std::vector<std::string_view> to = PathSteps(target);
  size_t common = 0;
  // The target's own name is never a directory in common.
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string reference;
  for (size_t i = common; i < from.size(); ++i) reference += "../";
  for (size_t i = common; i < to.size(); ++i) {
    AppendEscapedStep(reference, to[i]);
    if (i + 1 < to.size()) reference += '/';
  }
  return reference;
}

bool ReplaceLinkValue(std::string_view rawTag, std::string_view reference, std::string& newTag) {
  if (rawTag.empty() || rawTag.back() != '>') return false;
  const std::string_view inner = rawTag.substr(0, rawTag.size() - 1);
  const std::string tag = NormalizeTag(inner) + ">";
  const std::string_view attribute = AttributeForTag(GetTagType(tag));
  ValueSpan span;
  if (attribute.empty() ||
      FindAttributeValue(attribute, tag, span, ValueEnd::Buffer) != AttributeResult::Found) {
    return false;
  }
  // Inside a value every character of the tag is kept, so the value is one
  // run of the raw tag.
  const size_t start = RawPosition(inner, span.start);
  const size_t end =
      span.length == 0 ? start : RawPosition(inner, span.start + span.length - 1) + 1;
  const std::string_view oldValue = rawTag.substr(start, end - start);

  std::string value(reference);
  // The query and fragment as written, also where a reference gives their
  // "?" or "#" ("&#35;sec").
  const size_t kept = QueryOrFragmentStart(oldValue);
  if (kept != std::string_view::npos) value += oldValue.substr(kept);

  const char before = span.start > 0 ? tag[span.start - 1] : '\0';
  std::string written;
  if (IsQuoteChar(before)) {
    written = QuotedValue(value, before);
  } else if (NeedsQuotes(value)) {
    written = "\"" + QuotedValue(value, '"') + "\"";
  } else {
    written = value;
  }
  newTag.assign(rawTag.substr(0, start));
  newTag += written;
  newTag += rawTag.substr(end);
  return true;
}

}  // namespace velquin::webtrail
