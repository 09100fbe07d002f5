/*
 * Finds a runnable exporter and starts it: the folder of a loaded object leads to the
 * installation's folders, then to PATH. Folder and program name are joined without a separator, so
 * each folder has to end in a slash.
 */
#include "trailnet/exporter_launch.h"

#include <dlfcn.h>
#include <unistd.h>

#include "platform/directories.h"
#include "platform/install_layout.h"
#include "platform/launch.h"

namespace velquin::trailnet {

std::string FindExporter(const std::string& libraryDirectory) {
  for (const std::string& dir :
       InstallationFolders(libraryDirectory, install_layout::kProgramFromLibrary, "")) {
    std::string candidate = dir + kExporterName;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return FindProgramOnPath(kExporterName);
}

std::string DirectoryOfLoadedObject(const void* address) {
  Dl_info info{};
  // dladdr signals failure with 0, not with a negative value.
  if (::dladdr(address, &info) == 0 || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  size_t slash = path.rfind('/');
  // The slash stays: "/a/b/x.so" gives "/a/b/", while a bare "x.so" gives an empty text.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool StartExporter(const std::string& exporter, const std::string& outputFile) {
  if (exporter.empty()) return false;
  return StartDetached({exporter, outputFile});
}

}  // namespace velquin::trailnet
