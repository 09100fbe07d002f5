/*
 * Answers DNS queries over UDP from a thread of its own, at times the test controls. ServeLoop
 * sleeps in poll until a query, a wake byte or the next due time; ReadQuery builds the answer at
 * once and queues it in pending_, and SendDue sends what is due. mutex_ guards the records, the
 * queue, the query list, the answer count and the two flags, which the test's threads share with
 * the loop. Stop and Release set their flag first and then write to wakePipe_ to end the sleep.
 */
#include "trailnet/testing/dns_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velquin::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint16_t kDnsPort = 53;
constexpr size_t kHeaderBytes = 12;
constexpr uint16_t kTypeA = 1;
constexpr uint16_t kClassIn = 1;
constexpr uint16_t kNoSuchName = 3;

uint16_t ReadWord(const unsigned char* bytes) {
  return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

void AppendWord(std::string& out, uint16_t value) {
  out += static_cast<char>(value >> 8);
  out += static_cast<char>(value & 0xff);
}

std::string LowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// One question of a query: the dotted name, its type and class, and where
// it ends. False when the bytes are not a query with a question.
struct Question {
  std::string name;
  uint16_t type = 0;
  uint16_t klass = 0;
  size_t end = 0;
};

bool ReadQuestion(const unsigned char* bytes, size_t size, Question& question) {
  if (size < kHeaderBytes || (bytes[2] & 0x80) != 0 || ReadWord(bytes + 4) == 0) return false;
  size_t at = kHeaderBytes;
  for (;;) {
    if (at >= size) return false;
    size_t length = bytes[at++];
    if (length == 0) break;
    if (length > 63 || at + length > size) return false;  // no compression in a question
    if (!question.name.empty()) question.name += '.';
    question.name.append(reinterpret_cast<const char*>(bytes + at), length);
    at += length;
  }
  if (at + 4 > size) return false;
  question.type = ReadWord(bytes + at);
  question.klass = ReadWord(bytes + at + 2);
  question.end = at + 4;
  return true;
}

}  // namespace

DnsTestServer::~DnsTestServer() { Stop(); }

bool DnsTestServer::Start(const std::string& address) {
  Stop();
  error_.clear();
  stopping_ = false;
  releaseAll_ = false;
  auto fail = [this](const std::string& what) {
    error_ = what + ": " + std::strerror(errno);
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    return false;
  };
  if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) return fail("pipe");
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket_ < 0) return fail("socket");
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(kDnsPort);
  if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
    // inet_pton reports a malformed address without setting errno, which fail turns into text.
    errno = EINVAL;
    return fail("address " + address);
  }
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
    return fail("bind " + address + ":53");
  thread_ = std::thread(&DnsTestServer::ServeLoop, this);
  return true;
}

void DnsTestServer::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    char wake = 1;
    ssize_t ignored = ::write(wakePipe_[1], &wake, 1);
    (void)ignored;
    thread_.join();
  }
  // The loop uses these descriptors until it returns, so they are closed after the join. The -1
  // makes a second Stop do nothing.
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
  for (int& fd : wakePipe_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void DnsTestServer::AddRecord(const std::string& name, const std::string& address,
                              std::chrono::milliseconds delay) {
  Record record{{}, delay};
  ::inet_pton(AF_INET, address.c_str(), &record.address);
  std::lock_guard<std::mutex> lock(mutex_);
  // Answers already queued keep the old address and delay, because ReadQuery settled both when the
  // query came.
  records_[LowerCase(name)] = record;
}

void DnsTestServer::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    releaseAll_ = true;
  }
  char wake = 1;
  ssize_t ignored = ::write(wakePipe_[1], &wake, 1);
  (void)ignored;
}

std::vector<std::string> DnsTestServer::Queries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queries_;
}

// True once the queries are recorded, which comes before their answers go out, so a test can act
// while a lookup is still held. Queries from before a restart count too.
bool DnsTestServer::WaitForQueries(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return queryArrived_.wait_for(lock, timeout, [&] { return queries_.size() >= count; });
}

size_t DnsTestServer::AnswersSent() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return answersSent_;
}

void DnsTestServer::ServeLoop() {
  for (;;) {
    int waitMs = -1;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
      for (const Pending& p : pending_) {
        if (p.due == Clock::time_point::max()) continue;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(p.due - Clock::now());
        // The cast drops fractions of a millisecond; the added 1 makes poll wake after the due
        // time instead of spinning just before it. With 2.4 ms left it waits 3.
        int ms = static_cast<int>(std::max<long long>(0, left.count() + 1));
        waitMs = waitMs < 0 ? ms : std::min(waitMs, ms);
      }
    }
    pollfd fds[2] = {{socket_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    int n = ::poll(fds, 2, waitMs);
    if (n < 0 && errno != EINTR) break;
    if (n > 0 && fds[1].revents) {
      char drained[64];
      // The pipe is emptied before releaseAll_ is read: a Release that comes later leaves its byte
      // for the next poll. In the other order its byte could be swallowed while its flag went
      // unseen.
      while (::read(wakePipe_[0], drained, sizeof drained) > 0) {
      }
    }
    if (n > 0 && fds[0].revents) ReadQuery();
    bool all;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      all = releaseAll_;
      releaseAll_ = false;
    }
    SendDue(all);
  }
  SendDue(true);  // a resolver left waiting would wait for its own time-out
}

void DnsTestServer::ReadQuery() {
  unsigned char bytes[512];
  sockaddr_in client{};
  socklen_t clientLength = sizeof client;
  ssize_t n = ::recvfrom(socket_, bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&client),
                         &clientLength);
  Question question;
  if (n <= 0 || !ReadQuestion(bytes, static_cast<size_t>(n), question)) return;

  std::lock_guard<std::mutex> lock(mutex_);
  queries_.push_back(question.name);
  queryArrived_.notify_all();
  auto found = records_.find(LowerCase(question.name));
  const bool known = found != records_.end();
  // A known name asked for another type, such as an IPv6 address, gets a reply with no error and
  // no records, after the same delay.
  const bool answered = known && question.type == kTypeA && question.klass == kClassIn;

  std::string answer;
  answer.append(reinterpret_cast<const char*>(bytes), 2);  // the query's id
  uint16_t flags = ReadWord(bytes + 2);
  // The response bit, the query's own opcode and recursion-desired bits, then authoritative and
  // recursion-available. A query with flags 0x0100 gets 0x8580, or 0x8583 for an unknown name.
  AppendWord(answer, static_cast<uint16_t>(0x8000 | (flags & 0x7900) | 0x0400 | 0x0080 |
                                           (known ? 0 : kNoSuchName)));
  AppendWord(answer, 1);
  AppendWord(answer, answered ? 1 : 0);
  AppendWord(answer, 0);
  AppendWord(answer, 0);
  // Just the question is copied back; anything that followed it in the query is left out, to agree
  // with the two zero counts above.
  answer.append(reinterpret_cast<const char*>(bytes + kHeaderBytes), question.end - kHeaderBytes);
  if (answered) {
    // This makes 0xc00c, a pointer to offset 12, where the copied question begins.
    AppendWord(answer, static_cast<uint16_t>(0xc000 | kHeaderBytes));  // the name of the question
    AppendWord(answer, kTypeA);
    AppendWord(answer, kClassIn);
    AppendWord(answer, 0);
    AppendWord(answer, 60);  // seconds to keep it
    AppendWord(answer, 4);
    answer.append(reinterpret_cast<const char*>(&found->second.address), 4);
  }
  Clock::time_point due = Clock::now();
  if (known) {
    std::chrono::milliseconds delay = found->second.delay;
    // Adding kHold to the present time would overflow. A held answer gets the latest time point
    // instead, which SendDue passes over until it is called with all set.
    due = delay == kHold ? Clock::time_point::max() : due + delay;
  }
  pending_.push_back({due, client, std::move(answer)});
}

void DnsTestServer::SendDue(bool all) {
  std::vector<Pending> due;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Clock::time_point now = Clock::now();
    // What is due moves to the end, with arrival order kept in both parts, and is then taken out
    // so that sendto runs without the lock.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return !(all || p.due <= now); });
    due.assign(split, pending_.end());
    pending_.erase(split, pending_.end());
  }
  for (const Pending& p : due) {
    ssize_t sent = ::sendto(socket_, p.answer.data(), p.answer.size(), 0,
                            reinterpret_cast<const sockaddr*>(&p.client), sizeof p.client);
    if (sent < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    ++answersSent_;
  }
}

}  // namespace velquin::testing
