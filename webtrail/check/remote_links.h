#pragma once
// --remote: the check's remote stage with the results kept in --cache, and
// on a terminal a progress line (targets done of all, rate, time left).

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "webtrail/check/check_options.h"
#include "webtrail/engine/remote/link_check.h"
#include "webtrail/engine/remotecheck/remote_link_check.h"
#include "webtrail/engine/traversal/traversal.h"

namespace velquin::webtrail {

// The remote targets of the traversal's tree with their results; nullopt
// with problem set when no check could be made (the library is missing, the
// cache cannot be read or is no cache). A cache that cannot be written is
// told on err and does not end the check.
std::optional<std::vector<RemoteTarget>> CheckRemoteLinks(
    const CheckOptions& options, const LinkTable& table, const LinkTraversal& traversal,
    RemoteLinkChecker& checker, std::FILE* err, bool showProgress, std::string& problem);

// "Checking remote links: 120 of 500, 85/s, about 4 s left".
std::string RemoteProgressText(size_t done, size_t total, double seconds);

}  // namespace velquin::webtrail
