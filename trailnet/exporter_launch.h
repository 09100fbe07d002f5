#pragma once
// Starting the server settings exporter trail32.

#include <string>

namespace velquin::trailnet {

inline constexpr const char* kExporterName = "trail32";

// trail32 in libraryDirectory when it is there and executable, else in the
// programs' folder of the installation that holds the library (bin/ beside
// lib/velquin/), else the first on PATH; empty when there is none.
std::string FindExporter(const std::string& libraryDirectory);

// The folder (ending with "/") of the loaded object that holds address.
std::string DirectoryOfLoadedObject(const void* address);

// Starts exporter with outputFile as its one argument, detached and not
// waited for. True when it was started.
bool StartExporter(const std::string& exporter, const std::string& outputFile);

}  // namespace velquin::trailnet
