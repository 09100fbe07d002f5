/*
 * Loads the shared library at the first Bind and wraps its C exports in calls that take strings.
 * Each wrapper looks its export up by name, then reports it missing with 0 or false, or calls it
 * through its type from the API header. TrailnetFetcher sets the pump, the time-out and the
 * transfer limit before each fetch and leads the pump to its own user interaction through
 * gPumpTarget. That pointer and the load state have no lock, so fetches have to stay on one thread
 * at a time.
 */
#include "webtrail/engine/remote/trailnet_binding.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/directories.h"
#include "trailnet/trailnet_api.h"

namespace velquin::webtrail {
namespace {

using FetchFunction = TRAILGET_GetRemoteFile_t;
// CallFetch casts both exports to the one type FetchFunction, so their signatures must stay the
// same.
static_assert(std::is_same_v<TRAILGET_GetRemoteFile_t, TRAILGET_GetRemoteFileHeader_t>);

constexpr size_t kMessageBuffer = TRAILNET_MESSAGE_BUFFER;

// The pump that runs inside a fetch: the user interaction of that fetch.
UserInteraction* gPumpTarget = nullptr;
// The pump takes no context argument, so its target has to come from gPumpTarget; outside a fetch
// that is null and a call does nothing.
void PumpIntoInteraction() {
  if (gPumpTarget) gPumpTarget->yield();
}

}  // namespace

TrailnetLibrary& TrailnetLibrary::Instance() {
  static TrailnetLibrary library;
  return library;
}

void* TrailnetLibrary::Bind(const char* name) {
  // The search is made once: after a failure, later calls return null without looking again. A
  // directory without the file is passed over, while a file that fails to load leaves its dlerror
  // text and the search goes on. That text is cleared if a later directory yields a library.
  if (!tried_) {
    tried_ = true;
    for (const std::string& dir : LibraryDirectories()) {
      std::string path = dir + TRAILNET_LIBRARY_NAME;
      struct stat st;
      if (::stat(path.c_str(), &st) != 0) continue;
      // RTLD_NOW makes an unresolved symbol fail here, where the next directory can still be
      // tried, and not in the middle of a fetch.
      handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle_) break;
      loadError_ = ::dlerror();
    }
    if (!handle_ && loadError_.empty())
      loadError_ = std::string(TRAILNET_LIBRARY_NAME) + " was not found";
    if (handle_) loadError_.clear();
  }
  if (!handle_) return nullptr;
  return ::dlsym(handle_, name);
}

static int16_t CallFetch(void* symbol, const std::string& host, const std::string& remotePath,
                         const std::string& localPath, std::string& message,
                         const std::string& loadError) {
  if (!symbol) {
    message = loadError.empty() ? "the fetch function is missing" : loadError;
    // Cut to what the buffer of a real call could hold, so that callers meet the same limit on
    // both paths.
    message.resize(std::min(message.size(), kMessageBuffer - 1));
    return 0;
  }
  // The export is not told the size of the buffer, so it has to be the one the API header defines.
  // Filled with zeros, it reads as an empty message when nothing is written.
  char buffer[kMessageBuffer] = {};
  int16_t result = reinterpret_cast<FetchFunction>(symbol)(host.c_str(), remotePath.c_str(),
                                                           localPath.c_str(), buffer);
  message = buffer;
  return result;
}

int16_t TrailnetLibrary::GetRemoteFile(const std::string& host, const std::string& remotePath,
                                       const std::string& localPath, std::string& message) {
  // loadError_ goes by reference, so CallFetch sees the text Bind sets, whichever argument is
  // evaluated first.
  return CallFetch(Bind("TRAILGET_GetRemoteFile"), host, remotePath, localPath, message,
                   loadError_);
}

int16_t TrailnetLibrary::GetRemoteFileHeader(const std::string& host, const std::string& remotePath,
                                             const std::string& localPath, std::string& message) {
  return CallFetch(Bind("TRAILGET_GetRemoteFileHeader"), host, remotePath, localPath, message,
                   loadError_);
}

int16_t TrailnetLibrary::GetUrl(const std::string& url, const std::string& localPath,
                                std::string& message) {
  void* symbol = Bind("TRAILGET_GetUrl");
  if (!symbol) {
    message = loadError_.empty() ? "the URL fetch function is missing" : loadError_;
    return 0;
  }
  char buffer[TRAILNET_REASON_BUFFER] = {};
  const int16_t result = reinterpret_cast<TRAILGET_GetUrl_t>(symbol)(
      url.c_str(), localPath.c_str(), buffer, static_cast<int32_t>(sizeof buffer));
  message = buffer;
  return result;
}

int16_t TrailnetLibrary::GetRegistryInformation(const std::string& file) {
  void* symbol = Bind("TRAILNET_GetRegistryInformation");
  if (!symbol) return 0;
  return reinterpret_cast<TRAILNET_GetRegistryInformation_t>(symbol)(file.c_str());
}

bool TrailnetLibrary::SetMessagePump(void (*pump)()) {
  void* symbol = Bind("TRAILGET_SetMessagePump");
  if (!symbol) return false;
  reinterpret_cast<TRAILGET_SetMessagePump_t>(symbol)(pump);
  return true;
}

bool TrailnetLibrary::SetTimeOut(int seconds) {
  void* symbol = Bind("TRAILGET_SetTimeOut");
  if (!symbol) return false;
  reinterpret_cast<TRAILGET_SetTimeOut_t>(symbol)(seconds);
  return true;
}

bool TrailnetLibrary::SetTransferLimit(int seconds) {
  void* symbol = Bind("TRAILGET_SetTransferLimit");
  if (!symbol) return false;
  reinterpret_cast<TRAILGET_SetTransferLimit_t>(symbol)(seconds);
  return true;
}

bool TrailnetLibrary::StopRemoteFileTransfer() {
  void* symbol = Bind("TRAILGET_StopRemoteFileTransfer");
  if (!symbol) return false;
  reinterpret_cast<TRAILGET_StopRemoteFileTransfer_t>(symbol)();
  return true;
}

int TrailnetFetcher::TransferLimitSeconds(int timeOutSeconds) {
  // Multiplied in 64 bits: 60 gives 600, while 300000000 gives 3000000000, which the next line
  // brings down to 2147483647.
  const int64_t limit = int64_t{kTransferLimitInTimeOuts} * std::max(1, timeOutSeconds);
  return static_cast<int>(std::min<int64_t>(limit, std::numeric_limits<int>::max()));
}

TrailnetFetcher::TrailnetFetcher(UserInteraction& ui, int timeOutSeconds)
    : ui_(ui), timeOutSeconds_(timeOutSeconds) {}

template <typename Fetch>
int TrailnetFetcher::WithSettings(Fetch&& fetch) {
  TrailnetLibrary& library = TrailnetLibrary::Instance();
  // Put back after the fetch, so that a fetch started from inside another one's yield returns the
  // pump to the outer interaction.
  UserInteraction* previous = gPumpTarget;
  gPumpTarget = &ui_;
  // The results of these calls are not looked at: without the library, the fetch itself fails and
  // says why in message.
  library.SetMessagePump(&PumpIntoInteraction);
  library.SetTimeOut(timeOutSeconds_);
  library.SetTransferLimit(TransferLimitSeconds(timeOutSeconds_));
  const int result = fetch(library);
  gPumpTarget = previous;
  return result;
}

int TrailnetFetcher::GetRemoteFile(const std::string& host, const std::string& remotePath,
                                   const std::string& localPath, std::string& message) {
  return WithSettings([&](TrailnetLibrary& library) {
    return library.GetRemoteFile(host, remotePath, localPath, message);
  });
}

int TrailnetFetcher::GetUrl(const std::string& url, const std::string& localPath,
                            std::string& message) {
  return WithSettings(
      [&](TrailnetLibrary& library) { return library.GetUrl(url, localPath, message); });
}

}  // namespace velquin::webtrail
