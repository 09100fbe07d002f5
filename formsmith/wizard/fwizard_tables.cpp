// The Tables, Fields and Actions pages: the table list, the table's fields
// and indexes, the field selection and its labels, and the action.

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "formsmith/odbc/field_types.h"
#include "formsmith/wizard/center_form.h"
#include "formsmith/wizard/change_field_dialog.h"
#include "formsmith/wizard/connect_steps.h"
#include "formsmith/wizard/field_selection.h"
#include "formsmith/wizard/fwizard.h"
#include "formsmith/wizard/trace.h"
#include "formsmith/wizard/wizard_steps.h"
#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "platform/user_interaction.h"

namespace velquin::formsmith {
namespace {

// Grid sizes are kept in twips, 1440 to the inch, and go through TwipsToPixels before they reach a
// widget.
constexpr int kGridRowTwips = 245;
// The header row counts as one of these, so a table with 11 fields just fills the grid and a
// larger one scrolls.
constexpr int kGridFullRows = 12;

// Puts a new item in one cell. The grid owns the item and deletes the one it replaces, so a cell
// can be set again without cleaning up. Row 0 is drawn as a header, because the headings are
// ordinary cells here.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
  auto* item = new QTableWidgetItem(ToQString(text));
  item->setToolTip(item->text());  // the narrow columns cut long names
  if (row == 0) {
    // The grid's fixed header row.
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    item->setBackground(grid->palette().button());
    // Enabled alone leaves out the selectable and editable flags, so headings can be neither
    // picked nor overwritten.
    item->setFlags(Qt::ItemIsEnabled);
  }
  grid->setItem(row, column, item);
}

// A cell that was never set has no item; it reads as empty text.
std::string CellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? FromQString(item->text()) : std::string();
}

void SetHeader(QTableWidget* grid, const std::vector<std::pair<const char*, int>>& columns) {
  // The columns must exist before the cells are set, since the grid does not keep an item outside
  // its bounds.
  grid->setColumnCount(static_cast<int>(columns.size()));
  for (size_t c = 0; c < columns.size(); ++c) {
    grid->setColumnWidth(static_cast<int>(c), TwipsToPixels(columns[c].second));
    SetCell(grid, 0, static_cast<int>(c), columns[c].first);
  }
}

}  // namespace

// Reads the table list again and fills the list box with the tables that are not system objects.
// The full list stays in tables_, where selectedTable looks names up.
void fWizard::RefreshTables() {
  TraceScope trace("RefreshTables");
  SetStatus("Getting Table List", true);
  {
    BusyPointer busy;
    const odbc::Status listed = connection_.tables(tables_);
    // Cleared before the result is checked, so a failed listing leaves no tables from an earlier
    // connection on show.
    cTableList_->clear();
    if (!listed) {
      generalError(listed.error());
      state_.Connected = false;
    } else {
      for (const odbc::TableDefinition& table : tables_) {
        if ((table.attributes & odbc::kSystemObjectMask) == 0) {
          cTableList_->addItem(ToQString(table.name));
        }
      }
    }
  }
  SetStatus("", false);
}

// Returns a pointer into tables_, or null when nothing is selected. The pointer must not be kept
// across RefreshTables, which fills tables_ again.
const odbc::TableDefinition* fWizard::selectedTable() const {
  const QListWidgetItem* item = cTableList_->currentItem();
  // Qt can have a current item that is not selected, so both are tested.
  if (!item || !item->isSelected()) return nullptr;
  const std::string name = FromQString(item->text());
  for (const odbc::TableDefinition& table : tables_) {
    // Matched by name because list rows and tables_ indexes differ once system objects are
    // skipped: with one system table first, list row 0 is tables_[1]. The mask is tested again so
    // that a system object of the same name cannot be returned.
    if (table.name == name && (table.attributes & odbc::kSystemObjectMask) == 0) return &table;
  }
  return nullptr;
}

// Only checks that a table is selected and moves on; its columns and indexes are read by
// InitFieldsTab.
void fWizard::OpenButton_Click() {
  TraceScope trace("OpenButton_Click");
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
  SetStatus("", false);
  ChangeFlagState(kTabTables, true);
  switchToTab(kTabFields);
}

void fWizard::InitFieldsTab() {
  TraceScope trace("InitFieldsTab");
  auto busy = std::make_unique<BusyPointer>();
  SetStatus("Opening Design Form", true);
  SetHeader(cFields_, {{"Name", 2700}, {"Type", 1800}, {"Size", 700}});
  SetHeader(cIndexes_, {{"Name", 1000}, {"Indexed Fields", 2250}, {"Unique", 650}, {"Primary", 700}});
  // Only the header row stays from the last table.
  cFields_->setRowCount(1);
  // Going down to one row drops the old indexes; going back to two leaves a blank row under the
  // header, which is what shows when there are none.
  cIndexes_->setRowCount(1);
  cIndexes_->setRowCount(2);

  const odbc::TableDefinition* table = selectedTable();
  const std::string name = table ? table->name : std::string();
  cTableName_->setText(ToQString(name));
  state_.TableName = name;
  // Shared exit for both catalogue calls: the busy pointer ends before the error is reported, and
  // the status line is cleared after it.
  auto failed = [&](const odbc::OdbcError& error) {
    busy.reset();
    generalError(error);
    SetStatus("", false);
  };
  if (table) {
    std::vector<odbc::ColumnDefinition> columns;
    const odbc::Status described = connection_.columns(*table, columns);
    if (!described) return failed(described.error());
    cFields_->setRowCount(static_cast<int>(columns.size()) + 1);
    for (size_t i = 0; i < columns.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      SetCell(cFields_, row, 0, columns[i].name);
      // The attributes are needed because a counter is a Long with a flag set. These cell texts
      // are more than display: cFields_Click reads them back when a field is picked.
      SetCell(cFields_, row, 1, TypeName(columns[i].type, columns[i].attributes));
      SetCell(cFields_, row, 2, std::to_string(columns[i].size));
    }
    std::vector<odbc::IndexDefinition> indexes;
    const odbc::Status indexed = connection_.indexes(*table, indexes);
    if (!indexed) return failed(indexed.error());
    // One header row plus at least one more: no indexes give 2 rows, three indexes give 4.
    cIndexes_->setRowCount(std::max<int>(1, static_cast<int>(indexes.size())) + 1);
    for (size_t i = 0; i < indexes.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      SetCell(cIndexes_, row, 0, indexes[i].name);
      SetCell(cIndexes_, row, 1, indexes[i].fieldsText);
      SetCell(cIndexes_, row, 2, indexes[i].unique ? "True" : "False");
      SetCell(cIndexes_, row, 3,
              state_.DatabaseKind == "ODBC" ? "N/A" : (indexes[i].primary ? "True" : "False"));
    }
  }
  // The selection survives a return to this page while the page still counts as done; otherwise it
  // starts empty.
  if (!state_.isDone(kTabFields)) state_.fields.clear();
  showSelection();
  // The first field becomes current, or the header when the table has no columns to show.
  cFields_->setCurrentCell(cFields_->rowCount() > 1 ? 1 : 0, 0);
  cIndexes_->setCurrentCell(1, 0);
  const int rows = cFields_->rowCount();
  // Five fields make 6 rows, so 6 * 245 = 1470 twips; twenty make 21, held to 12 * 245 = 2940.
  cFields_->setFixedHeight(TwipsToPixels((rows < kGridFullRows ? rows : kGridFullRows) * kGridRowTwips));
  busy.reset();
  SetStatus("", false);
}

// Rebuilds the three lists from state_.fields. Row n in each list is fields[n], which lets the
// Change and Delete handlers use a list row as an index.
void fWizard::showSelection() {
  // Read first, because clearing the list loses the current row.
  const int selected = lstUserFieldNames_->currentRow();
  lstUserFieldNames_->clear();
  lstFieldsToUse_->clear();
  lstFieldSize_->clear();
  for (const SelectedField& field : state_.fields) {
    lstFieldsToUse_->addItem(ToQString(field.name));
    lstUserFieldNames_->addItem(ToQString(field.label));
    lstFieldSize_->addItem(ToQString(field.lengthText));
  }
  if (selected >= 0 && selected < lstUserFieldNames_->count()) {
    lstUserFieldNames_->setCurrentRow(selected);
  }
}

void fWizard::cFields_Click(int row, int column) {
  TraceScope trace("cFields_Click");
  // Only a name below the header picks a field; clicks on Type or Size do nothing.
  if (row <= 0 || column != 0 || row >= cFields_->rowCount()) return;
  state_.FormChanged = true;
  const std::string name = CellText(cFields_, row, 0);
  // False means the field is already in the selection, which is then left as it was.
  if (!AddSelectedField(state_, name, CellText(cFields_, row, 1), CellText(cFields_, row, 2))) {
    ui_.showMessage(AlreadySelectedMessage(name), kProgramTitle, MessageIcon::None,
                    MessageButtons::Ok);
    return;
  }
  showSelection();
  ChangeFlagState(kTabFields, !state_.fields.empty());
  EnableTabs();
}

void fWizard::lstUserFieldNames_Click() {
  TraceScope trace("lstUserFieldNames_Click", "In ");
  const QListWidgetItem* item = lstUserFieldNames_->currentItem();
  const bool selected = item && item->isSelected();
  cmdChange_->setEnabled(selected);
  cmdDelete_->setEnabled(selected);
  ChangeFlagState(kTabFields, !state_.fields.empty());
  // The tabs follow every change of the selection.
  EnableTabs();
}

void fWizard::cmdDelete_Click() {
  TraceScope trace("cmdDelete_Click");
  const int index = lstUserFieldNames_->currentRow();
  // A current row that is not selected is not deleted.
  if (index < 0 || !lstUserFieldNames_->item(index)->isSelected()) return;
  RemoveSelectedField(state_, index);
  // Without this, showSelection would restore the same row number, which now belongs to the field
  // after the deleted one.
  lstUserFieldNames_->setCurrentRow(-1);
  showSelection();
  lstUserFieldNames_->clearSelection();
  cmdChange_->setEnabled(false);
  cmdDelete_->setEnabled(false);
  if (state_.fields.empty()) ChangeFlagState(kTabFields, false);
  EnableTabs();
}

void fWizard::cmdChange_Click() {
  const int index = lstUserFieldNames_->currentRow();
  if (index < 0 || index >= static_cast<int>(state_.fields.size())) return;
  ChangeFieldDialog dialog(state_.fields[static_cast<size_t>(index)].label, this);
  CenterForm(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  // Only the label changes; the field's name stays the one in the table. A cancelled dialog has
  // already returned.
  state_.fields[static_cast<size_t>(index)].label = dialog.newName();
  showSelection();
  lstUserFieldNames_->setCurrentRow(index);
  lstUserFieldNames_->repaint();
}

void fWizard::ActionButton_Click(int index) {
  // Keeps the index inside the four action names read below.
  if (index < 0 || index > 3) return;
  state_.ActionName = kActionNames[index];
  ChangeFlagState(kTabActions, true);
  EnableTabs();
}

}  // namespace velquin::formsmith
