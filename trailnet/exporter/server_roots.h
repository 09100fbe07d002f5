#pragma once
// The document roots that the local web server's configuration names.

#include <string>
#include <vector>

namespace velquin::trailnet::exporter {

// The values of the root directives in nginx configuration text. Relative
// roots are taken under nginx's prefix; roots built from variables are left
// out.
std::vector<std::string> NginxRootsIn(const std::string& configuration);
// The values of DocumentRoot directives in Apache configuration text.
// Relative roots are taken under Apache's server root.
std::vector<std::string> ApacheDocumentRootsIn(const std::string& configuration);

// The regular files of folder in name order (symbolic links followed, hidden
// files left out); with suffix, only names that end with it. A missing
// folder has none.
std::vector<std::string> ConfigurationFiles(const std::string& folder,
                                            const std::string& suffix = "");

}  // namespace velquin::trailnet::exporter
