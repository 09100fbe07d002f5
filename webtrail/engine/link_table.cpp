/*
 * Grows the node table in steps up to maxLinks_ and hands duplicate searches to a DuplicateIndex,
 * which is emptied whenever the table starts afresh.
 */
#include "webtrail/engine/link_table.h"

#include "webtrail/engine/duplicate_index.h"

namespace velquin::webtrail {

namespace {

constexpr int32_t kInitialCapacity = 10;
constexpr int32_t kGrowthStep = 10;
constexpr const char* kLowMemoryQuestion =
    "WARNING! - Low in Virtual Memory. Quit Automatic Expansion Now?";

}  // namespace

LinkTable::LinkTable(UserInteraction& ui)
    : ui_(ui), duplicates_(std::make_unique<DuplicateIndex>()) {}

LinkTable::~LinkTable() = default;

// Makes index n usable and records it as the highest node; -1 resets the table.
bool LinkTable::EnsureCapacity(int32_t n) {
  if (n < -1) return false;
  if (n == -1 || capacity_ < 0) {
    capacity_ = kInitialCapacity;
    highestNode_ = 0;
    // One element more than the capacity, since indexes run from 0 to capacity_ inclusive.
    nodes_.assign(static_cast<size_t>(capacity_) + 1, LinkRecord{});
    duplicates_->Clear();
    if (n == -1) return true;
  }

  // From capacity 10, n = 11 grows to 20, provided maxLinks_ is at least 20.
  if (n > capacity_ && capacity_ + kGrowthStep <= maxLinks_) {
    while (n > capacity_ && capacity_ + kGrowthStep <= maxLinks_) capacity_ += kGrowthStep;
    nodes_.resize(static_cast<size_t>(capacity_) + 1);
    if (n <= capacity_) {
      highestNode_ = n;
      return true;
    }
  }
  // Reached even when n fits, once another step would pass maxLinks_; Yes then refuses n all the
  // same.
  if (capacity_ + kGrowthStep > maxLinks_) {
    const bool quit = ui_.ask(kLowMemoryQuestion, "Webtrail");
    // No while the table is full cannot store the node either: stop as for Yes.
    if (quit || n > capacity_) return false;
  }
  highestNode_ = n;
  return true;
}

void LinkTable::NoteValidated(int32_t n) { duplicates_->NoteValidated(n); }

int32_t LinkTable::FindDuplicate(int32_t p) {
  return duplicates_->FindDuplicate(nodes_, highestNode_ + 1, p);
}

}  // namespace velquin::webtrail
