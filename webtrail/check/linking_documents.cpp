/*
 * Gives each document that holds links a number, by the file that was read for it, so that several
 * nodes reading one file count as one document. DocumentOf looks up a node's parent, and only a
 * parent not met before costs a call of FileReadFor. The number is an index into names_ and
 * firstReading_, which grow together.
 */
#include "webtrail/check/linking_documents.h"

#include "webtrail/engine/html/url_parts.h"
#include "webtrail/engine/local/local_lookup.h"
#include "webtrail/engine/tree/link_target.h"

namespace velquin::webtrail {

LinkingDocuments::LinkingDocuments(const LinkTable& table,
                                   const std::vector<std::string>& defaultDocuments,
                                   std::string base, FileRead fileRead)
    : table_(table),
      defaultDocuments_(defaultDocuments),
      base_(std::move(base)),
      fileRead_(std::move(fileRead)) {}

int32_t LinkingDocuments::DocumentOf(int32_t node) {
  const int32_t parent = table_[node].Parent;
  if (parent < 0 || parent > table_.HighestNode()) return -1;
  // Spares the map look-up for runs of nodes under one parent.
  if (parent == lastParent_) return lastDocument_;
  auto known = documentOfParent_.find(parent);
  if (known == documentOfParent_.end()) {
    std::string file = FileReadFor(parent);
    // The key is a copy of file, so moving file into names_ afterwards is fine.
    auto [at, added] = documentOfFile_.try_emplace(file, static_cast<int32_t>(names_.size()));
    if (added) {
      names_.push_back(std::move(file));
      firstReading_.push_back(parent);
    }
    known = documentOfParent_.emplace(parent, at->second).first;
  }
  lastParent_ = parent;
  lastDocument_ = known->second;
  return lastDocument_;
}

std::string LinkingDocuments::FileReadFor(int32_t n) const {
  const LinkRecord& node = table_[n];
  if (!node.Protocol.empty()) return TargetText(node, base_);
  // Whichever default document a folder served, whether it was named with
  // its "/" ("docs/") or without it ("docs").
  std::string file;
  // The file the traversal read is preferred; looking on disk and in the served directories are
  // fallbacks.
  if (const std::string_view read = fileRead_ ? fileRead_(n) : std::string_view(); !read.empty()) {
    file.assign(read);
  } else if (LocalLookup found = LookUpLocalFile(node.Location, node.Name, defaultDocuments_);
             found.result == LocalLookup::Result::Found) {
    file = std::move(found.file);
  } else if (node.Name != kDefaultDocument) {
    if (const std::optional<std::string> directory = ServedDirectory(node.Location)) {
      file = FileInServedDirectory(*directory, node.Name);
    }
  }
  if (file.empty()) return TargetText(node, base_);
  // With base "/srv/site/", "/srv/site/docs/a.htm" is named "docs/a.htm"; files outside it keep
  // their full path.
  if (!base_.empty() && file.compare(0, base_.size(), base_) == 0) file.erase(0, base_.size());
  return file;
}

}  // namespace velquin::webtrail
