#pragma once
// Checking remote links: whether each http or https URL answers, many at a
// time and politely to each host. The program that runs the engine supplies
// the checker (the binding to libtrailnet.so); this file holds what crosses.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velquin::webtrail {

// Statuses taken as good, as --accept gives them: "200-299", "200-299,403".
class AcceptedStatuses {
 public:
  AcceptedStatuses() : ranges_{{200, 299}} {}
  // nullopt for a text that is no list of statuses from 100 to 599 and
  // ranges of them.
  static std::optional<AcceptedStatuses> Parse(std::string_view text);
  bool Contains(int status) const;
  // The list as Parse takes it.
  std::string Text() const;

 private:
  std::vector<std::pair<int, int>> ranges_;
};

struct LinkCheckSettings {
  AcceptedStatuses accept;      // final statuses that count as good
  int maxConcurrency = 32;      // requests at a time in all
  int hostConcurrency = 4;      // requests at a time to one host
  int hostIntervalMs = 0;       // between the start of two requests to one host
  int retries = 2;              // of a 429 or 503, after Retry-After or a backoff
  int timeoutSeconds = 20;      // each wait of a request
  std::string caFile;           // certificate authorities besides the system's
  std::string userAgent;        // empty: the library's own
  bool excludePrivate = false;  // no request to loopback, private or link-local addresses
};

enum class LinkOutcome {
  Good,
  Broken,
  // Not known: still refused after the retries (429, 503), not asked
  // (a private address with excludePrivate), or stopped.
  Unchecked,
};

struct LinkCheckResult {
  LinkOutcome outcome = LinkOutcome::Unchecked;
  int status = 0;        // HTTP status of the final response; 0 when none came
  std::string finalUrl;  // after redirects; empty when none was followed
  // Why it is broken or unchecked: "404 Not Found", "certificate has
  // expired", "timed out after 20 s", "redirect loop", ...
  std::string reason;
};

class RemoteLinkChecker {
 public:
  virtual ~RemoteLinkChecker() = default;
  // Checks each URL once; the results are in the order of urls. done is
  // called as results come in, with the count so far, on the caller's
  // thread, which may call Stop() from it.
  using Progress = std::function<void(size_t done)>;
  virtual std::vector<LinkCheckResult> CheckLinks(const std::vector<std::string>& urls,
                                                  const LinkCheckSettings& settings,
                                                  const Progress& done) = 0;
  // Ends the running check soon; the URLs not done yet are Unchecked.
  virtual void Stop() = 0;
  // Why no check can be made (the library or its export is missing), or
  // empty.
  virtual std::string Unavailable() = 0;
};

}  // namespace velquin::webtrail
