// formsmith: the form generator's wizard.

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstring>

#include "formsmith/wizard/layout_page_adapter.h"
#include "formsmith/wizard/wizard_window.h"
#include "platform/qt/qt_user_interaction.h"
#include "platform/version.h"

int main(int argc, char** argv) {
  // Answered before any window, so that they need no display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("formsmith (%s) %s\n", velquin::kSuiteName, velquin::kVersion);
    return 0;
  }
  // Both options count only as the sole argument; with anything else on the command line the
  // wizard opens.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(
        "usage: formsmith [--help | --version]\n"
        "Opens the wizard that connects to an ODBC data source and writes an HTML form\n"
        "for the web server's database gateway, with the form's description in\n"
        "wizard.ini.\n",
        stdout);
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("formsmith");
  // Desktops match the window to its desktop entry by this name.
  QGuiApplication::setDesktopFileName("org.velquin.Formsmith");
  QIcon icon(":/formsmith/formsmith.svg");
  icon.addFile(":/formsmith/formsmith-16.svg", QSize(16, 16));
  QApplication::setWindowIcon(icon);
  // Declared before the wizard, which is built with it, so that it is destroyed after the wizard.
  // The links back to the window can therefore only be made once both exist.
  velquin::QtUserInteraction ui;
  velquin::formsmith::WizardWindow wizard(ui);
  ui.setParentWindow(&wizard);
  ui.setStatusSink([&wizard](const std::string& text) { wizard.setStatus(text, false); });
  new velquin::formsmith::LayoutPageAdapter(wizard, ui);  // owned by the window
  // Queued, so that quit runs from the event loop after the emitting code has returned. A signal
  // sent before exec() is then kept until the loop runs, where a direct call to quit would have no
  // effect.
  QObject::connect(&wizard, &velquin::formsmith::WizardWindow::programEnded, &app,
                   &QApplication::quit, Qt::QueuedConnection);
  wizard.show();
  return app.exec();
}
