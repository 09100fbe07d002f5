/*
 * Runs a batch of URLs through the library's link check and returns one result per URL, in the
 * caller's order. CheckExports binds the exports once; CheckLinks then creates a check, applies
 * the settings, adds the URLs, runs the check and destroys it. During the run the library calls
 * back with a RunContext on the stack of CheckLinks, and OnResult writes straight into the results
 * to be returned. running_ is set only around the run, and Stop acts through it.
 */
#include "webtrail/engine/remote/trailnet_link_checker.h"

#include <type_traits>

#include "trailnet/trailnet_api.h"
#include "webtrail/engine/remote/trailnet_binding.h"

namespace velquin::webtrail {
namespace {

// The exports a check needs, bound once.
struct CheckExports {
  TRAILCHECK_Create_t create = nullptr;
  TRAILCHECK_Destroy_t destroy = nullptr;
  TRAILCHECK_AddUrl_t addUrl = nullptr;
  TRAILCHECK_SetMaxConcurrency_t setMaxConcurrency = nullptr;
  TRAILCHECK_SetHostConcurrency_t setHostConcurrency = nullptr;
  TRAILCHECK_SetHostInterval_t setHostInterval = nullptr;
  TRAILCHECK_SetTimeOut_t setTimeOut = nullptr;
  TRAILCHECK_SetRetries_t setRetries = nullptr;
  TRAILCHECK_SetAccept_t setAccept = nullptr;
  TRAILCHECK_SetUserAgent_t setUserAgent = nullptr;
  TRAILCHECK_SetCertificateFile_t setCertificateFile = nullptr;
  TRAILCHECK_SetAddressPolicy_t setAddressPolicy = nullptr;
  TRAILCHECK_Run_t run = nullptr;
  TRAILCHECK_Stop_t stop = nullptr;
  TRAILCHECK_GetRequestCount_t requestCount = nullptr;
  TRAILCHECK_GetConnectionCount_t connectionCount = nullptr;
  std::string missing;  // the first export not found, or the library's load error

  static const CheckExports& Get() {
    // Bound once in the process, failure included: an export missing at the first call stays
    // missing, and so does the text that says so.
    static const CheckExports kExports = Bind();
    return kExports;
  }

 private:
  static CheckExports Bind() {
    CheckExports e;
    TrailnetLibrary& library = TrailnetLibrary::Instance();
    // The pointer type comes from the field, so only the name string pairs a field with its
    // export; a wrong name that exists would still bind, with the wrong signature. Only the first
    // failure is recorded, and one is enough for CheckLinks to refuse the whole check.
    auto bind = [&](auto& into, const char* name) {
      into = reinterpret_cast<std::remove_reference_t<decltype(into)>>(library.Bind(name));
      if (!into && e.missing.empty()) {
        e.missing = !library.LoadError().empty()
                        ? library.LoadError()
                        : std::string(TRAILNET_LIBRARY_NAME) + " has no " + name;
      }
    };
    bind(e.create, "TRAILCHECK_Create");
    bind(e.destroy, "TRAILCHECK_Destroy");
    bind(e.addUrl, "TRAILCHECK_AddUrl");
    bind(e.setMaxConcurrency, "TRAILCHECK_SetMaxConcurrency");
    bind(e.setHostConcurrency, "TRAILCHECK_SetHostConcurrency");
    bind(e.setHostInterval, "TRAILCHECK_SetHostInterval");
    bind(e.setTimeOut, "TRAILCHECK_SetTimeOut");
    bind(e.setRetries, "TRAILCHECK_SetRetries");
    bind(e.setAccept, "TRAILCHECK_SetAccept");
    bind(e.setUserAgent, "TRAILCHECK_SetUserAgent");
    bind(e.setCertificateFile, "TRAILCHECK_SetCertificateFile");
    bind(e.setAddressPolicy, "TRAILCHECK_SetAddressPolicy");
    bind(e.run, "TRAILCHECK_Run");
    bind(e.stop, "TRAILCHECK_Stop");
    bind(e.requestCount, "TRAILCHECK_GetRequestCount");
    bind(e.connectionCount, "TRAILCHECK_GetConnectionCount");
    return e;
  }
};

// A value other than good or broken, even one unknown here, becomes Unchecked, so that no link is
// called broken on an answer not understood.
LinkOutcome OutcomeOf(int16_t outcome) {
  switch (outcome) {
    case TRAILCHECK_GOOD: return LinkOutcome::Good;
    case TRAILCHECK_BROKEN: return LinkOutcome::Broken;
    default: return LinkOutcome::Unchecked;
  }
}

// Marks an index of the library that no URL was matched with.
constexpr size_t kNoPlace = static_cast<size_t>(-1);

// Owns nothing: what it points to belongs to CheckLinks or its caller and has to last until run
// returns.
struct RunContext {
  const std::vector<std::string>* urls;
  std::vector<LinkCheckResult>* results;
  // The library's index of each URL it took -> the URL's place in urls: a
  // URL it refused has no index, and the later ones count on without it.
  const std::vector<size_t>* placeOf;
  const RemoteLinkChecker::Progress* done;
};

void OnResult(void* context, int32_t index, int16_t outcome, int32_t status, const char* finalUrl,
              const char* reason) {
  auto& run = *static_cast<RunContext*>(context);
  // The index comes from the library, so it is checked before it is used as a subscript; the test
  // for a negative one comes before the cast, which would turn -1 into a huge size_t.
  if (index < 0 || static_cast<size_t>(index) >= run.placeOf->size()) return;
  const size_t place = (*run.placeOf)[static_cast<size_t>(index)];
  if (place == kNoPlace) return;
  LinkCheckResult& result = (*run.results)[place];
  result.outcome = OutcomeOf(outcome);
  result.status = status;
  // The final URL is given even when no redirect was followed.
  const std::string final = finalUrl ? finalUrl : "";
  // A request for U that ends at U gives an empty finalUrl, and one that ends at V gives V.
  result.finalUrl = final == (*run.urls)[place] ? std::string() : final;
  result.reason = reason ? reason : "";
}

void OnProgress(void* context, int32_t done, int32_t) {
  auto& run = *static_cast<RunContext*>(context);
  // done may be an empty std::function, which would throw if called.
  if (*run.done && done >= 0) (*run.done)(static_cast<size_t>(done));
}

}  // namespace

std::string TrailnetLinkChecker::Unavailable() { return CheckExports::Get().missing; }

std::vector<LinkCheckResult> TrailnetLinkChecker::CheckLinks(const std::vector<std::string>& urls,
                                                             const LinkCheckSettings& settings,
                                                             const Progress& done) {
  // Each result starts as Unchecked with status 0, and a URL for which no OnResult call comes is
  // returned that way.
  std::vector<LinkCheckResult> results(urls.size());
  const CheckExports& e = CheckExports::Get();
  // Reset before the early returns, so that a check that could not start does not show the counts
  // of the one before.
  requests_ = connections_ = 0;
  if (!e.missing.empty()) {
    for (LinkCheckResult& result : results) result.reason = e.missing;
    return results;
  }
  TRAILCHECK_Check* check = e.create();
  if (!check) {
    for (LinkCheckResult& result : results) result.reason = "no memory for the check";
    return results;
  }
  e.setMaxConcurrency(check, settings.maxConcurrency);
  e.setHostConcurrency(check, settings.hostConcurrency);
  e.setHostInterval(check, settings.hostIntervalMs);
  e.setTimeOut(check, settings.timeoutSeconds);
  e.setRetries(check, settings.retries);
  e.setAccept(check, settings.accept.Text().c_str());
  if (!settings.userAgent.empty()) e.setUserAgent(check, settings.userAgent.c_str());
  if (!settings.caFile.empty()) e.setCertificateFile(check, settings.caFile.c_str());
  if (settings.excludePrivate) {
    e.setAddressPolicy(check,
                       loopbackAllowed_ ? TRAILCHECK_PUBLIC_AND_LOOPBACK : TRAILCHECK_PUBLIC_ONLY);
  }
  std::vector<size_t> placeOf;
  placeOf.reserve(urls.size());
  // For the URLs A, B and C with B refused, A gets index 0 and C index 1, so placeOf becomes {0,
  // 2} and the result for index 1 lands in results[2]. B keeps the reason set here and stays
  // Unchecked.
  for (size_t i = 0; i < urls.size(); ++i) {
    const int32_t index = e.addUrl(check, urls[i].c_str());
    if (index < 0) {
      results[i].reason = "not an http or https URL";
      continue;
    }
    if (static_cast<size_t>(index) >= placeOf.size())
      placeOf.resize(static_cast<size_t>(index) + 1, kNoPlace);
    placeOf[static_cast<size_t>(index)] = i;
  }
  RunContext context{&urls, &results, &placeOf, &done};
  running_ = check;
  e.run(check, OnResult, OnProgress, &context);
  // Cleared before destroy, so that a later Stop finds null and not a check that is gone.
  running_ = nullptr;
  requests_ = e.requestCount(check);
  connections_ = e.connectionCount(check);
  e.destroy(check);
  return results;
}

void TrailnetLinkChecker::Stop() {
  // With no check running this does nothing, and the request is not remembered for the next run.
  if (running_) CheckExports::Get().stop(static_cast<TRAILCHECK_Check*>(running_));
}

}  // namespace velquin::webtrail
