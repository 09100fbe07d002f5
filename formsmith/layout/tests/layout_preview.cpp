// Shows the Layout page with a sample form; with --grab FILE it writes a
// picture of the page instead, and with --grab-drag FILE a picture taken in
// the middle of a drag, with the tool tip of the second tool button shown.
#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>
#include <cstring>

#include "formsmith/layout/layout_board.h"
#include "formsmith/layout/layout_page_widget.h"
#include "formsmith/layout/layout_tool_strip.h"
#include "platform/user_interaction.h"
#include "sample_form.h"

namespace {

class StatusOnly : public velquin::UserInteraction {
 public:
  void setStatus(const std::string&) override {}
  void yield() override { QCoreApplication::processEvents(); }
  velquin::Answer showMessage(const std::string&, const std::string&, velquin::MessageIcon,
                              velquin::MessageButtons, int) override {
    return velquin::Answer::Ok;
  }
  std::optional<std::string> inputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  StatusOnly ui;
  velquin::formsmith::LayoutPageWidget page(ui);
  page.setFormSource([] { return velquin::formsmith::testing::SampleOrderForm(); });
  page.resize(564, 400);
  page.show();
  page.enterLayoutTab();
  if (argc == 3 && std::strcmp(argv[1], "--grab-drag") == 0) {
    app.processEvents();
    QWidget* box = page.board()->fieldBox(2);
    auto send = [box](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      QMouseEvent event(type, at, box->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(box, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(60, -40), Qt::LeftButton);
    QWidget* tool = page.toolStrip()->button(1);
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 5), tool->mapToGlobal(QPointF(5, 5)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tool, &hover);
    app.processEvents();
    return page.grab().save(argv[2]) ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "--grab") == 0) {
    app.processEvents();
    return page.grab().save(argv[2]) ? 0 : 1;
  }
  return app.exec();
}
