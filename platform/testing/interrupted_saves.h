#pragma once
// Saves killed at random moments: a child process saves over and over, one
// of two versions in turn, and is killed with SIGKILL after a random wait;
// what the file holds after each kill is kept. A save that replaces its file
// at once leaves one version or the other, never a mix.

#include <functional>
#include <string>
#include <vector>

namespace velquin::testing {

// Runs kills rounds. Each round forks a child that calls save(0), save(1),
// save(0), ... until it is killed, up to maxWaitMicroseconds after it began;
// then reads path. The contents after each kill, in order ("" when the file
// is missing).
std::vector<std::string> ContentsAfterKilledSaves(const std::string& path,
                                                  const std::function<void(int version)>& save,
                                                  int kills, int maxWaitMicroseconds);

}  // namespace velquin::testing
