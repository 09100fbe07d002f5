#include "webtrail/engine/tree/link_table.h"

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
  if (n < 0) return TableRoom::Full;
  if (n > capacity_ && capacity_ + kGrowthStep <= maxLinks_) {
    while (n > capacity_ && capacity_ + kGrowthStep <= maxLinks_) capacity_ += kGrowthStep;
    nodes_.Resize(static_cast<size_t>(capacity_) + 1);
    // The step that made room is taken without a question.
    if (n <= capacity_) return TableRoom::Free;
  }
  if (n > capacity_) return TableRoom::Full;
  return capacity_ + kGrowthStep > maxLinks_ ? TableRoom::NearFull : TableRoom::Free;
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
  return duplicates_->FindDuplicate(nodes_, highestNode_ + 1, p);
}

}  // namespace velquin::webtrail
