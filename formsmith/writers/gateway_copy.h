#pragma once
// The private copy of the database gateway beside a password form.

#include <string>

namespace velquin::formsmith {

struct GatewayLocation {
  std::string sourcePath;        // "Relay.exe" as found; empty when missing
  std::string programDirectory;  // named in the message when it is missing
};

// "Relay.exe" beside the executable, else in the installation's private
// program folder (lib/velquin), else in its data folder.
GatewayLocation FindGateway();

// Copies source to target, replacing a file of that name through a complete
// new copy; the copy is executable where the source is. 0 or the errno.
int CopyGatewayProgram(const std::string& source, const std::string& target);

}  // namespace velquin::formsmith
