#pragma once
// The desktop's applications for a MIME type, as its association files name
// them: mimeapps.list (defaults, added and removed associations), then the
// installed entries' cache, each entry read from its .desktop file.

#include <string>
#include <vector>

namespace velquin {

// The folders the desktop looks in, from the XDG environment variables or
// their defaults. Each ends with "/".
struct DesktopFolders {
  std::string configHome;
  std::vector<std::string> configDirs;
  std::string dataHome;
  std::vector<std::string> dataDirs;
  std::vector<std::string> desktopNames;  // $XDG_CURRENT_DESKTOP, lower case

  static DesktopFolders FromEnvironment();
};

struct DesktopEntry {
  std::string id;    // "org.example.Editor.desktop"
  std::string path;  // the .desktop file
  std::string exec;  // its Exec value, escapes undone, field codes kept
  bool terminal = false;
};

// The installed, not hidden entries with an Exec line that the associations
// give for mimeType, the preferred first: the defaults of each association
// file in order of importance, then the added associations that a more
// important file has not removed, then the cache. An entry comes once.
std::vector<DesktopEntry> AssociatedApplications(const std::string& mimeType,
                                                 const DesktopFolders& folders);

// An Exec value as a command line: the field codes (%f, %U, ...) removed,
// "%%" as "%", blanks squeezed.
std::string CommandFromExec(const std::string& exec);

}  // namespace velquin
