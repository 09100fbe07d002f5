#pragma once
// What a folder holds, as the file and folder lists show it: names only,
// hidden ones (starting with ".") left out, sorted by name without regard to
// letter case.

#include <string>
#include <vector>

namespace velquin::webtrail {

enum class FileFilter {
  HtmlDocuments,  // "*.htm": .htm and .html, letter case aside
  AllFiles,       // "*.*"
};

bool MatchesFileFilter(const std::string& name, FileFilter filter);

// The regular files of directory (and links to them) that match. error, when
// given, is 0 or the code of the failure to read the folder.
std::vector<std::string> ListFiles(const std::string& directory, FileFilter filter,
                                   int* error = nullptr);
// The folders of directory (and links to folders).
std::vector<std::string> ListFolders(const std::string& directory, int* error = nullptr);

}  // namespace velquin::webtrail
