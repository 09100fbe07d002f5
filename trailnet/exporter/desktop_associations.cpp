/*
 * Finds the command that opens a MIME type by going from association lists to entry ids, from an
 * id to its installed entry, and from the entry's Exec line to a plain command. The lists are read
 * in order of importance, and the first id that leads to a usable command ends the search. Files
 * that can't be read count as empty, so a missing one just passes the search on. Paths are made by
 * plain joining, which is why the folders must end with "/".
 */
#include "trailnet/exporter/desktop_associations.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "platform/atomic_file.h"

namespace velquin::trailnet::exporter {
namespace {

// A variable that is set but empty counts as unset.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

// Empty text stays empty here, unlike in the function of the same name in platform/text_edges.h,
// which gives "/".
std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// Empty parts are dropped, so "a;;b;" gives "a" and "b". A separator at the end therefore adds
// nothing.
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

// The fallback covers an unset or empty variable only; a value of nothing but colons gives an
// empty list.
std::vector<std::string> FolderList(const char* name, const std::string& fallback) {
  std::vector<std::string> dirs;
  for (const std::string& dir : SplitList(EnvOr(name, fallback), ':'))
    dirs.push_back(WithSlash(dir));
  return dirs;
}

// "\r" counts as a blank, so files with CRLF line ends read the same.
std::string Trimmed(const std::string& text) {
  size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(start, end - start + 1);
}

std::string ReadText(const std::string& path) {
  std::string text;
  return ReadFileBytes(path, text) ? text : std::string();
}

// The mimeapps.list files, the most important first.
std::vector<std::string> MimeAppsFiles(const DesktopFolders& folders) {
  // The user's own folders come before the system's, and configuration before data. This order
  // decides which file wins in DefaultApplicationCommand.
  std::vector<std::string> places = {folders.configHome};
  places.insert(places.end(), folders.configDirs.begin(), folders.configDirs.end());
  places.push_back(folders.dataHome + "applications/");
  for (const std::string& dir : folders.dataDirs) places.push_back(dir + "applications/");
  std::vector<std::string> files;
  for (const std::string& place : places) {
    // Files for a named desktop go before the general one of the same place: with the names
    // "ubuntu" and "gnome" the order is ubuntu-mimeapps.list, gnome-mimeapps.list, mimeapps.list.
    for (const std::string& desktop : folders.desktopNames)
      files.push_back(place + desktop + "-mimeapps.list");
    files.push_back(place + "mimeapps.list");
  }
  return files;
}

std::vector<std::string> ApplicationFolders(const DesktopFolders& folders) {
  std::vector<std::string> dirs = {folders.dataHome + "applications/"};
  for (const std::string& dir : folders.dataDirs) dirs.push_back(dir + "applications/");
  return dirs;
}

// The command of an installed desktop entry id; nothing when it is not
// installed, hidden or has no Exec line. "vendor-app.desktop" may also be
// "vendor/app.desktop".
std::optional<std::string> InstalledCommand(const std::string& id, const DesktopFolders& folders) {
  // One dash at a time becomes a slash: "a-b-c.desktop" is also tried as "a/b-c.desktop" and
  // "a-b/c.desktop", but not as "a/b/c.desktop".
  std::vector<std::string> names = {id};
  for (size_t dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1))
    names.push_back(id.substr(0, dash) + "/" + id.substr(dash + 1));
  // Folders are the outer loop, so any spelling in the user's folder beats the exact id in a
  // system folder.
  for (const std::string& dir : ApplicationFolders(folders)) {
    for (const std::string& name : names) {
      std::string text;
      if (!ReadFileBytes(dir + name, text)) continue;
      // The first entry found for an id stands for it, even when unusable.
      if (GroupValue(text, "Desktop Entry", "Hidden") == "true") return std::nullopt;
      std::optional<std::string> exec = GroupValue(text, "Desktop Entry", "Exec");
      if (!exec) return std::nullopt;
      std::string command = CommandFromExec(*exec);
      if (command.empty()) return std::nullopt;
      return command;
    }
  }
  return std::nullopt;
}

std::vector<std::string> ListedIds(const std::string& text, const std::string& group,
                                   const std::string& mimeType) {
  std::optional<std::string> value = GroupValue(text, group, mimeType);
  return value ? SplitList(*value, ';') : std::vector<std::string>();
}

// A backslash before any other character just goes away, so a doubled one gives a single one. A
// lone backslash at the end of the text is kept.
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

}  // namespace

DesktopFolders DesktopFolders::FromEnvironment() {
  std::string home = WithSlash(EnvOr("HOME", "/"));
  DesktopFolders folders;
  folders.configHome = WithSlash(EnvOr("XDG_CONFIG_HOME", home + ".config"));
  folders.configDirs = FolderList("XDG_CONFIG_DIRS", "/etc/xdg");
  folders.dataHome = WithSlash(EnvOr("XDG_DATA_HOME", home + ".local/share"));
  folders.dataDirs = FolderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  // Lower case is needed because the names become part of file names: "ubuntu:GNOME" gives
  // "ubuntu" and "gnome".
  for (std::string name : SplitList(EnvOr("XDG_CURRENT_DESKTOP", ""), ':')) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    folders.desktopNames.push_back(name);
  }
  return folders;
}

// The first match wins, and a group that appears twice is searched both times. Names are compared
// exactly, case included, so "Name[de]" is not found as "Name".
std::optional<std::string> GroupValue(const std::string& text, const std::string& group,
                                      const std::string& key) {
  bool inGroup = false;
  for (const std::string& rawLine : SplitList(text, '\n')) {
    std::string line = Trimmed(rawLine);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      inGroup = line == "[" + group + "]";
      continue;
    }
    if (!inGroup) continue;
    // Only the first "=" divides the line: "Exec=env A=1 app" has the value "env A=1 app".
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (Trimmed(line.substr(0, equals)) == key) return Trimmed(line.substr(equals + 1));
  }
  return std::nullopt;
}

// Escapes are undone first, then codes removed, then blanks squeezed: "viewer %U --new" becomes
// "viewer  --new" with two blanks and ends as "viewer --new". A "%" before an unlisted letter, or
// at the very end, stays.
std::string CommandFromExec(const std::string& exec) {
  static const std::string kFieldCodes = "fFuUdDnNickvm";
  std::string text = DesktopUnescaped(exec);
  std::string command;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      char code = text[i + 1];
      if (code == '%') {
        command += '%';
        // Steps over the second "%" so that it can't start a code: "%%f" gives "%f", not "%".
        ++i;
        continue;
      }
      if (kFieldCodes.find(code) != std::string::npos) {
        ++i;
        continue;
      }
    }
    command += text[i];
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

std::string DefaultApplicationCommand(const std::string& mimeType, const DesktopFolders& folders) {
  std::vector<std::string> files = MimeAppsFiles(folders);
  std::vector<std::string> texts;
  // The texts are kept because the lists are gone through twice, for defaults and then for
  // associations.
  for (const std::string& file : files) texts.push_back(ReadText(file));

  // Every file's defaults are tried before any association, and removals have no say here. An id
  // that is not installed is passed over for the next one.
  for (const std::string& text : texts)
    for (const std::string& id : ListedIds(text, "Default Applications", mimeType))
      if (std::optional<std::string> command = InstalledCommand(id, folders)) return *command;

  // No default: the first associated application that a more important
  // file has not removed, then the installed entries' cache.
  std::set<std::string> removed;
  for (const std::string& text : texts) {
    for (const std::string& id : ListedIds(text, "Added Associations", mimeType))
      if (!removed.count(id))
        if (std::optional<std::string> command = InstalledCommand(id, folders)) return *command;
    // Collected after this file's additions were tried, so a removal acts on the less important
    // files and the cache but not on its own file's additions.
    for (const std::string& id : ListedIds(text, "Removed Associations", mimeType))
      removed.insert(id);
  }
  for (const std::string& dir : ApplicationFolders(folders))
    for (const std::string& id : ListedIds(ReadText(dir + "mimeinfo.cache"), "MIME Cache", mimeType))
      if (!removed.count(id))
        if (std::optional<std::string> command = InstalledCommand(id, folders)) return *command;
  return {};
}

}  // namespace velquin::trailnet::exporter
