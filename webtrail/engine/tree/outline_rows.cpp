#include "webtrail/engine/tree/outline_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "webtrail/engine/tree/pooled_text.h"

namespace velquin::webtrail {

namespace {

struct Row {
  PooledText text;  // rows of one site repeat a few names many times
  int32_t node = 0;
  int32_t indent = 0;
  bool expanded = false;
  RowPicture picture = RowPicture::Leaf;
};

const std::string kNoText;

}  // namespace

static_assert(std::is_trivially_copyable_v<Row>, "rows move as bytes when the room grows");

// The rows sit in a gap buffer: the gap follows the last insert, so rows
// added one after another below a row cost no moves. The room is one block
// of memory grown by realloc, which for a large block remaps its pages
// instead of copying them, and only the rows after the gap move; slots in
// the gap hold no row. Visibility is derived in one pass from the top and
// kept for the rows above the first change.
struct OutlineRows::Storage {
  struct FreeRoom {
    void operator()(Row* room) const { std::free(room); }
  };
  std::unique_ptr<Row[], FreeRoom> slots;
  size_t capacity = 0;
  size_t gapStart = 0;
  size_t gapEnd = 0;

  size_t Count() const { return capacity - (gapEnd - gapStart); }
  size_t Slot(size_t row) const { return row < gapStart ? row : row + (gapEnd - gapStart); }
  Row& At(size_t row) { return slots[Slot(row)]; }
  const Row& At(size_t row) const { return slots[Slot(row)]; }

  void MoveGapTo(size_t row) {
    Row* const room = slots.get();
    if (row < gapStart) {
      const size_t count = gapStart - row;
      std::memmove(room + gapEnd - count, room + row, count * sizeof(Row));
      gapEnd -= count;
      gapStart = row;
    } else if (row > gapStart) {
      const size_t count = row - gapStart;
      std::memmove(room + gapStart, room + gapEnd, count * sizeof(Row));
      gapStart += count;
      gapEnd += count;
    }
  }

  void Insert(size_t row, const Row& value) {
    if (gapStart == gapEnd) Grow();
    MoveGapTo(row);
    new (slots.get() + gapStart++) Row(value);
  }

  // Doubles the room; the gap stays where it was, wider.
  void Grow() {
    const size_t bigger = std::max<size_t>(64, capacity * 2);
    void* grown = std::realloc(slots.get(), bigger * sizeof(Row));
    if (grown == nullptr) throw std::bad_alloc();
    slots.release();
    slots.reset(static_cast<Row*>(grown));
    const size_t after = capacity - gapEnd;
    std::memmove(slots.get() + bigger - after, slots.get() + gapEnd, after * sizeof(Row));
    gapEnd = bigger - after;
    capacity = bigger;
  }

  void Clear() {
    slots.reset();
    capacity = gapStart = gapEnd = 0;
    derived.clear();
    subtreeEnds.clear();
  }

  // Per row from the top: its parent row (-1 for a top-level row) and the
  // number of visible rows up to and including it.
  struct Derived {
    int32_t parent;
    int32_t visibleThrough;
  };
  mutable std::vector<Derived> derived;

  // A change at row leaves the rows above it as they were.
  void ChangedFrom(size_t row) {
    if (derived.size() > row) derived.resize(row);
  }

  // Per row: the first row below its descendants. Made on demand in one
  // pass from the bottom; any insert or indent change drops it, since rows
  // above the change may end elsewhere and rows below it move.
  mutable std::vector<int32_t> subtreeEnds;

  void StructureChanged() { subtreeEnds.clear(); }

  void DeriveSubtreeEnds() const {
    const size_t count = Count();
    if (subtreeEnds.size() == count) return;
    subtreeEnds.assign(count, static_cast<int32_t>(count));
    // Rows below that may still end an upper row's subtree, indents rising
    // from the top of the stack down.
    std::vector<int32_t> candidates;
    for (size_t row = count; row-- > 0;) {
      const int32_t indent = At(row).indent;
      while (!candidates.empty() && At(static_cast<size_t>(candidates.back())).indent > indent) {
        candidates.pop_back();
      }
      if (!candidates.empty()) subtreeEnds[row] = candidates.back();
      candidates.push_back(static_cast<int32_t>(row));
    }
  }

  bool DerivedVisible(size_t row) const {
    const int32_t before = row == 0 ? 0 : derived[row - 1].visibleThrough;
    return derived[row].visibleThrough > before;
  }

  void DeriveThrough(size_t last) const {
    for (size_t row = derived.size(); row <= last; ++row) {
      const int32_t indent = At(row).indent;
      int32_t parent = static_cast<int32_t>(row) - 1;
      while (parent >= 0 && At(static_cast<size_t>(parent)).indent >= indent) {
        parent = derived[static_cast<size_t>(parent)].parent;
      }
      const bool visible = parent < 0 || (DerivedVisible(static_cast<size_t>(parent)) &&
                                          At(static_cast<size_t>(parent)).expanded);
      const int32_t before = row == 0 ? 0 : derived[row - 1].visibleThrough;
      derived.push_back(Derived{parent, before + (visible ? 1 : 0)});
    }
  }
};

OutlineRows::OutlineRows() : rows_(std::make_unique<Storage>()) {}
OutlineRows::~OutlineRows() = default;

int32_t OutlineRows::AddRow(const std::string& text, int32_t index) {
  return AddRow(PooledText(text), index, 0, 0);
}

int32_t OutlineRows::AddRow(const PooledText& text, int32_t index, int32_t node, int32_t indent) {
  const int32_t count = RowCount();
  if (index < 0 || index > count) index = count;
  rows_->Insert(static_cast<size_t>(index), Row{text, node, indent});
  ++count_;
  rows_->ChangedFrom(static_cast<size_t>(index));
  rows_->StructureChanged();
  if (selected_ >= index) ++selected_;
  if (observer_) observer_->rowInserted(index);
  return index;
}

void OutlineRows::Clear() {
  rows_->Clear();
  count_ = 0;
  selected_ = -1;
  top_ = 0;
  if (observer_) observer_->rowsCleared();
}

int32_t OutlineRows::SelectedRow() const { return selected_; }

void OutlineRows::SetSelectedRow(int32_t row) {
  if (row < -1 || row >= RowCount()) return;
  selected_ = row;
  if (observer_) observer_->selectionChanged(row);
}

int32_t OutlineRows::TopRow() const { return top_; }

void OutlineRows::SetTopRow(int32_t row) {
  if (row < 0 || row >= RowCount()) return;
  top_ = row;
  if (observer_) observer_->topRowChanged(row);
}

const std::string& OutlineRows::Text(int32_t row) const {
  return IsRow(row) ? rows_->At(static_cast<size_t>(row)).text.str() : kNoText;
}

void OutlineRows::SetText(int32_t row, const std::string& text) {
  if (!IsRow(row)) return;
  rows_->At(static_cast<size_t>(row)).text = text;
  if (observer_) observer_->rowChanged(row);
}

int32_t OutlineRows::Node(int32_t row) const {
  return IsRow(row) ? rows_->At(static_cast<size_t>(row)).node : 0;
}

void OutlineRows::SetNode(int32_t row, int32_t node) {
  if (!IsRow(row)) return;
  rows_->At(static_cast<size_t>(row)).node = node;
  if (observer_) observer_->rowChanged(row);
}

int32_t OutlineRows::Indent(int32_t row) const {
  return IsRow(row) ? rows_->At(static_cast<size_t>(row)).indent : 0;
}

void OutlineRows::SetIndent(int32_t row, int32_t indent) {
  if (!IsRow(row)) return;
  rows_->At(static_cast<size_t>(row)).indent = indent;
  rows_->ChangedFrom(static_cast<size_t>(row));
  rows_->StructureChanged();
  if (observer_) observer_->rowChanged(row);
}

bool OutlineRows::Expanded(int32_t row) const {
  return IsRow(row) && rows_->At(static_cast<size_t>(row)).expanded;
}

void OutlineRows::SetExpanded(int32_t row, bool expanded) {
  if (!IsRow(row)) return;
  Row& target = rows_->At(static_cast<size_t>(row));
  if (target.expanded == expanded) return;
  target.expanded = expanded;
  rows_->ChangedFrom(static_cast<size_t>(row) + 1);
  if (observer_) {
    observer_->rowChanged(row);
    observer_->expandedChanged(row);
  }
}

bool OutlineRows::IsVisible(int32_t row) const {
  if (!IsRow(row)) return false;
  rows_->DeriveThrough(static_cast<size_t>(row));
  return rows_->DerivedVisible(static_cast<size_t>(row));
}

bool OutlineRows::HasChildren(int32_t row) const {
  return IsRow(row) && row + 1 < RowCount() && Indent(row + 1) > Indent(row);
}

RowPicture OutlineRows::Picture(int32_t row) const {
  return IsRow(row) ? rows_->At(static_cast<size_t>(row)).picture : RowPicture::Leaf;
}

void OutlineRows::SetPicture(int32_t row, RowPicture picture) {
  if (!IsRow(row)) return;
  rows_->At(static_cast<size_t>(row)).picture = picture;
  if (observer_) observer_->rowChanged(row);
}

int32_t OutlineRows::VisibleCount() const {
  const int32_t count = RowCount();
  if (count == 0) return 0;
  rows_->DeriveThrough(static_cast<size_t>(count) - 1);
  return rows_->derived.back().visibleThrough;
}

int32_t OutlineRows::VisibleRow(int32_t n) const {
  if (n < 0 || n >= VisibleCount()) return -1;
  // The first row through which n + 1 rows are visible is the n-th visible one.
  const auto& derived = rows_->derived;
  auto found = std::partition_point(derived.begin(), derived.end(), [n](const Storage::Derived& d) {
    return d.visibleThrough <= n;
  });
  return static_cast<int32_t>(found - derived.begin());
}

int32_t OutlineRows::VisibleRowsAbove(int32_t row) const {
  if (row <= 0) return 0;
  const int32_t count = RowCount();
  if (row >= count) return VisibleCount();
  rows_->DeriveThrough(static_cast<size_t>(row) - 1);
  return rows_->derived[static_cast<size_t>(row) - 1].visibleThrough;
}

int32_t OutlineRows::ParentRow(int32_t row) const {
  if (!IsRow(row)) return -1;
  rows_->DeriveThrough(static_cast<size_t>(row));
  return rows_->derived[static_cast<size_t>(row)].parent;
}

int32_t OutlineRows::SubtreeEnd(int32_t row) const {
  if (!IsRow(row)) return RowCount();
  rows_->DeriveSubtreeEnds();
  return rows_->subtreeEnds[static_cast<size_t>(row)];
}

void OutlineRows::SetStyle(OutlineStyle style) {
  style_ = style;
  if (observer_) observer_->styleChanged();
}

}  // namespace velquin::webtrail
