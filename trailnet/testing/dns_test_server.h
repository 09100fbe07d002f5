#pragma once
// A small DNS server for tests, on the private loopback of
// private_network.h: it answers A queries for the names it is given, each
// after a delay of its own, or holds them until told to answer. With
// UseResolver() the system's resolver asks it, so tests control how long a
// host name lookup takes.

#include <netinet/in.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velquin::testing {

class DnsTestServer {
 public:
  // A delay that never ends on its own: the answer waits for release().
  static constexpr std::chrono::milliseconds kHold = std::chrono::milliseconds::max();

  DnsTestServer() = default;
  ~DnsTestServer();  // stops
  DnsTestServer(const DnsTestServer&) = delete;
  DnsTestServer& operator=(const DnsTestServer&) = delete;

  // Listens on address, UDP port 53. False with error() when it cannot.
  bool Start(const std::string& address = "127.0.0.53");
  // Sends every held or delayed answer, then closes the socket.
  void Stop();
  const std::string& Error() const { return error_; }

  // name (without regard to case) has the IPv4 address, told after delay.
  // Names without a record get "no such name" at once.
  void AddRecord(const std::string& name, const std::string& address,
                 std::chrono::milliseconds delay = {});
  // Sends every held or delayed answer now.
  void Release();

  // The names asked for, in order of arrival, one entry per query.
  std::vector<std::string> Queries() const;
  bool WaitForQueries(size_t count, std::chrono::milliseconds timeout) const;
  // Answers sent so far.
  size_t AnswersSent() const;

 private:
  struct Record {
    in_addr address;
    std::chrono::milliseconds delay;
  };
  struct Pending {
    std::chrono::steady_clock::time_point due;  // max(): held
    sockaddr_in client;
    std::string answer;
  };

  void ServeLoop();
  void ReadQuery();
  void SendDue(bool all);

  std::string error_;
  int socket_ = -1;
  int wakePipe_[2] = {-1, -1};
  std::thread thread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable queryArrived_;
  std::map<std::string, Record> records_;
  std::vector<Pending> pending_;
  std::vector<std::string> queries_;
  bool releaseAll_ = false;
  bool stopping_ = false;
  size_t answersSent_ = 0;
};

}  // namespace velquin::testing
