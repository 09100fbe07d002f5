#pragma once
// The tag logic shared by both link readers: canonical spacing, the tag's
// type, and the one attribute value that carries its link.

#include <cstdint>
#include <string>
#include <string_view>

namespace velquin::webtrail {

enum class TagType : int16_t { Other = 0, A = 1, Img = 2, Body = 3, Form = 4 };

std::string NormalizeTag(std::string_view raw);
TagType GetTagType(std::string_view tag);
// The type of a tag as written, from its "<" up to its ">" (not included):
// the same as GetTagType of its normalised text, from its first few bytes.
TagType RawTagType(std::string_view raw);
// "HREF=", "SRC=", "BACKGROUND=", "ACTION=", or "" for a tag that carries no link.
std::string_view AttributeForTag(TagType type);

enum class ValueEnd { Stream, Buffer };
enum class AttributeResult { Found, Absent, NoEnd };
// Finds attribute (e.g. "HREF=") in tag without regard to case and takes its
// value. NoEnd only for the buffer reader, whose caller shows "Error Parsing file ".
AttributeResult GetAttributeValue(std::string_view attribute, std::string_view tag,
                                  std::string& value, ValueEnd mode);

// Where in tag the value that GetAttributeValue takes stands, its quotes
// left out, so that it can be replaced in place.
struct ValueSpan {
  size_t start = 0;
  size_t length = 0;
};
AttributeResult FindAttributeValue(std::string_view attribute, std::string_view tag,
                                   ValueSpan& span, ValueEnd mode);

// The value that GetAttributeValue(AttributeForTag(type), NormalizeTag(raw) + ">",
// value, ValueEnd::Stream) takes, for a tag as written ("<" up to its ">", not
// included), worked out in one pass over it without building the normalised
// text. False when the tag carries no link.
bool FindLinkValue(std::string_view raw, TagType type, std::string& value);
// The same value as a view into raw, or into cleaned where line breaks or
// tabs had to be taken out of it.
bool FindLinkValueInPlace(std::string_view raw, TagType type, std::string_view& value,
                          std::string& cleaned);

// False for most tags that carry no link, from the letter after the "<": a
// quick test before RawTagType.
inline bool MayCarryLink(std::string_view raw) {
  if (raw.size() < 2 || raw.front() != '<') return true;
  const char letter = static_cast<char>(raw[1] | 0x20);
  return letter == 'a' || letter == 'i' || letter == 'b';
}

}  // namespace velquin::webtrail
