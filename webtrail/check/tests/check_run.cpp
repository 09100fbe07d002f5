/*
 * Tests drive the check and compare commands through these helpers without starting the program.
 * Command words go through the real option parser, then the command runs with two temporary
 * streams in place of standard output and error, and both come back as strings beside the status.
 * Building the snapshot pair uses the same route, so its files come from the check's own writer.
 * Python alone runs as a separate process.
 */
#include "webtrail/check/tests/check_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "platform/testing/program_run.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/check/check_options.h"
#include "webtrail/check/compare_command.h"
#include "webtrail/check/headless_check.h"

namespace velquin::webtrail {
namespace {

// Takes over the stream: it is closed here, which also deletes a file made by tmpfile. The rewind
// is needed because writing left the position at the end.
std::string ReadStream(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return text;
}

template <typename Run>
CheckRun Capture(Run&& run) {
  CheckRun result;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  result.status = run(out, err);
  result.out = ReadStream(out);
  result.err = ReadStream(err);
  return result;
}

}  // namespace

CheckRun RunCheck(const std::vector<std::string>& words) {
  std::string error;
  std::optional<CheckOptions> options = ParseCheckOptions(words, error);
  EXPECT_TRUE(options) << error;
  // EXPECT_TRUE records the failure but does not stop, so this return keeps the empty optional
  // from being dereferenced. The caller then sees status -1.
  if (!options) return {};
  return Capture(
      [&](std::FILE* out, std::FILE* err) { return RunHeadlessCheck(*options, out, err); });
}

CheckRun RunCompare(const std::vector<std::string>& words) {
  std::string error;
  std::optional<CompareOptions> options = ParseCompareOptions(words, error);
  EXPECT_TRUE(options) << error;
  if (!options) return {};
  return Capture(
      [&](std::FILE* out, std::FILE* err) { return RunCompareCommand(*options, out, err); });
}

SnapshotPair WriteSnapshotPair(velquin::testing::TempDir& dir) {
  auto write = [&dir](const std::string& name, const std::string& bytes) {
    dir.Write(name, bytes);
  };
  write("old/index.htm",
        "<a href=\"a.htm\"><a href=\"repaired.htm\"><a href=\"removed.htm\">"
        "<a href=\"kept-broken.htm\"><img src=\"shared.gif\"><a href=\"broke.htm\">");
  write("old/a.htm", "<img src=\"shared.gif\"><a href=\"repaired.htm\">");
  // Empty files are enough: a link to one resolves, and it has no links of its own.
  for (const char* name : {"removed.htm", "shared.gif", "broke.htm"}) {
    write(std::string("old/") + name, "");
  }
  write("new/index.htm",
        "<a href=\"a.htm\"><a href=\"repaired.htm\"><a href=\"added.htm\">"
        "<a href=\"kept-broken.htm\"><img src=\"shared.gif\"><a href=\"broke.htm\">");
  write("new/a.htm",
        "<img src=\"shared.gif\"><a href=\"repaired.htm\"><a href=\"new-missing.htm\">");
  for (const char* name : {"repaired.htm", "added.htm", "shared.gif"}) {
    write(std::string("new/") + name, "");
  }
  SnapshotPair pair{dir.Path() + "older.snp", dir.Path() + "newer.snp"};
  // Each state has missing targets, kept-broken.htm in both, so each run must end with
  // kCheckBroken even when all goes well.
  for (const auto& [site, snapshot] : {std::pair{"old", pair.older}, {"new", pair.newer}}) {
    CheckRun run = RunCheck({dir.Path() + site, "index.htm", "--quiet", "--snapshot", snapshot});
    EXPECT_EQ(kCheckBroken, run.status) << run.err;
  }
  return pair;
}

std::string RunPython(const std::string& program, const std::string& path) {
  velquin::testing::ProgramRun run =
      velquin::testing::RunProgram({"/usr/bin/python3", "-c", program, path});
  return run.status == 0 ? run.out : "python3 failed: " + run.err;
}

}  // namespace velquin::webtrail
