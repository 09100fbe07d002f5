#pragma once
// The server's address looked up on a thread of its own, so that the fetch
// keeps running the caller's pump and can give up (stop, time-out) while the
// system's resolver waits. A lookup that is given up runs to its end alone
// and then frees what it holds.

#include <netinet/in.h>

#include <memory>
#include <string>

namespace velquin::trailnet {

class HostLookup {
 public:
  // Starts looking host up. Dotted addresses and texts that cannot be a name
  // are answered at once, without a thread.
  explicit HostLookup(const std::string& host);
  ~HostLookup();
  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  bool Done() const;
  // Becomes readable once the lookup is done; -1 when it was done at once.
  int ReadyDescriptor() const;
  // The answer of ResolveHost (host_address.h); only once done().
  in_addr Address() const;

 private:
  struct Shared;
  void StartThread(const std::string& host);
  void Answer(in_addr address);

  std::shared_ptr<Shared> shared_;
  in_addr address_{};
  bool answered_ = false;
};

}  // namespace velquin::trailnet
