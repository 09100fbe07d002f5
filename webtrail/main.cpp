// webtrail: the link checker. Without arguments it opens its window;
// "--check" runs it without one, "--compare" tells what changed between two
// snapshots.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/version.h"
#include "webtrail/check/check_options.h"
#include "webtrail/check/compare_command.h"
#include "webtrail/check/headless_check.h"
#include "webtrail/shell/webtrail_app.h"

namespace {

// Parses the words after the command's own ("--check") and runs it; words it
// does not take are told with the usage.
template <typename Parse, typename Run>
int RunCommandLine(const std::vector<std::string>& args, Parse parse, Run run) {
  std::string error;
  const auto options = parse(std::vector<std::string>(args.begin() + 1, args.end()), error);
  if (!options) {
    std::fprintf(stderr, "webtrail: %s\n\n%s", error.c_str(),
                 velquin::webtrail::WebtrailUsage().c_str());
    return velquin::webtrail::kCheckUsage;
  }
  return run(*options);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velquin::webtrail;
  static_assert(kUsageStatus == kCheckUsage, "one status for bad usage");
  std::vector<std::string> args(argv + 1, argv + argc);
  // "webtrail --check --help" asks for help too, wherever the word stands.
  const bool helpAsked = std::any_of(args.begin(), args.end(), [](const std::string& word) {
    return word == "--help" || word == "-h";
  });
  if (helpAsked && (args[0] == "--help" || args[0] == "-h" || args[0] == "--check" ||
                    args[0] == "--compare")) {
    std::fputs(WebtrailUsage().c_str(), stdout);
    return 0;
  }
  if (!args.empty() && args[0] == "--version") {
    std::printf("webtrail (%s) %s\n", velquin::kSuiteName, velquin::kVersion);
    return 0;
  }
  if (!args.empty() && args[0] == "--check") {
    return RunCommandLine(args, ParseCheckOptions, [](const CheckOptions& options) {
      return RunHeadlessCheck(options, stdout, stderr);
    });
  }
  if (!args.empty() && args[0] == "--compare") {
    return RunCommandLine(args, ParseCompareOptions, [](const CompareOptions& options) {
      return RunCompareCommand(options, stdout, stderr);
    });
  }
  if (!args.empty() && IsUnknownOption(args[0])) {
    std::fprintf(stderr, "webtrail: unknown option %s\n\n%s", args[0].c_str(),
                 WebtrailUsage().c_str());
    return kCheckUsage;
  }
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "webtrail: no display to open the window on (DISPLAY is not set); "
                         "use --check to check a site without one.\n");
    return kCheckUsage;
  }
  return RunWebtrailWindow(argc, argv, WebtrailUsage());
}
