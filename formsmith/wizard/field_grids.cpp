/*
 * Builds and fills the read-only tables that show fields and indexes. Row 0 of a grid is an
 * ordinary table row that plays the header, since Qt's own headers are hidden, so data starts at
 * row 1. Cells are filled first and columns fitted afterwards, because the fitting measures the
 * texts in the cells and the current size of the grid.
 */
#include "formsmith/wizard/field_grids.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <vector>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"

namespace velquin::formsmith {

QTableWidget* NewFieldGrid(const char* name, int columns, QWidget* parent) {
  auto* grid = new QTableWidget(1, columns, parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  // Even when hidden, the vertical header sets the row height. Its minimum is lowered before
  // FitGridRows, or the style's larger minimum could keep a small row size from taking effect.
  grid->verticalHeader()->setMinimumSectionSize(1);
  FitGridRows(grid);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setWordWrap(false);
  return grid;
}

void FitGridRows(QTableWidget* grid) {
  // The text's line, and the grid line below it.
  const int needs = QFontMetrics(grid->font()).height() + 1;
  grid->verticalHeader()->setDefaultSectionSize(std::max(TwipsToPixels(kGridRowTwips) - 1, needs));
}

int GridHeightFor(const QTableWidget* grid, int rows) {
  const int shown = rows * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth();
  return std::max(TwipsToPixels(rows * kGridRowTwips), shown);
}

void SetGridCell(QTableWidget* grid, int row, int column, const std::string& text) {
  auto* item = new QTableWidgetItem(ToQString(text));
  item->setToolTip(item->text());
  if (row == 0) {
    // The grid's fixed header row, in the grid's own font so that its
    // captions take no more room than the texts below them.
    item->setBackground(grid->palette().button());
    item->setFlags(Qt::ItemIsEnabled);
  }
  // The table owns the item and deletes the one it replaces, so a cell can be set again.
  grid->setItem(row, column, item);
}

std::string GridCellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? FromQString(item->text()) : std::string();
}

void SetGridHeader(QTableWidget* grid, std::span<const GridColumn> columns) {
  grid->setColumnCount(static_cast<int>(columns.size()));
  for (size_t c = 0; c < columns.size(); ++c) {
    grid->setColumnWidth(static_cast<int>(c), TwipsToPixels(columns[c].twips));
    SetGridCell(grid, 0, static_cast<int>(c), columns[c].caption);
  }
}

void FitGridColumns(QTableWidget* grid, std::span<const GridColumn> columns, int stretchColumn) {
  const int frame = 2 * grid->frameWidth();
  int rowsHeight = 0;
  for (int row = 0; row < grid->rowCount(); ++row) rowsHeight += grid->rowHeight(row);
  const bool verticalBar = rowsHeight > grid->height() - frame;
  const int room = grid->width() - frame -
                   (verticalBar ? grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);

  const size_t count = columns.size();
  std::vector<int> contents(count);
  int withSetWidths = 0;
  for (size_t c = 0; c < count; ++c) {
    grid->resizeColumnToContents(static_cast<int>(c));
    contents[c] = grid->columnWidth(static_cast<int>(c));
    withSetWidths += std::max(contents[c], TwipsToPixels(columns[c].twips));
  }
  // For texts of 100, 50 and 20 pixels and set widths of 180, 120 and 47, the columns want 347. In
  // a room of 400 they get them, and the stretch column takes the other 53. In a room of 300 they
  // fall back to the text widths, 170 together, and the stretch column takes 130.
  const bool keepSetWidths = withSetWidths <= room;
  int used = 0;
  for (size_t c = 0; c < count; ++c) {
    if (keepSetWidths) contents[c] = std::max(contents[c], TwipsToPixels(columns[c].twips));
    used += contents[c];
  }
  if (used < room) contents[static_cast<size_t>(stretchColumn)] += room - used;
  for (size_t c = 0; c < count; ++c) grid->setColumnWidth(static_cast<int>(c), contents[c]);
}

}  // namespace velquin::formsmith
