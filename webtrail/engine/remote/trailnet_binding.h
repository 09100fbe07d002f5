#pragma once
// libtrailnet.so, loaded by its file name when first needed (beside the
// executable first, then in the library folder of the installation the
// executable belongs to) and each export bound by name at its first call.
// Webtrail never links against it.

#include <cstdint>
#include <string>

#include "platform/user_interaction.h"
#include "webtrail/engine/remote/remote_fetch.h"

namespace velquin::webtrail {

class TrailnetLibrary {
 public:
  // The process's one binding.
  static TrailnetLibrary& Instance();

  // Each returns 0 with message set when the library or the export cannot be
  // found. message is at most 34 bytes, as the library writes it.
  int16_t GetRemoteFile(const std::string& host, const std::string& remotePath,
                        const std::string& localPath, std::string& message);
  int16_t GetRemoteFileHeader(const std::string& host, const std::string& remotePath,
                              const std::string& localPath, std::string& message);
  int16_t GetRegistryInformation(const std::string& file);
  // A whole http or https URL; the reason of a failure in message.
  int16_t GetUrl(const std::string& url, const std::string& localPath, std::string& message);
  // The pump runs while the library waits on the network.
  bool SetMessagePump(void (*pump)());
  bool SetTimeOut(int seconds);
  // The longest whole fetch in seconds, 0 for none.
  bool SetTransferLimit(int seconds);
  // Ends the running fetch at its next check point; may be called from
  // inside the pump.
  bool StopRemoteFileTransfer();

  // Why the library could not be loaded, empty when it was.
  const std::string& LoadError() const { return loadError_; }

  // The export of that name, loading the library at the first call; null
  // when the library or the export is missing.
  void* Bind(const char* name);

 private:
  TrailnetLibrary() = default;

  void* handle_ = nullptr;
  bool tried_ = false;
  std::string loadError_;
};

// A fetch that calls the library directly, with the user interaction's yield
// as its pump, the link time-out as the time-out of each wait, and ten link
// time-outs as the limit of the whole transfer (a server that sends a byte
// now and then never lets one wait time out).
class TrailnetFetcher : public RemoteFetcher {
 public:
  static constexpr int kTransferLimitInTimeOuts = 10;
  // Ten link time-outs. A time-out below 1 (a caller may pass one) counts as
  // 1, as the library takes it; a limit past the int range is the largest
  // int, not an overflow.
  static int TransferLimitSeconds(int timeOutSeconds);

  explicit TrailnetFetcher(UserInteraction& ui, int timeOutSeconds = 60);
  int GetRemoteFile(const std::string& host, const std::string& remotePath,
                    const std::string& localPath, std::string& message) override;
  int GetUrl(const std::string& url, const std::string& localPath, std::string& message) override;

 private:
  // Runs fetch with the pump, the time-out and the transfer limit set.
  template <typename Fetch>
  int WithSettings(Fetch&& fetch);

  UserInteraction& ui_;
  int timeOutSeconds_;
};

}  // namespace velquin::webtrail
