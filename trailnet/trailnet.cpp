// The exporter launch export.
#include "trailnet/exporter_launch.h"
#include "trailnet/trailnet_api.h"

extern "C" __attribute__((visibility("default"))) int16_t TRAILNET_GetRegistryInformation(
    const char* file) {
  using namespace velquin::trailnet;
  if (!file) return 0;
  // The address of this very function identifies the loaded library, so the exporter is looked for
  // from the library's directory, not the calling program's.
  std::string libraryDirectory =
      DirectoryOfLoadedObject(reinterpret_cast<const void*>(&TRAILNET_GetRegistryInformation));
  return StartExporter(FindExporter(libraryDirectory), file) ? 1 : 0;
}
