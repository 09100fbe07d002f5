#pragma once
// The rewritten copy of a document while its references are changed:
// "~temp" + n + n + ".txt" in the document's directory (n from 1: ~temp11.txt).
// It is always created new: when a file or link of that name stands there,
// the next n is taken, so nothing that stands there is ever written through.
// At the end the complete copy is renamed over the document, or removed.

#include <string>
#include <string_view>

namespace velquin::webtrail {

class ReferenceChangeCopy {
 public:
  ReferenceChangeCopy() = default;
  ~ReferenceChangeCopy();  // removes the copy unless it replaced the document
  ReferenceChangeCopy(const ReferenceChangeCopy&) = delete;
  ReferenceChangeCopy& operator=(const ReferenceChangeCopy&) = delete;

  // Creates the copy in directory (ending with "/", or "" for the current
  // one). 0, or the error code (70 for a directory that cannot be written).
  int Create(const std::string& directory);
  const std::string& Path() const { return path_; }

  // 0, or the error code of the first failure.
  int Write(std::string_view bytes);

  // Puts the complete copy in place of document, which keeps its mode and
  // group; a document that is a symbolic link is written through to its
  // target. Until the rename the document stays as it was. 0, or the error
  // code; on failure the document is untouched.
  int ReplaceDocument(const std::string& document);

  // Closes and deletes the copy.
  void Remove();

 private:
  int Finish();

  std::string path_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace velquin::webtrail
