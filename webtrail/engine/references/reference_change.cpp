/*
 * Changes links that name a moved file, asking the user about each one. A document passes in
 * chunks from input_ through buffer_, where links are found and edited, into a copy held by
 * output_; the document itself is replaced only after the whole copy is written and the user
 * agrees to save. ChangeDocument does this for one document, and the two public calls wrap it for
 * a single document or a list. They share changedReferenceCount_, from which changes that were not
 * saved are taken back.
 */
#include "webtrail/engine/references/reference_change.h"

#include <optional>

#include "platform/error_codes.h"
#include "platform/path_parts.h"
#include "webtrail/engine/html/url_parts.h"
#include "webtrail/engine/local/local_lookup.h"
#include "webtrail/engine/references/reference_change_value.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kChangeTitle = "Change Reference";

// The file that a link with location and name names, as the traversal looks
// it up: escapes decoded, "." and ".." steps folded. Empty when the location
// names no place.
std::string LinkedFile(const std::string& location, const std::string& name) {
  const std::optional<std::string> directory = ServedDirectory(location);
  return directory ? FileInServedDirectory(*directory, name) : std::string();
}

// The name a link looks up, without its query ("page.htm?lang=en"), as the
// traversal takes it.
std::string NameWithoutQuery(const std::string& name) {
  // The search starts at the second character, so a name that begins with "?" stays whole. In
  // "page.htm?lang=en" the mark is at 8, which leaves "page.htm".
  const size_t query = name.find('?', 1);
  return query == std::string::npos ? name : name.substr(0, query);
}

}  // namespace

ReferenceChanger::ReferenceChanger(UserInteraction& ui, ReferenceChangeHost& host)
    : ui_(ui), host_(host), buffer_(ui) {}

// Reports an unchanged document at once and adds to changedReferenceCount_ without resetting it,
// unlike the run over several files.
ChangeOutcome ReferenceChanger::ChangeReferences(const std::string& document,
                                                 const std::string& oldDirectory,
                                                 const std::string& newDirectory,
                                                 const std::string& linkName) {
  bool unchanged = false;
  return ChangeDocument(document, oldDirectory, newDirectory, linkName, true, unchanged);
}

// Sets unchanged only when the document was finished or cancelled with no link changed; after a
// failure it stays false. Cancel and Failed both tell the caller to stop, but Cancel still offers
// to save the changes made so far.
ChangeOutcome ReferenceChanger::ChangeDocument(const std::string& document,
                                               const std::string& oldDirectory,
                                               const std::string& newDirectory,
                                               const std::string& linkName, bool tellUnchanged,
                                               bool& unchanged) {
  unchanged = false;
  // The directories are folders as they are; the name is as the links write
  // it ("a%20b.htm"), and the question names the file itself.
  const std::string fileName = DecodePercentEscapes(linkName);
  // Text for the question only. The comparison uses movedFile, which is built by the same function
  // as the link's own file so that equal files give equal strings.
  const std::string target = oldDirectory + "/" + fileName;
  const std::string movedFile = FileInServedDirectory(oldDirectory + "/", linkName);
  int32_t documentCount = 0;
  ChangeOutcome outcome = ChangeOutcome::GoOn;
  // Common way out for errors: this document's changes leave the running total because they were
  // not saved, the copy is removed, and the user is told the code and path.
  auto fail = [&](int code, const std::string& path) {
    changedReferenceCount_ -= documentCount;
    input_.Close();
    output_.Remove();
    host_.documentDone();
    TellFailure(code, path);
    return ChangeOutcome::Failed;
  };

  std::string failedPath;
  if (int code = LoadTextChunk(document, failedPath)) return fail(code, failedPath);
  for (;;) {
    FoundLink link;
    const std::string tag = buffer_.FindNextLink(link);
    if (tag.empty()) {
      // The last chunk is not written here. It stays in the buffer for CopyRest, which would
      // otherwise write it a second time.
      if (input_.AtEnd()) break;
      if (int code = WriteTextChunk()) return fail(code, output_.Path());
      continue;
    }
    if (!NamesMovedDocument(link, document, movedFile)) continue;
    host_.showSelection(buffer_.SelectionStart(), buffer_.SelectionLength());
    // Busy is switched off while the user decides and on again before the scan continues.
    host_.setBusy(false);
    const LinkChangeAnswer answer =
        host_.askAboutLink({document, tag, target, newDirectory + "/" + fileName});
    host_.setBusy(true);
    if (answer.kind == LinkChangeAnswer::Kind::CancelRun) {
      outcome = ChangeOutcome::Cancel;
      break;
    }
    // An answer of Change counts only if the tag really became different.
    if (answer.kind == LinkChangeAnswer::Kind::Change && ChangeSelectedLink(answer.newReference)) {
      ++documentCount;
      ++changedReferenceCount_;
      host_.showChunk(document_, buffer_.Text());
    }
  }
  // The copy is complete before anything is asked: a cancelled document keeps
  // the rest of its text unchanged.
  if (int code = CopyRest()) return fail(code, output_.Path());
  // A read error ends the reading loops just as the end of the file does. Checking here, before
  // the question about saving, keeps a cut-off copy from replacing the document.
  if (int code = input_.Error()) return fail(code, document);
  input_.Close();

  if (documentCount > 0) {
    if (ui_.ask("Save changes to " + document + "?", kChangeTitle)) {
      if (int code = output_.ReplaceDocument(document)) return fail(code, document);
    } else {
      // The user declined, so the document keeps its old links and its changes no longer count.
      changedReferenceCount_ -= documentCount;
    }
  } else {
    unchanged = true;
    if (tellUnchanged) ui_.tell("No Change made!", kChangeTitle, MessageIcon::Information);
  }
  output_.Remove();
  host_.documentDone();
  return outcome;
}

void ReferenceChanger::ChangeReferencesInFiles(const std::vector<std::string>& files,
                                               const std::string& oldDirectory,
                                               const std::string& newDirectory,
                                               const std::string& linkName) {
  changedReferenceCount_ = 0;
  // One message for the whole run rather than one for each document.
  const bool tellEachUnchanged = files.size() <= 1;
  int32_t searched = 0, unchangedDocuments = 0;
  host_.setBusy(true);
  for (const std::string& file : files) {
    bool unchanged = false;
    const ChangeOutcome outcome =
        ChangeDocument(file, oldDirectory, newDirectory, linkName, tellEachUnchanged, unchanged);
    // A failure ends the run before the document is counted; documents saved earlier stay changed.
    // A cancelled document does count: if the first of five is changed, the second is not, and the
    // third is cancelled without a change, the message says 2 of the 3.
    if (outcome == ChangeOutcome::Failed) break;
    ++searched;
    if (unchanged) ++unchangedDocuments;
    if (outcome == ChangeOutcome::Cancel) break;
  }
  host_.setBusy(false);
  if (!tellEachUnchanged && unchangedDocuments > 0) {
    ui_.tell("No Change made in " + std::to_string(unchangedDocuments) + " of the " +
                 std::to_string(searched) + " documents searched.",
             kChangeTitle, MessageIcon::Information);
  }
  if (changedReferenceCount_ > 0) {
    ui_.tell("Changed " + std::to_string(changedReferenceCount_) +
                 " Link Reference(s).  Click on Reload Button to Display Changed References.",
             "Change Link References");
  }
}

// On failure failedPath names what could not be used: the document if it can't be opened, or its
// folder if the copy can't be created there.
int ReferenceChanger::LoadTextChunk(const std::string& document, std::string& failedPath) {
  failedPath = document;
  if (int code = input_.Open(document)) return code;
  const std::string directory = DirectoryPart(document);
  if (int code = output_.Create(directory)) {
    failedPath = directory;
    return code;
  }
  document_ = document;
  ReadChunk();
  ui_.yield();
  return 0;
}

int ReferenceChanger::WriteTextChunk() {
  // The chunk must be written first, since ReadChunk replaces the buffer's text, including the
  // tags changed in it.
  if (int code = output_.Write(buffer_.Text())) return code;
  ReadChunk();
  return 0;
}

void ReferenceChanger::ReadChunk() {
  std::string chunk;
  // The condition does the work: each call appends one line with its ending, until the chunk is
  // full or no line is left. At the end of the input the chunk may be empty.
  for (int line = 0; line < kLinesPerChunk && input_.AppendLineWithEnding(chunk); ++line) {
  }
  buffer_.LoadChunk(std::move(chunk));
  host_.showChunk(document_, buffer_.Text());
}

int ReferenceChanger::CopyRest() {
  // The buffer goes first because its text comes before the unread lines. It holds the changed
  // tags and, after a cancel, the part not yet scanned.
  if (int code = output_.Write(buffer_.Text())) return code;
  std::string piece;
  while (input_.AppendLineWithEnding(piece)) {
    // Lines are gathered up to 65536 bytes before a write, so memory use doesn't grow with the
    // number of lines. Whole lines are added, so a piece can be longer than that.
    if (piece.size() >= (1 << 16)) {
      if (int code = output_.Write(piece)) return code;
      piece.clear();
    }
  }
  return output_.Write(piece);
}

bool ReferenceChanger::NamesMovedDocument(const FoundLink& link, const std::string& document,
                                          const std::string& movedFile) const {
  // A link to another server never names a file here.
  if (!link.protocol.empty() || !link.host.empty()) return false;
  // An absolute path starts at the data directory, a relative one at the
  // document's own folder, "../" steps and all.
  std::string base;
  if (!link.location.empty() && link.location.front() == '/') {
    base = dataDirectory_;
    // The location brings its own leading slash: "/srv/www/" and "/docs/" join to "/srv/www/docs/"
    // without a double slash.
    if (!base.empty() && base.back() == '/') base.pop_back();
  } else {
    base = DirectoryPart(document);
  }
  // LinkedFile returns an empty text for a location that names no place. Without the first test,
  // such a link would match an empty movedFile.
  return !movedFile.empty() &&
         LinkedFile(base + link.location, NameWithoutQuery(link.name)) == movedFile;
}

bool ReferenceChanger::ChangeSelectedLink(const std::string& reference) {
  // A view and not a copy, so the comparison with the new tag comes before ReplaceSelection alters
  // the buffer.
  const std::string_view rawTag = buffer_.SelectedText();
  std::string newTag;
  // False when no new tag could be made or it equals the old one; the buffer is then untouched and
  // the caller counts nothing.
  if (!ReplaceLinkValue(rawTag, reference, newTag) || newTag == rawTag) return false;
  buffer_.ReplaceSelection(newTag);
  // Scanning goes on right after the changed tag.
  buffer_.SetScanPosition(buffer_.SelectionStart() + 1);
  return true;
}

void ReferenceChanger::TellFailure(int code, const std::string& path) {
  ui_.tell("ERROR " + std::to_string(code) + ": " + ErrorCodeText(code) + ": " + path, kChangeTitle,
           MessageIcon::Exclamation);
}

}  // namespace velquin::webtrail
