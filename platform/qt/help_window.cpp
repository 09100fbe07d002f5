/*
 * Shows a local HTML file in a text browser that fills the dialog, with the file checked before
 * anything on screen changes. A failed check is reported through the caller's UserInteraction and
 * leaves the page, the title and the remembered file name as they were.
 */
#include "platform/qt/help_window.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "platform/user_interaction.h"

namespace velquin {

std::string MissingHelpFileMessage(const std::string& helpFile) {
  return "The help file " + helpFile + " could not be found or read. Help is not available.";
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
  setObjectName("HelpWindow");
  browser_->setObjectName("HelpBrowser");
  // Links to web addresses go to the desktop's own handler, while links between local pages stay
  // in this browser.
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(560, 480);
}

bool HelpWindow::showHelp(const std::string& helpFile, const std::string& anchor,
                          UserInteraction& ui, const std::string& programTitle) {
  const QFileInfo file(ToQString(helpFile));
  if (helpFile.empty() || !file.isFile() || !file.isReadable()) {
    ui.showMessage(MissingHelpFileMessage(helpFile), programTitle, MessageIcon::Exclamation,
                   MessageButtons::Ok);
    return false;
  }
  // A relative name is resolved against the current directory, since a file URL needs a full path.
  QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
  if (!anchor.empty()) url.setFragment(ToQString(anchor));
  browser_->setSource(url);
  if (!anchor.empty()) browser_->scrollToAnchor(ToQString(anchor));
  shownFile_ = helpFile;
  setWindowTitle(ToQString(programTitle + " Help"));
  show();
  // The window may already be open behind others, where show() alone would not bring it forward.
  raise();
  activateWindow();
  return true;
}

}  // namespace velquin
