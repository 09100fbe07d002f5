#pragma once
// The columns of the Fields page's two grids: header text and set width.

namespace velquin::formsmith {

// The design's row height.
inline constexpr int kGridRowTwips = 245;

struct GridColumn {
  const char* caption;
  int twips;
};

inline constexpr GridColumn kFieldGridColumns[] = {{"Name", 2700}, {"Type", 1800}, {"Size", 700}};
inline constexpr GridColumn kIndexGridColumns[] = {
    {"Name", 1000}, {"Indexed Fields", 2250}, {"Unique", 650}, {"Primary", 700}};

// The grids share the page's left column, as wide as the field grid's columns.
inline constexpr int GridColumnsTwips() {
  int twips = 0;
  for (const GridColumn& column : kFieldGridColumns) twips += column.twips;
  return twips;
}

}  // namespace velquin::formsmith
