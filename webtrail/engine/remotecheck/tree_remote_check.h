#pragma once
// Links > Check Remote Links: every remote http and https target of the tree
// asked at once through the link checker, with progress in the status line
// and Stop as for a traversal. A broken target's nodes become broken (so the
// marker and Find Broken show them); a good one's stay as a remote node is
// until it is read, so that Remote mode still reads them. Each node's
// result is kept for its detail.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/user_interaction.h"
#include "webtrail/engine/remote/link_check.h"
#include "webtrail/engine/remotecheck/remote_link_check.h"
#include "webtrail/engine/tree/link_table.h"

namespace velquin::webtrail {

inline constexpr const char* kRemoteCheckInterrupted = "Checking Remote Links Interrupted...";

class TreeRemoteCheck {
 public:
  TreeRemoteCheck(UserInteraction& ui, RemoteLinkChecker& checker) : ui_(ui), checker_(checker) {}

  // Checks the table's remote targets, each link's URL with its query;
  // stopRequested is asked whenever the port has let events run. The tally
  // of the targets, or nullopt when the checker cannot run (its reason is
  // then in the status line).
  std::optional<RemoteTally> Run(LinkTable& table, const LinkCheckSettings& settings,
                                 const RemoteQueryOf& queryOf,
                                 const std::function<bool()>& stopRequested);

  // "404 Not Found", "redirected to https://...", "certificate has
  // expired": the last check of node, empty when it had none.
  std::string ResultText(int32_t node) const;
  // A new tree: the results of the old one go.
  void Clear() { results_.clear(); }

 private:
  UserInteraction& ui_;
  RemoteLinkChecker& checker_;
  std::unordered_map<int32_t, LinkCheckResult> results_;
};

// "Checking remote links: 12 of 40..."
std::string RemoteCheckProgressText(size_t done, size_t total);
// "Remote links checked: 30 good, 8 broken, 2 unchecked"
std::string RemoteCheckDoneText(const RemoteTally& tally);

}  // namespace velquin::webtrail
