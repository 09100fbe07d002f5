// Times the headless check on generated sites, or any command on a tree:
//   traversal_bench [OPTIONS] SIZE...          deep generated sites of SIZE link nodes
//   traversal_bench [OPTIONS] --wide PAGES     PAGES pages that all link to each other
//   traversal_bench --run LABEL -- COMMAND...  one command, timed
//   traversal_bench --make SHAPE PAGES DIR [LINKS]
//                                              writes a site of that shape into DIR (unless
//                                              it is there) and prints its root document:
//                                              chain, dotted-chain, folder or grid (LINKS
//                                              links a page, 100 unless given); see
//                                              generated_site.h
// OPTIONS: --sites-dir DIR (where the sites are kept), --webtrail PROGRAM (the
// program to time, by default the one beside this bench), --jobs N (passed on).
// Prints wall and CPU time and the peak resident memory of the checked process;
// for a check also its node count and the memory per node, both of the whole
// peak and of what the peak grew by over a check of a one-page site.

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

Measured RunTimed(const std::vector<std::string>& argv, const std::string& stdoutFile,
                  const std::string& stderrFile = "") {
  Measured result;
  std::fflush(stdout);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (!stdoutFile.empty()) {
      if (!freopen(stdoutFile.c_str(), "w", stdout)) _exit(127);
    }
    if (!stderrFile.empty()) {
      if (!freopen(stderrFile.c_str(), "w", stderr)) _exit(127);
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
  std::printf("%-28s %9.3f s wall %9.3f s cpu %9.1f MB peak  exit %d\n", label.c_str(), m.seconds,
              m.cpuSeconds, m.peakKiB / 1024.0, m.status);
  std::fflush(stdout);
}

// The node count of the check's last line "N nodes, B broken, ...", or 0.
long NodesReported(const std::string& stderrFile) {
  std::FILE* file = std::fopen(stderrFile.c_str(), "r");
  if (!file) return 0;
  char line[512];
  long nodes = 0;
  while (std::fgets(line, sizeof line, file)) {
    long n = 0;
    if (std::sscanf(line, "%ld nodes,", &n) == 1) nodes = n;
  }
  std::fclose(file);
  return nodes;
}

struct CheckRun {
  std::string webtrail;
  std::string jobs;  // empty: the program's default
  std::string scratch;
};

Measured RunCheck(const CheckRun& run, const std::string& dir, const std::string& root,
                  long maxLinks, long& nodes) {
  std::vector<std::string> argv = {run.webtrail, "--check",     dir,
                                   root,         "--max-links", std::to_string(maxLinks)};
  if (!run.jobs.empty()) argv.insert(argv.end(), {"--jobs", run.jobs});
  const std::string messages = run.scratch + "check-messages.txt";
  Measured m = RunTimed(argv, "/dev/null", messages);
  nodes = NodesReported(messages);
  std::remove(messages.c_str());
  return m;
}

void PrintCheck(const std::string& label, const Measured& m, long nodes, long emptyPeakKiB) {
  Print(label, m);
  if (nodes <= 0) return;
  std::printf(
      "%-28s %9ld nodes %9.2f us/node %7.0f B/node peak %7.0f B/node over a one-page check\n", "",
      nodes, m.seconds * 1e6 / nodes, m.peakKiB * 1024.0 / nodes,
      (m.peakKiB - emptyPeakKiB) * 1024.0 / nodes);
  std::fflush(stdout);
}

int MakeShape(const std::vector<std::string>& args) {
  const std::string& shape = args[1];
  const long pages = std::stol(args[2]);
  const std::string dir = velquin::WithSlash(args[3]);
  const long links = args.size() > 4 ? std::stol(args[4]) : 100;
  std::string root;
  if (shape == "chain") {
    root = velquin::bench::GenerateChainSite(dir, pages);
  } else if (shape == "dotted-chain") {
    root = velquin::bench::GenerateDottedChainSite(dir, pages);
  } else if (shape == "folder") {
    root = velquin::bench::GenerateWideFolderSite(dir, pages);
  } else if (shape == "grid") {
    root = velquin::bench::GenerateGridSite(dir, pages, links);
  } else {
    std::fprintf(stderr, "traversal_bench: unknown shape %s\n", shape.c_str());
    return 2;
  }
  std::printf("%s\n", root.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args[0] == "--run" && args[2] == "--") {
    Print(args[1], RunTimed(std::vector<std::string>(args.begin() + 3, args.end()), ""));
    return 0;
  }
  if (args.size() >= 4 && args[0] == "--make") return MakeShape(args);
  std::string sitesDir = velquin::SystemTempDirectory() + "webtrail-bench-sites/";
  CheckRun run{velquin::ProgramDirectory() + "webtrail", "", ""};
  long widePages = 0;
  while (args.size() >= 2 && args[0].rfind("--", 0) == 0) {
    if (args[0] == "--sites-dir") {
      sitesDir = velquin::WithSlash(args[1]);
    } else if (args[0] == "--webtrail") {
      run.webtrail = args[1];
    } else if (args[0] == "--jobs") {
      run.jobs = args[1];
    } else if (args[0] == "--wide") {
      widePages = std::stol(args[1]);
    } else {
      std::fprintf(stderr, "traversal_bench: unknown option %s\n", args[0].c_str());
      return 2;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  run.scratch = sitesDir;
  velquin::MakeDirectories(sitesDir);

  // What a check costs before it has read anything worth counting.
  long emptyNodes = 0;
  const std::string onePage = sitesDir + "wide-1/";
  const Measured empty =
      RunCheck(run, onePage, velquin::bench::GenerateWideSite(onePage, 1), 100, emptyNodes);
  std::printf("one-page check: %.1f MB peak\n", empty.peakKiB / 1024.0);

  if (widePages > 0) {
    const std::string dir = sitesDir + "wide-" + std::to_string(widePages) + "/";
    const std::string root = velquin::bench::GenerateWideSite(dir, widePages);
    std::printf("site of %ld pages linking to each other: %s\n", widePages, dir.c_str());
    long nodes = 0;
    const Measured m = RunCheck(run, dir, root, widePages * widePages + 10, nodes);
    PrintCheck("webtrail --check wide " + std::to_string(widePages), m, nodes, empty.peakKiB);
    if (args.empty()) return 0;
  }
  if (args.empty()) args = {"10000", "100000", "1000000"};
  for (const std::string& size : args) {
    long nodes = std::stol(size);
    std::string dir = sitesDir + size + "/";
    auto start = std::chrono::steady_clock::now();
    std::string root = velquin::bench::GenerateSite(dir, nodes);
    double made = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("site of ~%ld link nodes ready in %.1f s: %s\n", nodes, made, dir.c_str());
    long counted = 0;
    const Measured m = RunCheck(run, dir, root, nodes + 1000, counted);
    PrintCheck("webtrail --check " + size, m, counted, empty.peakKiB);
  }
  return 0;
}
