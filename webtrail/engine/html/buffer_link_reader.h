#pragma once
// Reads the links of a chunk of a document held in an edit buffer, as the
// reference changer needs it: each tag returned is left selected, so that it
// can be replaced in place. The buffer is the one copy of the chunk: a view
// of it reads Text() and does not keep a copy of its own.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/user_interaction.h"
#include "webtrail/engine/html/found_link.h"
#include "webtrail/engine/html/html_tags.h"

namespace velquin::webtrail {

class BufferLinkReader {
 public:
  explicit BufferLinkReader(UserInteraction& ui);

  // Puts a chunk into the buffer: scan position 1, nothing selected.
  void LoadChunk(std::string text);
  const std::string& Text() const { return text_; }

  // 0-based offset of the last tag's "<" and its length through ">".
  int64_t SelectionStart() const { return selectionStart_; }
  int64_t SelectionLength() const { return selectionLength_; }
  std::string_view SelectedText() const;
  // Puts text in place of the selection, which then is empty and after the
  // new text. The scan position does not move.
  void ReplaceSelection(std::string_view text);

  // 1-based index of the next character to scan.
  int64_t ScanPosition() const { return scan_; }
  void SetScanPosition(int64_t position) { scan_ = position; }

  // The next complete tag from the scan position, normalised, and its type;
  // false when the buffer ends first.
  bool GetNextTag(std::string& tag, TagType& type);

  // The next tag that carries a link, with its parts in link, or "" at the
  // end of the buffer. The name keeps any "?" part and a "#" reference stays
  // as written. A value without an end shows "Error Parsing file " and counts
  // as absent.
  std::string FindNextLink(FoundLink& link);

 private:
  bool AtEnd() const { return scan_ > static_cast<int64_t>(text_.size()) || scan_ < 1; }

  UserInteraction& ui_;
  std::string text_;
  int64_t selectionStart_ = 0;
  int64_t selectionLength_ = 0;
  int64_t scan_ = 1;
};

}  // namespace velquin::webtrail
