#pragma once
// The check of many remote links at once, on libcurl's multi interface, on
// the caller's thread: HEAD first and GET where HEAD is refused or fails,
// redirects followed, 429 and 503 retried, politely: at most so many
// requests at a time in all and to one host, with an interval between
// requests to one host, over connections that are kept and reused.

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "trailnet/address_policy.h"
#include "trailnet/curl_transfer.h"
#include "trailnet/status_list.h"
#include "trailnet/web_address.h"

namespace velquin::trailnet {

struct LinkCheckSettings {
  int maxConcurrency = 32;
  int hostConcurrency = 4;
  int hostIntervalMs = 0;  // from the start of one request to a host to the next
  int timeOutSeconds = 20;
  int retries = 2;  // of a 429 or 503 answer
  std::string caFile;
  std::string userAgent = "Webtrail link check (libtrailnet 1.3)";
  AddressPolicy policy = AddressPolicy::Any;
  StatusList accept;
};

enum class LinkOutcome { Unchecked = 0, Good = 1, Broken = 2 };

struct LinkResult {
  int index = 0;
  LinkOutcome outcome = LinkOutcome::Unchecked;
  int status = 0;  // of the final response; 0 when none came
  std::string finalUrl;
  std::string reason;  // "200 OK", "404 Not Found", "redirected to ...", "host not found"
};

class LinkCheck {
 public:
  using ResultSink = std::function<void(const LinkResult&)>;
  using Progress = std::function<void(int done, int total)>;

  LinkCheck();
  ~LinkCheck();
  LinkCheck(const LinkCheck&) = delete;
  LinkCheck& operator=(const LinkCheck&) = delete;

  LinkCheckSettings& Settings() { return settings_; }
  // The index of url among the targets; -1 for a text whose scheme is not
  // http or https. A malformed http URL is a target, and broken.
  int AddUrl(const std::string& url);

  // Checks every target; each gets one result, in the order they end.
  // progress runs at least every 50 ms and after each result. False when a
  // stop ended the run: the targets not yet done are then unchecked.
  bool Run(const ResultSink& onResult, const Progress& progress);
  // Ends a run promptly; from the callbacks or any thread.
  void Stop();

  int Done() const { return done_; }
  int Total() const;
  int Requests() const { return requests_; }
  int Connections() const { return connections_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Target;
  struct Host;
  struct Transfer;

  void Prepare();
  // Waits up to waitMs for the sockets libcurl watches, a stop or libcurl's
  // timer, and lets libcurl act on what is due.
  void WaitAndAct(long waitMs);
  static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
  static int OnTimer(CURLM* multi, long timeoutMs, void* self);
  void StartWhatMayStart(Clock::time_point now);
  void Start(int target, Transfer& transfer);
  void Finished(Transfer& transfer, CURLcode code);
  void Retry(int target, Clock::duration wait);
  void Finish(int target, LinkOutcome outcome, int status, std::string finalUrl,
              std::string reason);
  void Requeue(int host);
  // How many requests the host may have under way: one until its name has
  // been looked up, so that its others find the address in libcurl's cache
  // instead of each asking the resolver at once.
  int SlotsOf(const Host& host) const;
  // Queues the hosts whose name a transfer has just looked up.
  void RequeueFoundHosts();
  void EndRun();
  static size_t OnBody(char* bytes, size_t size, size_t count, void* transfer);

  LinkCheckSettings settings_;
  std::vector<Target> targets_;
  std::vector<Host> hosts_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<Transfer*> idle_;
  std::deque<int> readyHosts_;
  std::vector<int> unfoundHosts_;  // whose name no transfer has looked up yet
  // Hosts that wait for their interval or a Retry-After, soonest first.
  using Timer = std::pair<Clock::time_point, int>;
  std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> timers_;
  CURLM* multi_ = nullptr;
  // The sockets libcurl asks to be watched, the stop's wake-up (an eventfd
  // that Stop() writes from any thread) and libcurl's timer: only the
  // transfers whose sockets are ready are run, not every one each time.
  int epoll_ = -1;
  int wake_ = -1;
  std::optional<Clock::time_point> curlTimer_;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  int active_ = 0;
  // Read by other threads while a run counts.
  std::atomic<int> done_{0};
  std::atomic<int> requests_{0};
  const ResultSink* onResult_ = nullptr;
};

}  // namespace velquin::trailnet
