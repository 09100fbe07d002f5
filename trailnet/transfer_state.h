#pragma once
// The one transfer state of this process: the running fetch's flags and byte
// count, and the caller's pump and time-out. A shared library's data belongs
// to each process that loads it, so other processes have their own.

#include <atomic>
#include <cstdint>

namespace velquin::trailnet {

using MessagePump = void (*)();

struct TransferState {
  std::atomic<int16_t> bRemoteTransferOK{0};
  std::atomic<int16_t> bRemoteTransferInProgress{0};
  std::atomic<uint32_t> ulBytesTransferred{0};
  std::atomic<MessagePump> pump{nullptr};
  std::atomic<int32_t> timeOutSeconds{60};

  // Runs the pump; false when the running transfer is to stop.
  bool CheckPoint() {
    if (MessagePump p = pump.load()) p();
    return bRemoteTransferOK.load() != 0;
  }
};

TransferState& TheTransferState();

}  // namespace velquin::trailnet
