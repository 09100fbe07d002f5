#pragma once
// The private folder of this run for remote copies: made once with mkdtemp
// inside the system's temporary directory, readable by its owner only, so
// that nobody else can plant a file or a link where a copy is written.

#include <string>

namespace velquin::webtrail {

// The folder, ending with "/"; empty when it cannot be made. Made again if
// it has gone (a cleaner of the temporary directory may remove it).
std::string GetTempDirectory();

// Removes the folder and the copies in it, if one was made; the next
// GetTempDirectory makes a new one.
void RemoveTempDirectory();

// A name for the local copy of a remote document: the last path component,
// with separators and ".." removed; "default.htm" when nothing is left.
std::string SafeLocalName(const std::string& name);

}  // namespace velquin::webtrail
