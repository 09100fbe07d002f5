/*
 * Carries out the remote stage of a check: collects the remote targets of a link tree, has the
 * checker ask about them and keeps a progress line on err meanwhile. The cache is loaded before
 * the targets are checked and saved after, and one clock reading taken at the start serves both,
 * so that every age is measured from the same moment. A problem found before the checking ends the
 * stage with nullopt, while a failed save is printed and the results are still returned.
 */
#include "webtrail/check/remote_links.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

namespace velquin::webtrail {

std::string RemoteProgressText(size_t done, size_t total, double seconds) {
  std::string text =
      "Checking remote links: " + std::to_string(done) + " of " + std::to_string(total);
  // Without a finished target or elapsed time there is no usable rate, and the time left would
  // divide by zero.
  if (done == 0 || seconds <= 0) return text;
  const double rate = static_cast<double>(done) / seconds;
  text += ", " + std::to_string(static_cast<long>(std::lround(rate))) + "/s";
  if (done < total) {
    // With 120 of 500 done in 1.4 s the rate is 85.7, shown as 86/s, and 380 / 85.7 rounds to 4 s.
    // The unrounded rate is used here, since the shown one can be 0.
    const long left = std::lround(static_cast<double>(total - done) / rate);
    text += ", about " + std::to_string(left) + " s left";
  }
  return text;
}

std::optional<std::vector<RemoteTarget>> CheckRemoteLinks(
    const CheckOptions& options, const LinkTable& table, const LinkTraversal& traversal,
    RemoteLinkChecker& checker, std::FILE* err, bool showProgress, std::string& problem) {
  std::vector<RemoteTarget> targets = CollectRemoteTargets(
      table, [&traversal](int32_t n) { return traversal.RemoteQuery(n); },
      [&traversal](int32_t n) { return traversal.IsExcluded(n); });
  LinkCheckCache cache;
  RemoteCheckCacheUse cacheUse;
  cacheUse.now = std::time(nullptr);
  cacheUse.maxAge = options.cacheAgeSeconds;
  if (options.cacheFile) {
    std::string error;
    if (!cache.Load(*options.cacheFile, error)) {
      problem = "cannot use the cache " + *options.cacheFile + ": " + error;
      return std::nullopt;
    }
    cacheUse.cache = &cache;
  }
  // A checker that is unavailable matters only when some target has to be fetched.
  const bool anyToAsk = [&] {
    for (const RemoteTarget& target : targets) {
      if (target.fetchable) return true;
    }
    return false;
  }();
  if (anyToAsk) {
    if (std::string why = checker.Unavailable(); !why.empty()) {
      problem = "--remote cannot check remote links: " + why;
      return std::nullopt;
    }
  }

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point lastShown{};
  bool shown = false;
  auto progress = [&](size_t done, size_t total) {
    if (!showProgress) return;
    const Clock::time_point now = Clock::now();
    // Limits updates to one in 200 ms; the final call, with done equal to total, passes
    // regardless.
    if (done < total && now - lastShown < std::chrono::milliseconds(200)) return;
    lastShown = now;
    const double seconds = std::chrono::duration<double>(now - start).count();
    std::fprintf(err, "\r\033[K%s", RemoteProgressText(done, total, seconds).c_str());
    std::fflush(err);
    shown = true;
  };
  CheckRemoteTargets(targets, checker, options.linkCheck, cacheUse, progress);
  if (shown) std::fprintf(err, "\r\033[K");

  if (options.cacheFile) {
    if (int error = cache.Save(*options.cacheFile, cacheUse.now, options.cacheAgeSeconds)) {
      std::fprintf(err, "webtrail: cannot write the cache %s: %s\n", options.cacheFile->c_str(),
                   std::strerror(error));
    }
  }
  return targets;
}

}  // namespace velquin::webtrail
