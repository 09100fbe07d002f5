// formsmith: the form generator's wizard.

#include <QApplication>

#include "formsmith/wizard/fwizard.h"
#include "formsmith/wizard/layout_page_adapter.h"
#include "platform/qt/qt_user_interaction.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("formsmith");
  velquin::QtUserInteraction ui;
  velquin::formsmith::fWizard wizard(ui);
  ui.setParentWindow(&wizard);
  ui.setStatusSink([&wizard](const std::string& text) { wizard.SetStatus(text, false); });
  new velquin::formsmith::LayoutPageAdapter(wizard, ui);  // owned by the window
  QObject::connect(&wizard, &velquin::formsmith::fWizard::programEnded, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  wizard.show();
  return app.exec();
}
