#pragma once
// Where the tools keep things. Every directory returned ends with "/".

#include <string>

namespace velquin {

// The value of the environment variable name; fallback when it is unset or empty.
std::string EnvOr(const char* name, const std::string& fallback = {});

// $VELQUIN_SETTINGS_DIR, else $XDG_CONFIG_HOME/velquin, else ~/.config/velquin.
// Not created here; CreateSettingsDirectory makes it on first write.
std::string SettingsDirectory();
bool CreateSettingsDirectory();

// Read-only resources: the directory of the running executable.
std::string ProgramDirectory();
// The installed data directory (share/velquin), the second place for resources.
std::string InstalledDataDirectory();
// The first of ProgramDirectory()/name and InstalledDataDirectory()/name that
// exists; empty when neither does.
std::string FindProgramResource(const std::string& name);

// $TMPDIR when set and non-empty, else /tmp.
std::string SystemTempDirectory();

// A plain file name (no "/") is taken inside the settings directory; a path
// is used as it is.
std::string ResolveSettingsPath(const std::string& fileName);

// Creates a new empty file with a unique name in dir (which ends with "/") and
// returns its path; empty on failure.
std::string CreateUniqueFile(const std::string& dir, const std::string& prefix);

// Makes dir and its missing parents; true when it exists afterwards.
bool MakeDirectories(const std::string& dir);

}  // namespace velquin
