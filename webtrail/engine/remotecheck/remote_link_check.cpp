/*
 * Gathers the remote links of a table into distinct URLs, has each fetchable one answered by the
 * cache or the checker, and carries the outcomes back to the nodes. The list of targets is what
 * links the steps: it is collected first, then checked, and only then applied or tallied. Its node
 * numbers hold only for the table they were collected from.
 */
#include "webtrail/engine/remotecheck/remote_link_check.h"

#include <unordered_map>

#include "platform/text_case.h"
#include "webtrail/engine/tree/link_target.h"

namespace velquin::webtrail {
namespace {

bool IsWebScheme(std::string_view protocol) {
  return EqualsIgnoringCase(protocol, "http") || EqualsIgnoringCase(protocol, "https");
}

}  // namespace

std::string RemoteUrl(const LinkRecord& node, std::string_view query) {
  std::string url = TargetText(node, {});
  url += query;
  return url;
}

std::vector<RemoteTarget> CollectRemoteTargets(const LinkTable& table, const RemoteQueryOf& queryOf,
                                               const std::function<bool(int32_t node)>& skip) {
  std::vector<RemoteTarget> targets;
  std::unordered_map<std::string, size_t> seen;
  for (int32_t n = 0; n <= table.HighestNode(); ++n) {
    const LinkRecord& node = table[n];
    // Only an empty Protocol or skip leaves a node out. A link of another scheme, such as mailto,
    // stays in as a target that is not fetchable and so counts as unchecked.
    if (node.Protocol.empty() || (skip && skip(n))) continue;
    std::string url = RemoteUrl(node, queryOf ? queryOf(n) : std::string_view());
    // targets.size() is the place a new target is about to take; for a URL already seen, at keeps
    // the earlier place. Nodes 0, 1 and 2 with the URLs A, B and A give two targets, A with nodes
    // 0 and 2 and B with node 1.
    auto [at, added] = seen.try_emplace(url, targets.size());
    if (added) {
      RemoteTarget target;
      target.fetchable = IsWebScheme(node.Protocol) && !node.Host.empty();
      if (!target.fetchable) target.result.reason = "not an http or https link";
      target.url = std::move(url);
      targets.push_back(std::move(target));
    }
    targets[at->second].nodes.push_back(n);
  }
  return targets;
}

void CheckRemoteTargets(std::vector<RemoteTarget>& targets, RemoteLinkChecker& checker,
                        const LinkCheckSettings& settings, const RemoteCheckCacheUse& cacheUse,
                        const std::function<void(size_t done, size_t total)>& done) {
  std::vector<std::string> urls;
  std::vector<size_t> asked;  // indexes into targets
  for (size_t i = 0; i < targets.size(); ++i) {
    RemoteTarget& target = targets[i];
    if (!target.fetchable) continue;
    if (cacheUse.cache) {
      if (auto kept = cacheUse.cache->Fresh(target.url, cacheUse.now, cacheUse.maxAge)) {
        target.result = std::move(*kept);
        target.fromCache = true;
        continue;
      }
    }
    urls.push_back(target.url);
    asked.push_back(i);
  }
  // Progress is measured against the URLs really asked, without those from the cache or not
  // fetchable.
  const size_t total = urls.size();
  std::vector<LinkCheckResult> results;
  if (!urls.empty()) {
    results = checker.CheckLinks(urls, settings, [&](size_t count) {
      if (done) done(count, total);
    });
  }
  // asked[k] is the target that urls[k] came from: if target 0 is cached, 1 is not fetchable and 2
  // is asked, results[0] goes to targets[2]. The second bound covers a checker that returns fewer
  // results than URLs.
  for (size_t k = 0; k < asked.size() && k < results.size(); ++k) {
    RemoteTarget& target = targets[asked[k]];
    target.result = std::move(results[k]);
    // Bad results are passed on too, since Remember then forgets what the cache held for the URL.
    if (cacheUse.cache) cacheUse.cache->Remember(target.url, target.result, cacheUse.now);
  }
}

void ApplyRemoteResults(LinkTable& table, const std::vector<RemoteTarget>& targets) {
  for (const RemoteTarget& target : targets) {
    // Nothing was learned about these links, so their nodes keep the mark they had.
    if (target.result.outcome == LinkOutcome::Unchecked) continue;
    const Validation mark =
        target.result.outcome == LinkOutcome::Good ? Validation::Valid : Validation::Broken;
    for (int32_t n : target.nodes) table[n].Validated = mark;
  }
}

// Counts URLs, not nodes: a broken URL that five nodes link to adds 1.
RemoteTally TallyRemoteTargets(const std::vector<RemoteTarget>& targets) {
  RemoteTally tally;
  for (const RemoteTarget& target : targets) {
    switch (target.result.outcome) {
      case LinkOutcome::Good: ++tally.good; break;
      case LinkOutcome::Broken: ++tally.broken; break;
      case LinkOutcome::Unchecked: ++tally.unchecked; break;
    }
  }
  return tally;
}

}  // namespace velquin::webtrail
