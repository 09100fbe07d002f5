/*
 * Checks many web addresses at once from the single loop in Run, with libcurl's multi interface
 * driven by epoll. Prepare groups the targets by host, StartWhatMayStart gives idle transfers to
 * hosts that may start one, and WaitAndAct passes socket and timer events to libcurl. Finished
 * then judges each ended transfer: Finish reports it, or Retry puts it back in its host's line.
 * Requeue keeps a host in line while it has targets and a free slot. Stop wakes the loop, and
 * EndRun reports what is left.
 */
#include "trailnet/link_check.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_map>

#include "trailnet/descriptor_wait.h"
#include "trailnet/status_text.h"
#include "trailnet/transfer_failure.h"

namespace velquin::trailnet {
namespace {

// A GET reads this much of a body at most; the status is known by then.
constexpr size_t kMaxBodyBytes = 1024 * 1024;
// A Retry-After longer than this is not waited for: the target is unchecked.
constexpr long kLongestRetryAfterSeconds = 60;
// With no Retry-After, retries wait 1 s, 2 s, 4 s ...
constexpr long kFirstBackoffMs = 1000;
// Idle connections kept for reuse, at most.
constexpr long kMaxKeptConnections = 1000;

// Both statuses speak of the server's present load, not of the page, so they lead to a pause and
// at worst to Unchecked, not to Broken.
bool RefusedForNow(int status) { return status == 429 || status == 503; }

// Failures of a HEAD that a GET may not give: a server that cannot answer
// HEAD properly. A name, a connection or a certificate fails a GET alike.
bool GetMayTellOtherwise(CURLcode code) {
  switch (code) {
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return true;
    // A time-out lands here as well, so a HEAD that timed out is not repeated as a GET that would
    // take as long again.
    default: return false;
  }
}

}  // namespace

// One address to check. The index in targets_ is its identity throughout: AddUrl returns it, the
// hosts' lines hold it and results carry it.
struct LinkCheck::Target {
  std::string url;
  std::optional<WebAddress> address;
  WebAddressProblem problem = WebAddressProblem::None;
  // Index in hosts_, given by Prepare. It stays -1 for a target without an address, which never
  // gets to Start.
  int host = -1;
  // Once set it holds for the rest of the run, so a target changes from HEAD to GET at most once
  // and later retries stay with GET.
  bool useGet = false;
  int attempts = 0;  // answers of 429 or 503 so far
};

// The targets that share a host key, and the limits on them. The queued flag keeps a host from
// standing in line twice; it is cleared only when StartWhatMayStart takes the host out.
struct LinkCheck::Host {
  std::deque<int> waiting;
  int active = 0;
  Clock::time_point nextStart{};
  bool queued = false;  // in readyHosts_ or timers_
  // A transfer has looked the name up, or one has ended.
  bool found = false;
};

// A reusable slot for one request. A target of -1 marks it as idle. libcurl holds raw pointers to
// the object, so it must not move; transfers_ therefore owns each through a unique_ptr.
struct LinkCheck::Transfer {
  CURL* easy = nullptr;
  TransferWatch watch;
  int target = -1;
  size_t bodyBytes = 0;
  bool bodyCut = false;
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
};

LinkCheck::LinkCheck() {
  EnsureCurlReady();
  epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event event{};
  // Level-triggered, so a wake-up written before the loop gets to epoll_wait is still noticed
  // there.
  event.events = EPOLLIN;
  event.data.fd = wake_;
  if (epoll_ >= 0 && wake_ >= 0) ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
}

LinkCheck::~LinkCheck() {
  // The easy handles go before the multi handle, and epoll_ is closed last, because closing kept
  // connections can still call OnSocket, which uses it.
  transfers_.clear();
  if (multi_) curl_multi_cleanup(multi_);
  if (wake_ >= 0) ::close(wake_);
  if (epoll_ >= 0) ::close(epoll_);
}

int LinkCheck::AddUrl(const std::string& url) {
  Target target;
  target.url = url;
  target.address = ParseWebAddress(url, target.problem);
  // Only an address that is not a web address is turned away. A malformed one is stored with its
  // problem, and Run reports it as Broken.
  if (target.problem == WebAddressProblem::NotWeb) return -1;
  targets_.push_back(std::move(target));
  return static_cast<int>(targets_.size()) - 1;
}

int LinkCheck::Total() const { return static_cast<int>(targets_.size()); }

void LinkCheck::Stop() {
  // Set before the write, so that the loop finds it set when wake_ rouses it.
  stop_ = true;
  const uint64_t one = 1;
  if (wake_ >= 0) {
    const ssize_t written = ::write(wake_, &one, sizeof one);
    (void)written;  // full: a wake-up is waiting already
  }
}

// Called by libcurl whenever its interest in a socket changes; epoll_ mirrors that interest, and
// WaitAndAct reports back what happens.
int LinkCheck::OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
  auto* check = static_cast<LinkCheck*>(self);
  if (what == CURL_POLL_REMOVE) {
    ::epoll_ctl(check->epoll_, EPOLL_CTL_DEL, socket, nullptr);
    return 0;
  }
  epoll_event event{};
  event.events = (what & CURL_POLL_IN ? EPOLLIN : 0u) | (what & CURL_POLL_OUT ? EPOLLOUT : 0u);
  event.data.fd = socket;
  // libcurl tells a socket's changes, not whether it was told of it before.
  if (::epoll_ctl(check->epoll_, EPOLL_CTL_MOD, socket, &event) != 0 && errno == ENOENT)
    ::epoll_ctl(check->epoll_, EPOLL_CTL_ADD, socket, &event);
  return 0;
}

// libcurl has one timer for the whole multi handle, so each call replaces the last deadline. Only
// the time is noted, even for 0 ms: WaitAndAct does the work, since libcurl must not be entered
// again from its own callback.
int LinkCheck::OnTimer(CURLM*, long timeoutMs, void* self) {
  auto* check = static_cast<LinkCheck*>(self);
  if (timeoutMs < 0) {
    check->curlTimer_.reset();
  } else {
    check->curlTimer_ = Clock::now() + std::chrono::milliseconds(timeoutMs);
  }
  return 0;
}

void LinkCheck::WaitAndAct(long waitMs) {
  if (curlTimer_) {
    const auto untilTimer =
        std::chrono::duration_cast<std::chrono::milliseconds>(*curlTimer_ - Clock::now()).count();
    // With 20 ms to the timer and a wait of 50 ms this gives 20; a deadline already past gives 0,
    // so epoll_wait only polls.
    waitMs = std::clamp<long>(untilTimer, 0, waitMs);
  }
  constexpr int kEventsAtOnce = 256;
  epoll_event events[kEventsAtOnce];
  const int ready = ::epoll_wait(epoll_, events, kEventsAtOnce, static_cast<int>(waitMs));
  int running = 0;
  // An interrupted wait returns -1, and the loop is then skipped.
  for (int i = 0; i < ready; ++i) {
    const int fd = events[i].data.fd;
    if (fd == wake_) {
      uint64_t count = 0;
      // Reading resets the counter; unread, it would end each later epoll_wait at once.
      const ssize_t read = ::read(wake_, &count, sizeof count);
      (void)read;
      continue;
    }
    const uint32_t happened = events[i].events;
    const int bits = (happened & EPOLLIN ? CURL_CSELECT_IN : 0) |
                     (happened & EPOLLOUT ? CURL_CSELECT_OUT : 0) |
                     (happened & (EPOLLERR | EPOLLHUP) ? CURL_CSELECT_ERR : 0);
    curl_multi_socket_action(multi_, fd, bits, &running);
  }
  // Looked at after the sockets, because their actions may have moved or removed the timer.
  if (curlTimer_ && *curlTimer_ <= Clock::now()) {
    // Cleared before the call, as libcurl may set the next deadline during it and a later reset
    // would lose that.
    curlTimer_.reset();
    curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
  }
}

// Resets what an earlier run left, then builds the hosts, the multi handle and the slots. The
// hosts come first because the connection limit depends on their number, and they are queued last,
// when everything they need is in place.
void LinkCheck::Prepare() {
  hosts_.clear();
  readyHosts_.clear();
  unfoundHosts_.clear();
  timers_ = {};
  done_ = 0;
  requests_ = 0;
  active_ = 0;
  connections_ = 0;
  std::unordered_map<std::string, int> hostIndex;
  for (Target& target : targets_) {
    target.useGet = false;
    target.attempts = 0;
    if (!target.address) continue;
    // The index offered is the size before the new host is added, so a new key maps to the element
    // appended next. A known key keeps its old index.
    auto [found, added] =
        hostIndex.try_emplace(target.address->hostKey, static_cast<int>(hosts_.size()));
    if (added) hosts_.emplace_back();
    target.host = found->second;
    hosts_[target.host].waiting.push_back(static_cast<int>(&target - targets_.data()));
  }
  const int perHost = std::max(1, settings_.hostConcurrency);
  // At least one, because with no idle transfer nothing would ever start and Run would not end by
  // itself.
  const int slots = std::max(1, settings_.maxConcurrency);
  // A run of its own connections: none kept from a run under another policy.
  if (multi_) curl_multi_cleanup(multi_);
  multi_ = curl_multi_init();
  // Cleared after the old handle is gone, so that no deadline of its carries over to the new one.
  curlTimer_.reset();
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &LinkCheck::OnSocket);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &LinkCheck::OnTimer);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(perHost));
  // Room for each host's share plus the running slots: 3 hosts with 2 each and 20 slots give 26,
  // while 600 such hosts would give 1220 and are held to 1000.
  curl_multi_setopt(
      multi_, CURLMOPT_MAXCONNECTS,
      std::min<long>(kMaxKeptConnections, static_cast<long>(hosts_.size()) * perHost + slots));
  // The pool only grows; transfers from an earlier, wider run stay allocated but out of idle_.
  while (static_cast<int>(transfers_.size()) < slots) {
    transfers_.push_back(std::make_unique<Transfer>());
    transfers_.back()->easy = curl_easy_init();
  }
  // As many slots as this run's concurrency, however many an earlier run had.
  idle_.clear();
  for (int slot = 0; slot < slots; ++slot) idle_.push_back(transfers_[slot].get());
  for (int host = 0; host < static_cast<int>(hosts_.size()); ++host) {
    unfoundHosts_.push_back(host);
    Requeue(host);
  }
}

int LinkCheck::SlotsOf(const Host& host) const {
  // Until the name has been looked up a host gets a single slot, so its other targets do not each
  // start a lookup of their own.
  return host.found ? std::max(1, settings_.hostConcurrency) : 1;
}

// The flag found is set through a pointer while libcurl works, with no call to tell of it, so the
// hosts not yet found are looked through after each wait. Each leaves the list once found, and its
// further slots open here. Requeue must not change unfoundHosts_, which is being walked.
void LinkCheck::RequeueFoundHosts() {
  std::erase_if(unfoundHosts_, [this](int host) {
    if (!hosts_[host].found) return false;
    Requeue(host);
    return true;
  });
}

bool LinkCheck::Run(const ResultSink& onResult, const Progress& progress) {
  onResult_ = &onResult;
  // A Stop from before this point is forgotten; only one made during the run counts.
  stop_ = false;
  Prepare();
  for (int i = 0; i < Total(); ++i)
    if (!targets_[i].address)
      Finish(i, LinkOutcome::Broken, 0, "", WebAddressProblemText(targets_[i].problem));
  if (epoll_ < 0 || wake_ < 0) {
    for (int i = 0; i < Total(); ++i)
      if (targets_[i].address) Finish(i, LinkOutcome::Unchecked, 0, "", "no descriptors left");
  }
  StartWhatMayStart(Clock::now());
  while (done_ < Total() && !stop_) {
    // Wake for the next host whose wait ends, or within one slice.
    long waitMs = kWaitSliceMs;
    // A host's timer matters only while a transfer is idle. With all slots busy, a host that is
    // already due would cut each wait to 0 ms and make the loop spin.
    if (!timers_.empty() && !idle_.empty()) {
      auto until =
          std::chrono::duration_cast<std::chrono::milliseconds>(timers_.top().first - Clock::now());
      waitMs = std::clamp<long>(until.count(), 0, waitMs);
    }
    WaitAndAct(waitMs);
    RequeueFoundHosts();
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      // Copied before the handle is removed, because the message is no longer valid after that.
      const CURLcode code = message->data.result;
      // Has to come before Finished, which offers the transfer for reuse; a handle still in the
      // multi handle cannot be added again.
      curl_multi_remove_handle(multi_, transfer->easy);
      Finished(*transfer, code);
    }
    if (progress) progress(done_, Total());
    if (done_ >= Total() || stop_) break;
    StartWhatMayStart(Clock::now());
  }
  // Taken before EndRun, which counts the leftover targets as done and would make a stopped run
  // look complete.
  const bool complete = done_ >= Total();
  EndRun();
  if (progress) progress(done_, Total());
  onResult_ = nullptr;
  return complete;
}

// After a stop: what still runs is let go, and what is left is unchecked.
void LinkCheck::EndRun() {
  for (const std::unique_ptr<Transfer>& transfer : transfers_) {
    if (transfer->target < 0) continue;
    curl_multi_remove_handle(multi_, transfer->easy);
    // Saved first, since the slot is marked idle before its target is reported.
    const int target = transfer->target;
    transfer->target = -1;
    idle_.push_back(transfer.get());
    --active_;
    Finish(target, LinkOutcome::Unchecked, 0, "", "stopped");
  }
  for (Host& host : hosts_) {
    // Targets that wait out a retry pause stand in these lines too, so they are reported along
    // with the ones not yet tried.
    for (int target : host.waiting) Finish(target, LinkOutcome::Unchecked, 0, "", "stopped");
    host.waiting.clear();
  }
}

void LinkCheck::Requeue(int hostIndex) {
  Host& host = hosts_[hostIndex];
  // These tests make extra calls harmless, so Requeue can follow any change to a host's line,
  // slots or start time.
  if (host.queued || host.waiting.empty() || host.active >= SlotsOf(host)) return;
  host.queued = true;
  if (host.nextStart <= Clock::now()) {
    readyHosts_.push_back(hostIndex);
  } else {
    timers_.push({host.nextStart, hostIndex});
  }
}

void LinkCheck::StartWhatMayStart(Clock::time_point now) {
  while (!timers_.empty() && timers_.top().first <= now) {
    readyHosts_.push_back(timers_.top().second);
    timers_.pop();
  }
  const auto interval = std::chrono::milliseconds(std::max(0, settings_.hostIntervalMs));
  while (!idle_.empty() && !readyHosts_.empty()) {
    const int hostIndex = readyHosts_.front();
    readyHosts_.pop_front();
    Host& host = hosts_[hostIndex];
    host.queued = false;
    if (host.nextStart > now) {
      Requeue(hostIndex);  // a retry put its start off
      continue;
    }
    if (host.waiting.empty() || host.active >= SlotsOf(host)) continue;
    const int target = host.waiting.front();
    host.waiting.pop_front();
    Transfer* transfer = idle_.back();
    idle_.pop_back();
    ++host.active;
    ++active_;
    // Spaces the host's starts even when it has free slots: with an interval of 500 ms, its next
    // target may start 500 ms after now at the earliest.
    host.nextStart = now + interval;
    Start(target, *transfer);
    // One target a turn: a host that may go on at once joins the end of readyHosts_, so a host
    // with many pages does not hold up the others.
    Requeue(hostIndex);
  }
}

void LinkCheck::Start(int targetIndex, Transfer& transfer) {
  Target& target = targets_[targetIndex];
  transfer.target = targetIndex;
  transfer.bodyBytes = 0;
  transfer.bodyCut = false;
  TransferSetup setup;
  setup.caFile = settings_.caFile;
  setup.userAgent = settings_.userAgent;
  // A setting of 0 or less becomes one second; 15 becomes 15000 ms. The same figure limits the
  // connection and the whole transfer.
  const long timeOutMs = std::max(1, settings_.timeOutSeconds) * 1000L;
  setup.connectTimeoutMs = timeOutMs;
  setup.totalTimeoutMs = timeOutMs;
  setup.headOnly = !target.useGet;
  setup.policy = settings_.policy;
  setup.connectionsOpened = &connections_;
  // Points into hosts_, which therefore must not grow or shrink while transfers run; only Prepare
  // changes its size.
  setup.connectionTried = &hosts_[target.host].found;
  transfer.watch.Prepare(transfer.easy, target.address->url, setup);
  curl_easy_setopt(transfer.easy, CURLOPT_WRITEFUNCTION, &LinkCheck::OnBody);
  curl_easy_setopt(transfer.easy, CURLOPT_WRITEDATA, &transfer);
  // Lets Run get from libcurl's finished handle back to this transfer.
  curl_easy_setopt(transfer.easy, CURLOPT_PRIVATE, &transfer);
  // A server that speaks HTTP/2 takes the host's requests on one connection:
  // over https the host's next requests wait for the first connection's
  // handshake to tell. Plain http is HTTP/1.1, which tells only with the
  // first answer: a slow one would hold back the host's other slots.
  const bool https = target.address->url.starts_with("https:");
  curl_easy_setopt(transfer.easy, CURLOPT_PIPEWAIT, https ? 1L : 0L);
  ++requests_;
  curl_multi_add_handle(multi_, transfer.easy);
}

// Counts the body and throws it away. Returning less than was offered makes libcurl end the
// transfer with CURLE_WRITE_ERROR, and bodyCut tells Finished that the cut was made here. Exactly
// 1048576 bytes still pass; one more cuts.
size_t LinkCheck::OnBody(char*, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<Transfer*>(self);
  transfer->bodyBytes += size * count;
  if (transfer->bodyBytes <= kMaxBodyBytes) return size * count;
  transfer->bodyCut = true;
  return 0;
}

// Frees the slot first, then sorts the outcome: no answer, an accepted status, a refusal for now,
// or another status, which counts as Broken only once a GET has given it too.
void LinkCheck::Finished(Transfer& transfer, CURLcode code) {
  const int targetIndex = transfer.target;
  Target& target = targets_[targetIndex];
  Host& host = hosts_[target.host];
  transfer.target = -1;
  idle_.push_back(&transfer);
  --active_;
  --host.active;
  // Set after a failure as well, or the host's other targets would stay limited to one slot.
  host.found = true;

  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  char* effective = nullptr;
  curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &effective);
  // A copy, because the text behind effective belongs to the handle, which is soon used again.
  const std::string finalUrl = effective ? effective : target.address->url;
  const bool answered =
      code == CURLE_OK || (code == CURLE_WRITE_ERROR && transfer.bodyCut && status != 0);
  const bool redirected = finalUrl != target.address->url;
  // The status, and where it came from when a redirect led elsewhere.
  const auto statusReason = [&] {
    std::string reason = StatusText(static_cast<int>(status));
    if (redirected) reason += " (redirected to " + finalUrl + ")";
    return reason;
  };

  if (!answered) {
    std::string reason =
        TransferFailureText(code, transfer.easy, transfer.watch, settings_.timeOutSeconds);
    if (!target.useGet && GetMayTellOtherwise(code) && !transfer.watch.LoopFound()) {
      // Keeps the next failure from coming back here, so the GET's result is final.
      target.useGet = true;
      Retry(targetIndex, {});
    } else {
      const LinkOutcome outcome =
          transfer.watch.AddressRefused() ? LinkOutcome::Unchecked : LinkOutcome::Broken;
      Finish(targetIndex, outcome, static_cast<int>(status), finalUrl, std::move(reason));
    }
  } else if (settings_.accept.Contains(static_cast<int>(status))) {
    // Asked before RefusedForNow, so a 503 that the settings accept is Good at once, without
    // retries.
    Finish(targetIndex, LinkOutcome::Good, static_cast<int>(status), finalUrl,
           redirected ? "redirected to " + finalUrl : StatusText(static_cast<int>(status)));
  } else if (RefusedForNow(static_cast<int>(status))) {
    curl_off_t retryAfter = -1;
    curl_easy_getinfo(transfer.easy, CURLINFO_RETRY_AFTER, &retryAfter);
    // No usable Retry-After leaves a value of 0 or less, which passes this test and takes the
    // backoff below. 60 seconds is still waited for; 61 is not.
    const bool mayRetry =
        target.attempts < settings_.retries && retryAfter <= kLongestRetryAfterSeconds;
    if (mayRetry) {
      // Worked out before attempts is raised: with 3 retries the waits are 1000, 2000 and 4000 ms,
      // and a fourth refusal gives Unchecked.
      const auto wait = retryAfter > 0
                            ? std::chrono::milliseconds(retryAfter * 1000)
                            : std::chrono::milliseconds(kFirstBackoffMs << target.attempts);
      ++target.attempts;
      Retry(targetIndex, wait);
    } else {
      Finish(targetIndex, LinkOutcome::Unchecked, static_cast<int>(status), finalUrl,
             statusReason());
    }
  } else if (!target.useGet) {
    // A server that refuses or mishandles HEAD may still serve the GET.
    target.useGet = true;
    Retry(targetIndex, {});
  } else {
    Finish(targetIndex, LinkOutcome::Broken, static_cast<int>(status), finalUrl, statusReason());
  }
  // Needed on each path: the ended transfer freed a slot, and Retry only puts the target in line
  // without queueing the host.
  Requeue(target.host);
}

// The target goes first in its host's line again; the whole host waits, as
// a server that asks for a pause means all of its pages.
void LinkCheck::Retry(int targetIndex, Clock::duration wait) {
  Host& host = hosts_[targets_[targetIndex].host];
  host.waiting.push_front(targetIndex);
  // The later time wins, so a retry without a pause does not shorten one that another page of the
  // host was given.
  host.nextStart = std::max(host.nextStart, Clock::now() + wait);
}

// Counts the target as done and hands its result to the sink. The sink must not call AddUrl:
// growing targets_ could invalidate the reference that Finished still uses afterwards.
void LinkCheck::Finish(int targetIndex, LinkOutcome outcome, int status, std::string finalUrl,
                       std::string reason) {
  ++done_;
  if (onResult_ && *onResult_)
    (*onResult_)(LinkResult{targetIndex, outcome, status, std::move(finalUrl), std::move(reason)});
}

}  // namespace velquin::trailnet
