#pragma once
// The Fields page (objectName "FieldsPage"): the open table's fields and
// indexes, and the selection of fields that go on the form with their
// labels (renamed in frmChangeField) and input box lengths.

#include <QWidget>

#include "formsmith/odbc/connection.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace velquin::formsmith {

struct OpenDatabase;
class WizardPageHost;

class FieldsPage : public QWidget {
  Q_OBJECT
 public:
  FieldsPage(WizardPageHost& host, OpenDatabase& database);

  // Fills the grids from table (nullptr: none is selected) and, unless the
  // Fields step is done, empties the selection.
  void initFieldsTab(const odbc::TableDefinition* table);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void onFieldCellClicked(int row, int column);
  // Also on focus gained and lost.
  void onSelectedFieldsClicked();
  void onDeleteClicked();
  void onChangeClicked();

 private:
  void showSelection();
  // The fitted grids, the field grid no higher than its rows.
  void fitGrids();
  void fitGridHeights();

  WizardPageHost& host_;
  OpenDatabase& database_;
  QLabel* tableNameText_;
  QTableWidget* fieldGrid_;
  QTableWidget* indexGrid_;
  QListWidget* fieldLabelList_;
  QListWidget* fieldNameList_;
  QListWidget* fieldLengthList_;
  QPushButton* changeButton_;
  QPushButton* deleteButton_;
  // The rows the field grid is fitted to; before a table, a full grid's.
  int fieldRows_;
};

}  // namespace velquin::formsmith
