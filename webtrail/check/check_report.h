#pragma once
// What the check found, grouped by target: the broken targets, those that
// cannot be read, the links to places a document lacks, the remote and the
// excluded targets, each once
// with the documents that link to it, in the order the check met them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "webtrail/check/link_fragments.h"
#include "webtrail/engine/remotecheck/remote_link_check.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/engine/tree/link_table.h"

namespace velquin::webtrail {

struct ReportedTarget {
  std::string target;                   // as TargetText shows it; "page.htm#sec" for an anchor
  int32_t level = 0;                    // the level of the first link to it
  int32_t links = 0;                    // the links to it
  std::vector<std::string> linkedFrom;  // each document once, in order
  // Why it could not be read, why a remote target is broken ("404 Not
  // Found"), or why a local one is when it is not simply missing ("outside
  // the data directory"); empty for the others.
  std::string reason;
  // A remote target's check, when remote links were checked.
  std::optional<LinkCheckResult> remoteCheck;
};

// Every link of the tree counts in one of these, or none when it is valid.
struct CheckCounts {
  int32_t nodes = 0;
  int32_t brokenLinks = 0;
  int32_t remote = 0;     // links to other servers, which the check does not fetch
  int32_t unchecked = 0;  // local links left unread (by a stop)
  int32_t excluded = 0;
  int32_t brokenAnchors = 0;    // valid links whose "#name" the document lacks
  int32_t unreadableLinks = 0;  // links to targets that are there but cannot be read
};

struct CheckReport {
  CheckCounts counts;
  std::vector<ReportedTarget> broken, brokenAnchors, remote, excluded, unreadable;
  // When remote links were checked (the broken ones are in broken too, with
  // their status or reason): the remote targets by outcome.
  bool remoteChecked = false;
  RemoteTally remoteTally;
};

// base is the data directory (ending with "/"): local paths are shown
// relative to it. fragments is null when anchors are not checked, remote
// when remote links were not.
CheckReport BuildCheckReport(const LinkTable& table, const LinkTraversal& traversal,
                             const std::string& base, const LinkFragments* fragments,
                             const std::vector<RemoteTarget>* remote = nullptr);

}  // namespace velquin::webtrail
