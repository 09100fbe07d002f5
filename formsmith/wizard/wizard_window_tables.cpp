// The Tables, Fields and Actions pages: the table list, the table's fields
// and indexes, the field selection and its labels, and the action.

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "formsmith/odbc/field_types.h"
#include "formsmith/wizard/center_form.h"
#include "formsmith/wizard/change_field_dialog.h"
#include "formsmith/wizard/connect_steps.h"
#include "formsmith/wizard/field_grid_columns.h"
#include "formsmith/wizard/field_selection.h"
#include "formsmith/wizard/trace.h"
#include "formsmith/wizard/wizard_steps.h"
#include "formsmith/wizard/wizard_window.h"
#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "platform/user_interaction.h"

namespace velquin::formsmith {
namespace {

// Takes the user from a list of tables to a set of chosen fields and a database action.
// refreshTables fills tables_ from the connection and lists the ordinary tables; selectedTable
// leads from the selected row back to its entry, and initFieldsTab shows that table's columns and
// indexes in two grids. Clicking a field name adds it to state_.fields, the one true copy of the
// selection, from which showSelection rebuilds the three lists. The click handlers record whether
// a step is done before they call enableTabs, so that the tabs reflect the new state.
constexpr int kGridRowTwips = 245;
constexpr int kGridFullRows = 12;

// setItem hands the new cell to the grid, which deletes the one it replaces. The tool tip repeats
// the text for cells that are too narrow to show it.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
  auto* item = new QTableWidgetItem(ToQString(text));
  item->setToolTip(item->text());
  if (row == 0) {
    // The grid's fixed header row, in the grid's own font so that its
    // captions take no more room than the texts below them.
    item->setBackground(grid->palette().button());
    // Enabled but not selectable or editable, so the captions cannot be picked like a field.
    item->setFlags(Qt::ItemIsEnabled);
  }
  grid->setItem(row, column, item);
}

std::string CellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  // A cell that was never filled has no item and reads as empty.
  return item ? FromQString(item->text()) : std::string();
}

template <size_t N>
void SetHeader(QTableWidget* grid, const GridColumn (&columns)[N]) {
  grid->setColumnCount(static_cast<int>(N));
  for (size_t c = 0; c < N; ++c) {
    grid->setColumnWidth(static_cast<int>(c), TwipsToPixels(columns[c].twips));
    SetCell(grid, 0, static_cast<int>(c), columns[c].caption);
  }
}

// Every column as wide as its longest text, the set widths kept where all of
// them fit; what is left of the grid's width goes to the stretch column. A
// grid whose texts are wider than itself scrolls sideways.
template <size_t N>
void FitColumns(QTableWidget* grid, const GridColumn (&columns)[N], int stretchColumn) {
  const int frame = 2 * grid->frameWidth();
  int rowsHeight = 0;
  for (int row = 0; row < grid->rowCount(); ++row) rowsHeight += grid->rowHeight(row);
  // Worked out from the row heights, because the scroll bar itself may not be shown yet at this
  // point.
  const bool verticalBar = rowsHeight > grid->height() - frame;
  const int room = grid->width() - frame -
                   (verticalBar ? grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);

  int contents[N];
  int withSetWidths = 0;
  for (size_t c = 0; c < N; ++c) {
    grid->resizeColumnToContents(static_cast<int>(c));
    contents[c] = grid->columnWidth(static_cast<int>(c));
    withSetWidths += std::max(contents[c], TwipsToPixels(columns[c].twips));
  }
  // With set widths 100, 50, 50 and texts 140, 30, 40 the sum is 140 + 50 + 50 = 240. In a room of
  // 260 the set widths hold and the stretch column gets the other 20. In a room of 220 they give
  // way to the text widths, 210 in all, and the stretch column gets 10.
  const bool keepSetWidths = withSetWidths <= room;
  int used = 0;
  for (size_t c = 0; c < N; ++c) {
    if (keepSetWidths) contents[c] = std::max(contents[c], TwipsToPixels(columns[c].twips));
    used += contents[c];
  }
  if (used < room) contents[stretchColumn] += room - used;
  for (size_t c = 0; c < N; ++c) grid->setColumnWidth(static_cast<int>(c), contents[c]);
}

}  // namespace

void WizardWindow::refreshTables() {
  TraceScope trace("refreshTables");
  setStatus("Getting Table List", true);
  {
    BusyPointer busy;
    const odbc::Status listed = connection_.Tables(tables_);
    tableList_->clear();
    if (!listed) {
      generalError(listed.Error());
      state_.connected = false;
    } else {
      for (const odbc::TableDefinition& table : tables_) {
        // System objects stay in tables_ but not in the list, so a list row is no index into
        // tables_.
        if ((table.attributes & odbc::kSystemObjectMask) == 0) {
          tableList_->addItem(ToQString(table.name));
        }
      }
    }
  }
  setStatus("", false);
}

// Finds the entry by name, or gives null when nothing is selected. The result points into tables_
// and is valid only until that vector is filled again or cleared.
const odbc::TableDefinition* WizardWindow::selectedTable() const {
  const QListWidgetItem* item = tableList_->currentItem();
  // A list can have a current item that is not selected, so both are tested.
  if (!item || !item->isSelected()) return nullptr;
  const std::string name = FromQString(item->text());
  for (const odbc::TableDefinition& table : tables_) {
    if (table.name == name && (table.attributes & odbc::kSystemObjectMask) == 0) return &table;
  }
  return nullptr;
}

void WizardWindow::onOpenClicked() {
  TraceScope trace("onOpenClicked");
  if (!selectedTable()) {
    ui_.showMessage("No Table Selected", kProgramTitle, MessageIcon::Exclamation,
                    MessageButtons::Ok);
    return;
  }
  {
    // The table's type is known from the list; with ODBC a stored query
    // never needs opening on its own.
    BusyPointer busy;
  }
  setStatus("", false);
  // The table's columns are not read here; initFieldsTab does that.
  changeFlagState(kTabTables, true);
  switchToTab(kTabFields);
}

void WizardWindow::initFieldsTab() {
  TraceScope trace("initFieldsTab");
  auto busy = std::make_unique<BusyPointer>();
  setStatus("Opening Design Form", true);
  SetHeader(fieldGrid_, kFieldGridColumns);
  SetHeader(indexGrid_, kIndexGridColumns);
  // Only the header row stays from the last table.
  fieldGrid_->setRowCount(1);
  indexGrid_->setRowCount(1);
  indexGrid_->setRowCount(2);

  const odbc::TableDefinition* table = selectedTable();
  const std::string name = table ? table->name : std::string();
  tableNameText_->setText(ToQString(name));
  state_.tableName = name;
  auto failed = [&](const odbc::OdbcError& error) {
    busy.reset();
    generalError(error);
    setStatus("", false);
  };
  if (table) {
    std::vector<odbc::ColumnDefinition> columns;
    const odbc::Status described = connection_.Columns(*table, columns);
    if (!described) return failed(described.Error());
    fieldGrid_->setRowCount(static_cast<int>(columns.size()) + 1);
    for (size_t i = 0; i < columns.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      SetCell(fieldGrid_, row, 0, columns[i].name);
      SetCell(fieldGrid_, row, 1, TypeName(columns[i].type, columns[i].attributes));
      SetCell(fieldGrid_, row, 2, std::to_string(columns[i].size));
    }
    std::vector<odbc::IndexDefinition> indexes;
    const odbc::Status indexed = connection_.Indexes(*table, indexes);
    if (!indexed) return failed(indexed.Error());
    indexGrid_->setRowCount(std::max<int>(1, static_cast<int>(indexes.size())) + 1);
    for (size_t i = 0; i < indexes.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      SetCell(indexGrid_, row, 0, indexes[i].name);
      SetCell(indexGrid_, row, 1, indexes[i].fieldsText);
      SetCell(indexGrid_, row, 2, indexes[i].unique ? "True" : "False");
      SetCell(indexGrid_, row, 3,
              state_.databaseKind == "ODBC" ? "N/A" : (indexes[i].primary ? "True" : "False"));
    }
  }
  if (!state_.IsDone(kTabFields)) state_.fields.clear();
  showSelection();
  fieldGrid_->setCurrentCell(fieldGrid_->rowCount() > 1 ? 1 : 0, 0);
  indexGrid_->setCurrentCell(1, 0);
  const int rows = fieldGrid_->rowCount();
  fieldGrid_->setFixedHeight(
      TwipsToPixels((rows < kGridFullRows ? rows : kGridFullRows) * kGridRowTwips));
  // The grids' heights decide whether a vertical scroll bar takes room.
  if (QLayout* layout = fieldGrid_->parentWidget()->layout()) layout->activate();
  FitColumns(fieldGrid_, kFieldGridColumns, 0);
  FitColumns(indexGrid_, kIndexGridColumns, 1);
  busy.reset();
  setStatus("", false);
}

// Rebuilds all three lists together, so that one row number means the same field in each and in
// state_.fields. The current row is kept if it still exists.
void WizardWindow::showSelection() {
  const int selected = fieldLabelList_->currentRow();
  fieldLabelList_->clear();
  fieldNameList_->clear();
  fieldLengthList_->clear();
  for (const SelectedField& field : state_.fields) {
    fieldNameList_->addItem(ToQString(field.name));
    fieldLabelList_->addItem(ToQString(field.label));
    fieldLengthList_->addItem(ToQString(field.lengthText));
  }
  if (selected >= 0 && selected < fieldLabelList_->count()) {
    fieldLabelList_->setCurrentRow(selected);
  }
}

void WizardWindow::onFieldCellClicked(int row, int column) {
  TraceScope trace("onFieldCellClicked");
  // Only the name column below the captions selects a field.
  if (row <= 0 || column != 0 || row >= fieldGrid_->rowCount()) return;
  state_.formChanged = true;
  const std::string name = CellText(fieldGrid_, row, 0);
  if (!AddSelectedField(state_, name, CellText(fieldGrid_, row, 1), CellText(fieldGrid_, row, 2))) {
    ui_.showMessage(AlreadySelectedMessage(name), kProgramTitle, MessageIcon::None,
                    MessageButtons::Ok);
    return;
  }
  showSelection();
  changeFlagState(kTabFields, !state_.fields.empty());
  enableTabs();
}

void WizardWindow::onSelectedFieldsClicked() {
  TraceScope trace("onSelectedFieldsClicked", "In ");
  const QListWidgetItem* item = fieldLabelList_->currentItem();
  const bool selected = item && item->isSelected();
  changeButton_->setEnabled(selected);
  deleteButton_->setEnabled(selected);
  changeFlagState(kTabFields, !state_.fields.empty());
  // The tabs follow every change of the selection.
  enableTabs();
}

void WizardWindow::onDeleteClicked() {
  TraceScope trace("onDeleteClicked");
  const int index = fieldLabelList_->currentRow();
  if (index < 0 || !fieldLabelList_->item(index)->isSelected()) return;
  RemoveSelectedField(state_, index);
  // Otherwise showSelection would select the field that moved up into the deleted row, and a
  // second click could remove it too.
  fieldLabelList_->setCurrentRow(-1);
  showSelection();
  fieldLabelList_->clearSelection();
  changeButton_->setEnabled(false);
  deleteButton_->setEnabled(false);
  // The step stays done while one field is left.
  if (state_.fields.empty()) changeFlagState(kTabFields, false);
  enableTabs();
}

void WizardWindow::onChangeClicked() {
  const int index = fieldLabelList_->currentRow();
  if (index < 0 || index >= static_cast<int>(state_.fields.size())) return;
  ChangeFieldDialog dialog(state_.fields[static_cast<size_t>(index)].label, this);
  CenterForm(&dialog);
  // Cancelling leaves the label as it was. Only the label changes, never the field's own name.
  if (dialog.exec() != QDialog::Accepted) return;
  state_.fields[static_cast<size_t>(index)].label = dialog.newName();
  showSelection();
  fieldLabelList_->setCurrentRow(index);
  fieldLabelList_->repaint();
}

void WizardWindow::onActionChosen(int index) {
  // Keeps the index within the four entries used from kActionNames.
  if (index < 0 || index > 3) return;
  state_.actionName = kActionNames[index];
  changeFlagState(kTabActions, true);
  enableTabs();
}

}  // namespace velquin::formsmith
