#pragma once
// The form generator's one window (objectName "fWizard"): six steps on an
// index tab (DataSource, Tables, Fields, Actions, Custom, Layout), the status
// line, and the connection, table and field steps behind the first five
// pages. The Layout page is an empty page that the layout board fills.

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

class WizardWindow : public QMainWindow {
  Q_OBJECT
 public:
  // helpFile "" looks for "formhelp.html" beside the program.
  explicit WizardWindow(UserInteraction& ui, const std::string& helpFile = "",
                        QWidget* parent = nullptr);
  ~WizardWindow() override;

  WizardState& state() { return state_; }
  const WizardState& state() const { return state_; }
  QWidget* layoutPage() const { return layoutPage_; }
  void setLayoutHooks(LayoutPageHooks* hooks) { layoutHooks_ = hooks; }
  const std::string& helpFile() const { return helpFile_; }
  HelpWindow* helpWindow() const { return helpWindow_; }
  bool ended() const { return ended_; }

  // The window's steps.
  void setStatus(const std::string& message, bool busy);
  void changeFlagState(int tab, bool value);
  void enableTabs();
  bool confirmStepChange(int tab);
  void showHelp();
  void showAbout();
  // Shows the control's status help on pointer and focus.
  void installStatusHelp(QWidget* control);

  // The data source connection.
  void loadDataSources();
  bool registerDataSource(const std::string& name);
  void closeConnection();

  // Tables and fields.
  void refreshTables();
  void initFieldsTab();

 public slots:
  // The current tab changed (the rules are TabChangeFor's).
  void onTabChosen(int tab);
  void onExitClicked();
  void onDataSourceChosen();
  void onConnectClicked();
  void onOpenClicked();
  void onFieldCellClicked(int row, int column);
  // Also on focus gained and lost.
  void onSelectedFieldsClicked();
  void onDeleteClicked();
  void onChangeClicked();
  void onActionChosen(int index);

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

  void undoTabChange();
  void switchToTab(int tab);
  void initLayoutTab();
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
  QComboBox* dataSourceBox_ = nullptr;
  QLineEdit* databaseBox_ = nullptr;
  QLineEdit* userBox_ = nullptr;
  QLineEdit* passwordBox_ = nullptr;
  QPushButton* connectButton_ = nullptr;
  // Tables
  QLabel* tableListLabel_ = nullptr;
  QListWidget* tableList_ = nullptr;
  QPushButton* openButton_ = nullptr;
  // Fields
  QLabel* tableNameText_ = nullptr;
  QTableWidget* fieldGrid_ = nullptr;
  QTableWidget* indexGrid_ = nullptr;
  QListWidget* fieldLabelList_ = nullptr;
  QListWidget* fieldNameList_ = nullptr;
  QListWidget* fieldLengthList_ = nullptr;
  QPushButton* changeButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  // Actions
  QButtonGroup* actionGroup_ = nullptr;
  QRadioButton* actionButtons_[4] = {};
  QCheckBox* passwordRequiredBox_ = nullptr;
  // Custom
  QLineEdit* titleBox_ = nullptr;
  QLineEdit* headingBox_ = nullptr;
  QLineEdit* subHeadingBox_ = nullptr;
  QPlainTextEdit* instructionsBox_ = nullptr;
  // Layout
  QWidget* layoutPage_ = nullptr;
};

}  // namespace velquin::formsmith
