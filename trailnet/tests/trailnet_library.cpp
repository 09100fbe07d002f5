/*
 * Opens the shared library at run time and looks up its exports, so that tests call it through
 * plain function pointers. A failed load leaves the loader's text in loadError and the pointers
 * null, so handle has to be checked before a call.
 */
#include "trailnet/tests/trailnet_library.h"

#include <dlfcn.h>

#include "platform/directories.h"

namespace velquin::trailnet::testing {
namespace {

// A name the library does not export leaves the pointer null and sets no loadError.
template <typename Function>
void Bind(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
}

}  // namespace

std::function<void()> gPump;
int gPumpCalls = 0;

void RunPump() {
  // Counted before the call, so the function a test sets already sees its own call in gPumpCalls.
  ++gPumpCalls;
  if (gPump) gPump();
}

std::string BuiltLibraryPath() { return ProgramDirectory() + TRAILNET_LIBRARY_NAME; }

TrailnetLibrary::TrailnetLibrary(const std::string& path) {
  // RTLD_NOW makes an unresolved function fail here instead of at its first call.
  handle = ::dlopen((path.empty() ? BuiltLibraryPath() : path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loadError = ::dlerror();
    return;
  }
  Bind(handle, "TRAILGET_GetRemoteFile", getRemoteFile);
  Bind(handle, "TRAILGET_GetRemoteFileHeader", getRemoteFileHeader);
  Bind(handle, "TRAILGET_StopRemoteFileTransfer", stopRemoteFileTransfer);
  Bind(handle, "TRAILGET_GetBytesTransferred", getBytesTransferred);
  Bind(handle, "TRAILGET_SetMessagePump", setMessagePump);
  Bind(handle, "TRAILGET_SetTimeOut", setTimeOut);
  Bind(handle, "TRAILGET_SetTransferLimit", setTransferLimit);
  Bind(handle, "TRAILGET_SetMaxDocumentSize", setMaxDocumentSize);
  Bind(handle, "TRAILGET_GetUrl", getUrl);
  Bind(handle, "TRAILGET_GetUrlHeader", getUrlHeader);
  Bind(handle, "TRAILGET_GetFinalStatus", getFinalStatus);
  Bind(handle, "TRAILGET_GetFinalUrl", getFinalUrl);
  Bind(handle, "TRAILGET_SetCertificateFile", setCertificateFile);
  Bind(handle, "TRAILNET_GetRegistryInformation", getRegistryInformation);
}

TrailnetLibrary::~TrailnetLibrary() {
  if (handle) ::dlclose(handle);
}

}  // namespace velquin::trailnet::testing
