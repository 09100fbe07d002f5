#include "webtrail/engine/remotecheck/tree_remote_check.h"

#include <vector>

namespace velquin::webtrail {

std::string RemoteCheckProgressText(size_t done, size_t total) {
  return "Checking remote links: " + std::to_string(done) + " of " + std::to_string(total) + "...";
}

std::string RemoteCheckDoneText(const RemoteTally& tally) {
  return "Remote links checked: " + std::to_string(tally.good) + " good, " +
         std::to_string(tally.broken) + " broken, " + std::to_string(tally.unchecked) +
         " unchecked";
}

namespace {

// In the window a remote node stays unchecked until it is read (Remote mode
// accepts it then, and a node that is no longer unchecked is not read): a
// good target marks valid only its nodes that were read, and takes the
// broken mark of an earlier check off the others.
void MarkTreeRemoteResults(LinkTable& table, const std::vector<RemoteTarget>& targets) {
  for (const RemoteTarget& target : targets) {
    for (int32_t n : target.nodes) {
      LinkRecord& node = table[n];
      switch (target.result.outcome) {
        case LinkOutcome::Broken: node.Validated = Validation::Broken; break;
        case LinkOutcome::Good:
          node.Validated = node.Parsed ? Validation::Valid : Validation::Unchecked;
          break;
        case LinkOutcome::Unchecked: break;
      }
    }
  }
}

}  // namespace

std::optional<RemoteTally> TreeRemoteCheck::Run(LinkTable& table, const LinkCheckSettings& settings,
                                                const RemoteQueryOf& queryOf,
                                                const std::function<bool()>& stopRequested) {
  std::vector<RemoteTarget> targets = CollectRemoteTargets(table, queryOf, {});
  size_t asked = 0;
  for (const RemoteTarget& target : targets) asked += target.fetchable ? 1 : 0;
  if (asked > 0) {
    if (std::string why = checker_.Unavailable(); !why.empty()) {
      ui_.setStatus("Cannot check remote links: " + why);
      return std::nullopt;
    }
  }
  ui_.setStatus(RemoteCheckProgressText(0, asked));
  CheckRemoteTargets(targets, checker_, settings, {}, [&](size_t done, size_t total) {
    ui_.setStatus(RemoteCheckProgressText(done, total));
    ui_.yield();
    if (stopRequested && stopRequested()) checker_.Stop();
  });
  MarkTreeRemoteResults(table, targets);
  for (const RemoteTarget& target : targets) {
    for (int32_t n : target.nodes) results_[n] = target.result;
  }
  const RemoteTally tally = TallyRemoteTargets(targets);
  ui_.setStatus(stopRequested && stopRequested() ? std::string(kRemoteCheckInterrupted)
                                                 : RemoteCheckDoneText(tally));
  return tally;
}

std::string TreeRemoteCheck::ResultText(int32_t node) const {
  auto found = results_.find(node);
  return found == results_.end() ? std::string() : found->second.reason;
}

}  // namespace velquin::webtrail
