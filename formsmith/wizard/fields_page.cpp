/*
 * Shows the fields and indexes of one table and keeps the user's choice of fields for the form.
 * initFieldsTab reads the table through the open connection and fills both grids; a click on a
 * field name then adds that field to the fields vector in the host's wizard state. That vector is
 * the master copy: a change goes to it first, and showSelection redraws the three lists from it,
 * so list row i stands for entry i. Adding, deleting and selecting also keep the host's flag for
 * this step and its tabs up to date.
 */
#include "formsmith/wizard/fields_page.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <memory>

#include "formsmith/wizard/center_form.h"
#include "formsmith/wizard/change_field_dialog.h"
#include "formsmith/wizard/connect_steps.h"
#include "formsmith/wizard/field_grids.h"
#include "formsmith/wizard/field_selection.h"
#include "formsmith/wizard/open_database.h"
#include "formsmith/wizard/trace.h"
#include "formsmith/wizard/wizard_page_host.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/value_label.h"
#include "platform/twips.h"

namespace velquin::formsmith {
namespace {

// The field grid shows at least this many rows, and more in a taller window.
constexpr int kGridFullRows = 12;
constexpr int kGridsShare = 2;
constexpr int kSelectionShare = 1;

}  // namespace

FieldsPage::FieldsPage(WizardPageHost& host, OpenDatabase& database)
    : host_(host),
      database_(database),
      tableNameText_(new QLabel("", this)),
      fieldGrid_(NewFieldGrid("cFields", 3, this)),
      indexGrid_(NewFieldGrid("cIndexes", 4, this)),
      fieldLabelList_(new QListWidget(this)),
      fieldNameList_(new QListWidget(this)),
      fieldLengthList_(new QListWidget(this)),
      changeButton_(new QPushButton("&Change", this)),
      deleteButton_(new QPushButton("&Delete", this)),
      fieldRows_(kGridFullRows) {
  setObjectName("FieldsPage");
  tableNameText_->setObjectName("cTableName");
  QFont bold = tableNameText_->font();
  bold.setBold(true);
  tableNameText_->setFont(bold);
  tableNameText_->setTextFormat(Qt::PlainText);
  ShowAsValue(tableNameText_, "Table Name");
  // At least the design's width, the columns' set widths with room for the
  // vertical scroll bar, which the field grid shows from the thirteenth row
  // on; a wider window gives the grids its room.
  const int gridWidth =
      TwipsToPixels(GridColumnsTwips()) + fieldGrid_->verticalScrollBar()->sizeHint().width() + 2;
  for (QTableWidget* grid : {fieldGrid_, indexGrid_}) {
    grid->setMinimumWidth(gridWidth);
    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->installEventFilter(this);
  }
  fitGridHeights();
  fieldLabelList_->setObjectName("lstUserFieldNames");
  fieldNameList_->setObjectName("lstFieldsToUse");
  fieldNameList_->hide();
  fieldLengthList_->setObjectName("lstFieldSize");
  fieldLengthList_->hide();
  changeButton_->setObjectName("cmdChange");
  // Change and Delete act on a selected entry, so they stay off until onSelectedFieldsClicked
  // finds one.
  changeButton_->setEnabled(false);
  deleteButton_->setObjectName("cmdDelete");
  deleteButton_->setEnabled(false);
  for (QWidget* control :
       {static_cast<QWidget*>(fieldGrid_), static_cast<QWidget*>(indexGrid_),
        static_cast<QWidget*>(fieldLabelList_), static_cast<QWidget*>(changeButton_),
        static_cast<QWidget*>(deleteButton_)}) {
    host_.installStatusHelp(control);
  }
  fieldLabelList_->installEventFilter(this);

  auto* nameRow = new QHBoxLayout;
  auto* tableNameLabel = new QLabel("Table Name:", this);
  tableNameLabel->setObjectName("TableNameLabel");
  nameRow->addWidget(tableNameLabel);
  nameRow->addWidget(tableNameText_, 1);
  auto* left = new QVBoxLayout;
  left->setSpacing(4);
  left->addLayout(nameRow);
  left->addWidget(fieldGrid_, 1);
  left->addWidget(indexGrid_, 1);
  auto* changeRow = new QHBoxLayout;
  changeRow->addWidget(changeButton_);
  changeRow->addWidget(deleteButton_);
  auto* pageButtons = new QHBoxLayout;
  host_.addPageButtons(this, kTabFields, pageButtons);
  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  auto* selectedLabel = new QLabel("Selected Fields:", this);
  selectedLabel->setObjectName("Label5");
  right->addWidget(selectedLabel);
  right->addWidget(fieldLabelList_, 1);
  right->addLayout(changeRow);
  right->addSpacing(8);
  right->addLayout(pageButtons);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 6, 6, 6);
  // The grids and the selection share the width as the design shares it.
  row->addLayout(left, kGridsShare);
  row->addLayout(right, kSelectionShare);

  connect(fieldGrid_, &QTableWidget::cellClicked, this, &FieldsPage::onFieldCellClicked);
  connect(fieldLabelList_, &QListWidget::itemClicked, this, &FieldsPage::onSelectedFieldsClicked);
  connect(fieldLabelList_, &QListWidget::itemDoubleClicked, this, [this] {
    onSelectedFieldsClicked();
    if (fieldLabelList_->currentRow() >= 0) onChangeClicked();
  });
  connect(changeButton_, &QPushButton::clicked, this, &FieldsPage::onChangeClicked);
  connect(deleteButton_, &QPushButton::clicked, this, &FieldsPage::onDeleteClicked);
}

// Runs before the watched widget handles the event, and swallows nothing: the base filter returns
// false, so the grids and the list still get their events. At a resize the grid already has its
// new width, so FitGridColumns measures the right room.
bool FieldsPage::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A grid's rows follow its font, its columns its width.
  if (type == QEvent::FontChange && (watched == fieldGrid_ || watched == indexGrid_)) {
    FitGridRows(static_cast<QTableWidget*>(watched));
    fitGridHeights();
  }
  if (type == QEvent::Resize && watched == fieldGrid_) {
    FitGridColumns(fieldGrid_, kFieldGridColumns, 0);
  } else if (type == QEvent::Resize && watched == indexGrid_) {
    FitGridColumns(indexGrid_, kIndexGridColumns, 1);
  }
  if (watched == fieldLabelList_ && (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
    onSelectedFieldsClicked();
  }
  return QWidget::eventFilter(watched, event);
}

// The grids are filled before fitGrids, which measures their cells. Without a table only the
// header rows and one empty index row remain, and state.tableName becomes empty.
void FieldsPage::initFieldsTab(const odbc::TableDefinition* table) {
  TraceScope trace("initFieldsTab");
  WizardState& state = host_.state();
  auto busy = std::make_unique<BusyPointer>();
  host_.setStatus("Opening Design Form", true);
  SetGridHeader(fieldGrid_, kFieldGridColumns);
  SetGridHeader(indexGrid_, kIndexGridColumns);
  // Only the header row stays from the last table.
  fieldGrid_->setRowCount(1);
  // Cutting the grid to one row first deletes the old index cells. Going straight to two rows
  // would leave the last table's first index in row 1.
  indexGrid_->setRowCount(1);
  indexGrid_->setRowCount(2);

  const std::string name = table ? table->name : std::string();
  tableNameText_->setText(ToQString(name));
  state.tableName = name;
  auto failed = [&](const odbc::OdbcError& error) {
    busy.reset();
    TellGeneralError(host_.ui(), error);
    host_.setStatus("", false);
  };
  if (table) {
    std::vector<odbc::ColumnDefinition> columns;
    const odbc::Status described = database_.connection.Columns(*table, columns);
    if (!described) return failed(described.Error());
    // Column i goes to row i + 1, below the header: a table of 5 columns gives 6 rows.
    // onFieldCellClicked later reads name, type and size back from these cells.
    fieldGrid_->setRowCount(static_cast<int>(columns.size()) + 1);
    for (size_t i = 0; i < columns.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      SetGridCell(fieldGrid_, row, 0, columns[i].name);
      SetGridCell(fieldGrid_, row, 1, TypeName(columns[i].type, columns[i].attributes));
      SetGridCell(fieldGrid_, row, 2, std::to_string(columns[i].size));
    }
    std::vector<odbc::IndexDefinition> indexes;
    const odbc::Status indexed = database_.connection.Indexes(*table, indexes);
    if (!indexed) return failed(indexed.Error());
    // One row stays below the header even without indexes: 0 or 1 index gives 2 rows, 3 give 4.
    // The setCurrentCell(1, 0) further down counts on that row.
    indexGrid_->setRowCount(std::max<int>(1, static_cast<int>(indexes.size())) + 1);
    for (size_t i = 0; i < indexes.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      SetGridCell(indexGrid_, row, 0, indexes[i].name);
      SetGridCell(indexGrid_, row, 1, indexes[i].fieldsText);
      SetGridCell(indexGrid_, row, 2, indexes[i].unique ? "True" : "False");
      SetGridCell(indexGrid_, row, 3,
                  state.databaseKind == "ODBC" ? "N/A" : (indexes[i].primary ? "True" : "False"));
    }
  }
  // A finished step keeps its selection when the page is filled again. showSelection must follow,
  // since it draws the lists from state.fields.
  if (!state.isDone(kTabFields)) state.fields.clear();
  showSelection();
  fieldGrid_->setCurrentCell(fieldGrid_->rowCount() > 1 ? 1 : 0, 0);
  indexGrid_->setCurrentCell(1, 0);
  fitGrids();
  busy.reset();
  host_.setStatus("", false);
}

// fieldRows_ is set first because fitGridHeights reads it. The layout is activated before the
// columns are fitted, or FitGridColumns would judge the scroll bar by the grid's old height.
void FieldsPage::fitGrids() {
  fieldRows_ = fieldGrid_->rowCount();
  fitGridHeights();
  // The grids' heights decide whether a vertical scroll bar takes room.
  if (QLayout* pageLayout = layout()) pageLayout->activate();
  FitGridColumns(fieldGrid_, kFieldGridColumns, 0);
  FitGridColumns(indexGrid_, kIndexGridColumns, 1);
}

void FieldsPage::fitGridHeights() {
  const int rows = fieldRows_;
  // Never higher than its rows, and the rest of the column to the indexes.
  fieldGrid_->setMinimumHeight(GridHeightFor(fieldGrid_, std::min(rows, kGridFullRows)));
  fieldGrid_->setMaximumHeight(GridHeightFor(fieldGrid_, rows));
  // At least the header and three indexes; below a short field grid it
  // takes the rest of the column, so that more indexes need no scrolling.
  indexGrid_->setMinimumHeight(GridHeightFor(indexGrid_, 4) + 2);
}

// The current row is read before clear() loses it, and set again only if it still exists: with row
// 2 current and 2 entries left, it is not restored. A caller that wants no current row must drop
// it beforehand.
void FieldsPage::showSelection() {
  const int selected = fieldLabelList_->currentRow();
  fieldLabelList_->clear();
  fieldNameList_->clear();
  fieldLengthList_->clear();
  for (const SelectedField& field : host_.state().fields) {
    fieldNameList_->addItem(ToQString(field.name));
    fieldLabelList_->addItem(ToQString(field.label));
    fieldLengthList_->addItem(ToQString(field.lengthText));
  }
  if (selected >= 0 && selected < fieldLabelList_->count()) {
    fieldLabelList_->setCurrentRow(selected);
  }
}

void FieldsPage::onFieldCellClicked(int row, int column) {
  TraceScope trace("onFieldCellClicked");
  WizardState& state = host_.state();
  // Row 0 is the header and only the name column selects, so clicks on the header, a type or a
  // size change nothing.
  if (row <= 0 || column != 0 || row >= fieldGrid_->rowCount()) return;
  state.formChanged = true;
  const std::string name = GridCellText(fieldGrid_, row, 0);
  if (!AddSelectedField(state, name, GridCellText(fieldGrid_, row, 1),
                        GridCellText(fieldGrid_, row, 2))) {
    host_.ui().tell(AlreadySelectedMessage(name), kProgramTitle);
    return;
  }
  showSelection();
  host_.changeFlagState(kTabFields, !state.fields.empty());
  host_.enableTabs();
}

void FieldsPage::onSelectedFieldsClicked() {
  TraceScope trace("onSelectedFieldsClicked", "In ");
  const QListWidgetItem* item = fieldLabelList_->currentItem();
  // An item can be current without being selected, so both are checked before the buttons are
  // enabled.
  const bool selected = item && item->isSelected();
  changeButton_->setEnabled(selected);
  deleteButton_->setEnabled(selected);
  host_.changeFlagState(kTabFields, !host_.state().fields.empty());
  // The tabs follow every change of the selection.
  host_.enableTabs();
}

void FieldsPage::onDeleteClicked() {
  TraceScope trace("onDeleteClicked");
  WizardState& state = host_.state();
  const int index = fieldLabelList_->currentRow();
  if (index < 0 || !fieldLabelList_->item(index)->isSelected()) return;
  RemoveSelectedField(state, index);
  // Dropping the current row keeps showSelection from restoring it for the entry that has moved
  // up. With A, B and C listed and B deleted, row 1 would otherwise come back as C.
  fieldLabelList_->setCurrentRow(-1);
  showSelection();
  fieldLabelList_->clearSelection();
  changeButton_->setEnabled(false);
  deleteButton_->setEnabled(false);
  if (state.fields.empty()) host_.changeFlagState(kTabFields, false);
  host_.enableTabs();
}

// Renames only the label; the entry's name and length text stay. fields refers to the wizard state
// itself, so the assignment is enough to change it, and the lists are redrawn from there.
// Cancelling leaves both untouched.
void FieldsPage::onChangeClicked() {
  std::vector<SelectedField>& fields = host_.state().fields;
  const int index = fieldLabelList_->currentRow();
  if (index < 0 || index >= static_cast<int>(fields.size())) return;
  ChangeFieldDialog dialog(fields[static_cast<size_t>(index)].label, window());
  CenterForm(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  fields[static_cast<size_t>(index)].label = dialog.newName();
  showSelection();
  fieldLabelList_->setCurrentRow(index);
  fieldLabelList_->repaint();
}

}  // namespace velquin::formsmith
