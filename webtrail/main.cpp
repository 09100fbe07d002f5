// webtrail: the link checker. Without arguments it opens its window, the
// program webtrail-window beside this one; "--check" runs it without one,
// "--compare" tells what changed between two snapshots. This program loads
// no window library, so that a check starts at once.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/directories.h"
#include "platform/version.h"
#include "webtrail/check/check_options.h"
#include "webtrail/check/compare_command.h"
#include "webtrail/check/headless_check.h"
#include "webtrail/usage.h"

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
    return velquin::webtrail::kUsageStatus;
  }
  return run(*options);
}

// Replaces this program with the window's, with the same arguments; returns
// only when it cannot be started.
int OpenWindow(char** argv) {
  const std::string window = velquin::ProgramDirectory() + "webtrail-window";
  ::execv(window.c_str(), argv);
  std::fprintf(stderr, "webtrail: cannot start the window %s: %s\n", window.c_str(),
               std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velquin::webtrail;
  std::vector<std::string> args(argv + 1, argv + argc);
  // "webtrail --check --help" asks for help too, wherever the word stands.
  const bool helpAsked = std::any_of(args.begin(), args.end(), [](const std::string& word) {
    return word == "--help" || word == "-h";
  });
  if (helpAsked &&
      (args[0] == "--help" || args[0] == "-h" || args[0] == "--check" || args[0] == "--compare")) {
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
    return kUsageStatus;
  }
  return OpenWindow(argv);
}
