// Speed of profile lookups and writes in large sections, and of a replace
// beside many files.
// Run by hand: profile_bench [keys...]   (default 40000 80000)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/directories.h"
#include "platform/profile.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A profile file whose first section holds keys keys, then a small one.
std::string SectionOfKeys(int keys) {
  std::string bytes = "[Big]\r\n";
  for (int i = 0; i < keys; ++i)
    bytes += "Key" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
  return bytes + "[After]\r\nLast=1\r\n";
}

// Seconds of one call, the best of a few rounds.
template <typename Call>
double BestSeconds(Call call, int rounds = 5) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    Clock::time_point start = Clock::now();
    call();
    best = std::min(best, Seconds(start));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {40000, 80000};

  std::string dir = velquin::SystemTempDirectory() + "profile-bench-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/big.ini";

  std::printf("%10s %14s %14s %14s %14s\n", "keys", "missing key", "last key", "key list", "write");
  for (int keys : sizes) {
    velquin::ReplaceFileContents(path, SectionOfKeys(keys));
    double missing =
        BestSeconds([&] { velquin::GetPrivateProfileString("Big", "Missing", "", 255, path); });
    double last = BestSeconds([&] {
      velquin::GetPrivateProfileString("Big", "Key" + std::to_string(keys - 1), "", 255, path);
    });
    double list = BestSeconds([&] { velquin::GetPrivateProfileKeys("Big", path); });
    double write =
        BestSeconds([&] { velquin::WritePrivateProfileString("Big", "Key0", "changed", path); });
    std::printf("%10d %12.4f s %12.4f s %12.4f s %12.4f s\n", keys, missing, last, list, write);
  }

  // A replace scans its folder for copies left by killed runs.
  for (int files : {0, 10000, 100000}) {
    const std::string folder = dir + "/files" + std::to_string(files);
    std::filesystem::create_directories(folder);
    for (int i = 0; i < files; ++i) std::ofstream(folder + "/page" + std::to_string(i) + ".htm");
    double replace = BestSeconds(
        [&] { velquin::ReplaceFileContents(folder + "/index.htm", "<a href=x.htm>x</a>"); });
    std::printf("replace beside %6d files: %.4f s\n", files, replace);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
