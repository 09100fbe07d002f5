#include "trailnet/tests/trailnet_library.h"

#include <dlfcn.h>

#include "platform/directories.h"

namespace velquin::trailnet::testing {
namespace {

template <typename Function>
void Bind(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
}

}  // namespace

std::function<void()> g_pump;
int g_pumpCalls = 0;

void RunPump() {
  ++g_pumpCalls;
  if (g_pump) g_pump();
}

std::string BuiltLibraryPath() { return ProgramDirectory() + TRAILNET_LIBRARY_NAME; }

TrailnetLibrary::TrailnetLibrary(const std::string& path) {
  handle = ::dlopen((path.empty() ? BuiltLibraryPath() : path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loadError = ::dlerror();
    return;
  }
  Bind(handle, "TRAILGET_GetRemoteFile", GetRemoteFile);
  Bind(handle, "TRAILGET_GetRemoteFileHeader", GetRemoteFileHeader);
  Bind(handle, "TRAILGET_StopRemoteFileTransfer", StopRemoteFileTransfer);
  Bind(handle, "TRAILGET_GetBytesTransferred", GetBytesTransferred);
  Bind(handle, "TRAILGET_SetMessagePump", SetMessagePump);
  Bind(handle, "TRAILGET_SetTimeOut", SetTimeOut);
  Bind(handle, "TRAILGET_SetTransferLimit", SetTransferLimit);
  Bind(handle, "TRAILGET_SetMaxDocumentSize", SetMaxDocumentSize);
  Bind(handle, "TRAILGET_GetUrl", GetUrl);
  Bind(handle, "TRAILGET_GetUrlHeader", GetUrlHeader);
  Bind(handle, "TRAILGET_GetFinalStatus", GetFinalStatus);
  Bind(handle, "TRAILGET_GetFinalUrl", GetFinalUrl);
  Bind(handle, "TRAILGET_SetCertificateFile", SetCertificateFile);
  Bind(handle, "TRAILNET_GetRegistryInformation", GetRegistryInformation);
}

TrailnetLibrary::~TrailnetLibrary() {
  if (handle) ::dlclose(handle);
}

}  // namespace velquin::trailnet::testing
