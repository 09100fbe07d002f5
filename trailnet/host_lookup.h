#pragma once
// The server's address looked up on a thread of its own, so that the fetch
// keeps running the caller's pump and can give up (stop, time-out) while the
// system's resolver waits. A lookup that is given up runs to its end alone
// and then frees what it holds.

#include <memory>
#include <string>

#include "trailnet/host_address.h"

namespace velquin::trailnet {

class HostLookup {
 public:
  // Starts looking host (which may carry a port) up. Address literals and
  // texts that cannot be a name are answered at once, without a thread.
  explicit HostLookup(const std::string& host);
  ~HostLookup();
  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  bool Done() const;
  // Becomes readable once the lookup is done; -1 when it was done at once.
  int ReadyDescriptor() const;
  // The answer of ResolveHost (host_address.h); only once Done().
  const ServerAddress& Address() const;

 private:
  struct Shared;
  void StartThread(const std::string& host);
  void Answer(const ServerAddress& address);

  std::shared_ptr<Shared> shared_;
  ServerAddress address_;
  bool answered_ = false;
};

}  // namespace velquin::trailnet
