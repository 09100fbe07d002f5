/*
 * Finds the gateway program and makes a private copy of it in two steps: the constructor reads the
 * source and fills an AtomicFileWriter, keeping a failure in error_, and Commit() puts the copy in
 * place.
 */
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

GatewayCopy::GatewayCopy(const std::string& source, std::string target)
    : target_(std::move(target)) {
  struct stat from;
  if (::stat(source.c_str(), &from) != 0) {
    error_ = errno;
    return;
  }
  sourceMode_ = from.st_mode & 07777;
  std::string bytes;
  if (!ReadFileBytes(source, bytes)) {
    // errno may be 0 after a failed read; EIO keeps error_ from looking like success.
    error_ = errno ? errno : EIO;
    return;
  }
  writer_ = std::make_unique<AtomicFileWriter>(target_, sourceMode_);
  if (!writer_->IsOpen() || !writer_->Write(bytes))
    error_ = writer_->Error() ? writer_->Error() : EIO;
}

GatewayCopy::~GatewayCopy() = default;

int GatewayCopy::Commit() {
  // Has to come first, because writer_ is null when the source could not be read.
  if (error_ != 0) return error_;
  if (!writer_->Commit()) return writer_->Error() ? writer_->Error() : EIO;
  // A replaced file kept its old mode; the gateway must stay runnable.
  struct stat to;
  if (::stat(target_.c_str(), &to) != 0) return errno;
  // Adds just the source's execute bits: 0644 with a 0755 source becomes 0755.
  mode_t wanted = (to.st_mode & 07777) | (sourceMode_ & 0111);
  if ((to.st_mode & 07777) != wanted && ::chmod(target_.c_str(), wanted) != 0) return errno;
  return 0;
}

}  // namespace velquin::formsmith
