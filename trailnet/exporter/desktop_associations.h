#pragma once
// The desktop's default application for a MIME type: the mimeapps.list
// files, the installed .desktop entries and their Exec lines.

#include <optional>
#include <string>
#include <vector>

namespace velquin::trailnet::exporter {

// The folders the desktop looks in, from the XDG environment variables (or
// their defaults). Each ends with "/".
struct DesktopFolders {
  std::string configHome;
  std::vector<std::string> configDirs;
  std::string dataHome;
  std::vector<std::string> dataDirs;
  std::vector<std::string> desktopNames;  // $XDG_CURRENT_DESKTOP, lower case

  static DesktopFolders FromEnvironment();
};

// The value of key in [group] of a desktop-style file's text.
std::optional<std::string> GroupValue(const std::string& text, const std::string& group,
                                      const std::string& key);

// An Exec value as a command: its escapes undone, the field codes (%f, %U,
// ...) removed, "%%" as "%", blanks squeezed.
std::string CommandFromExec(const std::string& exec);

// The command of the default application for mimeType; empty when the
// desktop names none that is installed.
std::string DefaultApplicationCommand(const std::string& mimeType, const DesktopFolders& folders);

}  // namespace velquin::trailnet::exporter
