// The DataSource page: the data source list, the remembered database and
// user, connecting, registering a missing data source, closing.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "formsmith/odbc/data_sources.h"
#include "formsmith/odbc/installer.h"
#include "formsmith/wizard/center_form.h"
#include "formsmith/wizard/connect_steps.h"
#include "formsmith/wizard/trace.h"
#include "formsmith/wizard/wizard_steps.h"
#include "formsmith/wizard/wizard_window.h"
#include "platform/qt/qt_text.h"
#include "platform/text_case.h"
#include "platform/user_interaction.h"

namespace velquin::formsmith {

// Fills the data source list, opens the chosen source and keeps state_, the entry boxes and the
// source's stored settings in step. onConnectClicked opens the connection, takes over what the
// driver reports and moves on to the Tables page, while its errors end in connectFailed, which can
// register a missing source. The database and user stored by writeBackConnection come back when
// the source is next chosen. Tables read through a connection are dropped before it is closed or
// opened again.
void WizardWindow::loadDataSources() {
  std::vector<std::string> names = odbc::ListDataSources();
  // The list is sorted as a sorted combo box sorts: without regard to case.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return ToLowerAscii(a) < ToLowerAscii(b);
  });
  // unique drops only neighbours, so it needs the caseless sort above: of "Sales" and "SALES" one
  // stays.
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) {
                            return EqualsIgnoringCase(a, b);
                          }),
              names.end());
  // Adding to an empty combo box makes its first item current, and a text change would run the
  // editTextChanged handler, which sets the Connect button, state_.dataSourceText and the status
  // line. Blocked signals keep that out until the text is empty again.
  dataSourceBox_->blockSignals(true);
  for (const std::string& name : names) dataSourceBox_->addItem(ToQString(name));
  dataSourceBox_->setCurrentIndex(-1);
  dataSourceBox_->setEditText("");
  dataSourceBox_->blockSignals(false);
}

void WizardWindow::onDataSourceChosen() {
  const std::string name = FromQString(dataSourceBox_->currentText());
  databaseBox_->clear();
  userBox_->clear();
  passwordBox_->clear();
  databaseBox_->setText(ToQString(odbc::ReadDataSourceSetting(name, "database")));
  connectButton_->setEnabled(!name.empty());
  userBox_->setText(ToQString(odbc::ReadDataSourceSetting(name, "lastuser")));
  passwordBox_->clear();
  // The password is not read back, so the focus goes there when a user name is remembered, and to
  // the database box otherwise.
  if (!userBox_->text().isEmpty()) {
    passwordBox_->setFocus();
  } else {
    databaseBox_->setFocus();
  }
}

void WizardWindow::onConnectClicked() {
  TraceScope trace("onConnectClicked");
  setStatus("Opening DataBase", true);
  auto busy = std::make_unique<BusyPointer>();
  if (dataSourceBox_->currentText().isEmpty()) {
    databaseBox_->clear();
    userBox_->clear();
    passwordBox_->clear();
  }
  ConnectEntries entries{FromQString(dataSourceBox_->currentText()),
                         FromQString(databaseBox_->text()), FromQString(userBox_->text()),
                         FromQString(passwordBox_->text())};
  state_.connectDsn = entries.dataSource;
  state_.connectDatabase = entries.database;
  state_.connectUser = entries.user;
  state_.connectPassword = entries.password;
  state_.databaseKind = "ODBC";

  const bool wasConnected = connection_.IsOpen();
  if (wasConnected) {
    setStatus("Closing Dynasets", true);
    tables_.clear();
    setStatus("", false);
  }
  const odbc::Status opened = connection_.Open(entries.dataSource, ConnectItemsFor(entries));
  if (!opened) {
    // The busy pointer goes first, since connectFailed can open message and input boxes that wait
    // for the user.
    busy.reset();
    connectFailed(opened.Error());
    return;
  }
  state_.connectString = connection_.ConnectString();
  // ApplyReadBack may change the entries from the driver's connect string, so they are copied to
  // state_ and the boxes after it. Its result decides whether the database name is stored.
  const bool databaseNamed = ApplyReadBack(state_.connectString, entries);
  state_.connectDsn = entries.dataSource;
  state_.connectDatabase = entries.database;
  state_.connectUser = entries.user;
  state_.connectPassword = entries.password;
  dataSourceBox_->setEditText(ToQString(entries.dataSource));
  databaseBox_->setText(ToQString(entries.database));
  userBox_->setText(ToQString(entries.user));
  passwordBox_->setText(ToQString(entries.password));
  writeBackConnection(databaseNamed);

  changeFlagState(kTabDataSource, true);
  switchToTab(kTabTables);
  refreshTables();
  const odbc::Status timeout = connection_.SetQueryTimeout(kQueryTimeout);
  // A driver that refuses the query timeout still counts as connected, with a message only when
  // kQueryTimeout is not 5. Another error from this call ends in connectFailed.
  if (!timeout && ClassifyConnectError(timeout.Error()) == ConnectFailure::QueryTimeout) {
    if (kQueryTimeout != 5) {
      ui_.beep();
      tell(kQueryTimeoutMessage, MessageIcon::Exclamation);
    }
  } else if (!timeout) {
    busy.reset();
    connectFailed(timeout.Error());
    return;
  }
  state_.connected = true;
}

void WizardWindow::writeBackConnection(bool databaseNamed) {
  if (state_.connectDsn.empty()) return;
  // Only a database the driver itself named is remembered, so that neither
  // an empty nor a mistyped name replaces the data source's own.
  if (databaseNamed) {
    odbc::WriteDataSourceSetting(state_.connectDsn, "Database", state_.connectDatabase);
  }
  odbc::WriteDataSourceSetting(state_.connectDsn, "LastUser", state_.connectUser);
}

// Clears connected on every failure, but shows a message only when a data source is named. After a
// registration the user has to press Connect again, as nothing here retries.
void WizardWindow::connectFailed(const odbc::OdbcError& error) {
  state_.connected = false;
  const std::string name = FromQString(dataSourceBox_->currentText());
  if (!name.empty()) {
    switch (ClassifyConnectError(error)) {
      case ConnectFailure::NotRegistered:
        ui_.beep();
        tell(kNotRegisteredMessage, MessageIcon::Exclamation);
        databaseBox_->clear();
        userBox_->clear();
        passwordBox_->clear();
        if (registerDataSource(name)) {
          // MatchFixedString ignores case, so a name that differs only in case is not added twice.
          // With "Accounts", "Orders" and "Sales" listed, "payroll" passes two items and goes in
          // at 2.
          if (dataSourceBox_->findText(ToQString(name), Qt::MatchFixedString) < 0) {
            // In its place in the sorted list.
            int at = 0;
            while (at < dataSourceBox_->count() &&
                   ToLowerAscii(FromQString(dataSourceBox_->itemText(at))) < ToLowerAscii(name)) {
              ++at;
            }
            dataSourceBox_->insertItem(at, ToQString(name));
          }
          dataSourceBox_->setEditText(ToQString(name));
          tell(RegisteredMessage(name), MessageIcon::Exclamation);
        }
        break;
      case ConnectFailure::LoginFailed:
        ui_.beep();
        tell(kInvalidParametersMessage, MessageIcon::Exclamation);
        break;
      default: generalError(error); break;
    }
  }
  setStatus("", false);
}

void WizardWindow::generalError(const odbc::OdbcError& error) {
  ui_.beep();
  tell(GeneralErrorMessage(error), MessageIcon::None);
}

bool WizardWindow::registerDataSource(const std::string& name) {
  const std::optional<std::string> answer =
      ui_.inputBox("Enter Driver Name from ODBCINST.INI File:", "Driver Name", kDefaultDriverName);
  const std::string driver = answer.value_or("");
  // Only the exact default name, letter case included, registers silently. A cancelled box gives
  // an empty driver name, which is still passed on.
  const bool silent = driver == kDefaultDriverName;
  return odbc::RegisterDataSource(name, driver, silent).Ok();
}

void WizardWindow::closeConnection() {
  TraceScope trace("closeConnection");
  tables_.clear();
  setStatus("Closing Dynasets", true);
  connection_.Close();
  setStatus("", false);
  setWindowTitle(kProgramTitle);
  tableList_->clear();
  tableListLabel_->setText("Tables:");
  state_.connected = false;
  state_.connectDsn.clear();
}

}  // namespace velquin::formsmith
