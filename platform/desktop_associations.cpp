/*
 * Finds the applications for a MIME type by reading key=value files, and turns an Exec value into
 * a plain command. The environment gives the folders, and the folders give an ordered list of
 * association files. AssociatedApplications walks that list once for the defaults and once for
 * added and removed associations, then turns to the caches. Ids found on the way share one lookup
 * of their .desktop file and one set of ids already taken. The order of the folder and file lists
 * is the order of preference, so a change there changes which application comes first.
 */
#include "platform/desktop_associations.h"

#include <sys/stat.h>

#include <optional>
#include <set>

#include "platform/directories.h"
#include "platform/profile.h"
#include "platform/text_case.h"
#include "platform/text_edges.h"

namespace velquin {
namespace {

constexpr size_t kValueSize = 64 * 1024;

// Empty parts are dropped: "a;;b;" gives "a" and "b", and an empty text gives an empty list. When
// start equals the size, find returns npos, end becomes start, and nothing is added.
std::vector<std::string> SplitList(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::vector<std::string> FolderList(const char* name, const std::string& fallback) {
  std::vector<std::string> dirs;
  for (const std::string& dir : SplitList(EnvOr(name, fallback), ':'))
    dirs.push_back(WithSlash(dir));
  return dirs;
}

// stat follows symbolic links, so a link to a regular file counts too.
bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Value(const std::string& file, const char* group, const std::string& key) {
  return GetPrivateProfileString(group, key, "", kValueSize, file);
}

// The user's own folder comes first, so an entry there hides one with the same id in the system
// folders.
std::vector<std::string> ApplicationFolders(const DesktopFolders& folders) {
  std::vector<std::string> dirs = {folders.dataHome + "applications/"};
  for (const std::string& dir : folders.dataDirs) dirs.push_back(dir + "applications/");
  return dirs;
}

// The association files, the most important first.
std::vector<std::string> AssociationFiles(const DesktopFolders& folders) {
  std::vector<std::string> places = {folders.configHome};
  places.insert(places.end(), folders.configDirs.begin(), folders.configDirs.end());
  for (const std::string& dir : ApplicationFolders(folders)) places.push_back(dir);
  std::vector<std::string> files;
  // With the desktop name "gnome", each place gives "gnome-mimeapps.list" before "mimeapps.list",
  // and both come before the files of the next place.
  for (const std::string& place : places) {
    for (const std::string& desktop : folders.desktopNames)
      files.push_back(place + desktop + "-mimeapps.list");
    files.push_back(place + "mimeapps.list");
  }
  // The older name of the data folders' file.
  for (const std::string& dir : ApplicationFolders(folders)) files.push_back(dir + "defaults.list");
  return files;
}

// An unknown escape gives the character after the backslash, so a doubled backslash becomes one. A
// single backslash at the very end is kept.
std::string DesktopUnescaped(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      default: out += value[i]; break;
    }
  }
  return out;
}

// The installed entry of an id; nothing when it is not installed, hidden or
// has no Exec line. "vendor-app.desktop" may also be "vendor/app.desktop".
std::optional<DesktopEntry> InstalledEntry(const std::string& id, const DesktopFolders& folders) {
  // For "a-b-c.desktop" the names tried are that one, "a/b-c.desktop" and "a-b/c.desktop".
  std::vector<std::string> names = {id};
  for (size_t dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1))
    names.push_back(id.substr(0, dash) + "/" + id.substr(dash + 1));
  // All spellings are tried in one folder before the next folder, so the more important folder
  // wins whichever spelling it uses.
  for (const std::string& dir : ApplicationFolders(folders)) {
    for (const std::string& name : names) {
      std::string path = dir + name;
      if (!IsFile(path)) continue;
      // The first file found for an id stands for it, even when unusable.
      if (Value(path, "Desktop Entry", "Hidden") == "true") return std::nullopt;
      DesktopEntry entry{id, path, DesktopUnescaped(Value(path, "Desktop Entry", "Exec")),
                         Value(path, "Desktop Entry", "Terminal") == "true"};
      if (entry.exec.empty()) return std::nullopt;
      return entry;
    }
  }
  return std::nullopt;
}

}  // namespace

DesktopFolders DesktopFolders::FromEnvironment() {
  std::string home = WithSlash(EnvOr("HOME", "/"));
  DesktopFolders folders;
  folders.configHome = WithSlash(EnvOr("XDG_CONFIG_HOME", home + ".config"));
  folders.configDirs = FolderList("XDG_CONFIG_DIRS", "/etc/xdg");
  folders.dataHome = WithSlash(EnvOr("XDG_DATA_HOME", home + ".local/share"));
  folders.dataDirs = FolderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  // The association files are looked up with the lower-case name. An unset variable gives no
  // names, which leaves just the plain "mimeapps.list" files.
  for (const std::string& name : SplitList(EnvOr("XDG_CURRENT_DESKTOP"), ':'))
    folders.desktopNames.push_back(ToLowerAscii(name));
  return folders;
}

std::vector<DesktopEntry> AssociatedApplications(const std::string& mimeType,
                                                 const DesktopFolders& folders) {
  std::vector<DesktopEntry> entries;
  std::set<std::string> taken;
  // The removed ids are a parameter because the defaults are taken without regard to them. An id
  // counts as taken only once an installed entry was found for it.
  auto take = [&](const std::string& ids, const std::set<std::string>& removed) {
    for (const std::string& id : SplitList(ids, ';')) {
      if (removed.count(id) || taken.count(id)) continue;
      if (std::optional<DesktopEntry> entry = InstalledEntry(id, folders)) {
        entries.push_back(*entry);
        taken.insert(id);
      }
    }
  };
  std::vector<std::string> files;
  for (const std::string& file : AssociationFiles(folders))
    if (IsFile(file)) files.push_back(file);

  // This pass covers all files before the next one starts, so a default from the least important
  // file still precedes an added association from the most important.
  for (const std::string& file : files) take(Value(file, "Default Applications", mimeType), {});
  std::set<std::string> removed;
  for (const std::string& file : files) {
    // A file's additions are taken before its removals are recorded. Its removals therefore act on
    // the less important files and the caches, not on its own additions or on those of the files
    // before it.
    take(Value(file, "Added Associations", mimeType), removed);
    for (const std::string& id : SplitList(Value(file, "Removed Associations", mimeType), ';'))
      removed.insert(id);
  }
  for (const std::string& dir : ApplicationFolders(folders))
    if (IsFile(dir + "mimeinfo.cache"))
      take(Value(dir + "mimeinfo.cache", "MIME Cache", mimeType), removed);
  return entries;
}

// "%%" is handled as a pair, so "%%f" becomes the text "%f" and is not taken for a field code. A
// "%" at the end or before an unlisted letter stays.
std::string CommandFromExec(const std::string& exec) {
  static const std::string kFieldCodes = "fFuUdDnNickvm";
  std::string command;
  for (size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] == '%' && i + 1 < exec.size()) {
      char code = exec[i + 1];
      if (code == '%') {
        command += '%';
        ++i;
        continue;
      }
      if (kFieldCodes.find(code) != std::string::npos) {
        ++i;
        continue;
      }
    }
    command += exec[i];
  }
  // Squeeze the blanks the removed codes leave.
  std::string squeezed;
  for (char c : command) {
    bool blank = c == ' ' || c == '\t';
    if (blank && (squeezed.empty() || squeezed.back() == ' ')) continue;
    squeezed += blank ? ' ' : c;
  }
  while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
  return squeezed;
}

}  // namespace velquin
