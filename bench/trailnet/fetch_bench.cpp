// Fetches a 100 MB document from the loopback test server with
// libtrailnet.so and with curl in the same run, and prints both throughputs
// and their ratio. Usage: trailnet_fetch_bench [megabytes] [runs] [limit]
// where limit is the library's transfer limit in seconds (0, the default:
// none), so that the cost of watching it shows.
#include <dlfcn.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/directories.h"
#include "platform/launch.h"
#include "trailnet/testing/http_test_server.h"
#include "trailnet/trailnet_api.h"

// POSIX leaves this declaration to the program; Run hands it on so that the children inherit this
// environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The -1 for a failed stat equals no expected size, so a missing copy counts as a failed fetch.
off_t FileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

bool WriteDocument(const std::string& path, size_t bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string block(1 << 20, '\0');
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>('a' + i % 26);
  // The last block is cut to what remains: 100,000,000 bytes are 95 whole blocks of 1,048,576 and
  // a final 385,280.
  for (size_t written = 0; written < bytes; written += block.size())
    out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), bytes - written)));
  return static_cast<bool>(out);
}

// Starts argv[0] without a PATH search, so it must be a path, and waits for it. Returns the exit
// code, or -1 when the program could not be started or was ended by a signal.
int Run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers lead into the strings of argv, which outlive the call. The cast is needed because
  // posix_spawn takes char* const[], though it leaves the text unchanged.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  if (::posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The best of runs, in seconds; negative when a run failed.
double BestSeconds(int runs, const std::function<bool()>& fetch) {
  // Negative stands for "no run yet", so the first time is taken whatever it is. With runs at 0 it
  // is also the result, which main reports as a failure.
  double best = -1;
  for (int i = 0; i < runs; ++i) {
    Clock::time_point start = Clock::now();
    if (!fetch()) return -1;
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (best < 0 || seconds < best) best = seconds;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::string error = velquin::testing::EnterPrivateNetwork(); !error.empty()) {
    std::fprintf(stderr, "cannot enter a private network: %s\n", error.c_str());
    return 1;
  }
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  const int transferLimit = argc > 3 ? std::atoi(argv[3]) : 0;
  // Decimal megabytes, to match the division by 1e6 in the printed MB/s: 100 gives 100,000,000
  // bytes.
  const size_t bytes = megabytes * 1000 * 1000;

  std::string work = velquin::SystemTempDirectory() + "trailnet-bench-XXXXXX";
  // mkdtemp overwrites the six X's in place and needs them at the very end, so the slash is added
  // only afterwards.
  if (!::mkdtemp(work.data())) return 1;
  work += "/";
  // The server is given only the site folder; the fetched copies land beside it in work, outside
  // what is served.
  std::string document = work + "site/big.bin";
  velquin::MakeDirectories(work + "site");
  if (!WriteDocument(document, bytes)) {
    std::fprintf(stderr, "cannot write %s\n", document.c_str());
    return 1;
  }
  velquin::testing::HttpTestServer server(work + "site");
  if (!server.Start()) {
    std::fprintf(stderr, "server: %s\n", server.Error().c_str());
    return 1;
  }

  std::string libraryPath = velquin::ProgramDirectory() + TRAILNET_LIBRARY_NAME;
  // RTLD_NOW resolves the library's functions here, so that no lazy binding falls into the first
  // measured fetch.
  void* library = ::dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "%s\n", ::dlerror());
    return 1;
  }
  auto getRemoteFile =
      reinterpret_cast<TRAILGET_GetRemoteFile_t>(::dlsym(library, "TRAILGET_GetRemoteFile"));
  auto setTransferLimit =
      reinterpret_cast<TRAILGET_SetTransferLimit_t>(::dlsym(library, "TRAILGET_SetTransferLimit"));
  // A library without this function yields null from dlsym; the fetch then runs without a limit
  // being set, and the report says so.
  if (setTransferLimit) setTransferLimit(transferLimit);
  // Above the default document size cap, where the library has one.
  if (auto setMaxDocumentSize = reinterpret_cast<TRAILGET_SetMaxDocumentSize_t>(
          ::dlsym(library, "TRAILGET_SetMaxDocumentSize")))
    setMaxDocumentSize(static_cast<int64_t>(bytes) + 1);
  std::string curl = velquin::FindProgramOnPath("curl");
  std::string libraryCopy = work + "library.bin";
  std::string curlCopy = work + "curl.bin";

  double librarySeconds = BestSeconds(runs, [&] {
    char message[TRAILNET_MESSAGE_BUFFER] = "";
    int16_t result = getRemoteFile("127.0.0.1", "/big.bin", libraryCopy.c_str(), message);
    if (result != 1) std::fprintf(stderr, "library fetch failed: %s\n", message);
    // The size is compared as well as the result, so that a short file cannot pass as a fast
    // fetch.
    return result == 1 && FileSize(libraryCopy) == static_cast<off_t>(bytes);
  });
  // Without curl nothing is run and the time stays negative, which the report below tells apart
  // from a failed fetch by the empty path.
  double curlSeconds = curl.empty() ? -1 : BestSeconds(runs, [&] {
    return Run({curl, "--silent", "--show-error", "--output", curlCopy,
                "http://127.0.0.1/big.bin"}) == 0 &&
           FileSize(curlCopy) == static_cast<off_t>(bytes);
  });
  // cmp exits with 0 only for equal files; a copy that is missing gives another code and so counts
  // as different.
  bool same = Run({"/usr/bin/cmp", "-s", libraryCopy, curlCopy}) == 0;

  std::printf("document: %zu MB (%zu bytes), best of %d runs, loopback in a private network\n",
              megabytes, bytes, runs);
  std::printf("transfer limit: %s\n", !setTransferLimit ? "not in this library"
                                      : transferLimit > 0
                                          ? (std::to_string(transferLimit) + " s").c_str()
                                          : "none");
  if (librarySeconds > 0)
    std::printf("libtrailnet.so: %8.3f s  %8.1f MB/s\n", librarySeconds,
                bytes / 1e6 / librarySeconds);
  else
    std::printf("libtrailnet.so: failed\n");
  if (curlSeconds > 0)
    std::printf("curl:           %8.3f s  %8.1f MB/s\n", curlSeconds, bytes / 1e6 / curlSeconds);
  else
    std::printf("curl:           %s\n", curl.empty() ? "not installed" : "failed");
  // Both fetched the same number of bytes, so the throughput ratio is the inverse of the time
  // ratio: curl at 0.10 s and the library at 0.05 s give 2.00.
  if (librarySeconds > 0 && curlSeconds > 0)
    std::printf("ratio library/curl throughput: %.2f\n", curlSeconds / librarySeconds);
  std::printf("copies identical: %s\n", same ? "yes" : "no");

  server.Stop();
  ::dlclose(library);
  std::filesystem::remove_all(work);
  // Success needs both fetches and equal copies, so a machine without curl ends with 1 even when
  // the library did well.
  return librarySeconds > 0 && curlSeconds > 0 && same ? 0 : 1;
}
