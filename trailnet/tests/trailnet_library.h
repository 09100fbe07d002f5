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
  TRAILGET_GetRemoteFile_t getRemoteFile = nullptr;
  TRAILGET_GetRemoteFileHeader_t getRemoteFileHeader = nullptr;
  TRAILGET_StopRemoteFileTransfer_t stopRemoteFileTransfer = nullptr;
  TRAILGET_GetBytesTransferred_t getBytesTransferred = nullptr;
  TRAILGET_SetMessagePump_t setMessagePump = nullptr;
  TRAILGET_SetTimeOut_t setTimeOut = nullptr;
  TRAILGET_SetTransferLimit_t setTransferLimit = nullptr;
  TRAILGET_SetMaxDocumentSize_t setMaxDocumentSize = nullptr;
  TRAILGET_GetUrl_t getUrl = nullptr;
  TRAILGET_GetUrlHeader_t getUrlHeader = nullptr;
  TRAILGET_GetFinalStatus_t getFinalStatus = nullptr;
  TRAILGET_GetFinalUrl_t getFinalUrl = nullptr;
  TRAILGET_SetCertificateFile_t setCertificateFile = nullptr;
  TRAILNET_GetRegistryInformation_t getRegistryInformation = nullptr;
};

// The path of libtrailnet.so beside the running test program.
std::string BuiltLibraryPath();

// The pump tests hand to the library, which takes a plain function: it
// counts its calls and runs what the test sets.
extern std::function<void()> gPump;
extern int gPumpCalls;
void RunPump();

}  // namespace velquin::trailnet::testing
