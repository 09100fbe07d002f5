#pragma once
// The Fields page's two grids (cFields, cIndexes): a fixed header row in the
// grid's own font, read-only cells with their text as tool tip, and columns
// fitted to their texts.

#include <span>
#include <string>

#include "formsmith/wizard/field_grid_columns.h"

class QTableWidget;
class QWidget;

namespace velquin::formsmith {

// One row and no headers of Qt's own: row 0 is the header.
QTableWidget* NewFieldGrid(const char* name, int columns, QWidget* parent);

// The design's 245 twips a row, or what the grid's font needs when more.
void FitGridRows(QTableWidget* grid);
// The height that shows rows rows whole.
int GridHeightFor(const QTableWidget* grid, int rows);

void SetGridHeader(QTableWidget* grid, std::span<const GridColumn> columns);
void SetGridCell(QTableWidget* grid, int row, int column, const std::string& text);
std::string GridCellText(const QTableWidget* grid, int row, int column);

// Every column as wide as its longest text, the set widths kept where all of
// them fit; what is left of the grid's width goes to the stretch column. A
// grid whose texts are wider than itself scrolls sideways.
void FitGridColumns(QTableWidget* grid, std::span<const GridColumn> columns, int stretchColumn);

}  // namespace velquin::formsmith
