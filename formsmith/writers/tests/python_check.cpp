/*
 * Runs a checker through the shell and collects its standard output; one that cannot start gives
 * an empty string, which fails the caller's comparison.
 */
#include "python_check.h"

#include <cstdio>

namespace velquin::formsmith::testing {

std::string RunPythonCheck(const std::string& script, const std::string& argument) {
  // The single quotes keep blanks in a path together, so neither name may contain one.
  std::string command = "python3 '" WRITERS_TEST_DIR "/" + script + "' '" + argument + "'";
  std::string output;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

}  // namespace velquin::formsmith::testing
