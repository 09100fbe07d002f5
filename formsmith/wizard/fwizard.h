#pragma once
// fWizard: the form generator's one window, six steps on an index tab
// (DataSource, Tables, Fields, Actions, Custom, Layout), the status line, and
// the connection, table and field steps behind the first five pages. The
// Layout page is an empty page that the layout board fills.

#include <QMainWindow>
#include <string>
#include <vector>

#include "formsmith/odbc/connection.h"
#include "formsmith/wizard/wizard_state.h"
#include "platform/user_interaction.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace velquin {
class HelpWindow;
}  // namespace velquin

namespace velquin::formsmith {

class LayoutPageHooks;

class fWizard : public QMainWindow {
  Q_OBJECT
 public:
  // helpFile "" looks for "formhelp.html" beside the program.
  explicit fWizard(UserInteraction& ui, const std::string& helpFile = "", QWidget* parent = nullptr);
  ~fWizard() override;

  WizardState& state() { return state_; }
  const WizardState& state() const { return state_; }
  QWidget* layoutPage() const { return layoutPage_; }
  void setLayoutHooks(LayoutPageHooks* hooks) { layoutHooks_ = hooks; }
  const std::string& helpFile() const { return helpFile_; }
  HelpWindow* helpWindow() const { return helpWindow_; }
  bool ended() const { return ended_; }

  // The window's steps.
  void SetStatus(const std::string& message, bool busy);
  void ChangeFlagState(int tab, bool value);
  void EnableTabs();
  bool ConfirmStepChange(int tab);
  void IndexTab_Click(int tab);
  void IDC_BUTTON_EXIT_Click();
  void ShowHelp();
  void ShowAbout();
  // Shows the control's status help on pointer and focus.
  void InstallStatusHelp(QWidget* control);

  // The data source connection.
  void GetDataSources();
  void cDBName_Click();
  void OkayButton_Click();
  bool RegisterDataSource(const std::string& name);
  void DBClose();

  // Tables, fields and actions.
  void RefreshTables();
  void OpenButton_Click();
  void InitFieldsTab();
  void cFields_Click(int row, int column);
  void lstUserFieldNames_Click();
  void cmdDelete_Click();
  void cmdChange_Click();
  void ActionButton_Click(int index);

 signals:
  // The program is to end (an Exit button or the window's close).
  void programEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  QWidget* buildDataSourcePage();
  QWidget* buildTablesPage();
  QWidget* buildFieldsPage();
  QWidget* buildActionPage();
  QWidget* buildCustomPage();
  QWidget* buildLayoutPage();
  void addPageButtons(QWidget* page, int index, class QBoxLayout* layout);
  void connectPageSignals();
  void placeLayoutPageButtons();

  void onCurrentTabChanged(int index);
  void undoTabChange();
  void switchToTab(int tab);
  void InitLayoutTab();
  void removeLayoutControls();
  void endProgram();
  void showAclReminder();
  void tell(const std::string& text, MessageIcon icon);

  void connectFailed(const odbc::OdbcError& error);
  void generalError(const odbc::OdbcError& error);
  void writeBackConnection(bool databaseNamed);
  void showSelection();
  void clearActions();
  void clearCustomTexts();
  const odbc::TableDefinition* selectedTable() const;

  UserInteraction& ui_;
  WizardState state_;
  odbc::OdbcConnection connection_;
  std::vector<odbc::TableDefinition> tables_;
  LayoutPageHooks* layoutHooks_ = nullptr;
  std::string helpFile_;
  HelpWindow* helpWindow_ = nullptr;
  bool undoingTab_ = false;
  bool ended_ = false;

  QTabWidget* indexTab_ = nullptr;
  QLabel* statusLine_ = nullptr;
  // DataSource
  QComboBox* cDBName_ = nullptr;
  QLineEdit* cDataBase_ = nullptr;
  QLineEdit* cUserName_ = nullptr;
  QLineEdit* cPassword_ = nullptr;
  QPushButton* okayButton_ = nullptr;
  // Tables
  QLabel* tableListLabel_ = nullptr;
  QListWidget* cTableList_ = nullptr;
  QPushButton* openButton_ = nullptr;
  // Fields
  QLabel* cTableName_ = nullptr;
  QTableWidget* cFields_ = nullptr;
  QTableWidget* cIndexes_ = nullptr;
  QListWidget* lstUserFieldNames_ = nullptr;
  QListWidget* lstFieldsToUse_ = nullptr;
  QListWidget* lstFieldSize_ = nullptr;
  QPushButton* cmdChange_ = nullptr;
  QPushButton* cmdDelete_ = nullptr;
  // Actions
  QButtonGroup* actionGroup_ = nullptr;
  QRadioButton* actionButtons_[4] = {};
  QCheckBox* pwdRequired_ = nullptr;
  // Custom
  QLineEdit* title_ = nullptr;
  QLineEdit* heading_ = nullptr;
  QLineEdit* subHeading_ = nullptr;
  QPlainTextEdit* instructions_ = nullptr;
  // Layout
  QWidget* layoutPage_ = nullptr;
};

}  // namespace velquin::formsmith
