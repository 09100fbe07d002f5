#include "trailnet/testing/private_network.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/directories.h"

namespace velquin::testing {
namespace {

std::string Failed(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteProcFile(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// True when loopback is the only interface: we are in a namespace already.
bool OnlyLoopbackPresent() {
  struct if_nameindex* names = ::if_nameindex();
  if (!names) return false;
  bool onlyLoopback = true;
  for (struct if_nameindex* n = names; n->if_index != 0; ++n)
    if (std::strcmp(n->if_name, "lo") != 0) onlyLoopback = false;
  ::if_freenameindex(names);
  return onlyLoopback;
}

std::string BringLoopbackUp() {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Failed("socket for loopback");
  struct ifreq request {};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  std::string error;
  if (::ioctl(fd, SIOCGIFFLAGS, &request) != 0) {
    error = Failed("SIOCGIFFLAGS lo");
  } else if (!(request.ifr_flags & IFF_UP)) {
    request.ifr_flags |= IFF_UP | IFF_RUNNING;
    if (::ioctl(fd, SIOCSIFFLAGS, &request) != 0) error = Failed("SIOCSIFFLAGS lo");
  }
  ::close(fd);
  return error;
}

std::string EnterNamespaces() {
  uid_t uid = ::geteuid();
  gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWNS) == 0) {
    // Our own user becomes root of the new user namespace.
    WriteProcFile("/proc/self/setgroups", "deny");
    if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1"))
      return Failed("uid_map");
    if (!WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return Failed("gid_map");
    return {};
  }
  std::string userError = Failed("unshare(user, net, mount)");
  // Root where user namespaces are barred may still hold the capability.
  if (uid == 0 && ::unshare(CLONE_NEWNET | CLONE_NEWNS) == 0) return {};
  return userError;
}

}  // namespace

std::string EnterPrivateNetwork() {
  if (OnlyLoopbackPresent()) {
    ::unshare(CLONE_NEWNS);  // for MapHostName; harmless when refused
  } else if (std::string error = EnterNamespaces(); !error.empty()) {
    return error;
  }
  // Mounts made later stay inside this process.
  ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  return BringLoopbackUp();
}

namespace {

// Puts a private file holding text over path, for this process only. Writes
// to path then change the private copy.
std::string MountPrivateCopy(const std::string& path, const std::string& text) {
  std::string copy = CreateUniqueFile(SystemTempDirectory(), "velquin-etc-");
  if (copy.empty()) return Failed("private copy of " + path);
  {
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out << text;
  }
  int rc = ::mount(copy.c_str(), path.c_str(), nullptr, MS_BIND, nullptr);
  std::string error = rc == 0 ? std::string() : Failed("bind mount over " + path);
  ::unlink(copy.c_str());  // the mount keeps the file alive
  return error;
}

}  // namespace

std::string MapHostName(const std::string& name, const std::string& address) {
  std::string line = address + "\t" + name + "\n";
  static bool mounted = false;
  if (mounted) {
    // /etc/hosts is our private copy by now.
    std::ofstream out("/etc/hosts", std::ios::binary | std::ios::app);
    out << line;
    return out ? std::string() : Failed("appending to the private /etc/hosts");
  }
  std::ostringstream hosts;
  {
    std::ifstream current("/etc/hosts", std::ios::binary);
    hosts << current.rdbuf();
  }
  std::string text = hosts.str();
  if (!text.empty() && text.back() != '\n') text += '\n';
  std::string error = MountPrivateCopy("/etc/hosts", text + line);
  mounted = error.empty();
  return error;
}

std::string UseResolver(const std::string& address) {
  // One try, as long as the resolver allows, so that tests decide how long a
  // lookup waits.
  std::string text = "nameserver " + address + "\noptions timeout:30 attempts:1\n";
  static bool mounted = false;
  if (mounted) {
    std::ofstream out("/etc/resolv.conf", std::ios::binary | std::ios::trunc);
    out << text;
    return out ? std::string() : Failed("writing the private /etc/resolv.conf");
  }
  std::string error = MountPrivateCopy("/etc/resolv.conf", text);
  mounted = error.empty();
  return error;
}

}  // namespace velquin::testing
