// Shows the preferences or the mappings dialog with a few sample mappings,
// for looking at them on a real display:
//   webtrail_settings_preview preferences | mappings
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "platform/qt/qt_user_interaction.h"
#include "webtrail/shell/mappings_dialog.h"
#include "webtrail/shell/preferences_dialog.h"

using namespace velquin::webtrail;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* what = argc > 1 ? argv[1] : "";
  velquin::QtUserInteraction ui;
  ViewPreferences preferences;
  ExtensionMap map;
  map.AddRow({"htm", "/usr/bin/mousepad", "/usr/share/icons/hicolor/48x48/apps/page.png"});
  map.AddRow({"html", "/usr/bin/mousepad", ""});
  map.AddRow({"gif", "/opt/Picture Tools/bin/picture-editor", "/usr/share/pixmaps/gif.svg"});
  MappingsDialog mappings(map, preferences, ui);
  PreferencesDialog view(preferences, ui);
  view.setMappingsDialog(&mappings);
  if (std::strcmp(what, "preferences") == 0) {
    view.move(60, 60);
    view.exec();
  } else if (std::strcmp(what, "mappings") == 0) {
    mappings.move(60, 60);
    mappings.exec();
  } else {
    std::fprintf(stderr, "usage: webtrail_settings_preview preferences | mappings\n");
    return 2;
  }
  return 0;
}
