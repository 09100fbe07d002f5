#pragma once
// Finds the file that a local link names, as a web server would: %XX escapes
// decoded (the readers have decoded character references), "." and ".." steps removed by their
// text, and a "<default>" name served by the directory's first default
// document. Only a regular file (or a link to one) counts as found; a name
// that names a folder is found as the folder's default document, which a
// web server sends after redirecting to the name with a "/" at its end.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webtrail/engine/local/served_area.h"

namespace velquin::webtrail {

// The default documents tried for a "<default>" link, in order.
std::vector<std::string> StandardDefaultDocuments();

struct LocalLookup {
  // Outside: the link resolves outside the served area; nothing was looked up.
  enum class Result { Found, NotFound, Failed, Outside };
  Result result = Result::NotFound;
  // For Failed: the error code (76 when a directory on the way is missing),
  // and the system's errno when a call failed.
  int errorCode = 0;
  int systemError = 0;
  std::string file;  // the file found
  // The name named a folder, and file is its default document: the links in
  // it are relative to the folder.
  bool folder = false;
  int64_t size = 0;
  std::time_t modified = 0;
};

// Whether a location is too long for the system to name as a path: it
// names nothing, however its steps would fold.
bool NamesNoPath(std::string_view location);

// The directory a web server serves for a link's location: decoded, its dot
// steps removed, ending with "/". nullopt for a location too long for the
// system to name as a path: it names nothing, however its steps would fold.
std::optional<std::string> ServedDirectory(std::string_view location);

// The file a link names inside its served directory: the name decoded and
// joined to it, dot steps removed. Not for a "<default>" name, which names
// whichever default document the directory has.
std::string FileInServedDirectory(const std::string& directory, const std::string& name);

// location ends with "/"; name is the node's Name as written. A location too
// long for the system fails with 52, as opening its path would.
LocalLookup LookUpLocalFile(const std::string& location, const std::string& name,
                            const std::vector<std::string>& defaultDocuments);
// The same with the location already turned into its ServedDirectory.
// Without tellMissingDirectory, a directory missing on the way gives
// NotFound, as a missing file does, spared the look at the directory that
// tells the two apart. With an area, a file or directory outside it is
// Outside, and the file system is not asked about it.
LocalLookup LookUpInServedDirectory(const std::optional<std::string>& directory,
                                    const std::string& name,
                                    const std::vector<std::string>& defaultDocuments,
                                    bool tellMissingDirectory = true,
                                    const ServedArea* area = nullptr);

}  // namespace velquin::webtrail
