/*
 * Pairs one set of input files with the one text expected from them, so that a run of the program
 * and a call through the library are held to the same result. Constructing the fixture writes the
 * files, Environment() names their folders in variables, and the text at the end lists server
 * roots, then the user's folders, then commands by file extension. Inputs that must leave no line
 * stand among those that must, so a change to a file here can need a matching change in the
 * expected text.
 */
#pragma once
// A machine's web server configuration, settings and desktop associations in
// a temporary directory, and what trail32 makes of them.

#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"

namespace velquin::trailnet::testing {

// A machine's configuration folders in a temporary directory.
struct ExporterFixture {
  velquin::testing::TempDir dir;
  ExporterFixture() {
    dir.Write("nginx/sites-enabled/default",
              "server {\n  root /var/www/html;\n"
              "  location /docs { root \"/srv/site docs\"; }\n}\n");
    // A relative root is taken from nginx's own prefix: "html" comes out as /usr/share/nginx/html.
    dir.Write("nginx/sites-enabled/relative", "server { root html; }\n");
    dir.Write("nginx/sites-enabled/.hidden", "server { root /srv/hidden; }\n");
    dir.Write("nginx/conf.d/extra.conf", "server{root /srv/extra;}\n");
    dir.Write("nginx/conf.d/ignored.txt", "server{root /srv/ignored;}\n");
    // The first root repeats one from the nginx files, and the expected text has it once.
    dir.Write("apache/sites-enabled/000-default.conf",
              "<VirtualHost *:80>\n\tDocumentRoot /var/www/html\n"
              "\tDocumentRoot \"/srv/apache site\"\n</VirtualHost>\n");
    // The empty line gives nothing, and "  /srv/more  \r" loses its blanks and carriage return.
    dir.Write("settings/directories", "/home/me/pages\n\n  /srv/more  \r\n");

    // No missing.desktop is written, so text/html falls through to editor.desktop.
    dir.Write("config/mimeapps.list",
              "[Default Applications]\n"
              "text/html=missing.desktop;editor.desktop;\n"
              "image/png=viewer.desktop\n"
              "[Added Associations]\n"
              "text/css=editor.desktop;\n"
              "[Removed Associations]\n"
              "image/jpeg=painter.desktop;\n");
    // The id kde-tool.desktop stands for the file kde/tool.desktop below.
    dir.Write("data/applications/mimeapps.list",
              "[Default Applications]\nimage/gif=kde-tool.desktop\n"
              "[Added Associations]\nimage/jpeg=painter.desktop\n");
    // Only the plain Exec of the main group counts, not the translated one or that of the action.
    dir.Write("data/applications/editor.desktop",
              "[Desktop Entry]\nName=Editor\nExec[de]=de\nExec = my-editor --new %U \n"
              "[Desktop Action x]\nExec=other\n");
    dir.Write("data/applications/viewer.desktop",
              "[Desktop Entry]\nExec=\"/opt/My\\sViewer/view\" %f\n");
    dir.Write("data/applications/kde/tool.desktop", "[Desktop Entry]\nExec=tool %u\n");
    dir.Write("data/applications/painter.desktop", "[Desktop Entry]\nExec=painter\n");
    dir.Write("data/applications/reader.desktop", "[Desktop Entry]\nExec=reader %% %F\n");
    // Hidden=true rules this entry out, so text/plain goes to the next in the cache,
    // reader.desktop.
    dir.Write("data/applications/hidden.desktop", "[Desktop Entry]\nHidden=true\nExec=hidden\n");
    dir.Write("data/applications/mimeinfo.cache",
              "[MIME Cache]\napplication/pdf=reader.desktop;\n"
              "text/plain=hidden.desktop;reader.desktop;\n"
              "image/jpeg=painter.desktop;\n");
  }

  // The variables that point trail32 at the fixture.
  std::vector<std::string> Environment() const {
    const std::string& d = dir.Path();
    // The constructor makes no no-config or no-data folder; naming them keeps the standard's
    // default folders out of the result.
    return {"HOME=" + d + "home",
            "PATH=/usr/bin:/bin",
            "TRAIL32_NGINX_SITES=" + d + "nginx/sites-enabled",
            "TRAIL32_NGINX_CONFD=" + d + "nginx/conf.d",
            "TRAIL32_APACHE_SITES=" + d + "apache/sites-enabled",
            "VELQUIN_SETTINGS_DIR=" + d + "settings",
            "XDG_CONFIG_HOME=" + d + "config",
            "XDG_CONFIG_DIRS=" + d + "no-config",
            "XDG_DATA_HOME=" + d + "no-data",
            "XDG_DATA_DIRS=" + d + "data"};
  }
};

// What trail32 writes for the fixture.
inline const char kExpectedInformation[] =
    "Directory=/var/www/html\n"
    "Directory=/srv/site docs\n"
    "Directory=/usr/share/nginx/html\n"
    "Directory=/srv/extra\n"
    "Directory=/srv/apache site\n"
    "Directory=/home/me/pages\n"
    "Directory=/srv/more\n"
    ".htm=my-editor --new\n"
    ".html=my-editor --new\n"
    ".gif=tool\n"
    ".png=\"/opt/My Viewer/view\"\n"
    ".css=my-editor --new\n"
    ".txt=reader %\n"
    ".pdf=reader %\n";

}  // namespace velquin::trailnet::testing
