#include "formsmith/writers/gateway_copy.h"

#include <sys/stat.h>

#include <cerrno>

#include "formsmith/writers/html_form_writer.h"
#include "platform/atomic_file.h"
#include "platform/directories.h"

namespace velquin::formsmith {

GatewayLocation FindGateway() {
  for (const std::string& folder : LibraryDirectories()) {
    struct stat st;
    if (::stat((folder + kGatewayProgram).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      return {folder + kGatewayProgram, ProgramDirectory()};
  }
  return {FindProgramResource(kGatewayProgram), ProgramDirectory()};
}

int CopyGatewayProgram(const std::string& source, const std::string& target) {
  struct stat from;
  if (::stat(source.c_str(), &from) != 0) return errno;
  std::string bytes;
  if (!ReadFileBytes(source, bytes)) return errno ? errno : EIO;
  if (int err = ReplaceFileContents(target, bytes, from.st_mode & 07777); err != 0) return err;
  // A replaced file kept its old mode; the gateway must stay runnable.
  struct stat to;
  if (::stat(target.c_str(), &to) != 0) return errno;
  mode_t wanted = (to.st_mode & 07777) | (from.st_mode & 0111);
  if ((to.st_mode & 07777) != wanted && ::chmod(target.c_str(), wanted) != 0) return errno;
  return 0;
}

}  // namespace velquin::formsmith
