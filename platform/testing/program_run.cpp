/*
 * Forks, points the child's output at two temporary files, runs the program and reads the files
 * back once it has ended. As files take the output, the child can fill both while the parent only
 * waits.
 */
#include "platform/testing/program_run.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace velquin::testing {
namespace {

constexpr uid_t kNobody = 65534;

std::string ReadBack(std::FILE* f) {
  std::string text;
  // The child wrote through the same open file, so the position stands at the end of its output.
  std::rewind(f);
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return text;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, RunAs as,
                      const std::optional<std::vector<std::string>>& environment) {
  ProgramRun run;
  if (argv.empty()) return run;
  std::vector<char*> args, env;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  if (environment) {
    for (const std::string& e : *environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
  }
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  if (!out || !err) return run;
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(::fileno(out), 1);
    ::dup2(::fileno(err), 2);
    if (as == RunAs::UnprivilegedUser && ::geteuid() == 0) {
      // Groups go first and the user last, because after setuid the process may no longer change
      // its groups.
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        ::_exit(126);
    }
    ::execve(args[0], args.data(), environment ? env.data() : environ);
    ::_exit(127);
  }
  int status = 0;
  // A child ended by a signal keeps -1; 126 means that the change of user failed, 127 that execve
  // did.
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  run.out = ReadBack(out);
  run.err = ReadBack(err);
  return run;
}

}  // namespace velquin::testing
