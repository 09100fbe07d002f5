// Copied into the bin/ folder of an installation and run there: reports what
// the programs' own lookups find in that installation, as Webtrail and
// Formsmith would find it.
//
//   installed_lookups EXPORTER-OUTPUT
//
// prints "formsmith help: PATH", "webtrail help: PATH", "gateway: PATH"
// (Formsmith's and the gateway's empty when not found), then
// starts the exporter through the library, as Webtrail does at start, with
// EXPORTER-OUTPUT as its file, and prints "exporter started: 1" (or 0 and
// why the library did not load).
#include <cstdio>
#include <string>

#include "formsmith/writers/gateway_copy.h"
#include "platform/directories.h"
#include "webtrail/desktop/help/webtrail_help.h"
#include "webtrail/engine/remote/trailnet_binding.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: installed_lookups EXPORTER-OUTPUT\n");
    return 2;
  }
  std::printf("formsmith help: %s\n", velquin::FindProgramResource("formhelp.html").c_str());
  std::printf("webtrail help: %s\n", velquin::webtrail::WebtrailHelpFile().c_str());
  std::printf("gateway: %s\n", velquin::formsmith::FindGateway().sourcePath.c_str());
  velquin::webtrail::TrailnetLibrary& library = velquin::webtrail::TrailnetLibrary::Instance();
  int started = library.GetRegistryInformation(argv[1]);
  std::printf("exporter started: %d%s%s\n", started, library.LoadError().empty() ? "" : " ",
              library.LoadError().c_str());
  return 0;
}
