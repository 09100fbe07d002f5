#pragma once
// The file-system error numbers that messages show ("ERROR 53: ..."), mapped
// from errno in one place.

#include <string>

namespace velquin {

inline constexpr int kErrBadFileName = 52;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrDeviceIO = 57;
inline constexpr int kErrFileExists = 58;
inline constexpr int kErrLineTooLong = 59;  // a text file's line longer than its reader takes
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrDeviceUnavailable = 68;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrDiskNotReady = 71;
inline constexpr int kErrPathFileAccess = 75;
inline constexpr int kErrPathNotFound = 76;
inline constexpr int kErrReadOnlyFileSystem = 77;
inline constexpr int kErrFileTooLarge = 78;  // more than the reader or the system takes
inline constexpr int kErrNoPrinter = 482;

// errno of a failed open, stat, read or write to the code shown to the user.
int ErrorCodeFromErrno(int err);
// The same for a failure on path: a missing file whose directory is missing
// too is "path not found" (76) rather than "file not found" (53).
int ErrorCodeForPath(int err, const std::string& path);
// The system's short text for a code: "File not found", "Path not found", ...
std::string ErrorCodeText(int code);

}  // namespace velquin
