#include "platform/error_codes.h"

#include <sys/stat.h>

#include <cerrno>

namespace velquin {

int ErrorCodeFromErrno(int err) {
  switch (err) {
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM: return kErrPermissionDenied;
    case EROFS: return kErrReadOnlyFileSystem;
    case EFBIG: return kErrFileTooLarge;
    case ENOSPC:
    case EDQUOT: return kErrDiskFull;
    case ENXIO:
    case ENODEV: return kErrDeviceUnavailable;
    case ENOMEDIUM: return kErrDiskNotReady;
    case EIO: return kErrDeviceIO;
    case EEXIST: return kErrFileExists;
    case ENAMETOOLONG:
    case EINVAL: return kErrBadFileName;
    default: return kErrPathFileAccess;
  }
}

int ErrorCodeForPath(int err, const std::string& path) {
  if (err == ENOENT) {
    size_t slash = path.rfind('/');
    // A bare name or one directly under "/" has no parent to check and keeps 53. For "/a/b.txt"
    // the parent is "/a", and if that is missing or not a folder the result is 76.
    if (slash != std::string::npos && slash > 0) {
      struct stat st;
      std::string dir = path.substr(0, slash);
      if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kErrPathNotFound;
    }
  }
  return ErrorCodeFromErrno(err);
}

std::string ErrorCodeText(int code) {
  switch (code) {
    case kErrBadFileName: return "Bad file name or number";
    case kErrFileNotFound: return "File not found";
    case kErrDeviceIO: return "Device I/O error";
    case kErrFileExists: return "File already exists";
    case kErrLineTooLong: return "Line too long";
    case kErrDiskFull: return "Disk full";
    case kErrDeviceUnavailable: return "Device unavailable";
    case kErrPermissionDenied: return "Permission denied";
    case kErrDiskNotReady: return "Disk not ready";
    case kErrPathFileAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    case kErrReadOnlyFileSystem: return "Read-only file system";
    case kErrFileTooLarge: return "File too large";
    case kErrNoPrinter: return "Printer error";
    default: return "Application-defined or object-defined error";
  }
}

}  // namespace velquin
