#pragma once
// A program's HTML help file shown in a help window, opened at an anchor.
// One window per program; it stays open beside the program's windows.

#include <QDialog>
#include <string>

class QTextBrowser;

namespace velquin {

class UserInteraction;

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows helpFile at anchor ("" for the top). A missing or unreadable file
  // gives a message through ui, with the program's title, and false.
  bool showHelp(const std::string& helpFile, const std::string& anchor, UserInteraction& ui,
                const std::string& programTitle);

  QTextBrowser* browser() const { return browser_; }
  const std::string& shownFile() const { return shownFile_; }

 private:
  QTextBrowser* browser_;
  std::string shownFile_;
};

// The message shown when the help file cannot be read.
std::string MissingHelpFileMessage(const std::string& helpFile);

}  // namespace velquin
