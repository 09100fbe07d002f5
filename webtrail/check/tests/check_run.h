#pragma once
// Runs the headless check in this process, as the program does, and keeps
// what it wrote to standard output and error.

#include <string>
#include <vector>

namespace velquin::testing {
class TempDir;
}

namespace velquin::webtrail {

struct CheckRun {
  int status = -1;
  std::string out, err;
};

// The words after "--check"; they must parse.
CheckRun RunCheck(const std::vector<std::string>& words);

// The words after "--compare"; they must parse.
CheckRun RunCompare(const std::vector<std::string>& words);

// Snapshots written by the check from two states of one site in dir: last week repaired.htm and
// kept-broken.htm were missing; today repaired.htm is there, broke.htm has gone, new-missing.htm is
// linked but missing, added.htm is new and removed.htm is no longer linked. shared.gif and
// repaired.htm are linked from two pages each.
struct SnapshotPair {
  std::string older, newer;
};
SnapshotPair WriteSnapshotPair(velquin::testing::TempDir& dir);

// Runs python3 with a short program on the file at path: what it prints,
// or its error output when it fails.
std::string RunPython(const std::string& program, const std::string& path);

}  // namespace velquin::webtrail
