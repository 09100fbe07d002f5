// webtrail: the link checker. "--check" runs it without a window, "--compare"
// tells what changed between two snapshots.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/version.h"
#include "webtrail/check/check_options.h"
#include "webtrail/check/compare_command.h"
#include "webtrail/check/headless_check.h"

int main(int argc, char** argv) {
  using namespace velquin::webtrail;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(WebtrailUsage().c_str(), stdout);
    return 0;
  }
  if (!args.empty() && args[0] == "--version") {
    std::printf("webtrail (%s) %s\n", velquin::kSuiteName, velquin::kVersion);
    return 0;
  }
  if (!args.empty() && args[0] == "--check") {
    std::string error;
    std::optional<CheckOptions> options =
        ParseCheckOptions(std::vector<std::string>(args.begin() + 1, args.end()), error);
    if (!options) {
      std::fprintf(stderr, "webtrail: %s\n\n%s", error.c_str(), WebtrailUsage().c_str());
      return kCheckUsage;
    }
    return RunHeadlessCheck(*options, stdout, stderr);
  }
  if (!args.empty() && args[0] == "--compare") {
    std::string error;
    std::optional<CompareOptions> options =
        ParseCompareOptions(std::vector<std::string>(args.begin() + 1, args.end()), error);
    if (!options) {
      std::fprintf(stderr, "webtrail: %s\n\n%s", error.c_str(), WebtrailUsage().c_str());
      return kCheckUsage;
    }
    return RunCompareCommand(*options, stdout, stderr);
  }
  if (!args.empty() && IsUnknownOption(args[0])) {
    std::fprintf(stderr, "webtrail: unknown option %s\n\n%s", args[0].c_str(),
                 WebtrailUsage().c_str());
    return kCheckUsage;
  }
  std::fprintf(stderr, "webtrail: the link checker window is not part of this build yet; "
                       "use --check.\n\n%s", WebtrailUsage().c_str());
  return kCheckUsage;
}
