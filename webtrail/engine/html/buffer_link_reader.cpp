/*
 * Walks an edit buffer tag by tag and leaves each complete tag selected as it was written, while
 * the caller gets a normalised copy. FindNextLink draws on GetNextTag until a tag yields a link
 * value; ReplaceSelection then rewrites that tag in the buffer. The selection counts from 0 but
 * the scan position from 1, so each crossing between them shifts by one.
 */
#include "webtrail/engine/html/buffer_link_reader.h"

#include <algorithm>

#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {

BufferLinkReader::BufferLinkReader(UserInteraction& ui) : ui_(ui) {}

void BufferLinkReader::LoadChunk(std::string text) {
  text_ = std::move(text);
  selectionStart_ = 0;
  selectionLength_ = 0;
  scan_ = 1;
}

std::string_view BufferLinkReader::SelectedText() const {
  // Limited to the text's size because substr throws for a start beyond it.
  const size_t start = std::min(static_cast<size_t>(selectionStart_), text_.size());
  return std::string_view(text_).substr(start, static_cast<size_t>(selectionLength_));
}

void BufferLinkReader::ReplaceSelection(std::string_view text) {
  const size_t start = std::min(static_cast<size_t>(selectionStart_), text_.size());
  const size_t length = std::min(static_cast<size_t>(selectionLength_), text_.size() - start);
  text_.replace(start, length, text);
  // The scan position still counts in the old text, so after a replacement of another length the
  // caller has to set it anew.
  selectionStart_ = static_cast<int64_t>(start + text.size());
  selectionLength_ = 0;
}

bool BufferLinkReader::GetNextTag(std::string& tag, TagType& type) {
  if (AtEnd()) return false;
  const size_t open = text_.find('<', static_cast<size_t>(scan_ - 1));
  if (open == std::string::npos) {
    scan_ = static_cast<int64_t>(text_.size()) + 1;
    return false;
  }
  selectionStart_ = static_cast<int64_t>(open);
  selectionLength_ = 0;
  const size_t close = text_.find('>', open + 1);
  if (close == std::string::npos) {
    // Not closed before the end of the buffer: dropped.
    scan_ = static_cast<int64_t>(text_.size()) + 1;
    return false;
  }
  // One step past the ">" and one more for counting from 1: with "<a>" at the start, close is 2
  // and the scan goes on at 4.
  scan_ = static_cast<int64_t>(close) + 2;
  selectionLength_ = static_cast<int64_t>(close - open + 1);
  tag = NormalizeTag(std::string_view(text_).substr(open, close - open));
  tag.push_back('>');
  type = GetTagType(tag);
  return true;
}

std::string BufferLinkReader::FindNextLink(FoundLink& link) {
  std::string tag;
  std::string value;
  bool found = false;
  while (!found && !AtEnd()) {
    TagType type = TagType::Other;
    // A false return leaves the scan position past the end, so the loop condition stops the
    // search.
    if (!GetNextTag(tag, type)) continue;
    const std::string_view attribute = AttributeForTag(type);
    if (attribute.empty()) continue;
    const AttributeResult result = GetAttributeValue(attribute, tag, value, ValueEnd::Buffer);
    if (result == AttributeResult::NoEnd) ui_.tell("Error Parsing file ", "Webtrail");
    found = result == AttributeResult::Found;
  }
  if (!found) return {};
  // Split as the stream reader splits it, after its character references;
  // the tag stays selected as written, for a change to replace.
  link = SplitLinkValue(DecodeLinkValue(value));
  return tag;
}

}  // namespace velquin::webtrail
