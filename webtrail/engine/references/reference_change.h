#pragma once
// Rewrites the links that point at a moved document, one document at a time:
// the document is read in chunks of 30 lines into an edit buffer, every link
// whose target is the moved document is put to the user, a changed link gets
// its new value in the buffer, the buffer goes to a new copy beside the
// document, and at the end the user decides whether the copy replaces it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_lines.h"
#include "platform/user_interaction.h"
#include "webtrail/engine/html/buffer_link_reader.h"
#include "webtrail/engine/references/reference_change_copy.h"

namespace velquin::webtrail {

inline constexpr int kLinesPerChunk = 30;

// One link that names the moved document, as it is put to the user.
struct LinkChangeQuestion {
  std::string document;        // the document being searched
  std::string foundLink;       // the link's tag as found (normalised)
  std::string matchedTarget;   // old directory + "/" + the linked file's name
  std::string proposedTarget;  // new directory + "/" + the linked file's name
};

struct LinkChangeAnswer {
  enum class Kind { Change, Skip, CancelRun };
  Kind kind = Kind::Skip;
  std::string newReference;  // Change: the link's new value

  static LinkChangeAnswer Change(std::string reference) {
    return {Kind::Change, std::move(reference)};
  }
  static LinkChangeAnswer Skip() { return {Kind::Skip, {}}; }
  static LinkChangeAnswer CancelRun() { return {Kind::CancelRun, {}}; }
};

// What a reference change needs from its host besides the port: the
// question about each link, a view of the chunk being searched, the busy
// pointer. The change-reference windows implement it, in Qt's style.
// NOLINTBEGIN(readability-identifier-naming)
class ReferenceChangeHost {
 public:
  virtual ~ReferenceChangeHost() = default;
  virtual LinkChangeAnswer askAboutLink(const LinkChangeQuestion& question) = 0;
  // The buffer of document has new contents (a new chunk, a changed link).
  virtual void showChunk(const std::string& /*document*/, const std::string& /*chunk*/) {}
  // The link about to be asked about: bytes [start, start + length) of the
  // chunk last shown.
  virtual void showSelection(int64_t /*start*/, int64_t /*length*/) {}
  // The document is done; its view may go.
  virtual void documentDone() {}
  virtual void setBusy(bool /*busy*/) {}
};
// NOLINTEND(readability-identifier-naming)

enum class ChangeOutcome {
  GoOn,    // the document is done
  Cancel,  // the user cancelled the run
  Failed,  // a file could not be read or written; the user has been told
};

class ReferenceChanger {
 public:
  ReferenceChanger(UserInteraction& ui, ReferenceChangeHost& host);

  // The directory that absolute links ("/sub/page.htm") start from, as
  // traversal joins them: the logical data directory it took, else the
  // data directory.
  const std::string& DataDirectory() const { return dataDirectory_; }
  void SetDataDirectory(std::string directory) { dataDirectory_ = std::move(directory); }

  // Links changed in the run and kept: a document whose changes the user
  // does not save gives back its own.
  int32_t ChangedReferenceCount() const { return changedReferenceCount_; }

  // Searches document (a full path) for links to oldDirectory + "/" +
  // linkName and rewrites them, as the user answers, to point into
  // newDirectory (both folders as they are, without a trailing "/";
  // linkName as the links write it, escapes and all). A link matches by the
  // file it names from the document's folder ("../guide.htm" from a folder
  // below, "guide.htm?lang=en"), as the traversal finds it. A document where
  // nothing changed is told ("No Change made!").
  ChangeOutcome ChangeReferences(const std::string& document, const std::string& oldDirectory,
                                 const std::string& newDirectory, const std::string& linkName);

  // A run: the count starts at 0, every document of files is searched in
  // order until the user cancels or a file fails, and a count above 0 is
  // told ("Changed N Link Reference(s).  Click on Reload Button to ...").
  // With more than one document, those where nothing changed are told once,
  // before the count ("No Change made in 3 of the 4 documents searched.").
  void ChangeReferencesInFiles(const std::vector<std::string>& files,
                               const std::string& oldDirectory, const std::string& newDirectory,
                               const std::string& linkName);

  // The buffer that holds the document's current chunk, and its reader.
  const BufferLinkReader& Buffer() const { return buffer_; }

 private:
  // ChangeReferences; unchanged is set when no link of the document changed,
  // which is told only with tellUnchanged.
  ChangeOutcome ChangeDocument(const std::string& document, const std::string& oldDirectory,
                               const std::string& newDirectory, const std::string& linkName,
                               bool tellUnchanged, bool& unchanged);
  // Opens the document and the copy and loads the first chunk; 0 or the
  // error code and the path it concerns.
  int LoadTextChunk(const std::string& document, std::string& failedPath);
  // Writes the buffer to the copy and loads the next chunk; 0 or the error code.
  int WriteTextChunk();
  void ReadChunk();
  // Sends the buffer and the unread rest of the document to the copy.
  int CopyRest();
  // The link, found in document, names movedFile once both are resolved
  // as the traversal resolves them.
  bool NamesMovedDocument(const FoundLink& link, const std::string& document,
                          const std::string& movedFile) const;
  // Puts the user's new reference into the selected tag; true when the tag changed.
  bool ChangeSelectedLink(const std::string& reference);
  void TellFailure(int code, const std::string& path);

  UserInteraction& ui_;
  ReferenceChangeHost& host_;
  std::string dataDirectory_;
  int32_t changedReferenceCount_ = 0;
  BufferLinkReader buffer_;
  TextLineReader input_;
  ReferenceChangeCopy output_;
  std::string document_;
};

}  // namespace velquin::webtrail
