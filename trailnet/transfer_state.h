#pragma once
// The one transfer state of this process: the running fetch's flags and byte
// count, and the caller's pump, time-out and transfer limit. A shared
// library's data belongs to each process that loads it, so other processes
// have their own.

#include <atomic>
#include <cstdint>

namespace velquin::trailnet {

using MessagePump = void (*)();

struct TransferState {
  // Cleared by a stop request; the running fetch ends at its next check point.
  std::atomic<bool> mayGoOn{false};
  std::atomic<bool> inProgress{false};
  // The library's own count never wraps; the export gives its low 32 bits.
  std::atomic<uint64_t> bytesTransferred{0};
  std::atomic<MessagePump> pump{nullptr};
  // Longest single wait on the network.
  std::atomic<int32_t> timeOutSeconds{60};
  // Longest whole transfer, from the start of the fetch; 0: no limit.
  std::atomic<int32_t> transferLimitSeconds{0};

  // Runs the pump; false when the running transfer is to stop.
  bool CheckPoint() {
    if (MessagePump p = pump.load()) p();
    return mayGoOn.load();
  }

  // The count as the 32-bit export gives it: modulo 2^32.
  uint32_t ExportedByteCount() const { return static_cast<uint32_t>(bytesTransferred.load()); }
};

TransferState& TheTransferState();

}  // namespace velquin::trailnet
