#pragma once
// The one transfer state of this process: the running fetch's flags and byte
// count, and the caller's pump, time-out and transfer limit. A shared
// library's data belongs to each process that loads it, so other processes
// have their own.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "trailnet/trailnet_api.h"

namespace velquin::trailnet {

using MessagePump = void (*)();

inline constexpr int64_t kDefaultMaxDocumentBytes = TRAILNET_DEFAULT_MAX_DOCUMENT_SIZE;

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
  // The most document bytes a fetch keeps; a longer document fails it.
  std::atomic<int64_t> maxDocumentBytes{kDefaultMaxDocumentBytes};
  // What the URL fetches read and leave: the certificate file for private
  // authorities (empty: the system's store), and the last one's final URL
  // and status.
  std::atomic<int32_t> finalStatus{0};

  std::string CertificateFile() const;
  void SetCertificateFile(std::string path);
  std::string FinalUrl() const;
  void SetFinalUrl(std::string url);

  // Runs the pump; false when the running transfer is to stop.
  bool CheckPoint() {
    if (MessagePump p = pump.load()) p();
    return mayGoOn.load();
  }

  // The count as the 32-bit export gives it: modulo 2^32.
  uint32_t ExportedByteCount() const { return static_cast<uint32_t>(bytesTransferred.load()); }

 private:
  mutable std::mutex textsMutex_;
  std::string certificateFile_;
  std::string finalUrl_;
};

TransferState& TheTransferState();

// The one running fetch of a state, held from construction to destruction:
// Held() is false when another fetch runs. While held, mayGoOn is set.
class TransferClaim {
 public:
  explicit TransferClaim(TransferState& state);
  ~TransferClaim();
  TransferClaim(const TransferClaim&) = delete;
  TransferClaim& operator=(const TransferClaim&) = delete;
  bool Held() const { return held_; }

 private:
  TransferState& state_;
  bool held_ = false;
};

}  // namespace velquin::trailnet
