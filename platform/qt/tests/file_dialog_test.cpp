#include "platform/qt/file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "platform/testing/file_access.h"
#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

TEST(QtFileFilter, NamesKeepTheirPatternsOrGetThem) {
  EXPECT_EQ("Snapshots (*.SNP);;All Files(*.*)",
            QtFileFilter("Snapshots (*.SNP)|*.SNP|All Files(*.*)|*.*"));
  EXPECT_EQ("Views (*.LNK);;Everything (*)", QtFileFilter("Views|*.LNK|Everything|*"));
  EXPECT_EQ("", QtFileFilter(""));
}

TEST(IsWritablePathDeathTest, ReadOnlyFilesAndFoldersAreRefused) {
  testing::TempDir dir;
  const std::string writable = dir.write("w/file.snp", "x");
  const std::string readOnly = dir.write("w/ro.snp", "x");
  ::chmod(readOnly.c_str(), 0444);
  dir.write("ro/existing.snp", "x");
  ::chmod((dir.path() + "ro").c_str(), 0555);
  EXPECT_EXIT(
      {
        testing::DropFileAccessOverride();
        const std::string refused = std::string(IsWritablePath(writable) ? "" : "writable ") +
                                    (IsWritablePath(dir.path() + "w/new.snp") ? "" : "new ") +
                                    (IsWritablePath(readOnly) ? "read-only " : "") +
                                    (IsWritablePath(dir.path() + "ro/new.snp") ? "folder " : "") +
                                    (IsWritablePath(dir.path() + "missing/new.snp") ? "missing" : "");
        std::fprintf(stderr, "%s\n", refused.c_str());
        std::_Exit(refused.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod((dir.path() + "ro").c_str(), 0755);
}

}  // namespace
}  // namespace velquin
