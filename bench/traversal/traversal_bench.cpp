// Times the headless check on generated sites, or any command on a tree:
//   traversal_bench [--sites-dir DIR] SIZE...   generated sites of SIZE link nodes
//   traversal_bench --run LABEL -- COMMAND...   one command, timed
// Prints wall and CPU time and the peak resident memory of the checked process.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "generated_site.h"
#include "platform/directories.h"
#include "platform/text_edges.h"

namespace {

struct Measured {
  double seconds = 0;
  double cpuSeconds = 0;  // user + system time of the checked process
  long peakKiB = 0;
  int status = -1;
};

Measured RunTimed(const std::vector<std::string>& argv, const std::string& stdoutFile) {
  Measured result;
  std::fflush(stdout);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (!stdoutFile.empty()) {
      if (!freopen(stdoutFile.c_str(), "w", stdout)) _exit(127);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peakKiB = usage.ru_maxrss;
  result.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                      (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

void Print(const std::string& label, const Measured& m) {
  std::printf("%-28s %9.3f s wall %9.3f s cpu %9.1f MB peak  exit %d\n", label.c_str(),
              m.seconds, m.cpuSeconds, m.peakKiB / 1024.0, m.status);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args[0] == "--run" && args[2] == "--") {
    Print(args[1], RunTimed(std::vector<std::string>(args.begin() + 3, args.end()), ""));
    return 0;
  }
  std::string sitesDir = velquin::SystemTempDirectory() + "webtrail-bench-sites/";
  if (args.size() >= 2 && args[0] == "--sites-dir") {
    sitesDir = velquin::WithSlash(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) args = {"10000", "100000", "1000000"};
  const std::string webtrail = velquin::ProgramDirectory() + "webtrail";
  for (const std::string& size : args) {
    long nodes = std::stol(size);
    std::string dir = sitesDir + size + "/";
    auto start = std::chrono::steady_clock::now();
    std::string root = velquin::bench::GenerateSite(dir, nodes);
    double made = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("site of ~%ld link nodes ready in %.1f s: %s\n", nodes, made, dir.c_str());
    Measured m = RunTimed({webtrail, "--check", dir, root, "--max-links", std::to_string(nodes + 1000)},
                          "/dev/null");
    Print("webtrail --check " + size, m);
  }
  return 0;
}
