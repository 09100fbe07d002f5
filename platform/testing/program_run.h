#pragma once
// Runs one of the built programs as a user would, and keeps what it wrote.

#include <optional>
#include <string>
#include <vector>

namespace velquin::testing {

struct ProgramRun {
  int status = -1;  // exit status; -1 when it did not start or did not exit
  std::string out, err;
};

enum class RunAs {
  ThisUser,
  // The unprivileged user "nobody" when this process is root (a root
  // process keeps its file-access override across exec, so dropping it
  // before the exec would not do); this user otherwise.
  UnprivilegedUser,
};

// Runs argv[0] with the rest as its arguments and waits for it. environment
// replaces the whole environment when given.
ProgramRun RunProgram(const std::vector<std::string>& argv, RunAs as = RunAs::ThisUser,
                      const std::optional<std::vector<std::string>>& environment = std::nullopt);

}  // namespace velquin::testing
