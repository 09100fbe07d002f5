#pragma once
// The documents the check found links in, each named once by the file that
// was read. A folder's default document and the same file named outright
// ("whatsnew/", "whatsnew" and "whatsnew/index.html", "./" and "index.html") are
// nodes of the tree that were all read: each later reading gave the same
// links again, which the report leaves out so that each link counts once.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "webtrail/engine/tree/link_table.h"

namespace velquin::webtrail {

class LinkingDocuments {
 public:
  // The file a node was read from, as the traversal noted it; empty when
  // it is not known, and the file is then looked up again.
  using FileRead = std::function<std::string_view(int32_t node)>;
  // base is the data directory (ending with "/"), in front of the names.
  LinkingDocuments(const LinkTable& table, const std::vector<std::string>& defaultDocuments,
                   std::string base, FileRead fileRead = {});

  // The document node was found in, -1 for the root. Ask in node order: the
  // first node read as a document is its first reading.
  int32_t DocumentOf(int32_t node);
  // node, found in document (as DocumentOf gave it), was found in a
  // document read before under another name.
  bool FoundInARepeatedReading(int32_t node, int32_t document) const {
    return document >= 0 && firstReading_[static_cast<size_t>(document)] != table_[node].Parent;
  }
  // The document's file, relative to base when it lies inside.
  const std::string& Name(int32_t document) const { return names_[static_cast<size_t>(document)]; }

 private:
  // The file that node's document was read from.
  std::string FileReadFor(int32_t node) const;

  const LinkTable& table_;
  const std::vector<std::string>& defaultDocuments_;
  std::string base_;
  FileRead fileRead_;
  // The last parent asked about and its document: a document's links are
  // consecutive nodes.
  int32_t lastParent_ = -1;
  int32_t lastDocument_ = -1;
  std::unordered_map<int32_t, int32_t> documentOfParent_;  // parent node -> document
  std::unordered_map<std::string, int32_t> documentOfFile_;
  std::vector<std::string> names_;     // by document
  std::vector<int32_t> firstReading_;  // by document: the node read as it first
};

}  // namespace velquin::webtrail
