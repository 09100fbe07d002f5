#pragma once
// The remote link check of libtrailnet.so (its TRAILCHECK_ exports), bound
// by name at first use like the fetches.

#include <string>
#include <vector>

#include "webtrail/engine/remote/link_check.h"

namespace velquin::webtrail {

class TrailnetLinkChecker : public RemoteLinkChecker {
 public:
  // For tests against servers on the loopback: --exclude-private still
  // refuses private addresses, but lets the loopback through.
  void SetLoopbackAllowed(bool allowed) { loopbackAllowed_ = allowed; }

  std::vector<LinkCheckResult> CheckLinks(const std::vector<std::string>& urls,
                                          const LinkCheckSettings& settings,
                                          const Progress& done) override;
  void Stop() override;
  std::string Unavailable() override;

  // Of the last run: the requests sent and the connections opened.
  int Requests() const { return requests_; }
  int Connections() const { return connections_; }

 private:
  void* running_ = nullptr;  // the library's check while CheckLinks runs
  bool loopbackAllowed_ = false;
  int requests_ = 0, connections_ = 0;
};

}  // namespace velquin::webtrail
