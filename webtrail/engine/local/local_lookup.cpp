#include "webtrail/engine/local/local_lookup.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "platform/error_codes.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {
namespace {

bool IsRegularFile(const std::string& path, struct stat& st) {
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

LocalLookup Found(const std::string& file, const struct stat& st) {
  LocalLookup lookup;
  lookup.result = LocalLookup::Result::Found;
  lookup.file = file;
  lookup.size = st.st_size;
  lookup.modified = st.st_mtime;
  return lookup;
}

LocalLookup Failed(int code, int err = 0) {
  LocalLookup lookup;
  lookup.result = LocalLookup::Result::Failed;
  lookup.errorCode = code;
  lookup.systemError = err;
  return lookup;
}

// Why path cannot be looked up: a missing directory on the way is 76; a
// missing file in an existing directory is simply not found.
LocalLookup Missing(const std::string& path, int err) {
  const int code = ErrorCodeForPath(err, path);
  return code == kErrFileNotFound ? LocalLookup{} : Failed(code, err);
}

// A name that names a folder: the server redirects to the folder and sends
// its default document; without one the name is not found.
LocalLookup DefaultDocumentOfFolder(const std::string& folder,
                                    const std::vector<std::string>& defaultDocuments) {
  struct stat st;
  for (const std::string& document : defaultDocuments) {
    if (IsRegularFile(folder + document, st)) {
      LocalLookup found = Found(folder + document, st);
      found.folder = true;
      return found;
    }
  }
  return LocalLookup{};
}

}  // namespace

std::vector<std::string> StandardDefaultDocuments() {
  return {"index.html", "index.htm", "default.htm", "default.html"};
}

bool NamesNoPath(std::string_view location) { return location.size() >= PATH_MAX; }

std::optional<std::string> ServedDirectory(std::string_view location) {
  if (NamesNoPath(location)) return std::nullopt;
  std::string dir = RemoveDotSegments(DecodePercentEscapes(location));
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string FileInServedDirectory(const std::string& directory, const std::string& name) {
  return RemoveDotSegments(directory + DecodePercentEscapes(name));
}

LocalLookup LookUpLocalFile(const std::string& location, const std::string& name,
                            const std::vector<std::string>& defaultDocuments) {
  return LookUpInServedDirectory(ServedDirectory(location), name, defaultDocuments);
}

LocalLookup LookUpInServedDirectory(const std::optional<std::string>& served,
                                    const std::string& name,
                                    const std::vector<std::string>& defaultDocuments,
                                    bool tellMissingDirectory, const ServedArea* area) {
  if (!served) return Failed(ErrorCodeFromErrno(ENAMETOOLONG), ENAMETOOLONG);
  const std::string& dir = *served;
  // A path is cut at a NUL: the file the system would look up is another.
  if (dir.find('\0') != std::string::npos || name.find('\0') != std::string::npos) {
    return LocalLookup{};
  }
  LocalLookup outside;
  outside.result = LocalLookup::Result::Outside;
  if (area && !area->Holds(dir)) return outside;
  struct stat st;
  if (name == kDefaultDocument) {
    for (const std::string& document : defaultDocuments) {
      if (IsRegularFile(dir + document, st)) return Found(dir + document, st);
    }
    return !tellMissingDirectory || IsDirectory(dir) ? LocalLookup{} : Failed(kErrPathNotFound);
  }
  const std::string path = FileInServedDirectory(dir, name);
  // An escaped "/" or ".." in the name may still step out.
  if (area && !area->Holds(path)) return outside;
  if (::stat(path.c_str(), &st) != 0) {
    if (!tellMissingDirectory && errno == ENOENT) return LocalLookup{};
    return Missing(path, errno);
  }
  // "." and ".." steps fold to a path that ends with "/" already.
  if (S_ISDIR(st.st_mode)) {
    return DefaultDocumentOfFolder(path.back() == '/' ? path : path + "/", defaultDocuments);
  }
  if (!S_ISREG(st.st_mode)) return LocalLookup{};
  return Found(path, st);
}

}  // namespace velquin::webtrail
