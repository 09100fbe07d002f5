#pragma once
// The DataSource page (objectName "DataSrcPage"): the data source list, the
// remembered database and user, connecting with the page's entries,
// registering a data source ODBC does not know, and closing the connection.

#include <QWidget>
#include <string>

#include "formsmith/odbc/odbc_error.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velquin::formsmith {

struct OpenDatabase;
class WizardPageHost;

class DataSourcePage : public QWidget {
  Q_OBJECT
 public:
  DataSourcePage(WizardPageHost& host, OpenDatabase& database);

  // Fills the data source box with the names ODBC knows, sorted.
  void loadDataSources();
  // Closes the connection and forgets its table list.
  void closeConnection();

 signals:
  // The connection is open and the wizard is on the Tables page: the table
  // list is to be read.
  void connectionOpened();

 private slots:
  void onDataSourceChosen();
  void onConnectClicked();

 private:
  void connectFailed(const odbc::OdbcError& error);
  bool registerDataSource(const std::string& name);
  void writeBackConnection(bool databaseNamed);
  void clearEntries();

  WizardPageHost& host_;
  OpenDatabase& database_;
  QComboBox* dataSourceBox_;
  QLineEdit* databaseBox_;
  QLineEdit* userBox_;
  QLineEdit* passwordBox_;
  QPushButton* connectButton_;
};

}  // namespace velquin::formsmith
