#include "webtrail/engine/tree/duplicate_index.h"

#include <algorithm>
#include <cstdint>

namespace velquin::webtrail {

namespace {

enum PlaceKind : uint64_t { NoFile = 1, Directory = 2, Remote = 3 };

uint64_t PlaceCode(PlaceKind kind, uint32_t number) { return (uint64_t{kind} << 32) | number; }

}  // namespace

size_t DuplicateIndex::KeyHash::operator()(const Target& target) const {
  return HashOfNumbers({target.protocol, target.host, target.name});
}

size_t DuplicateIndex::KeyHash::operator()(uintptr_t identity) const {
  return HashOfNumbers({identity});
}

size_t DuplicateIndex::KeyHash::operator()(const NodeKey& key) const {
  const Target& target = key.target;
  return HashOfNumbers({target.protocol, target.host, target.name, key.place});
}

void DuplicateIndex::MakeKey(const LinkRecord& node, LookedUp& key) {
  key.key.target = Target{node.Protocol.Identity(), node.Host.Identity(), node.Name.Identity()};
  key.place = Place::Known;
  if (node.Protocol.empty() && node.Location.empty()) {
    // A reference that names no file ("javascript:...", "tel:..."): the
    // same text is the same target.
    key.key.place = PlaceCode(NoFile, 0);
  } else if (node.Protocol.empty()) {
    uint32_t directory = 0;
    switch (directories_.Find(node.Location, directory)) {
      case DirectoryState::Found: key.key.place = PlaceCode(Directory, directory); break;
      case DirectoryState::Missing: key.place = Place::Missing; break;
      case DirectoryState::Never: key.place = Place::Never; break;
    }
    key.generation = directories_.Generation();
  } else {
    key.key.place = PlaceCode(Remote, remoteLocations_.Add(node.Location.Identity()).first);
  }
}

DuplicateIndex::Filed& DuplicateIndex::FiledUnder(const NodeKey& key) {
  const auto [number, added] = filedKeys_.Add(key);
  if (added) filed_.emplace_back();
  return filed_[number];
}

void DuplicateIndex::File(const NodeStore& nodes, int32_t i, const LookedUp& key) {
  switch (key.place) {
    case Place::Known: FileIn(FiledUnder(key.key), i); break;
    case Place::Missing: {
      Waiting& waiting = waiting_[key.key.target];
      waiting.nodes.push_back(i);
      if (nodes[static_cast<size_t>(i)].Validated == Validation::Valid) {
        waiting.generation =
            waiting.valid.empty() ? key.generation : std::min(waiting.generation, key.generation);
        waiting.valid.push_back(i);
      }
      break;
    }
    case Place::Never: break;  // never a duplicate, nor the original of one
  }
}

void DuplicateIndex::FileIn(Filed& filed, int32_t i) {
  std::vector<int32_t>& list = filed.nodes;
  if (list.empty() || i < filed.first) filed.first = i;
  if (list.empty() || list.back() < i) {
    // Filed in node order, as traversal files them: nothing moves.
    list.push_back(i);
    return;
  }
  const auto at = list.insert(std::upper_bound(list.begin(), list.end(), i), i);
  // A node filed late (a directory that appeared) may stand among the nodes
  // known to be invalid: from there on they are looked at again.
  filed.invalid = std::min(filed.invalid, static_cast<size_t>(at - list.begin()));
}

// A node filed while its directory was missing matches once the directory
// is there, and only while it is valid.
void DuplicateIndex::RecheckWaiting(const NodeStore& nodes, const Target& target) {
  auto entry = waiting_.find(target);
  if (entry == waiting_.end()) return;
  Waiting& waiting = entry->second;
  if (waiting.epoch != epoch_) {
    // A noted change may have made any of them valid.
    waiting.valid.clear();
    for (int32_t i : waiting.nodes) {
      if (nodes[static_cast<size_t>(i)].Validated == Validation::Valid) waiting.valid.push_back(i);
    }
    waiting.epoch = epoch_;
    waiting.generation = 0;
  }
  if (waiting.valid.empty() || waiting.generation == directories_.Generation()) return;

  LookedUp key;
  std::vector<int32_t> stillWaiting;
  for (int32_t i : waiting.valid) {
    MakeKey(nodes[static_cast<size_t>(i)], key);
    if (key.place == Place::Known) {
      FileIn(FiledUnder(key.key), i);
      waiting.nodes.erase(std::find(waiting.nodes.begin(), waiting.nodes.end(), i));
    } else {
      stillWaiting.push_back(i);
    }
  }
  waiting.valid.swap(stillWaiting);
  // Finding directories above may itself have moved the generation on.
  waiting.generation = directories_.Generation();
}

int32_t DuplicateIndex::FindDuplicate(const NodeStore& nodes, int32_t stored, int32_t p) {
  if (p <= 0 || p >= stored || static_cast<size_t>(stored) > nodes.Size()) return -1;
  for (; filedUpTo_ < p; ++filedUpTo_) {
    if (filedUpTo_ == lastLookedUp_ && lastFiled_ != kNotFiled && lastKey_.place == Place::Known) {
      // Its key's entry was found when it was looked up.
      FileIn(filed_[lastFiled_], filedUpTo_);
    } else if (filedUpTo_ == lastLookedUp_) {
      File(nodes, filedUpTo_, lastKey_);
    } else {
      LookedUp key;
      MakeKey(nodes[static_cast<size_t>(filedUpTo_)], key);
      File(nodes, filedUpTo_, key);
    }
  }

  MakeKey(nodes[static_cast<size_t>(p)], lastKey_);
  lastLookedUp_ = p;
  lastFiled_ = kNotFiled;
  const LookedUp& key = lastKey_;
  // A directory that is not there, or cannot be, matches nothing.
  if (key.place != Place::Known) return -1;
  if (!waiting_.empty()) RecheckWaiting(nodes, key.key.target);

  const uint32_t number = filedKeys_.Find(key.key);
  if (number == FiledKeys::kNone) return -1;
  Filed& filed = filed_[number];
  lastFiled_ = number;
  // The first node filed is the answer whenever it is valid.
  if (filed.first >= 0 && filed.first < p &&
      nodes[static_cast<size_t>(filed.first)].Validated == Validation::Valid) {
    return filed.first;
  }
  if (filed.seen != epoch_) {
    filed.seen = epoch_;
    filed.invalid = 0;
  }
  for (size_t k = filed.invalid; k < filed.nodes.size(); ++k) {
    const int32_t i = filed.nodes[k];
    if (i >= p) break;
    if (nodes[static_cast<size_t>(i)].Validated == Validation::Valid) return i;
    if (k == filed.invalid) ++filed.invalid;
  }
  return -1;
}

void DuplicateIndex::NoteValidated(int32_t n) {
  if (n < filedUpTo_) ++epoch_;
}

void DuplicateIndex::Clear() {
  directories_.Clear();
  remoteLocations_.Clear();
  filedKeys_.Clear();
  filed_.clear();
  waiting_.clear();
  filedUpTo_ = 0;
  lastLookedUp_ = -1;
  lastFiled_ = kNotFiled;
  ++epoch_;
}

}  // namespace velquin::webtrail
