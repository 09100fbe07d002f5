/*
 * Forks a child that saves without end, kills it after a random wait and collects what the file
 * then holds, round by round.
 */
#include "platform/testing/interrupted_saves.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "platform/atomic_file.h"

namespace velquin::testing {

std::vector<std::string> ContentsAfterKilledSaves(const std::string& path,
                                                  const std::function<void(int version)>& save,
                                                  int kills, int maxWaitMicroseconds) {
  std::vector<std::string> seen;
  // The fixed seed repeats the same row of waits from run to run.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> wait(0, maxWaitMicroseconds);
  for (int round = 0; round < kills; ++round) {
    const pid_t child = ::fork();
    // A failed fork ends the rounds early, so the result can be shorter than kills.
    if (child < 0) break;
    if (child == 0) {
      for (int version = 0;; version = 1 - version) save(version);
      std::_Exit(0);
    }
    ::usleep(static_cast<useconds_t>(wait(random)));
    ::kill(child, SIGKILL);
    // Waiting for the child's end ensures that it writes nothing more while the file is read.
    int status = 0;
    ::waitpid(child, &status, 0);
    std::string bytes;
    seen.push_back(ReadFileBytes(path, bytes) ? bytes : std::string());
  }
  return seen;
}

}  // namespace velquin::testing
