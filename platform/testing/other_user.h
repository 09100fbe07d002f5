#pragma once
// Another user to give files to, for tests of what root does in a folder
// that users share.

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <optional>

namespace velquin::testing {

struct OtherUser {
  uid_t uid = 0;
  gid_t gid = 0;
};

// The user "nobody" when the test runs as root (only root can give a file
// to another user), else nothing: the test then skips itself.
inline std::optional<OtherUser> OtherUserIfRoot() {
  if (::geteuid() != 0) return std::nullopt;
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) return std::nullopt;
  return OtherUser{nobody->pw_uid, nobody->pw_gid};
}

}  // namespace velquin::testing
