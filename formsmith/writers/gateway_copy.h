#pragma once
// The private copy of the database gateway beside a password form.

#include <sys/types.h>

#include <memory>
#include <string>

namespace velquin {
class AtomicFileWriter;
}  // namespace velquin

namespace velquin::formsmith {

struct GatewayLocation {
  std::string sourcePath;        // "Relay.exe" as found; empty when missing
  std::string programDirectory;  // named in the message when it is missing
};

// "Relay.exe" beside the executable, else in the installation's private
// program folder (lib/velquin), else in its data folder.
GatewayLocation FindGateway();

// A copy of source made beside target at once and put in its place by
// Commit(), replacing a file of that name; the copy is executable where the
// source is. Until then, and when Commit() is never called, target stays
// as it was.
class GatewayCopy {
 public:
  GatewayCopy(const std::string& source, std::string target);
  ~GatewayCopy();
  GatewayCopy(const GatewayCopy&) = delete;
  GatewayCopy& operator=(const GatewayCopy&) = delete;

  // 0, or the errno of reading the source or making the copy.
  int Error() const { return error_; }
  // 0 or the errno.
  int Commit();

 private:
  std::string target_;
  mode_t sourceMode_ = 0;
  std::unique_ptr<AtomicFileWriter> writer_;
  int error_ = 0;
};

}  // namespace velquin::formsmith
