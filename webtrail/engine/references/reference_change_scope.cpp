#include "webtrail/engine/references/reference_change_scope.h"

#include <sys/stat.h>

#include <unordered_set>

#include "platform/path_parts.h"
#include "platform/text_edges.h"
#include "webtrail/engine/html/url_parts.h"
#include "webtrail/engine/local/directory_listing.h"
#include "webtrail/engine/local/local_lookup.h"

namespace velquin::webtrail {
namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder a node's Location names, as the traversal looks it up: escapes
// decoded ("my%20dir/" is "my dir/"), "." and ".." steps removed; it ends
// with "/".
std::string FolderOf(const LinkRecord& record) {
  const std::optional<std::string> served = ServedDirectory(record.Location.str());
  return served ? *served : WithSlash(RemoveDotSegments(record.Location.str()));
}

}  // namespace

std::string WithoutTrailingSlash(std::string location) {
  if (location.size() > 1 && location.back() == '/') location.pop_back();
  return location;
}

std::string OldLocationOf(const LinkTable& table, int32_t node) {
  // A node reached through "../" keeps those steps in its Location, and its
  // escapes; links are matched against the folder itself.
  return WithoutTrailingSlash(FolderOf(table[node]));
}

std::string NewLocationStartOf(const LinkTable& table, int32_t node,
                               const std::string& dataDirectory) {
  const int32_t parent = table[node].Parent;
  if (parent < 0 || parent > table.HighestNode()) return dataDirectory;
  return FolderOf(table[parent]);
}

bool IsUsableNewLocation(const std::string& location, const std::string& dataDirectory) {
  struct stat st;
  if (location.empty() || ::stat(location.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  const std::string place = WithoutTrailingSlash(RemoveDotSegments(location));
  const std::string top = WithoutTrailingSlash(RemoveDotSegments(dataDirectory));
  if (top.empty()) return false;
  if (top == "/") return !place.empty() && place.front() == '/';
  return place == top || place.compare(0, top.size() + 1, top + "/") == 0;
}

std::string ChangeDescription(const std::string& oldLocation, const std::string& newLocation,
                              const std::string& linkName) {
  return "Changing Reference: \n" + oldLocation + "/" + linkName + " To \n" + newLocation + "/" +
         linkName;
}

std::vector<std::string> CurrentTreeDocuments(const OutlineRows& rows, const LinkTable& table) {
  std::vector<std::string> documents;
  std::unordered_set<std::string> listed;
  for (int32_t row = 0; row < rows.RowCount(); ++row) {
    const int32_t node = rows.Node(row);
    if (node < 0 || node > table.HighestNode()) continue;
    const LinkRecord& record = table[node];
    // A page on another server is no file here.
    if (!record.Protocol.empty() || !record.Host.empty()) continue;
    std::string path;
    if (MatchesFileFilter(record.Name, FileFilter::HtmlDocuments)) {
      // The file the traversal read: a document reached through "../" or
      // named with escapes is the same document, and its links are resolved
      // from its real directory.
      path = FileInServedDirectory(FolderOf(record), record.Name.str());
      if (!IsRegularFile(path)) continue;
    } else if (record.Parsed && record.Validated == Validation::Valid && record.Reference < 0) {
      // A folder ("docs/", or "docs" without its "/") that the traversal
      // read as its default document.
      LocalLookup found =
          LookUpLocalFile(record.Location.str(), record.Name.str(), StandardDefaultDocuments());
      if (found.result != LocalLookup::Result::Found ||
          !MatchesFileFilter(LastPathComponent(found.file), FileFilter::HtmlDocuments)) {
        continue;
      }
      path = std::move(found.file);
    } else {
      continue;
    }
    if (listed.count(path) != 0) continue;
    listed.insert(path);
    documents.push_back(std::move(path));
  }
  return documents;
}

std::vector<std::string> DirectoryDocuments(const std::string& directory) {
  std::vector<std::string> documents = ListFiles(directory, FileFilter::HtmlDocuments);
  for (std::string& name : documents) name = directory + name;
  return documents;
}

}  // namespace velquin::webtrail
