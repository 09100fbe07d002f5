/*
 * Yields one link per call of FindNextLink, which asks GetNextTag for tags until one has the
 * attribute that its type calls for, then decodes that value and splits it into the link's parts.
 * The position in the open file is the only state kept between calls, so a call goes on just after
 * the tag the last one returned. An empty string means the file ran out, and link is then left
 * untouched.
 */
#pragma once
// A plain link reader to compare the engine's readers with: one byte per
// read, straight from the file, with the same tag rules. Slow on purpose;
// for tests and fuzzing only.

#include <cstdio>
#include <string>
#include <string_view>

#include "webtrail/engine/html/found_link.h"
#include "webtrail/engine/html/html_tags.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::testing {

using webtrail::AttributeForTag;
using webtrail::AttributeResult;
using webtrail::FoundLink;
using webtrail::GetAttributeValue;
using webtrail::GetTagType;
using webtrail::NormalizeTag;
using webtrail::ParseURL;
using webtrail::TagType;
using webtrail::UrlPart;
using webtrail::ValueEnd;

class OneByteLinkReader {
 public:
  explicit OneByteLinkReader(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
  ~OneByteLinkReader() { std::fclose(file_); }

  std::string FindNextLink(const std::string& documentPath, FoundLink& link) {
    bool found = false;
    std::string tag, value;
    while (!found && !AtEnd()) {
      TagType type = TagType::Other;
      if (!GetNextTag(tag, type)) continue;
      const std::string_view attribute = AttributeForTag(type);
      if (!attribute.empty()) {
        found =
            GetAttributeValue(attribute, tag, value, ValueEnd::Stream) == AttributeResult::Found;
      }
    }
    if (!found) return {};
    value = webtrail::DecodeLinkValue(value);
    link.protocol = ParseURL(value, UrlPart::Protocol);
    link.host = ParseURL(value, UrlPart::Host);
    link.location = ParseURL(value, UrlPart::Location);
    link.name = ParseURL(value, UrlPart::Name);
    if (link.name.rfind('#', 0) == 0) link.name = ParseURL(documentPath, UrlPart::Name);
    // Both searches begin at 1, so a mark in first place stays. A name of "a.htm?x#y" becomes
    // "a.htm?x" here and "a.htm" below.
    if (link.name.find('#', 1) != std::string::npos) link.name.erase(link.name.find('#', 1));
    if (link.name.find('?', 1) != std::string::npos) link.name.erase(link.name.find('?', 1));
    return tag;
  }

 private:
  bool AtEnd() {
    const int c = std::fgetc(file_);
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
  }
  char ReadByte() { return static_cast<char>(std::fgetc(file_)); }

  bool GetNextTag(std::string& tag, TagType& type) {
    bool found = false;
    while (!AtEnd() && !found) {
      std::string raw;
      char c = ReadByte();
      if (c == '<') {
        // raw starts with the '<' and never gets the '>', so one is added after normalizing. A tag
        // still open at the end of the file is dropped, while one whose '>' is the last byte
        // counts.
        while (!AtEnd() && c != '>') {
          raw.push_back(c);
          c = ReadByte();
        }
        if (c == '>') {
          tag = NormalizeTag(raw) + ">";
          type = GetTagType(tag);
          found = true;
        }
      }
    }
    return found;
  }

  std::FILE* file_;
};

}  // namespace velquin::testing
