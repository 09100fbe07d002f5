#include "platform/directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/install_layout.h"
#include "platform/text_edges.h"

namespace velquin {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

std::string SettingsDirectory() {
  if (std::string dir = EnvOr("VELQUIN_SETTINGS_DIR"); !dir.empty()) return WithSlash(dir);
  if (std::string xdg = EnvOr("XDG_CONFIG_HOME"); !xdg.empty()) return WithSlash(xdg) + "velquin/";
  return WithSlash(EnvOr("HOME")) + ".config/velquin/";
}

// Each "/" and the end of dir close one prefix, which is created if missing: "/a/b" makes "/a",
// then "/a/b". The empty prefix before a leading "/" is skipped.
bool MakeDirectories(const std::string& dir) {
  std::string path;
  for (size_t i = 0; i <= dir.size(); ++i) {
    if (i == dir.size() || dir[i] == '/') {
      if (!path.empty() && !Exists(path)) {
        // EEXIST is no failure, since another process may have made the folder after the check
        // above.
        if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
      }
    }
    if (i < dir.size()) path += dir[i];
  }
  // This final look turns down an empty dir and a path whose last part is a plain file.
  struct stat st;
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateSettingsDirectory() { return MakeDirectories(SettingsDirectory()); }

std::string ProgramDirectory() {
  std::vector<char> buffer(4096);
  // readlink adds no terminator, so the string below is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "./";
  std::string exe(buffer.data(), static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}

std::vector<std::string> InstallationFolders(const std::string& anchor,
                                             const std::string& fromAnchor,
                                             const std::string& configured) {
  std::vector<std::string> folders;
  // Folders are normalised before they are compared, so two spellings of one folder are kept once.
  // This works on the text alone, and a folder need not exist.
  auto add = [&folders](const std::string& folder) {
    if (folder.empty()) return;
    // "bin/../share/velquin" reads better in messages as "share/velquin".
    std::string normal = WithSlash(std::filesystem::path(folder).lexically_normal().string());
    if (std::find(folders.begin(), folders.end(), normal) == folders.end())
      folders.push_back(normal);
  };
  add(anchor);
  if (!anchor.empty() && !fromAnchor.empty()) add(WithSlash(anchor) + fromAnchor);
  add(configured);
  return folders;
}

std::vector<std::string> ResourceDirectories() {
  return InstallationFolders(ProgramDirectory(), install_layout::kDataFromProgram,
                             install_layout::kConfiguredDataDirectory);
}

std::vector<std::string> LibraryDirectories() {
  return InstallationFolders(ProgramDirectory(), install_layout::kLibraryFromProgram,
                             install_layout::kConfiguredLibraryDirectory);
}

std::string FindProgramResource(const std::string& name) {
  for (const std::string& dir : ResourceDirectories()) {
    if (Exists(dir + name)) return dir + name;
  }
  return {};
}

std::string SystemTempDirectory() {
  std::string dir = EnvOr("TMPDIR");
  return WithSlash(dir.empty() ? "/tmp" : dir);
}

std::string ResolveSettingsPath(const std::string& fileName) {
  // "./name" contains a "/" and so stays relative to the current directory.
  if (fileName.find('/') != std::string::npos) return fileName;
  return SettingsDirectory() + fileName;
}

std::string CreateUniqueFile(const std::string& dir, const std::string& prefix) {
  std::string pattern = WithSlash(dir) + prefix + "XXXXXX";
  // mkstemp writes the chosen name over the X characters, so it needs a writable buffer with a
  // terminator. The file stays behind after the close to reserve the name, and removing it is left
  // to the caller.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return {};
  ::close(fd);
  return std::string(name.data());
}

}  // namespace velquin
