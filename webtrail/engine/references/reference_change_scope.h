#pragma once
// What is worked out before a reference change runs: where the new
// location starts, whether it may be used, the description of the change,
// and the documents that the three scopes search.

#include <cstdint>
#include <string>
#include <vector>

#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {

// The node's own directory without its trailing "/" and without "." and
// ".." steps: where the moved document was.
std::string OldLocationOf(const LinkTable& table, int32_t node);
// Where the new location starts: the directory of the document that links
// to the node, or the data directory for the root.
std::string NewLocationStartOf(const LinkTable& table, int32_t node,
                               const std::string& dataDirectory);

// True when location names an existing directory that is the data directory
// or lies below it ("." and ".." steps taken into account, names compared
// exactly).
bool IsUsableNewLocation(const std::string& location, const std::string& dataDirectory);

// location without one trailing "/" ("/" stays).
std::string WithoutTrailingSlash(std::string location);

// "Changing Reference: ", a line feed, old + "/" + name, " To ", a line feed,
// new + "/" + name.
std::string ChangeDescription(const std::string& oldLocation, const std::string& newLocation,
                              const std::string& linkName);

// The documents of the tree, in row order: every local node whose Name ends
// in ".htm" or ".html" (letter case aside, as the file lists take them) and
// whose file exists, and every folder ("<default>", or named without its
// "/") whose default document the traversal read; each file once, as the
// traversal looks it up (escapes decoded, "." and ".." steps removed).
std::vector<std::string> CurrentTreeDocuments(const OutlineRows& rows, const LinkTable& table);

// The paths of the HTML documents of directory (".htm" and ".html", letter
// case aside), as the file list shows them; directory ends with "/". Empty
// when it cannot be listed.
std::vector<std::string> DirectoryDocuments(const std::string& directory);

}  // namespace velquin::webtrail
