/*
 * Turns a link's location and name into a path on this machine and reports whether a regular file
 * is there, with its size and modification time. LookUpLocalFile chains the steps: ServedDirectory
 * decodes and tidies the location, then LookUpInServedDirectory joins the name to it and asks
 * stat. Text is decoded before dot segments are removed, so an encoded dot or slash takes part in
 * that removal. A file that is simply absent gives a default LocalLookup, other errors a Failed
 * one with a code.
 */
#include "webtrail/engine/local_lookup.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "platform/error_codes.h"
#include "webtrail/engine/link_record.h"

namespace velquin::webtrail {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The lead byte holds the top bits and each later byte six more. For cp 0xE9 the two-byte branch
// gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes the character reference at text[i] ("&...;") into out; returns the
// length consumed, or 0 when it is not one we know.
size_t DecodeReference(std::string_view text, size_t i, std::string& out) {
  static const struct {
    std::string_view name;
    char value;
  } kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
  for (const auto& named : kNamed) {
    if (text.substr(i, named.name.size()) == named.name) {
      out += named.value;
      return named.name.size();
    }
  }
  if (text.substr(i, 2) != "&#") return 0;
  size_t j = i + 2;
  bool hex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
  if (hex) ++j;
  unsigned long cp = 0;
  size_t digits = 0;
  // Eight digits keep cp within 32 bits, so it cannot wrap before the range test below. A ninth
  // digit stands where the semicolon is expected, and the reference is refused.
  for (; j < text.size() && digits < 8; ++j, ++digits) {
    int d = hex ? HexDigit(text[j]) : (text[j] >= '0' && text[j] <= '9' ? text[j] - '0' : -1);
    if (d < 0) break;
    cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
  }
  // For "&#x41;" at i = 0, j stops at 5, the semicolon, and the length returned is 6.
  if (digits == 0 || j >= text.size() || text[j] != ';' || cp == 0 || cp > 0x10FFFF) return 0;
  AppendUtf8(out, cp);
  return j + 1 - i;
}

// stat follows symbolic links, so a link to a regular file counts as one. On success st is filled
// for Found to read.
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

LocalLookup Failed(int code) {
  LocalLookup lookup;
  lookup.result = LocalLookup::Result::Failed;
  lookup.errorCode = code;
  return lookup;
}

// Why path cannot be looked up: a missing directory on the way is 76; a
// missing file in an existing directory is simply not found.
LocalLookup Missing(const std::string& path, int err) {
  const int code = ErrorCodeForPath(err, path);
  return code == kErrFileNotFound ? LocalLookup{} : Failed(code);
}

}  // namespace

std::vector<std::string> StandardDefaultDocuments() {
  return {"index.html", "index.htm", "default.htm", "default.html"};
}

// References are decoded in a first pass and percent escapes in a second, so "&#37;41" becomes
// "%41" and then "A". The second pass does not look at its own output: "%2541" ends as "%41".
std::string DecodeLinkText(std::string_view text) {
  if (text.find_first_of("%&") == std::string_view::npos) return std::string(text);
  std::string unreferenced;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      if (size_t used = DecodeReference(text, i, unreferenced)) {
        i += used;
        continue;
      }
    }
    unreferenced += text[i++];
  }
  std::string decoded;
  for (size_t i = 0; i < unreferenced.size(); ++i) {
    if (unreferenced[i] == '%' && i + 2 < unreferenced.size() &&
        HexDigit(unreferenced[i + 1]) >= 0 && HexDigit(unreferenced[i + 2]) >= 0) {
      char byte =
          static_cast<char>(HexDigit(unreferenced[i + 1]) * 16 + HexDigit(unreferenced[i + 2]));
      // "%00" stays as three characters, since a NUL in the path would end it early at c_str().
      if (byte != '\0') {
        decoded += byte;
        i += 2;
        continue;
      }
    }
    decoded += unreferenced[i];
  }
  return decoded;
}

// Works on the text alone, keeping the steps on a stack from which each ".." takes the one before
// it: "/srv/a/./b/../c" leaves srv, a and c. Empty steps are dropped, so doubled slashes become
// one.
std::string RemoveDotSegments(std::string_view path) {
  const bool plain = path.find("//") == std::string_view::npos &&
                     path.find("/.") == std::string_view::npos && path.substr(0, 1) != ".";
  if (plain) return std::string(path);
  bool absolute = !path.empty() && path.front() == '/';
  bool trailingSlash = !path.empty() && path.back() == '/';
  std::vector<std::string_view> steps;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view step = path.substr(start, end - start);
    if (step == "..") {
      // An absolute path has nothing above its root, so "/../etc" becomes "/etc". A relative path
      // keeps its leading ".." steps, and a later ".." must not cancel them: "../../x" stays as it
      // is.
      if (!steps.empty() && steps.back() != "..") {
        steps.pop_back();
      } else if (!absolute) {
        steps.push_back(step);
      }
      // A final ".." or "." names a directory, so "/a/b/.." gives "/a/" with a slash the input did
      // not have.
      if (end == path.size()) trailingSlash = true;
    } else if (step == ".") {
      if (end == path.size()) trailingSlash = true;
    } else if (!step.empty()) {
      steps.push_back(step);
    }
    start = end + 1;
  }
  std::string result = absolute ? "/" : "";
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) result += '/';
    result += steps[i];
  }
  // With no steps left the result is already "/" or empty. A slash added then would make "//", or
  // turn an empty relative path into the root.
  if (trailingSlash && !steps.empty()) result += '/';
  return result;
}

std::optional<std::string> ServedDirectory(std::string_view location) {
  // The limit is tested on the raw text, before decoding. LookUpInServedDirectory turns the
  // nullopt into an ENAMETOOLONG failure.
  if (location.size() >= PATH_MAX) return std::nullopt;
  std::string dir = RemoveDotSegments(DecodeLinkText(location));
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// The two texts are joined as they stand, so directory must be empty or end with a slash, as
// ServedDirectory leaves it.
std::string FileInServedDirectory(const std::string& directory, const std::string& name) {
  return RemoveDotSegments(directory + DecodeLinkText(name));
}

LocalLookup LookUpLocalFile(const std::string& location, const std::string& name,
                            const std::vector<std::string>& defaultDocuments) {
  return LookUpInServedDirectory(ServedDirectory(location), name, defaultDocuments);
}

LocalLookup LookUpInServedDirectory(const std::optional<std::string>& served,
                                    const std::string& name,
                                    const std::vector<std::string>& defaultDocuments,
                                    bool tellMissingDirectory) {
  if (!served) return Failed(ErrorCodeFromErrno(ENAMETOOLONG));
  const std::string& dir = *served;
  struct stat st;
  if (name == kDefaultDocument) {
    // List order decides: with the standard list, index.html is taken before index.htm when both
    // exist.
    for (const std::string& document : defaultDocuments) {
      if (IsRegularFile(dir + document, st)) return Found(dir + document, st);
    }
    return !tellMissingDirectory || IsDirectory(dir) ? LocalLookup{} : Failed(kErrPathNotFound);
  }
  const std::string path = FileInServedDirectory(dir, name);
  if (::stat(path.c_str(), &st) != 0) {
    // ENOENT is given both for a missing file and for a missing directory on the way. Only a
    // caller that wants the two told apart goes on to Missing.
    if (!tellMissingDirectory && errno == ENOENT) return LocalLookup{};
    return Missing(path, errno);
  }
  // A directory, device or pipe under this name counts as not found and not as an error.
  if (!S_ISREG(st.st_mode)) return LocalLookup{};
  return Found(path, st);
}

}  // namespace velquin::webtrail
