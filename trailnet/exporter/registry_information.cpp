/*
 * Turns a set of source paths into the finished text that trail32 writes.
 * ExporterSources::FromEnvironment settles where to look, and RegistryInformationText drives the
 * rest: DocumentDirectories reads the server configurations and the user's list, then
 * DefaultCommand is asked about each entry of WebFileTypes. Nothing is kept between calls except
 * the fixed type table.
 */
#include "trailnet/exporter/registry_information.h"

#include <set>

#include "platform/atomic_file.h"
#include "platform/directories.h"
#include "trailnet/exporter/server_roots.h"

namespace velquin::trailnet::exporter {
namespace {

std::string ReadText(const std::string& path) {
  std::string text;
  // A failed read counts as an empty file, whatever ReadFileBytes left in text, so callers need no
  // error path of their own.
  return ReadFileBytes(path, text) ? text : std::string();
}

// Cuts the list at newlines and trims each line; blanks inside a name stay. There is no comment
// syntax, so a line that starts with "#" is taken as a directory too.
std::vector<std::string> UserDirectories(const std::string& listFile) {
  std::vector<std::string> dirs;
  std::string text = ReadText(listFile);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Moved on before the blank-line test, because the continue below would otherwise read the
    // same line for ever.
    start = end + 1;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    size_t last = line.find_last_not_of(" \t\r");
    dirs.push_back(line.substr(first, last - first + 1));
  }
  return dirs;
}

// The command of the first application the desktop gives for the type.
std::string DefaultCommand(const WebFileType& type, const DesktopFolders& desktop) {
  // The order of the MIME types decides: for "js", an application for text/javascript wins over
  // one for application/javascript. An entry whose Exec line leaves an empty command is passed
  // over for the next.
  for (const char* mimeType : type.mimeTypes)
    for (const DesktopEntry& entry : AssociatedApplications(mimeType, desktop))
      if (std::string command = CommandFromExec(entry.exec); !command.empty()) return command;
  return {};
}

}  // namespace

ExporterSources ExporterSources::FromEnvironment() {
  ExporterSources sources;
  sources.nginxSites = EnvOr("TRAIL32_NGINX_SITES", "/etc/nginx/sites-enabled");
  sources.nginxConfD = EnvOr("TRAIL32_NGINX_CONFD", "/etc/nginx/conf.d");
  sources.apacheSites = EnvOr("TRAIL32_APACHE_SITES", "/etc/apache2/sites-enabled");
  // Joined without a separator, so SettingsDirectory() has to end with "/".
  sources.userDirectoryList = SettingsDirectory() + "directories";
  sources.desktop = DesktopFolders::FromEnvironment();
  return sources;
}

const std::vector<WebFileType>& WebFileTypes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<WebFileType> kTypes = {
      {"htm", {"text/html"}},
      {"html", {"text/html"}},
      {"gif", {"image/gif"}},
      {"jpg", {"image/jpeg"}},
      {"jpeg", {"image/jpeg"}},
      {"png", {"image/png"}},
      {"svg", {"image/svg+xml"}},
      {"css", {"text/css"}},
      {"js", {"text/javascript", "application/javascript", "application/x-javascript"}},
      {"txt", {"text/plain"}},
      {"pdf", {"application/pdf"}},
  };
  return kTypes;
}

std::vector<std::string> DocumentDirectories(const ExporterSources& sources) {
  std::vector<std::string> found;
  for (const std::string& file : ConfigurationFiles(sources.nginxSites))
    for (const std::string& root : NginxRootsIn(ReadText(file))) found.push_back(root);
  for (const std::string& file : ConfigurationFiles(sources.nginxConfD, ".conf"))
    for (const std::string& root : NginxRootsIn(ReadText(file))) found.push_back(root);
  for (const std::string& file : ConfigurationFiles(sources.apacheSites, ".conf"))
    for (const std::string& root : ApacheDocumentRootsIn(ReadText(file))) found.push_back(root);
  for (const std::string& dir : UserDirectories(sources.userDirectoryList)) found.push_back(dir);

  // The set only answers whether a name was seen; the vector keeps the order. Names are compared
  // as text, so "/srv/www" and "/srv/www/" both stay.
  std::vector<std::string> directories;
  std::set<std::string> seen;
  for (const std::string& dir : found)
    if (seen.insert(dir).second) directories.push_back(dir);
  return directories;
}

std::string RegistryInformationText(const ExporterSources& sources) {
  std::string text;
  for (const std::string& dir : DocumentDirectories(sources)) text += "Directory=" + dir + "\n";
  for (const WebFileType& type : WebFileTypes()) {
    std::string command = DefaultCommand(type, sources.desktop);
    // A type without a command gets no line at all, rather than one with nothing after the "=".
    if (!command.empty()) text += std::string(".") + type.extension + "=" + command + "\n";
  }
  return text;
}

}  // namespace velquin::trailnet::exporter
