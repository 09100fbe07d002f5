#include "webtrail/engine/snapshots/snapshot_compare.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/error_codes.h"
#include "platform/text_edges.h"
#include "platform/text_lines.h"
#include "webtrail/engine/html/url_parts.h"
#include "webtrail/engine/snapshots/snapshot_file.h"
#include "webtrail/engine/snapshots/target_numbers.h"
#include "webtrail/engine/tree/link_target.h"

namespace velquin::webtrail {
namespace {

constexpr int64_t kLinesPerBlock = kSnapshotBlockLines;

// The targets of one snapshot, numbered in the order of their first row.
struct SnapshotTargets {
  TargetNumbers numbers;
  std::vector<bool> broken;  // by number
  // (target, the target of its parent row) for every row that has a parent.
  std::vector<std::pair<uint32_t, uint32_t>> links;

  uint32_t Count() const { return static_cast<uint32_t>(numbers.Count()); }
};

std::string ReaderFaultText(int code) {
  std::string what = "ERROR " + std::to_string(code) + ": " + SnapshotErrorText(code);
  if (code == kErrOverflow) return "a number value out of range (" + what + ")";
  if (code == kErrTypeMismatch) {
    return "a Level, Size, Validated or Parsed value that is not a whole decimal number (" + what +
           ")";
  }
  if (code == kErrLineTooLong) {
    return "a line longer than " + std::to_string(kLongestSnapshotLine) + " bytes (" + what + ")";
  }
  return what;
}

// Empty when a row of level may follow one of previousLevel in a tree: the
// root comes first, at level 0, and every later row is a child of the row
// before it or of one of that row's parents. Else what is wrong; a level
// out of the tree would give rows the wrong linking documents.
std::string LevelProblem(int64_t level, int64_t previousLevel, bool first) {
  if (first) {
    if (level == 0) return {};
    return "a Level of " + std::to_string(level) + ", but the first row is the root, of level 0";
  }
  if (level >= 1 && level <= previousLevel + 1) return {};
  return "a Level of " + std::to_string(level) + ", out of the tree: after a row of level " +
         std::to_string(previousLevel) + " it is 1 to " + std::to_string(previousLevel + 1);
}

// What the comparison keeps of one row.
struct RowTarget {
  std::string target;
  size_t hash = 0;  // of target
  int level = 0;
  bool broken = false;
};
using RowBatch = std::vector<RowTarget>;
constexpr size_t kRowsPerBatch = 4096;
constexpr size_t kBatchesAhead = 16;

// Hands batches of rows from the thread that reads them to the one that
// numbers their targets, holding at most kBatchesAhead between them.
class RowBatches {
 public:
  void Put(RowBatch batch) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return ready_.size() < kBatchesAhead; });
    ready_.push_back(std::move(batch));
    changed_.notify_all();
  }
  void Finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    changed_.notify_all();
  }
  // False when every batch has been taken and no more will come.
  bool Take(RowBatch& batch) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
    if (ready_.empty()) return false;
    batch = std::move(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<RowBatch> ready_;
  bool finished_ = false;
};

// Reads every row of the snapshot at path into batches. False, with fault
// set, when the file cannot be read or is no snapshot.
bool ReadRows(const std::string& path, RowBatches& batches, SnapshotFault& fault) {
  auto fail = [&](int64_t line, std::string text) {
    fault = SnapshotFault{path, line, std::move(text)};
    return false;
  };
  TextLineReader file;
  if (int code = OpenSnapshot(file, path)) {
    return fail(0, "ERROR " + std::to_string(code) + ": " + SnapshotErrorText(code));
  }
  SnapshotRecord record;
  std::string base;
  bool first = true;
  int previousLevel = 0;
  RowBatch batch;
  batch.reserve(kRowsPerBatch);
  while (!file.AtEnd()) {
    const int64_t start = file.LineNumber() + 1;
    // A block has its eleven lines: a file that is no snapshot ends here.
    if (int code = ReadSnapshotRecord(file, record, kLinesPerBlock)) {
      if (code == kErrBlockNotEnded && file.AtEnd() && file.Error() == 0) {
        return fail(file.LineNumber(),
                    "the file ends inside the block that begins at line " + std::to_string(start));
      }
      if (code == kErrBlockNotEnded) {
        return fail(file.LineNumber(), "the block that begins at line " + std::to_string(start) +
                                           " has no Parsed line in its 11 lines");
      }
      return fail(file.LineNumber(), ReaderFaultText(code));
    }
    const int64_t lines = file.LineNumber() - start + 1;
    if (lines != kLinesPerBlock) {
      if (file.AtEnd() && lines < kLinesPerBlock) {
        return fail(file.LineNumber(),
                    "the file ends inside the block that begins at line " + std::to_string(start));
      }
      return fail(file.LineNumber(), "the block of lines " + std::to_string(start) + " to " +
                                         std::to_string(file.LineNumber()) + " has " +
                                         std::to_string(lines) + " lines, not 11");
    }
    if (std::string problem = LevelProblem(record.Level, previousLevel, first); !problem.empty()) {
      return fail(start, "the block of lines " + std::to_string(start) + " to " +
                             std::to_string(file.LineNumber()) + " has " + problem);
    }
    previousLevel = record.Level;
    std::string_view protocol = record.Protocol;
    if (protocol.size() >= 3 && protocol.substr(protocol.size() - 3) == "://") {
      protocol.remove_suffix(3);
    }
    if (first) {
      base = WithSlash(RemoveDotSegments(record.Location));
      first = false;
    }
    std::string target = TargetText(protocol, record.Host, record.Location, record.Name, base);
    const size_t hash = TargetNumbers::HashOf(target);
    batch.push_back({std::move(target), hash, record.Level, !record.Validated.empty()});
    if (batch.size() == kRowsPerBatch) {
      batches.Put(std::move(batch));
      batch = RowBatch();
      batch.reserve(kRowsPerBatch);
    }
  }
  if (file.Error() != 0) {
    return fail(file.LineNumber(), ReaderFaultText(file.Error()));
  }
  // A check always writes the root's block: an empty file is no snapshot.
  if (first) return fail(0, "the file is empty");
  if (!batch.empty()) batches.Put(std::move(batch));
  return true;
}

// Numbers the targets of one snapshot and links each row's target to its
// parent row's. The file is read on a thread of its own meanwhile.
bool ReadTargets(const std::string& path, SnapshotTargets& targets, SnapshotFault& fault) {
  RowBatches batches;
  bool read = false;
  std::thread reader([&] {
    read = ReadRows(path, batches, fault);
    batches.Finish();
  });
  std::vector<uint32_t> lastAtLevel;
  RowBatch batch;
  while (batches.Take(batch)) {
    for (RowTarget& row : batch) {
      const uint32_t id = targets.numbers.Number(std::move(row.target), row.hash);
      if (id == targets.broken.size()) targets.broken.push_back(false);
      if (row.broken) targets.broken[id] = true;
      const int level = row.level;
      if (level > 0 && static_cast<size_t>(level - 1) < lastAtLevel.size() &&
          lastAtLevel[static_cast<size_t>(level - 1)] != TargetNumbers::kNone) {
        targets.links.emplace_back(id, lastAtLevel[static_cast<size_t>(level - 1)]);
      }
      if (level >= 0) {
        if (static_cast<size_t>(level) >= lastAtLevel.size()) {
          lastAtLevel.resize(static_cast<size_t>(level) + 1, TargetNumbers::kNone);
        }
        lastAtLevel[static_cast<size_t>(level)] = id;
      }
    }
  }
  reader.join();
  return read;
}

// Gives each chosen target of one snapshot its linking documents.
class LinkingDocuments {
 public:
  explicit LinkingDocuments(const SnapshotTargets& targets)
      : targets_(targets), chosen_(targets.Count(), nullptr) {}

  void Choose(uint32_t id, ComparedTarget& into) {
    into.target = targets_.numbers.Text(id);
    chosen_[id] = &into;
  }

  void Fill() {
    std::unordered_set<uint64_t> seen;
    for (const auto& [target, parent] : targets_.links) {
      ComparedTarget* into = chosen_[target];
      if (!into) continue;
      if (seen.insert((static_cast<uint64_t>(target) << 32) | parent).second) {
        into->linkedFrom.push_back(targets_.numbers.Text(parent));
      }
    }
  }

 private:
  const SnapshotTargets& targets_;
  std::vector<ComparedTarget*> chosen_;
};

}  // namespace

bool CompareSnapshots(const std::string& older, const std::string& newer,
                      SnapshotComparison& comparison, SnapshotFault& fault) {
  comparison = SnapshotComparison{};
  SnapshotTargets before, after;
  SnapshotFault beforeFault, afterFault;
  bool beforeRead = false;
  // The two files are read side by side.
  std::thread reader([&] { beforeRead = ReadTargets(older, before, beforeFault); });
  const bool afterRead = ReadTargets(newer, after, afterFault);
  reader.join();
  if (!beforeRead || !afterRead) {
    fault = !beforeRead ? beforeFault : afterFault;
    return false;
  }

  // The same target's number in the other snapshot, or kNone.
  auto numberIn = [](const SnapshotTargets& in, const SnapshotTargets& from, uint32_t id) {
    return in.numbers.Find(from.numbers.Text(id), from.numbers.Hash(id));
  };
  enum class Group { None, Broken, Repaired, Appeared };
  std::vector<Group> groups(after.Count(), Group::None);
  size_t counts[4] = {0, 0, 0, 0};
  for (uint32_t id = 0; id < after.Count(); ++id) {
    const uint32_t old = numberIn(before, after, id);
    const bool known = old != TargetNumbers::kNone;
    const bool wasBroken = known && before.broken[old];
    Group group = Group::None;
    if (after.broken[id] && !wasBroken) {
      group = Group::Broken;
    } else if (!after.broken[id] && wasBroken) {
      group = Group::Repaired;
    } else if (!known) {
      group = Group::Appeared;
    }
    groups[id] = group;
    ++counts[static_cast<size_t>(group)];
  }
  comparison.broken.resize(counts[static_cast<size_t>(Group::Broken)]);
  comparison.repaired.resize(counts[static_cast<size_t>(Group::Repaired)]);
  comparison.appeared.resize(counts[static_cast<size_t>(Group::Appeared)]);
  LinkingDocuments afterDocuments(after);
  size_t next[4] = {0, 0, 0, 0};
  for (uint32_t id = 0; id < after.Count(); ++id) {
    std::vector<ComparedTarget>* into = nullptr;
    switch (groups[id]) {
      case Group::Broken: into = &comparison.broken; break;
      case Group::Repaired: into = &comparison.repaired; break;
      case Group::Appeared: into = &comparison.appeared; break;
      case Group::None: continue;
    }
    afterDocuments.Choose(id, (*into)[next[static_cast<size_t>(groups[id])]++]);
  }
  afterDocuments.Fill();

  LinkingDocuments beforeDocuments(before);
  std::vector<uint32_t> gone;
  for (uint32_t id = 0; id < before.Count(); ++id) {
    if (numberIn(after, before, id) == TargetNumbers::kNone) gone.push_back(id);
  }
  comparison.disappeared.resize(gone.size());
  for (size_t i = 0; i < gone.size(); ++i)
    beforeDocuments.Choose(gone[i], comparison.disappeared[i]);
  beforeDocuments.Fill();
  return true;
}

}  // namespace velquin::webtrail
