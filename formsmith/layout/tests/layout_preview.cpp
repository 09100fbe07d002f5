// Shows the Layout page with a sample form; with --grab FILE it writes a
// picture of the page instead.
#include <QApplication>
#include <QPixmap>
#include <cstring>

#include "formsmith/layout/layout_board.h"
#include "formsmith/layout/layout_page_widget.h"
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
  page.EnterLayoutTab();
  if (argc == 3 && std::strcmp(argv[1], "--grab") == 0) {
    app.processEvents();
    return page.grab().save(argv[2]) ? 0 : 1;
  }
  return app.exec();
}
