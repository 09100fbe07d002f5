/*
 * Clears two capabilities from the calling thread's effective set, so that file modes bind it even
 * as root.
 */
#include "platform/testing/file_access.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

namespace velquin::testing {

void DropFileAccessOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return;
  // Both numbers lie below 32, so the first data word holds them.
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[0].effective &= ~(1u << cap);
  syscall(SYS_capset, &header, data);
}

}  // namespace velquin::testing
