#include "webtrail/engine/duplicate_index.h"

#include <algorithm>
#include <cstring>

namespace velquin::webtrail {

namespace {

void AppendCounted(std::string& key, const std::string& text) {
  const uint32_t size = static_cast<uint32_t>(text.size());
  key.append(reinterpret_cast<const char*>(&size), sizeof size);
  key.append(text);
}

void AppendNumber(std::string& key, char kind, uint32_t number) {
  key.push_back(kind);
  key.append(reinterpret_cast<const char*>(&number), sizeof number);
}

}  // namespace

void DuplicateIndex::MakeKey(const LinkRecord& node, NodeKey& key) {
  key.bytes.clear();
  AppendCounted(key.bytes, node.Protocol);
  AppendCounted(key.bytes, node.Host);
  AppendCounted(key.bytes, node.Name);
  key.targetSize = key.bytes.size();
  key.hasPlace = true;
  if (node.Protocol.empty() && node.Location.empty()) {
    // A reference that names no file ("javascript:...", "tel:..."): the
    // same text is the same target.
    AppendNumber(key.bytes, 'S', 0);
  } else if (node.Protocol.empty()) {
    const std::optional<uint32_t> directory = directories_.Find(node.Location);
    if (!directory) {
      key.hasPlace = false;
      return;
    }
    AppendNumber(key.bytes, 'D', *directory);
  } else {
    auto [entry, added] = remoteLocations_.emplace(
        node.Location, static_cast<uint32_t>(remoteLocations_.size()));
    AppendNumber(key.bytes, 'R', entry->second);
  }
}

void DuplicateIndex::File(const std::vector<LinkRecord>& nodes, int32_t i, const NodeKey& key) {
  const LinkRecord& node = nodes[static_cast<size_t>(i)];
  if (!key.hasPlace) {
    Waiting& waiting = waiting_[key.Target()];
    waiting.nodes.push_back(i);
    // A node waits because its directory is missing, so it is not valid
    // unless noted later: no recheck is owed for it.
    if (node.Validated == Validation::Valid) waiting.checked = 0;
    return;
  }
  auto entry = filed_.find(key.bytes);
  if (entry == filed_.end()) entry = filed_.emplace(key.bytes, Filed{}).first;
  std::vector<int32_t>& list = entry->second.nodes;
  list.insert(std::upper_bound(list.begin(), list.end(), i), i);
}

// A node filed while its directory was missing matches once the directory
// exists; it only matters while it is valid. Waiting nodes are invalid unless
// noted, so a target is rechecked once per epoch, or every time while a valid
// node still waits for its directory.
void DuplicateIndex::RecheckWaiting(const std::vector<LinkRecord>& nodes,
                                    const std::string& target, int32_t p) {
  auto entry = waiting_.find(target);
  if (entry == waiting_.end() || entry->second.checked == epoch_) return;
  std::vector<int32_t>& waiting = entry->second.nodes;
  bool settled = true;
  size_t k = 0;
  while (k < waiting.size() && waiting[k] < p) {
    const int32_t i = waiting[k];
    const LinkRecord& node = nodes[static_cast<size_t>(i)];
    if (node.Validated == Validation::Valid && directories_.Find(node.Location)) {
      waiting.erase(waiting.begin() + static_cast<ptrdiff_t>(k));
      NodeKey key;
      MakeKey(node, key);
      File(nodes, i, key);
    } else {
      if (node.Validated == Validation::Valid) settled = false;
      ++k;
    }
  }
  if (k < waiting.size()) settled = false;
  entry->second.checked = settled ? epoch_ : 0;
}

int32_t DuplicateIndex::FindDuplicate(const std::vector<LinkRecord>& nodes, int32_t stored,
                                      int32_t p) {
  if (p <= 0 || p >= stored || static_cast<size_t>(stored) > nodes.size()) return -1;
  for (; filedUpTo_ < p; ++filedUpTo_) {
    if (filedUpTo_ == lastLookedUp_) {
      File(nodes, filedUpTo_, lastKey_);
    } else {
      MakeKey(nodes[static_cast<size_t>(filedUpTo_)], scratch_);
      File(nodes, filedUpTo_, scratch_);
    }
  }

  MakeKey(nodes[static_cast<size_t>(p)], lastKey_);
  lastLookedUp_ = p;
  const NodeKey& key = lastKey_;
  if (!key.hasPlace) return -1;  // a directory that does not exist matches nothing
  if (!waiting_.empty()) RecheckWaiting(nodes, key.Target(), p);

  auto entry = filed_.find(key.bytes);
  if (entry == filed_.end()) return -1;
  Filed& filed = entry->second;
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
  remoteLocations_.clear();
  filed_.clear();
  waiting_.clear();
  filedUpTo_ = 0;
  lastLookedUp_ = -1;
  ++epoch_;
}

}  // namespace velquin::webtrail
