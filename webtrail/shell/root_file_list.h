#pragma once
// The files that the root-document list shows for a data directory: every
// file ("*.*"), or the HTML documents ("*.htm", which takes .htm and .html
// without regard to letter case), by name.

#include <string>
#include <string_view>
#include <vector>

namespace velquin::webtrail {

enum class RootFileFilter { HtmlDocuments, AllFiles };

bool MatchesRootFileFilter(std::string_view fileName, RootFileFilter filter);

// The regular files of directory (and links to them) that match, hidden ones
// left out, sorted by name without regard to case. A directory that cannot be read has none.
std::vector<std::string> ListRootFiles(const std::string& directory, RootFileFilter filter);

}  // namespace velquin::webtrail
