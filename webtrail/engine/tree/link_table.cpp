/*
 * Holds the nodes in a store of capacity + 1 records, as numbers run from the root's 0 to the
 * capacity itself. Room is made first, by EnsureCapacity or, after MemoryLow, by
 * GrowDespiteLowMemory; AddNode then hands out the next number and never grows the store. A
 * negative capacity marks a table not yet reset.
 */
#include "webtrail/engine/tree/link_table.h"

#include <new>

#include "platform/system_resources.h"
#include "webtrail/engine/tree/duplicate_index.h"

namespace velquin::webtrail {

namespace {

constexpr int32_t kInitialCapacity = 10;
constexpr int32_t kGrowthStep = 10;

}  // namespace

LinkTable::LinkTable() : duplicates_(std::make_unique<DuplicateIndex>()) {}

LinkTable::~LinkTable() = default;

void LinkTable::Reset() {
  capacity_ = kInitialCapacity;
  highestNode_ = 0;
  nodes_.Clear();
  nodes_.Resize(static_cast<size_t>(capacity_) + 1);
  duplicates_->Clear();
}

TableRoom LinkTable::EnsureCapacity(int32_t n) {
  if (capacity_ < 0) Reset();
  // Numbers start at 0, so with a limit of 50 the last node to fit is 49.
  if (n < 0 || (maxLinks_ > 0 && n >= maxLinks_)) return TableRoom::LimitReached;
  if (n <= capacity_) return TableRoom::Free;
  // Rounds up to whole steps: from capacity 10, node 11 gives (1 + 9) / 10 = 1 step, hence 21
  // records.
  const int32_t steps = (n - capacity_ + kGrowthStep - 1) / kGrowthStep;
  const size_t needed =
      nodes_.GrowthBytes(static_cast<size_t>(capacity_ + steps * kGrowthStep) + 1);
  if (needed > 0) {
    const int64_t available = memoryReader_ ? memoryReader_() : FreeMemoryBytes();
    if (available > 0 && static_cast<uint64_t>(available) < needed) {
      memoryLeft_ = available;
      return TableRoom::MemoryLow;
    }
  }
  GrowTo(n);
  return TableRoom::Free;
}

bool LinkTable::GrowDespiteLowMemory(int32_t n) {
  if (capacity_ < 0) Reset();
  if (n < 0 || (maxLinks_ > 0 && n >= maxLinks_)) return false;
  try {
    GrowTo(n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void LinkTable::GrowTo(int32_t n) {
  while (n > capacity_) capacity_ += kGrowthStep;
  nodes_.Resize(static_cast<size_t>(capacity_) + 1);
}

int32_t LinkTable::AddNode() {
  if (capacity_ < 0) Reset();
  const int32_t n = highestNode_ + 1;
  if (n > capacity_) return -1;
  highestNode_ = n;
  nodes_[static_cast<size_t>(n)] = LinkRecord{};
  return n;
}

void LinkTable::NoteValidated(int32_t n) { duplicates_->NoteValidated(n); }

void LinkTable::SetServedArea(std::shared_ptr<const ServedArea> area) {
  servedArea_ = area;
  duplicates_->SetServedArea(std::move(area));
}

int32_t LinkTable::FindDuplicate(int32_t p) {
  // The count of stored nodes is one above the highest number; before the first reset it is 0,
  // which yields -1.
  return duplicates_->FindDuplicate(nodes_, highestNode_ + 1, p);
}

}  // namespace velquin::webtrail
