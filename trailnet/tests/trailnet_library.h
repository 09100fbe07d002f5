#pragma once
// libtrailnet.so as its callers see it: loaded with dlopen by its path beside
// the test program and each export bound by name.

#include <functional>
#include <string>

#include "trailnet/trailnet_api.h"

namespace velquin::trailnet::testing {

struct TrailnetLibrary {
  // The library beside the running program, or the one at path.
  explicit TrailnetLibrary(const std::string& path = "");
  ~TrailnetLibrary();

  void* handle = nullptr;
  std::string loadError;
  TRAILGET_GetRemoteFile_t GetRemoteFile = nullptr;
  TRAILGET_GetRemoteFileHeader_t GetRemoteFileHeader = nullptr;
  TRAILGET_StopRemoteFileTransfer_t StopRemoteFileTransfer = nullptr;
  TRAILGET_GetBytesTransferred_t GetBytesTransferred = nullptr;
  TRAILGET_SetMessagePump_t SetMessagePump = nullptr;
  TRAILGET_SetTimeOut_t SetTimeOut = nullptr;
  TRAILGET_SetTransferLimit_t SetTransferLimit = nullptr;
  TRAILGET_SetMaxDocumentSize_t SetMaxDocumentSize = nullptr;
  TRAILGET_GetUrl_t GetUrl = nullptr;
  TRAILGET_GetUrlHeader_t GetUrlHeader = nullptr;
  TRAILGET_GetFinalStatus_t GetFinalStatus = nullptr;
  TRAILGET_GetFinalUrl_t GetFinalUrl = nullptr;
  TRAILGET_SetCertificateFile_t SetCertificateFile = nullptr;
  TRAILNET_GetRegistryInformation_t GetRegistryInformation = nullptr;
};

// The path of libtrailnet.so beside the running test program.
std::string BuiltLibraryPath();

// The pump tests hand to the library, which takes a plain function: it
// counts its calls and runs what the test sets.
extern std::function<void()> g_pump;
extern int g_pumpCalls;
void RunPump();

}  // namespace velquin::trailnet::testing
