/*
 * Reads the process's mapped size from /proc and sets that plus the given room as its address
 * space limit.
 */
#include "platform/testing/address_space.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace velquin::testing {

bool CapAddressSpace(size_t room) {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return false;
  unsigned long pages = 0;
  // The first field of statm is the whole mapped size, counted in pages.
  const bool read = std::fscanf(statm, "%lu", &pages) == 1;
  std::fclose(statm);
  if (!read) return false;
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max =
      static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + room;
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace velquin::testing
