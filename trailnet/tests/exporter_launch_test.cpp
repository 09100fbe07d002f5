// TRAILNET_GetRegistryInformation starts trail32 with the path as its one
// argument and leaves no child behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/install_layout.h"
#include "platform/testing/temp_dir.h"
#include "trailnet/tests/exporter_fixture.h"
#include "trailnet/tests/trailnet_library.h"

namespace velquin::trailnet {
namespace {

using namespace std::chrono_literals;
using velquin::testing::TempDir;

// Looks every 10 ms for up to 10 s, because the library call may return before the exporter has
// written. It sees only that the name exists, not that the contents are complete, so the scripts
// below write to a ".new" name and move it into place.
bool WaitForFile(const std::string& path) {
  for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(10ms)) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return true;
  }
  return false;
}

// With WNOHANG, waitpid gives 0 for a child still running and its pid for one that ended unreaped;
// only -1 with ECHILD means there is no child at all.
bool NoChildLeft() {
  int status;
  return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

// Sets environment variables for the life of the object.
class ScopedEnvironment {
 public:
  // Each entry must contain "="; without one the second substr would start past the end and throw.
  // The split is at the first "=", so a value may hold more of them.
  explicit ScopedEnvironment(const std::vector<std::string>& assignments) {
    for (const std::string& assignment : assignments) {
      std::string name = assignment.substr(0, assignment.find('='));
      const char* old = std::getenv(name.c_str());
      // The old value is copied before setenv, which may invalidate the pointer from getenv.
      // nullopt records that the variable was unset, which differs from empty.
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      ::setenv(name.c_str(), assignment.substr(name.size() + 1).c_str(), 1);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The expected text can only come out if the exporter inherits the variables set here in the
// test's own process.
TEST(GetRegistryInformation, StartsTrail32BesideTheLibraryWithAPathThatHasBlanks) {
  testing::ExporterFixture fixture;
  ScopedEnvironment environment(fixture.Environment());
  testing::TrailnetLibrary lib;
  ASSERT_NE(nullptr, lib.handle) << lib.loadError;
  std::filesystem::create_directories(fixture.dir.Path() + "Program Files");
  std::string output = fixture.dir.Path() + "Program Files/trail net.txt";

  EXPECT_EQ(1, lib.getRegistryInformation(output.c_str()));
  // Checked before waiting for the file, so the call itself must have dealt with its child by the
  // time it returns.
  EXPECT_TRUE(NoChildLeft());
  ASSERT_TRUE(WaitForFile(output));
  EXPECT_EQ(testing::kExpectedInformation, fixture.dir.Read("Program Files/trail net.txt"));
}

TEST(GetRegistryInformation, FallsBackToTheSearchPathAndFailsWhenThereIsNoExporter) {
  TempDir dir;
  // A copy of the library with no trail32 beside it.
  std::filesystem::create_directories(dir.Path() + "lib");
  std::filesystem::copy_file(testing::BuiltLibraryPath(), dir.Path() + "lib/libtrailnet.so");
  // printf repeats its format for each argument, so one argument P is recorded as "1|P|", and a
  // path split at its blank would show a higher count.
  std::string script =
      dir.Write("bin/trail32",
                "#!/bin/sh\n"
                "out=\"$(dirname \"$1\")/arguments\"\n"
                "printf '%s|' \"$#\" \"$@\" > \"$out.new\" && mv \"$out.new\" \"$out\"\n");
  ASSERT_EQ(0, ::chmod(script.c_str(), 0755));
  std::filesystem::create_directories(dir.Path() + "empty");
  std::filesystem::create_directories(dir.Path() + "out dir");
  testing::TrailnetLibrary copy(dir.Path() + "lib/libtrailnet.so");
  ASSERT_NE(nullptr, copy.handle) << copy.loadError;

  {
    // The system folders stay on PATH because the script itself needs dirname and mv.
    ScopedEnvironment environment({"PATH=" + dir.Path() + "bin:/usr/bin:/bin"});
    // The blank and the semicolon would split this name if it passed through a shell unquoted.
    std::string output = dir.Path() + "out dir/a b; echo x.txt";
    EXPECT_EQ(1, copy.getRegistryInformation(output.c_str()));
    ASSERT_TRUE(WaitForFile(dir.Path() + "out dir/arguments"));
    EXPECT_EQ("1|" + output + "|", dir.Read("out dir/arguments"));
  }
  {
    // With only an empty folder to search, the failure to start a program must reach the caller as
    // 0.
    ScopedEnvironment environment({"PATH=" + dir.Path() + "empty"});
    EXPECT_EQ(0, copy.getRegistryInformation((dir.Path() + "x.txt").c_str()));
  }
  EXPECT_EQ(0, copy.getRegistryInformation(nullptr));
  // Covers the failed calls too: an attempt that found no program must not leave a child either.
  EXPECT_TRUE(NoChildLeft());
}

TEST(GetRegistryInformation, FindsTrail32InTheProgramsFolderOfTheLibrarysInstallation) {
  TempDir dir;
  // An installation under a prefix of its own, with nothing on PATH.
  std::string programs = dir.Path() + "opt/velquin/bin/";
  // lexically_normal works on the text alone, so it can run before the folders exist.
  std::filesystem::path libraries =
      (std::filesystem::path(programs) / install_layout::kLibraryFromProgram).lexically_normal();
  std::filesystem::create_directories(libraries);
  std::filesystem::copy_file(testing::BuiltLibraryPath(), libraries / "libtrailnet.so");
  // The script writes its argument into the file of that name, so the contents prove which path it
  // got. mv is called by its full path since PATH leads nowhere in this test.
  std::string script =
      dir.Write("opt/velquin/bin/trail32",
                "#!/bin/sh\nprintf '%s' \"$1\" > \"$1.new\" && /bin/mv \"$1.new\" \"$1\"\n");
  ASSERT_EQ(0, ::chmod(script.c_str(), 0755));
  testing::TrailnetLibrary installed((libraries / "libtrailnet.so").string());
  ASSERT_NE(nullptr, installed.handle) << installed.loadError;

  // This folder is never made, so the search path cannot help and trail32 must be found from the
  // library's location.
  ScopedEnvironment environment({"PATH=" + dir.Path() + "nothing"});
  std::string output = dir.Path() + "trailnet.txt";
  EXPECT_EQ(1, installed.getRegistryInformation(output.c_str()));
  ASSERT_TRUE(WaitForFile(output));
  EXPECT_EQ(output, dir.Read("trailnet.txt"));
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
}  // namespace velquin::trailnet
