#include "webtrail/shell/webtrail_app.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "platform/directories.h"
#include "platform/qt/qt_user_interaction.h"
#include "platform/qt/window_accessibility.h"
#include "webtrail/shell/main_window.h"
#include "webtrail/usage.h"

namespace velquin::webtrail {

bool DisplayAvailable() {
  return !EnvOr("DISPLAY").empty() || !EnvOr("WAYLAND_DISPLAY").empty() ||
         !EnvOr("QT_QPA_PLATFORM").empty();
}

int RunWebtrailWindow(int argc, char** argv, const std::string& usage) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Webtrail");
  // Desktops match the window to its desktop entry by this name.
  QGuiApplication::setDesktopFileName("org.velquin.Webtrail");
  InstallWindowAccessibility();
  // Qt has taken its own options; the window takes none.
  const QStringList left = QApplication::arguments().mid(1);
  if (!left.isEmpty()) {
    std::fprintf(stderr, "webtrail: unknown argument %s\n\n%s",
                 left.front().toLocal8Bit().constData(), usage.c_str());
    return kUsageStatus;
  }
  QtUserInteraction ui;
  MainWindowServices services;
  services.commands = DefaultCommands();
  MainWindow window(ui, std::move(services));
  ui.setParentWindow(&window);
  window.show();
  bool started = true;
  // The start-up runs in the event loop, so the window answers while it
  // waits for the server's settings.
  QTimer::singleShot(0, &window, [&] { started = window.startUp(); });
  const int status = app.exec();
  // Settings that could not be read end the program with a failure; a
  // window closed while it waited for them does not.
  return started || window.closedDuringStartUp() ? status : 1;
}

}  // namespace velquin::webtrail
