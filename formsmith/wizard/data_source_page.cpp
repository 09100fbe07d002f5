/*
 * Collects a data source, database, user and password, opens the ODBC connection with them and
 * moves the wizard on to the tables. Choosing a listed source fills the boxes from its stored
 * settings; Connect copies the boxes into the state, opens the connection, and then replaces both
 * with what the driver reports. A failure ends in connectFailed(), which may register the source
 * but does not try to connect again. The connection and its tables live in the shared
 * OpenDatabase, and the tables are cleared before the connection is opened anew or closed.
 */
#include "formsmith/wizard/data_source_page.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "formsmith/odbc/data_sources.h"
#include "formsmith/odbc/installer.h"
#include "formsmith/wizard/center_form.h"
#include "formsmith/wizard/connect_steps.h"
#include "formsmith/wizard/open_database.h"
#include "formsmith/wizard/trace.h"
#include "formsmith/wizard/wizard_page_host.h"
#include "platform/qt/design_minimum.h"
#include "platform/qt/qt_text.h"
#include "platform/text_case.h"
#include "platform/twips.h"

namespace velquin::formsmith {
namespace {

// In twips, the least width of each of the four entry fields.
constexpr int kEntryWidth = 4800;

}  // namespace

DataSourcePage::DataSourcePage(WizardPageHost& host, OpenDatabase& database)
    : host_(host),
      database_(database),
      dataSourceBox_(new QComboBox(this)),
      databaseBox_(new QLineEdit(this)),
      userBox_(new QLineEdit(this)),
      passwordBox_(new QLineEdit(this)),
      connectButton_(new QPushButton("&Connect", this)) {
  setObjectName("DataSrcPage");
  dataSourceBox_->setObjectName("cDBName");
  dataSourceBox_->setEditable(true);
  // A name typed by hand is not added to the list; connectFailed() inserts it once it has been
  // registered.
  dataSourceBox_->setInsertPolicy(QComboBox::NoInsert);
  databaseBox_->setObjectName("cDataBase");
  userBox_->setObjectName("cUserName");
  passwordBox_->setObjectName("cPassword");
  passwordBox_->setEchoMode(QLineEdit::Password);
  // Character 42 is the asterisk, shown in place of Qt's style-dependent password character.
  passwordBox_->setStyleSheet("lineedit-password-character: 42");
  connectButton_->setObjectName("OkayButton");
  connectButton_->setEnabled(false);
  connectButton_->setDefault(true);

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A database's path can be long: the boxes take the page's width.
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->setVerticalSpacing(TwipsToPixels(180));
  form->addRow(new QLabel("Source/ Server:", this), dataSourceBox_);
  form->addRow(new QLabel("DataBase:", this), databaseBox_);
  form->addRow(new QLabel("User ID:", this), userBox_);
  form->addRow(new QLabel("Password:", this), passwordBox_);
  for (QWidget* field : {static_cast<QWidget*>(dataSourceBox_), static_cast<QWidget*>(databaseBox_),
                         static_cast<QWidget*>(userBox_), static_cast<QWidget*>(passwordBox_)}) {
    SetDesignMinimumTwips(field, kEntryWidth);
    host_.installStatusHelp(field);
  }
  // In an editable combo box the inner line edit takes the focus and the mouse, so it needs the
  // help too, under the combo box's name.
  host_.installStatusHelp(dataSourceBox_->lineEdit(), "cDBName");
  host_.installStatusHelp(connectButton_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(connectButton_);
  host_.addPageButtons(this, kTabDataSource, buttons);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(TwipsToPixels(600), TwipsToPixels(450), 12, 10);
  column->addLayout(form);
  column->addStretch();
  column->addLayout(buttons);

  // activated comes from a choice by the user, so the setEditText() calls in this class do not
  // reload the stored settings.
  connect(dataSourceBox_, qOverload<int>(&QComboBox::activated), this,
          &DataSourcePage::onDataSourceChosen);
  // This also runs when the code changes the text, which keeps the button and the state in step
  // after a read-back. The database box has no such connection; its text is taken when Connect is
  // pressed.
  connect(dataSourceBox_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    connectButton_->setEnabled(!text.isEmpty());
    host_.state().dataSourceText = FromQString(text);
    host_.setStatus("Select a Data Source.", false);
  });
  connect(userBox_, &QLineEdit::textChanged, this,
          [this](const QString& text) { host_.state().userText = FromQString(text); });
  connect(passwordBox_, &QLineEdit::textChanged, this,
          [this](const QString& text) { host_.state().passwordText = FromQString(text); });
  connect(connectButton_, &QPushButton::clicked, this, &DataSourcePage::onConnectClicked);
}

void DataSourcePage::loadDataSources() {
  std::vector<std::string> names = odbc::ListDataSources();
  // The list is sorted as a sorted combo box sorts: without regard to case.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return ToLowerAscii(a) < ToLowerAscii(b);
  });
  // unique() removes only neighbours, so it needs the sort above, which ignores case in the same
  // way. Of "Sales" and "SALES" one remains.
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) {
                            return EqualsIgnoringCase(a, b);
                          }),
              names.end());
  // The first item added to an empty combo box becomes the current one. Without the block its name
  // would pass through editTextChanged, enabling Connect and entering the state before anything
  // was chosen.
  dataSourceBox_->blockSignals(true);
  for (const std::string& name : names) dataSourceBox_->addItem(ToQString(name));
  dataSourceBox_->setCurrentIndex(-1);
  dataSourceBox_->setEditText("");
  dataSourceBox_->blockSignals(false);
}

// The data source's name stays, as callers still need it.
void DataSourcePage::clearEntries() {
  databaseBox_->clear();
  userBox_->clear();
  passwordBox_->clear();
}

// Replaces the entries with the database and last user stored for the chosen source. The password
// is not looked up and has to be typed.
void DataSourcePage::onDataSourceChosen() {
  const std::string name = FromQString(dataSourceBox_->currentText());
  clearEntries();
  databaseBox_->setText(ToQString(odbc::ReadDataSourceSetting(name, "database")));
  connectButton_->setEnabled(!name.empty());
  userBox_->setText(ToQString(odbc::ReadDataSourceSetting(name, "lastuser")));
  passwordBox_->clear();
  // The focus goes to the first thing likely to be missing: the password when a user is known,
  // otherwise the database.
  if (!userBox_->text().isEmpty()) {
    passwordBox_->setFocus();
  } else {
    databaseBox_->setFocus();
  }
}

// Runs in a fixed order: record the entries, drop old tables, open, read back, store the settings,
// move to the next tab, then set the query timeout. state.connected becomes true only at the end.
void DataSourcePage::onConnectClicked() {
  TraceScope trace("onConnectClicked");
  WizardState& state = host_.state();
  host_.setStatus("Opening DataBase", true);
  // Held by pointer so that the hourglass can be ended before connectFailed() shows a message box.
  auto busy = std::make_unique<BusyPointer>();
  if (dataSourceBox_->currentText().isEmpty()) clearEntries();
  ConnectEntries entries{FromQString(dataSourceBox_->currentText()),
                         FromQString(databaseBox_->text()), FromQString(userBox_->text()),
                         FromQString(passwordBox_->text())};
  // The typed values are recorded before the attempt, so they are in the state even when opening
  // fails. After success they are overwritten with the values read back.
  state.connectDsn = entries.dataSource;
  state.connectDatabase = entries.database;
  state.connectUser = entries.user;
  state.connectPassword = entries.password;
  state.databaseKind = "ODBC";

  odbc::OdbcConnection& connection = database_.connection;
  if (connection.IsOpen()) {
    host_.setStatus("Closing Dynasets", true);
    // The tables belong to the earlier connection and have to go before the same connection object
    // is opened again.
    database_.tables.clear();
    host_.setStatus("", false);
  }
  const odbc::Status opened = connection.Open(entries.dataSource, ConnectItemsFor(entries));
  if (!opened) {
    busy.reset();
    connectFailed(opened.Error());
    return;
  }
  state.connectString = connection.ConnectString();
  // Entries the driver's string does not mention keep the typed values. The result tells whether
  // the driver itself named a database, which writeBackConnection() needs.
  const bool databaseNamed = ApplyReadBack(state.connectString, entries);
  state.connectDsn = entries.dataSource;
  state.connectDatabase = entries.database;
  state.connectUser = entries.user;
  state.connectPassword = entries.password;
  dataSourceBox_->setEditText(ToQString(entries.dataSource));
  databaseBox_->setText(ToQString(entries.database));
  userBox_->setText(ToQString(entries.user));
  passwordBox_->setText(ToQString(entries.password));
  // Must follow the assignments above, because the method takes its values from the state and not
  // from the boxes.
  writeBackConnection(databaseNamed);

  host_.changeFlagState(kTabDataSource, true);
  host_.switchToTab(kTabTables);
  emit connectionOpened();
  const odbc::Status timeout = connection.SetQueryTimeout(kQueryTimeout);
  // A driver that refuses the timeout only causes a notice, and the connection counts as made.
  // Another error is handled as a failed connection, although the next tab is already showing by
  // then.
  if (!timeout && ClassifyConnectError(timeout.Error()) == ConnectFailure::QueryTimeout) {
    if (kQueryTimeout != 5) {
      host_.ui().beep();
      host_.ui().tell(kQueryTimeoutMessage, kProgramTitle, MessageIcon::Exclamation);
    }
  } else if (!timeout) {
    busy.reset();
    connectFailed(timeout.Error());
    return;
  }
  state.connected = true;
}

void DataSourcePage::writeBackConnection(bool databaseNamed) {
  const WizardState& state = host_.state();
  // The settings are stored under the source's name, so without one there is no place for them.
  if (state.connectDsn.empty()) return;
  // Only a database the driver itself named is remembered, so that neither
  // an empty nor a mistyped name replaces the data source's own.
  if (databaseNamed) {
    odbc::WriteDataSourceSetting(state.connectDsn, "Database", state.connectDatabase);
  }
  // The user is written even when empty, which replaces the one remembered before. The password is
  // not written.
  odbc::WriteDataSourceSetting(state.connectDsn, "LastUser", state.connectUser);
}

// Without a data source name no message appears; only the connected mark and the status are reset.
void DataSourcePage::connectFailed(const odbc::OdbcError& error) {
  UserInteraction& ui = host_.ui();
  host_.state().connected = false;
  const std::string name = FromQString(dataSourceBox_->currentText());
  if (!name.empty()) {
    switch (ClassifyConnectError(error)) {
      case ConnectFailure::NotRegistered:
        ui.beep();
        ui.tell(kNotRegisteredMessage, kProgramTitle, MessageIcon::Exclamation);
        clearEntries();
        // After a successful registration the user has to press Connect again, as the message
        // says. If it fails, no further message is shown here.
        if (registerDataSource(name)) {
          // MatchFixedString ignores case, so "sales" finds a listed "Sales" and no second item is
          // added.
          if (dataSourceBox_->findText(ToQString(name), Qt::MatchFixedString) < 0) {
            // In its place in the sorted list.
            int at = 0;
            // Stops at the first item not smaller than the name: "Beta" in a list of "Alpha" and
            // "Delta" passes index 0 and is inserted at 1.
            while (at < dataSourceBox_->count() &&
                   ToLowerAscii(FromQString(dataSourceBox_->itemText(at))) < ToLowerAscii(name)) {
              ++at;
            }
            dataSourceBox_->insertItem(at, ToQString(name));
          }
          dataSourceBox_->setEditText(ToQString(name));
          ui.tell(RegisteredMessage(name), kProgramTitle, MessageIcon::Exclamation);
        }
        break;
      case ConnectFailure::LoginFailed:
        ui.beep();
        ui.tell(kInvalidParametersMessage, kProgramTitle, MessageIcon::Exclamation);
        break;
      default: TellGeneralError(ui, error); break;
    }
  }
  host_.setStatus("", false);
}

// A cancelled input box counts as an empty driver name, which is still passed on. The silent
// argument is true only when the answer equals the default name exactly, case included.
bool DataSourcePage::registerDataSource(const std::string& name) {
  const std::optional<std::string> answer = host_.ui().inputBox(
      "Enter Driver Name from ODBCINST.INI File:", "Driver Name", kDefaultDriverName);
  const std::string driver = answer.value_or("");
  const bool silent = driver == kDefaultDriverName;
  return odbc::RegisterDataSource(name, driver, silent).Ok();
}

// Clears the tables while their connection is still open, then closes it.
void DataSourcePage::closeConnection() {
  database_.tables.clear();
  host_.setStatus("Closing Dynasets", true);
  database_.connection.Close();
  host_.setStatus("", false);
}

}  // namespace velquin::formsmith
