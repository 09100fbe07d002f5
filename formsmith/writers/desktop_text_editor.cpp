#include "formsmith/writers/desktop_text_editor.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

#include "platform/launch.h"
#include "platform/profile.h"

namespace velquin::formsmith {
namespace {

constexpr const char* kPlainText = "text/plain";
constexpr size_t kValueSize = 8192;

std::string Env(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

std::string Home() { return Env("HOME", ""); }

std::vector<std::string> SplitList(const std::string& text, char separator) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) items.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> ConfigDirs() {
  std::vector<std::string> dirs{Env("XDG_CONFIG_HOME", Home() + "/.config")};
  for (const std::string& dir : SplitList(Env("XDG_CONFIG_DIRS", "/etc/xdg"), ':'))
    dirs.push_back(dir);
  return dirs;
}

std::vector<std::string> ApplicationDirs() {
  std::vector<std::string> dirs{Env("XDG_DATA_HOME", Home() + "/.local/share") + "/applications"};
  for (const std::string& dir :
       SplitList(Env("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':'))
    dirs.push_back(dir + "/applications");
  return dirs;
}

// The association files in the order they count: desktop-specific ones
// before the general one, configuration before data folders.
std::vector<std::string> AssociationFiles() {
  std::vector<std::string> desktops;
  for (const std::string& name : SplitList(Env("XDG_CURRENT_DESKTOP", ""), ':')) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    desktops.push_back(lower);
  }
  std::vector<std::string> dirs = ConfigDirs();
  for (const std::string& dir : ApplicationDirs()) dirs.push_back(dir);
  std::vector<std::string> files;
  for (const std::string& dir : dirs) {
    for (const std::string& desktop : desktops) files.push_back(dir + "/" + desktop + "-mimeapps.list");
    files.push_back(dir + "/mimeapps.list");
  }
  for (const std::string& dir : ApplicationDirs()) files.push_back(dir + "/defaults.list");
  return files;
}

std::string DesktopEntryPath(const std::string& id) {
  for (const std::string& dir : ApplicationDirs()) {
    if (IsFile(dir + "/" + id)) return dir + "/" + id;
  }
  return {};
}

// The Exec words without the desktop entry's field codes ("%f", "%U", ...).
std::vector<std::string> ExecWords(const std::string& exec) {
  std::vector<std::string> words;
  for (const std::string& word : SplitCommandWords(exec)) {
    std::string plain;
    for (size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '%' || i + 1 >= word.size()) {
        plain += word[i];
      } else if (word[++i] == '%') {
        plain += '%';
      }
    }
    if (!plain.empty()) words.push_back(plain);
  }
  return words;
}

std::vector<std::string> CommandOfEntry(const std::string& id) {
  std::string path = DesktopEntryPath(id);
  if (path.empty()) return {};
  auto value = [&path](const char* key) {
    return GetPrivateProfileString("Desktop Entry", key, "", kValueSize, path);
  };
  if (value("Terminal") == "true" || value("Hidden") == "true") return {};
  std::vector<std::string> words = ExecWords(value("Exec"));
  if (words.empty() || FindProgramOnPath(words[0]).empty()) return {};
  return words;
}

std::vector<std::string> FirstUsable(const std::string& ids) {
  for (const std::string& id : SplitList(ids, ';')) {
    if (std::vector<std::string> command = CommandOfEntry(id); !command.empty()) return command;
  }
  return {};
}

}  // namespace

std::vector<std::string> DesktopTextEditorCommand() {
  for (const char* group : {"Default Applications", "Added Associations"}) {
    for (const std::string& file : AssociationFiles()) {
      if (!IsFile(file)) continue;
      std::string ids = GetPrivateProfileString(group, kPlainText, "", kValueSize, file);
      if (std::vector<std::string> command = FirstUsable(ids); !command.empty()) return command;
    }
  }
  for (const std::string& dir : ApplicationDirs()) {
    std::string cache = dir + "/mimeinfo.cache";
    if (!IsFile(cache)) continue;
    std::string ids = GetPrivateProfileString("MIME Cache", kPlainText, "", kValueSize, cache);
    if (std::vector<std::string> command = FirstUsable(ids); !command.empty()) return command;
  }
  return {};
}

}  // namespace velquin::formsmith
