#pragma once
// The form generator's one window (objectName "fWizard"): the six steps on
// an index tab (DataSource, Tables, Fields, Actions, Custom, Layout), the
// rules between them, the status line, help, about and leaving the program.
// Each step's page is a class of its own; the Layout page is an empty page
// that the layout board fills.

#include <QMainWindow>
#include <memory>
#include <string>

#include "formsmith/wizard/open_database.h"
#include "formsmith/wizard/wizard_page_host.h"
#include "formsmith/wizard/wizard_state.h"
#include "platform/user_interaction.h"

class QLabel;
class QTabWidget;

namespace velquin {
class HelpWindow;
}  // namespace velquin

namespace velquin::formsmith {

class ActionsPage;
class CustomPage;
class DataSourcePage;
class FieldsPage;
class LayoutPageHooks;
class StatusHelpFilter;
class TablesPage;

class WizardWindow : public QMainWindow, public WizardPageHost {
  Q_OBJECT
 public:
  // helpFile "" looks for "formhelp.html" beside the program.
  explicit WizardWindow(UserInteraction& ui, const std::string& helpFile = "",
                        QWidget* parent = nullptr);
  ~WizardWindow() override;

  const WizardState& state() const { return state_; }
  QWidget* layoutPage() const { return layoutPage_; }
  void setLayoutHooks(LayoutPageHooks* hooks) { layoutHooks_ = hooks; }
  const std::string& helpFile() const { return helpFile_; }
  HelpWindow* helpWindow() const { return helpWindow_; }
  bool ended() const { return ended_; }

  // The steps, as the pages ask for them.
  WizardState& state() override { return state_; }
  UserInteraction& ui() override { return ui_; }
  void setStatus(const std::string& message, bool busy) override;
  void changeFlagState(int tab, bool value) override;
  void enableTabs() override;
  void switchToTab(int tab) override;
  void installStatusHelp(QWidget* control, const char* helpName = nullptr) override;
  void addPageButtons(QWidget* page, int tab, QBoxLayout* layout) override;

  bool confirmStepChange(int tab);
  void showHelp();
  void showAbout();

 public slots:
  // The current tab changed (the rules are TabChangeFor's).
  void onTabChosen(int tab);
  void onExitClicked();

 signals:
  // The program is to end (an Exit button or the window's close).
  void programEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildWindow();
  // At a size that fits the screen's free area, in its middle.
  void openCentred();
  void undoTabChange();
  void initLayoutTab();
  void removeLayoutControls();
  void closeConnection();
  void endProgram();
  void showAclReminder();

  UserInteraction& ui_;
  WizardState state_;
  OpenDatabase database_;
  LayoutPageHooks* layoutHooks_ = nullptr;
  std::string helpFile_;
  HelpWindow* helpWindow_ = nullptr;
  bool undoingTab_ = false;
  bool ended_ = false;

  StatusHelpFilter* statusHelp_ = nullptr;
  QTabWidget* indexTab_ = nullptr;
  QLabel* statusLine_ = nullptr;
  DataSourcePage* dataSourcePage_ = nullptr;
  TablesPage* tablesPage_ = nullptr;
  FieldsPage* fieldsPage_ = nullptr;
  ActionsPage* actionsPage_ = nullptr;
  CustomPage* customPage_ = nullptr;
  QWidget* layoutPage_ = nullptr;
};

}  // namespace velquin::formsmith
