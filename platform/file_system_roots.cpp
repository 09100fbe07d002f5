#include "platform/file_system_roots.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace velquin {
namespace {

// Mount tables write blanks, tabs, newlines and backslashes in names as
// three octal digits after a backslash.
std::string DecodeMountField(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string_view digits = field.substr(i + 1, 3);
      if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        out +=
            static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

// A device ("/dev/sda1"), a network share ("server:/export", "//server/share")
// or a file system in user space holds files; proc, sysfs, tmpfs and the like
// do not count as drives.
bool HoldsFiles(const std::string& source, const std::string& type) {
  if (source.rfind("/dev/", 0) == 0 || source.rfind("//", 0) == 0) return true;
  if (source.find(":/") != std::string::npos) return true;
  return type.rfind("fuse.", 0) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The character after the root must be "/" or the end, so "/mnt/a" does not hold "/mnt/ab". The
// root "/" already ends in the separator and needs its own test.
bool IsAtOrBelow(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path.front() == '/';
  return path.compare(0, root.size(), root) == 0 &&
         (path.size() == root.size() || path[root.size()] == '/');
}

}  // namespace

std::vector<std::string> FileSystemRootsFrom(std::string_view mountTable) {
  std::vector<std::string> roots;
  std::istringstream lines{std::string(mountTable)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string source, mountPoint, type;
    if (!(fields >> source >> mountPoint >> type)) continue;
    // Decoding has to wait until the line is split, because a decoded name may contain blanks.
    mountPoint = DecodeMountField(mountPoint);
    if (mountPoint == "/" || !HoldsFiles(DecodeMountField(source), type)) continue;
    if (IsFolder(mountPoint)) roots.push_back(mountPoint);
  }
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  // "/" was skipped above and goes in after the sort, so the result holds it even when the table
  // is empty or could not be read.
  roots.insert(roots.begin(), "/");
  return roots;
}

std::vector<std::string> FileSystemRoots() {
  std::ifstream mounts("/proc/self/mounts");
  std::stringstream text;
  text << mounts.rdbuf();
  return FileSystemRootsFrom(text.str());
}

std::string RootHolding(const std::vector<std::string>& roots, const std::string& path) {
  std::string best;
  for (const std::string& root : roots) {
    if (IsAtOrBelow(path, root) && root.size() > best.size()) best = root;
  }
  return best;
}

}  // namespace velquin
