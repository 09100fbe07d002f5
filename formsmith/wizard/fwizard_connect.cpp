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
#include "formsmith/wizard/fwizard.h"
#include "formsmith/wizard/trace.h"
#include "formsmith/wizard/wizard_steps.h"
#include "platform/qt/qt_text.h"
#include "platform/text_case.h"
#include "platform/user_interaction.h"

namespace velquin::formsmith {

// Fills the list once at start and leaves nothing chosen, so Connect stays disabled until a name
// is picked or typed.
void fWizard::GetDataSources() {
  std::vector<std::string> names = odbc::ListDataSources();
  // The list is sorted as a sorted combo box sorts: without regard to case.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return ToLowerAscii(a) < ToLowerAscii(b);
  });
  // unique compares neighbours only, so it relies on the sort above ignoring case too. "Sales" and
  // "SALES" end up adjacent and one of them stays; which one is not fixed, as std::sort does not
  // keep the order of equals.
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) {
                            return EqualsIgnoringCase(a, b);
                          }),
              names.end());
  // Adding the first item to an empty combo box makes it current, which would otherwise fire
  // editTextChanged, enable Connect and replace the status text.
  cDBName_->blockSignals(true);
  for (const std::string& name : names) cDBName_->addItem(ToQString(name));
  cDBName_->setCurrentIndex(-1);
  cDBName_->setEditText("");
  cDBName_->blockSignals(false);
}

// Loads what is remembered for the chosen source. The password is not among it, so the focus goes
// there when a user name was found, else to the database box.
void fWizard::cDBName_Click() {
  const std::string name = FromQString(cDBName_->currentText());
  cDataBase_->clear();
  cUserName_->clear();
  cPassword_->clear();
  cDataBase_->setText(ToQString(odbc::ReadDataSourceSetting(name, "database")));
  okayButton_->setEnabled(!name.empty());
  cUserName_->setText(ToQString(odbc::ReadDataSourceSetting(name, "lastuser")));
  cPassword_->clear();
  if (!cUserName_->text().isEmpty()) {
    cPassword_->setFocus();
  } else {
    cDataBase_->setFocus();
  }
}

// Connects with the page's entries, takes back what the driver's connect string says, then moves
// on to Tables. A failed open leaves through connectFailed with the DataSource step not marked
// done.
void fWizard::OkayButton_Click() {
  TraceScope trace("OkayButton_Click");
  SetStatus("Opening DataBase", true);
  // Lasts until the method returns; the failure paths end it early, before connectFailed opens its
  // message boxes.
  auto busy = std::make_unique<BusyPointer>();
  if (cDBName_->currentText().isEmpty()) {
    cDataBase_->clear();
    cUserName_->clear();
    cPassword_->clear();
  }
  ConnectEntries entries{FromQString(cDBName_->currentText()), FromQString(cDataBase_->text()),
                         FromQString(cUserName_->text()), FromQString(cPassword_->text())};
  state_.ConnectDSN = entries.dataSource;
  state_.ConnectDatabase = entries.database;
  state_.ConnectUser = entries.user;
  state_.ConnectPassword = entries.password;
  state_.DatabaseKind = "ODBC";

  const bool wasConnected = connection_.isOpen();
  if (wasConnected) {
    SetStatus("Closing Dynasets", true);
    // The table definitions describe the connection that open is about to replace.
    tables_.clear();
    SetStatus("", false);
  }
  const odbc::Status opened = connection_.open(entries.dataSource, ConnectItemsFor(entries));
  if (!opened) {
    busy.reset();
    connectFailed(opened.error());
    return;
  }
  state_.ConnectString = connection_.connectString();
  // Works on entries, which is why state_ and the four boxes are filled from it again afterwards.
  const bool databaseNamed = ApplyReadBack(state_.ConnectString, entries);
  state_.ConnectDSN = entries.dataSource;
  state_.ConnectDatabase = entries.database;
  state_.ConnectUser = entries.user;
  state_.ConnectPassword = entries.password;
  cDBName_->setEditText(ToQString(entries.dataSource));
  cDataBase_->setText(ToQString(entries.database));
  cUserName_->setText(ToQString(entries.user));
  cPassword_->setText(ToQString(entries.password));
  writeBackConnection(databaseNamed);

  // The flag comes before the switch because IndexTab_Click recomputes the enabled tabs from it.
  // That call clears the steps from Tables onward, so the table list is loaded only after it.
  ChangeFlagState(kTabDataSource, true);
  switchToTab(kTabTables);
  RefreshTables();
  const odbc::Status timeout = connection_.setQueryTimeout(kQueryTimeout);
  // A driver that rejects just the query timeout stays connected, with a message only if
  // kQueryTimeout differs from 5. Any other error here counts as a failed connection.
  if (!timeout && ClassifyConnectError(timeout.error()) == ConnectFailure::QueryTimeout) {
    if (kQueryTimeout != 5) {
      ui_.beep();
      tell(kQueryTimeoutMessage, MessageIcon::Exclamation);
    }
  } else if (!timeout) {
    busy.reset();
    connectFailed(timeout.error());
    return;
  }
  state_.Connected = true;
}

void fWizard::writeBackConnection(bool databaseNamed) {
  if (state_.ConnectDSN.empty()) return;
  // Only a database the driver itself named is remembered, so that neither
  // an empty nor a mistyped name replaces the data source's own.
  if (databaseNamed) {
    odbc::WriteDataSourceSetting(state_.ConnectDSN, "Database", state_.ConnectDatabase);
  }
  // Written even when the driver named no database; cDBName_Click puts it back in the User ID box.
  odbc::WriteDataSourceSetting(state_.ConnectDSN, "LastUser", state_.ConnectUser);
}

// With an empty name no message appears and only the status line is cleared. After a successful
// registration nothing is retried: the user has to press Connect again.
void fWizard::connectFailed(const odbc::OdbcError& error) {
  state_.Connected = false;
  const std::string name = FromQString(cDBName_->currentText());
  if (!name.empty()) {
    switch (ClassifyConnectError(error)) {
      case ConnectFailure::NotRegistered:
        ui_.beep();
        tell(kNotRegisteredMessage, MessageIcon::Exclamation);
        cDataBase_->clear();
        cUserName_->clear();
        cPassword_->clear();
        if (RegisterDataSource(name)) {
          // MatchFixedString ignores case, in line with the list's rule against duplicates. For a
          // list of "Alpha" and "Orders", the name "Members" passes "Alpha", stops at "Orders" and
          // goes in at position 1.
          if (cDBName_->findText(ToQString(name), Qt::MatchFixedString) < 0) {
            // In its place in the sorted list.
            int at = 0;
            while (at < cDBName_->count() &&
                   ToLowerAscii(FromQString(cDBName_->itemText(at))) < ToLowerAscii(name)) {
              ++at;
            }
            cDBName_->insertItem(at, ToQString(name));
          }
          cDBName_->setEditText(ToQString(name));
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
  SetStatus("", false);
}

void fWizard::generalError(const odbc::OdbcError& error) {
  ui_.beep();
  tell(GeneralErrorMessage(error), MessageIcon::None);
}

bool fWizard::RegisterDataSource(const std::string& name) {
  const std::optional<std::string> answer =
      ui_.inputBox("Enter Driver Name from ODBCINST.INI File:", "Driver Name", kDefaultDriverName);
  // Cancel and an empty answer look the same from here on, and both still reach the installer.
  // Only the exact default name is registered silently.
  const std::string driver = answer.value_or("");
  const bool silent = driver == kDefaultDriverName;
  return odbc::RegisterDataSource(name, driver, silent).ok();
}

// Drops the tables before their connection and empties the list made from them. Of the connection
// entries in state_ only ConnectDSN is cleared; the page's boxes keep their text.
void fWizard::DBClose() {
  TraceScope trace("DBClose");
  tables_.clear();
  SetStatus("Closing Dynasets", true);
  connection_.close();
  SetStatus("", false);
  setWindowTitle(kProgramTitle);
  cTableList_->clear();
  tableListLabel_->setText("Tables:");
  state_.Connected = false;
  state_.ConnectDSN.clear();
}

}  // namespace velquin::formsmith
