#pragma once
// The Tables page (objectName "TablesPage"): the user tables of the open
// connection and the Open button, which moves the wizard to the Fields page.
// A double click on the list's label reads the list again.

#include <QWidget>

#include "formsmith/odbc/connection.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace velquin::formsmith {

struct OpenDatabase;
class WizardPageHost;

class TablesPage : public QWidget {
  Q_OBJECT
 public:
  TablesPage(WizardPageHost& host, OpenDatabase& database);

  // Reads the connection's tables and lists all but the system tables.
  void refreshTables();
  // The table selected in the list, as read; nullptr when none is.
  const odbc::TableDefinition* selectedTable() const;
  void clearSelection();
  // The connection was closed: an empty list under "Tables:".
  void clearList();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void onOpenClicked();

 private:
  WizardPageHost& host_;
  OpenDatabase& database_;
  QLabel* tableListLabel_;
  QListWidget* tableList_;
  QPushButton* openButton_;
};

}  // namespace velquin::formsmith
