/*
 * Reads two snapshot files into numbered sets of targets and sorts the differences between them
 * into broken, repaired, appeared and disappeared. ReadTargets runs once per file, on two threads,
 * turning rows into target ids, broken flags and child-to-parent links. CompareSnapshots then
 * looks each target's text up in the other set, since ids mean something only within their own
 * snapshot. LinkingDocuments fills the result entries last: Choose must have seen every wanted
 * target before Fill walks the links.
 */
#include "webtrail/engine/snapshot_compare.h"

#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/text_edges.h"
#include "webtrail/engine/link_target.h"
#include "webtrail/engine/local_lookup.h"
#include "webtrail/engine/snapshot_file.h"
#include "webtrail/engine/text_lines.h"

namespace velquin::webtrail {
namespace {

constexpr int64_t kLinesPerBlock = 11;
constexpr uint32_t kNoTarget = UINT32_MAX;

// The targets of one snapshot, numbered in the order of their first row.
struct SnapshotTargets {
  std::unordered_map<std::string, uint32_t> ids;
  // Pointers to the keys stay good while ids grows, because rehashing an unordered_map does not
  // move its elements.
  std::vector<const std::string*> texts;  // by id: the keys of ids
  std::vector<bool> broken;               // by id
  // (target, the target of its parent row) for every row that has a parent.
  std::vector<std::pair<uint32_t, uint32_t>> links;

  // Gives a repeated text the id it got first. A new text takes the current size of texts as its
  // id, so texts and broken must grow together here.
  uint32_t Intern(std::string text) {
    auto [at, added] = ids.try_emplace(std::move(text), static_cast<uint32_t>(texts.size()));
    if (added) {
      texts.push_back(&at->first);
      broken.push_back(false);
    }
    return at->second;
  }
};

std::string ReaderFaultText(int code) {
  std::string what = "ERROR " + std::to_string(code) + ": " + SnapshotErrorText(code);
  if (code == kErrOverflow) return "a Level or Size value out of range (" + what + ")";
  if (code == kErrTypeMismatch) return "a Parsed value that is not a number (" + what + ")";
  return what;
}

bool ReadTargets(const std::string& path, SnapshotTargets& targets, SnapshotFault& fault) {
  auto fail = [&](int64_t line, std::string text) {
    fault = SnapshotFault{path, line, std::move(text)};
    return false;
  };
  TextLineReader file;
  if (int code = file.Open(path)) {
    return fail(0, "ERROR " + std::to_string(code) + ": " + SnapshotErrorText(code));
  }
  SnapshotRecord record;
  std::string base;
  std::vector<uint32_t> lastAtLevel;
  bool first = true;
  while (!file.AtEnd()) {
    // LineNumber counts the lines already read: after one block of 11 it is 11, so the next block
    // starts at 12 and, ending at 22, counts 22 - 12 + 1 = 11 lines.
    const int64_t start = file.LineNumber() + 1;
    if (int code = ReadSnapshotRecord(file, record)) {
      return fail(file.LineNumber(), ReaderFaultText(code));
    }
    const int64_t lines = file.LineNumber() - start + 1;
    if (lines != kLinesPerBlock) {
      // A short block at the end of the file is reported as cut off; any other wrong length gets
      // the message with its line range.
      if (file.AtEnd() && lines < kLinesPerBlock) {
        return fail(file.LineNumber(),
                    "the file ends inside the block that begins at line " + std::to_string(start));
      }
      return fail(file.LineNumber(), "the block of lines " + std::to_string(start) + " to " +
                                        std::to_string(file.LineNumber()) + " has " +
                                        std::to_string(lines) + " lines, not 11");
    }
    std::string_view protocol = record.Protocol;
    if (protocol.size() >= 3 && protocol.substr(protocol.size() - 3) == "://") {
      protocol.remove_suffix(3);
    }
    // The first row's location becomes the base for every row's target text, its own included, so
    // it has to be set before the first TargetText call.
    if (first) {
      base = WithSlash(RemoveDotSegments(record.Location));
      first = false;
    }
    const uint32_t id =
        targets.Intern(TargetText(protocol, record.Host, record.Location, record.Name, base));
    // The flag is only ever raised, so a later row of the same target without a Validated value
    // does not clear it.
    if (!record.Validated.empty()) targets.broken[id] = true;
    const int level = record.Level;
    // lastAtLevel holds the latest target seen at each level. For rows of levels 0, 1, 2, 1 the
    // fourth row finds its parent in slot 0, the root, not in the row before it.
    if (level > 0 && static_cast<size_t>(level - 1) < lastAtLevel.size() &&
        lastAtLevel[static_cast<size_t>(level - 1)] != kNoTarget) {
      targets.links.emplace_back(id, lastAtLevel[static_cast<size_t>(level - 1)]);
    }
    if (level >= 0) {
      if (static_cast<size_t>(level) >= lastAtLevel.size()) {
        lastAtLevel.resize(static_cast<size_t>(level) + 1, kNoTarget);
      }
      lastAtLevel[static_cast<size_t>(level)] = id;
    }
  }
  // The loop ends on AtEnd alone, so a read error is looked for separately before the targets
  // count as complete.
  if (file.Error() != 0) {
    return fail(file.LineNumber(), ReaderFaultText(file.Error()));
  }
  return true;
}

// Gives each chosen target of one snapshot its linking documents.
class LinkingDocuments {
 public:
  explicit LinkingDocuments(const SnapshotTargets& targets)
      : targets_(targets), chosen_(targets.texts.size(), nullptr) {}

  // Keeps the address of into until Fill, so the vector that holds it must not be resized in
  // between.
  void Choose(uint32_t id, ComparedTarget& into) {
    into.target = *targets_.texts[id];
    chosen_[id] = &into;
  }

  void Fill() {
    std::unordered_set<uint64_t> seen;
    for (const auto& [target, parent] : targets_.links) {
      ComparedTarget* into = chosen_[target];
      if (!into) continue;
      // Packs the pair into one key, target in the high 32 bits and parent in the low: target 1
      // with parent 2 gives 4294967298. Repeated links are dropped and the first one's place in
      // row order is kept.
      if (seen.insert((static_cast<uint64_t>(target) << 32) | parent).second) {
        into->linkedFrom.push_back(*targets_.texts[parent]);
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
  // beforeRead, before and beforeFault belong to the other thread until this join.
  reader.join();
  if (!beforeRead || !afterRead) {
    // When both files fail, the older one's fault is reported.
    fault = !beforeRead ? beforeFault : afterFault;
    return false;
  }

  enum class Group { None, Broken, Repaired, Appeared };
  std::vector<Group> groups(after.texts.size(), Group::None);
  size_t counts[4] = {0, 0, 0, 0};
  for (uint32_t id = 0; id < after.texts.size(); ++id) {
    auto old = before.ids.find(*after.texts[id]);
    const bool known = old != before.ids.end();
    const bool wasBroken = known && before.broken[old->second];
    Group group = Group::None;
    // The broken test comes before the unknown one, so a target that is both new and broken lands
    // in Broken, not Appeared.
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
  // The groups get their final sizes before any Choose, which keeps the stored addresses valid.
  comparison.broken.resize(counts[static_cast<size_t>(Group::Broken)]);
  comparison.repaired.resize(counts[static_cast<size_t>(Group::Repaired)]);
  comparison.appeared.resize(counts[static_cast<size_t>(Group::Appeared)]);
  LinkingDocuments afterDocuments(after);
  size_t next[4] = {0, 0, 0, 0};
  for (uint32_t id = 0; id < after.texts.size(); ++id) {
    std::vector<ComparedTarget>* into = nullptr;
    switch (groups[id]) {
      case Group::Broken: into = &comparison.broken; break;
      case Group::Repaired: into = &comparison.repaired; break;
      case Group::Appeared: into = &comparison.appeared; break;
      case Group::None: continue;
    }
    // next holds each group's next free slot, so entries follow the newer snapshot's id order.
    afterDocuments.Choose(id, (*into)[next[static_cast<size_t>(groups[id])]++]);
  }
  afterDocuments.Fill();

  LinkingDocuments beforeDocuments(before);
  // Counted first for the same reason: disappeared must have its full size before Choose takes
  // addresses into it.
  size_t gone = 0;
  for (uint32_t id = 0; id < before.texts.size(); ++id) gone += !after.ids.count(*before.texts[id]);
  comparison.disappeared.resize(gone);
  gone = 0;
  for (uint32_t id = 0; id < before.texts.size(); ++id) {
    if (!after.ids.count(*before.texts[id])) beforeDocuments.Choose(id, comparison.disappeared[gone++]);
  }
  beforeDocuments.Fill();
  return true;
}

}  // namespace velquin::webtrail
