/*
 * Checks the mapping from errno values to the numbered codes shown to users, and from those codes
 * to their texts. The second test covers the case where the errno value alone is not enough and
 * the path decides between a missing file and a missing folder.
 */
#include "platform/error_codes.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/testing/temp_dir.h"

namespace velquin {
namespace {

TEST(ErrorCodes, ErrnoToShownCodes) {
  struct Case {
    int err;
    int code;
    const char* text;
  };
  for (const Case& c :
       {Case{ENOENT, 53, "File not found"}, Case{ENOTDIR, 76, "Path not found"},
        Case{EACCES, 70, "Permission denied"}, Case{ENOSPC, 61, "Disk full"},
        Case{EIO, 57, "Device I/O error"}, Case{ELOOP, 75, "Path/File access error"},
        Case{ENXIO, 68, "Device unavailable"}, Case{ENOMEDIUM, 71, "Disk not ready"},
        Case{EROFS, 77, "Read-only file system"}, Case{EPERM, 70, "Permission denied"},
        Case{EFBIG, 78, "File too large"}}) {
    // The text is looked up from the code, so EACCES and EPERM, both 70, share one.
    EXPECT_EQ(c.code, ErrorCodeFromErrno(c.err)) << c.err;
    EXPECT_EQ(c.text, ErrorCodeText(c.code));
  }
}

TEST(ErrorCodes, MissingDirectoryIsPathNotFound) {
  testing::TempDir dir;
  EXPECT_EQ(53, ErrorCodeForPath(ENOENT, dir.Path() + "missing.htm"));
  EXPECT_EQ(76, ErrorCodeForPath(ENOENT, dir.Path() + "no/such/missing.htm"));
  // Only ENOENT is refined by the path: EACCES stays 70 although the folder is missing here too.
  EXPECT_EQ(70, ErrorCodeForPath(EACCES, dir.Path() + "no/such/missing.htm"));
}

}  // namespace
}  // namespace velquin
