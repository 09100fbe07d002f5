#pragma once
// What trail32 writes: one "Directory=" line for each document root of the
// local web server and of the user's own list, then one ".ext=command" line
// for each common web file type that has a default application.

#include <string>
#include <vector>

#include "platform/desktop_associations.h"

namespace velquin::trailnet::exporter {

struct ExporterSources {
  std::string nginxSites;         // every file is configuration
  std::string nginxConfD;         // only *.conf files are
  std::string apacheSites;        // only *.conf files are
  std::string userDirectoryList;  // one directory a line
  DesktopFolders desktop;

  // The system's folders, each overridable for tests: $TRAIL32_NGINX_SITES,
  // $TRAIL32_NGINX_CONFD, $TRAIL32_APACHE_SITES; the list "directories" in
  // the settings directory; the XDG folders.
  static ExporterSources FromEnvironment();
};

// The file types looked up, in the order written, with their MIME types.
struct WebFileType {
  const char* extension;
  std::vector<const char*> mimeTypes;  // the first that has a default wins
};
const std::vector<WebFileType>& WebFileTypes();

// Each directory once, in the order first named.
std::vector<std::string> DocumentDirectories(const ExporterSources& sources);

// The file's whole text; missing sources give fewer lines.
std::string RegistryInformationText(const ExporterSources& sources);

}  // namespace velquin::trailnet::exporter
