#pragma once
// The remote stage of a check, beside the local lookup of the traversal:
// each distinct http or https target of the tree is asked once, through a
// RemoteLinkChecker, and its result given to every node that links to it.
// Targets of other schemes (ftp:, news:, ...) are listed, never fetched.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "webtrail/engine/remote/link_check.h"
#include "webtrail/engine/remote/link_check_cache.h"
#include "webtrail/engine/tree/link_table.h"

namespace velquin::webtrail {

struct RemoteTarget {
  std::string url;             // as the links name it, with their query
  std::vector<int32_t> nodes;  // the nodes that link to it, in node order
  LinkCheckResult result;      // Unchecked until checked
  bool fetchable = false;      // http or https
  bool fromCache = false;
};

// The query a remote node's link had ("?id=3"), which its Name was cut
// before (LinkTraversal::RemoteQuery); empty for none.
using RemoteQueryOf = std::function<std::string_view(int32_t node)>;

// The URL a remote node's link names as written: its target with its query.
std::string RemoteUrl(const LinkRecord& node, std::string_view query);

// The remote targets of the table by the URL they ask, in the order first
// met, each once; skip tells the nodes to leave out (excluded ones).
std::vector<RemoteTarget> CollectRemoteTargets(const LinkTable& table, const RemoteQueryOf& queryOf,
                                               const std::function<bool(int32_t node)>& skip);

struct RemoteCheckCacheUse {
  LinkCheckCache* cache = nullptr;  // none: every target is asked
  int64_t maxAge = 0;               // seconds
  std::time_t now = 0;
};

// Asks the checker for every fetchable target that the cache does not hold
// as good within its age, fills in the results and remembers them in the
// cache. done(count, total) tells the targets asked so far.
void CheckRemoteTargets(std::vector<RemoteTarget>& targets, RemoteLinkChecker& checker,
                        const LinkCheckSettings& settings, const RemoteCheckCacheUse& cacheUse,
                        const std::function<void(size_t done, size_t total)>& done);

// Marks the nodes of each checked target: Good valid, Broken broken; an
// unchecked target leaves its nodes as they were.
void ApplyRemoteResults(LinkTable& table, const std::vector<RemoteTarget>& targets);

struct RemoteTally {
  int32_t good = 0, broken = 0, unchecked = 0;  // targets
};
RemoteTally TallyRemoteTargets(const std::vector<RemoteTarget>& targets);

}  // namespace velquin::webtrail
