/*
 * Walks the link table once in node order and files each link under its target's text, counting
 * links as it goes. Exclusion, unreadable targets, remote links and broken local ones are tried in
 * that order and the first that fits decides; a missing anchor is judged separately before them.
 * Linking documents are held as numbers during the walk and become names only when the groups are
 * handed over. Results of a remote check are matched by URL text, so the URL built for a link must
 * be spelled as the one that was checked.
 */
#include "webtrail/check/check_report.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "webtrail/check/fragment_reach.h"
#include "webtrail/check/linking_documents.h"
#include "webtrail/engine/html/document_anchors.h"
#include "webtrail/engine/local/local_lookup.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/tree/link_target.h"

namespace velquin::webtrail {
namespace {

// Gathers the links of one kind by target, keeping the order of first sight.
// document is the linking document's number (LinkingDocuments), -1 for none.
class TargetGroups {
 public:
  // The first link to a target fixes its level and reason; later ones only raise the count and may
  // add a document. Links from documents 4, 4 and 7 give links 3 and the documents 4 and 7.
  void Add(std::string target, int32_t level, int32_t document, std::string reason = {}) {
    // The stored value is the position the target will get if it is new. From here on target may
    // have been moved from, so the text is read back from the map's key.
    auto [at, added] = index_.try_emplace(std::move(target), targets_.size());
    if (added) {
      targets_.push_back(ReportedTarget{at->first, level, 0, {}, std::move(reason), std::nullopt});
      documents_.emplace_back();
    }
    const size_t which = at->second;
    ++targets_[which].links;
    // Target position in the high half and document in the low half: position 2 and document 5
    // give 0x200000005. The set thus finds a repeated document without searching the target's
    // list.
    const uint64_t pair = (static_cast<uint64_t>(which) << 32) | static_cast<uint32_t>(document);
    if (document >= 0 && seen_.insert(pair).second) documents_[which].push_back(document);
  }

  // Moves the list out while the index keeps its old positions, so call it once, after the last
  // Add.
  std::vector<ReportedTarget> Take(const LinkingDocuments& names) {
    for (size_t i = 0; i < targets_.size(); ++i) {
      for (int32_t document : documents_[i]) targets_[i].linkedFrom.push_back(names.Name(document));
    }
    return std::move(targets_);
  }

 private:
  std::unordered_map<std::string, size_t> index_;
  std::vector<ReportedTarget> targets_;
  std::vector<std::vector<int32_t>> documents_;
  std::unordered_set<uint64_t> seen_;
};

// The anchors of each document the traversal noted none for, read here
// once: those it noted are used by ReachOfFragments.
class AnchorBook {
 public:
  // defaultDocuments is held by reference and must outlive the book.
  AnchorBook(const std::vector<std::string>& defaultDocuments, int64_t maxDocumentSize)
      : defaultDocuments_(defaultDocuments), maxDocumentSize_(maxDocumentSize) {}

  // The anchors of the local document that node names, or null when it is
  // no document that has anchors (not found, not HTML).
  const DocumentAnchors* For(const LinkRecord& node) {
    std::string key = node.Location;
    key += '\n';
    key += node.Name;
    auto known = files_.find(key);
    if (known == files_.end()) {
      LocalLookup found = LookUpLocalFile(node.Location, node.Name, defaultDocuments_);
      std::string file;
      if (found.result == LocalLookup::Result::Found && IsParsableFile(found.file)) {
        // Otherwise file stays empty, and the empty entry is remembered so that the lookup is not
        // repeated for other links to the same place.
        file = std::move(found.file);
      }
      known = files_.emplace(std::move(key), std::move(file)).first;
    }
    if (known->second.empty()) return nullptr;
    // A second map by file, because different locations and names can lead to one file, such as a
    // directory and its default document. It is then read once.
    auto read = anchors_.find(known->second);
    if (read == anchors_.end()) {
      read = anchors_
                 .emplace(known->second, std::make_unique<DocumentAnchors>(
                                             ReadDocumentAnchors(known->second, maxDocumentSize_)))
                 .first;
    }
    // A failed reading stays in the map as well: it gives null each time without another try.
    return read->second->error == 0 ? read->second.get() : nullptr;
  }

 private:
  const std::vector<std::string>& defaultDocuments_;
  const int64_t maxDocumentSize_;
  std::unordered_map<std::string, std::string> files_;  // Location "\n" Name -> file
  std::unordered_map<std::string, std::unique_ptr<DocumentAnchors>> anchors_;
};

// A link that repeats an unreadable target is unreadable too: it was only
// not tried again.
int UnreadableError(const LinkTraversal& traversal, const LinkRecord& node, int32_t n) {
  const int err = traversal.UnreadableError(n);
  return err != 0 || node.Reference < 0 ? err : traversal.UnreadableError(node.Reference);
}

// The results of a remote check by URL.
using RemoteResults = std::unordered_map<std::string_view, const LinkCheckResult*>;

// The keys are views into the URLs of checked and the values point into it, so that vector must
// stay alive and unchanged while the map is used. For a URL listed twice the first result stays.
// Null gives an empty map.
RemoteResults ResultsByUrl(const std::vector<RemoteTarget>* checked) {
  RemoteResults results;
  if (checked) {
    for (const RemoteTarget& target : *checked) results.emplace(target.url, &target.result);
  }
  return results;
}

}  // namespace

CheckReport BuildCheckReport(const LinkTable& table, const LinkTraversal& traversal,
                             const std::string& base, const LinkFragments* fragments,
                             const std::vector<RemoteTarget>* remote) {
  CheckReport report;
  CheckCounts& counts = report.counts;
  TargetGroups broken, remoteGroup, excluded, brokenAnchors, unreadable;
  const RemoteResults remoteResults = ResultsByUrl(remote);
  LinkingDocuments documents(table, traversal.DefaultDocuments(), base,
                             [&traversal](int32_t node) { return traversal.FileRead(node); });
  const int32_t highest = table.HighestNode();
  // Counts the whole table, including the nodes the loop skips as repeated.
  counts.nodes = highest + 1;
  std::optional<AnchorBook> book;
  std::vector<FragmentReach> reach;
  if (fragments) {
    book.emplace(traversal.DefaultDocuments(), traversal.MaxDocumentSize());
    reach = ReachOfFragments(table, traversal, *fragments, traversal.Jobs());
  }
  size_t nextFragment = 0;  // the fragments are in node order
  for (int32_t n = 0; n <= highest; ++n) {
    const int32_t from = documents.DocumentOf(n);
    // The same links again, from a document read a second time.
    if (documents.FoundInARepeatedReading(n, from)) continue;
    const LinkRecord& node = table[n];
    if (fragments) {
      // Moves one cursor along with n instead of searching for each node. Fragments of a node
      // skipped above are still waiting here: if node 5 was skipped, its fragments are passed over
      // at node 6 by the test for n.
      for (; nextFragment < fragments->Size() && fragments->Node(nextFragment) <= n;
           ++nextFragment) {
        if (fragments->Node(nextFragment) != n) continue;
        const std::string_view fragment = fragments->Fragment(nextFragment);
        // Only a link to a valid local target can lack just its anchor; a broken one is reported
        // as broken below.
        if (node.Validated != Validation::Valid || !node.Protocol.empty()) continue;
        if (reach[nextFragment] == FragmentReach::Reached) continue;
        // The traversal noted no anchors for this document, so it is read now. If it cannot be
        // read or has none to offer, the link is not counted as broken.
        if (reach[nextFragment] == FragmentReach::Unknown) {
          const DocumentAnchors* anchors = book->For(node);
          if (!anchors || ReachesAnchor(*anchors, fragment)) continue;
        }
        ++counts.brokenAnchors;
        brokenAnchors.Add(TargetText(node, base) + "#" + std::string(fragment), node.Level, from);
      }
    }
    // The first branch that fits takes the link, so an excluded remote link counts as excluded and
    // not as remote.
    if (traversal.IsExcluded(n)) {
      ++counts.excluded;
      excluded.Add(TargetText(node, base), node.Level, from);
    } else if (const int err = UnreadableError(traversal, node, n); err != 0) {
      ++counts.unreadableLinks;
      unreadable.Add(TargetText(node, base), node.Level, from, std::strerror(err));
    } else if (!node.Protocol.empty()) {
      // Broken only once remote links were checked: with the reason. The
      // target is the URL asked, with the link's query.
      std::string target = RemoteUrl(node, traversal.RemoteQuery(n));
      ++counts.remote;
      // Passed as a copy, since the text is needed again for the lookup and the broken group.
      remoteGroup.Add(target, node.Level, from);
      if (node.Validated == Validation::Broken) {
        ++counts.brokenLinks;
        // Looked up before target is moved away in the next statement.
        auto checked = remoteResults.find(target);
        broken.Add(std::move(target), node.Level, from,
                   checked == remoteResults.end() ? std::string() : checked->second->reason);
      }
    } else if (node.Validated == Validation::Broken) {
      ++counts.brokenLinks;
      broken.Add(TargetText(node, base), node.Level, from, std::string(traversal.BrokenReason(n)));
    } else if (node.Validated == Validation::Unchecked) {
      // Only counted: these links appear in no group of the report.
      ++counts.unchecked;
    }
  }
  report.broken = broken.Take(documents);
  report.brokenAnchors = brokenAnchors.Take(documents);
  report.remote = remoteGroup.Take(documents);
  if (remote) {
    report.remoteChecked = true;
    report.remoteTally = TallyRemoteTargets(*remote);
    for (ReportedTarget& target : report.remote) {
      auto checked = remoteResults.find(target.target);
      // A remote target without a result gets a default one, so remoteCheck is set for each remote
      // target whenever remote results were passed in.
      target.remoteCheck = checked == remoteResults.end() ? LinkCheckResult{} : *checked->second;
    }
  }
  report.excluded = excluded.Take(documents);
  report.unreadable = unreadable.Take(documents);
  return report;
}

}  // namespace velquin::webtrail
