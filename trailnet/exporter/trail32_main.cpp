// trail32: writes the local web server's document roots and the desktop's
// applications for web file types into the file named by its one argument.
#include <cstdio>
#include <cstring>

#include "platform/atomic_file.h"
#include "trailnet/exporter/registry_information.h"

int main(int argc, char** argv) {
  using namespace velquin;
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: trail32 OUTPUT-FILE\n");
    return 2;
  }
  std::string text =
      trailnet::exporter::RegistryInformationText(trailnet::exporter::ExporterSources::FromEnvironment());
  if (int error = ReplaceFileContents(argv[1], text); error != 0) {
    std::fprintf(stderr, "trail32: cannot write %s: %s\n", argv[1], std::strerror(error));
    return 1;
  }
  return 0;
}
