#include "trailnet/host_lookup.h"

#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

#include "trailnet/host_address.h"

namespace velquin::trailnet {

// What the lookup thread and the fetch share; whichever lets go last frees
// it, so a fetch that gave up leaves nothing behind once the thread ends.
struct HostLookup::Shared {
  explicit Shared(std::string name) : host(std::move(name)) {}
  ~Shared() {
    if (readyFd >= 0) ::close(readyFd);
  }
  const std::string host;
  int readyFd = -1;
  ServerAddress address;
  std::atomic<bool> done{false};
};

namespace {

// Starts the thread with every signal blocked, so that the caller's signal
// handlers never run on it. False when no thread could be started.
template <typename Body>
bool StartQuietThread(Body body) {
  sigset_t all, previous;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &previous);
  bool started = true;
  try {
    std::thread(std::move(body)).detach();
  } catch (const std::system_error&) {
    started = false;
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return started;
}

}  // namespace

HostLookup::HostLookup(const std::string& host) {
  std::optional<HostAndPort> split = SplitHostAndPort(host);
  std::optional<ServerAddress> literal = split ? LiteralAddress(*split) : std::nullopt;
  if (literal) {
    Answer(*literal);
  } else if (!split || host.empty() || !IsPlainHostText(host)) {
    Answer(ResolveHost(host));
  } else {
    StartThread(host);
  }
}

void HostLookup::StartThread(const std::string& host) {
  auto shared = std::make_shared<Shared>(host);
  shared->readyFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  bool started = shared->readyFd >= 0 && StartQuietThread([shared] {
                   shared->address = ResolveHost(shared->host);
                   shared->done.store(true, std::memory_order_release);
                   uint64_t one = 1;
                   ssize_t ignored = ::write(shared->readyFd, &one, sizeof one);
                   (void)ignored;
                 });
  if (started) {
    shared_ = std::move(shared);
  } else {
    Answer(ResolveHost(host));  // without a thread the lookup waits here
  }
}

HostLookup::~HostLookup() = default;

void HostLookup::Answer(const ServerAddress& address) {
  address_ = address;
  answered_ = true;
}

bool HostLookup::Done() const { return answered_ || shared_->done.load(std::memory_order_acquire); }

int HostLookup::ReadyDescriptor() const { return answered_ ? -1 : shared_->readyFd; }

const ServerAddress& HostLookup::Address() const { return answered_ ? address_ : shared_->address; }

}  // namespace velquin::trailnet
