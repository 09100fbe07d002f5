// trail32: writes the local web server's document roots and the desktop's
// applications for web file types into the file named by its one argument.
#include <cstdio>
#include <cstring>

#include "platform/atomic_file.h"
#include "trailnet/exporter/registry_information.h"

namespace {

constexpr const char* kUsage =
    "usage: trail32 OUTPUT-FILE\n"
    "Writes the document roots of the local web server (\"Directory=\" lines) and the\n"
    "desktop's applications for web file types (\".ext=command\" lines) into OUTPUT-FILE.\n"
    "Name a file whose name begins with \"-\" as ./-name.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace velquin;
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // An option is never taken for the file to write.
  if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string text = trailnet::exporter::RegistryInformationText(
      trailnet::exporter::ExporterSources::FromEnvironment());
  if (int error = ReplaceFileContents(argv[1], text); error != 0) {
    std::fprintf(stderr, "trail32: cannot write %s: %s\n", argv[1], std::strerror(error));
    return 1;
  }
  return 0;
}
