#pragma once
// The file-system error numbers that messages show ("ERROR 53: ..."), mapped
// from errno in one place.

#include <string>

namespace velquin {

enum ErrorCode : int {
  kErrBadFileName = 52,
  kErrFileNotFound = 53,
  kErrDeviceIO = 57,
  kErrFileExists = 58,
  kErrDiskFull = 61,
  kErrDeviceUnavailable = 68,
  kErrPermissionDenied = 70,
  kErrDiskNotReady = 71,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
  kErrNoPrinter = 482,
};

// errno of a failed open, stat, read or write to the code shown to the user.
int ErrorCodeFromErrno(int err);
// The same for a failure on path: a missing file whose directory is missing
// too is "path not found" (76) rather than "file not found" (53).
int ErrorCodeForPath(int err, const std::string& path);
// The system's short text for a code: "File not found", "Path not found", ...
std::string ErrorCodeText(int code);

}  // namespace velquin
