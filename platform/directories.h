#pragma once
// Where the tools keep things. Every directory returned ends with "/".

#include <string>
#include <vector>

namespace velquin {

// The value of the environment variable name; fallback when it is unset or empty.
std::string EnvOr(const char* name, const std::string& fallback = {});

// $VELQUIN_SETTINGS_DIR, else $XDG_CONFIG_HOME/velquin, else ~/.config/velquin.
// Not created here; CreateSettingsDirectory makes it on first write.
std::string SettingsDirectory();
bool CreateSettingsDirectory();

// The directory of the running executable (symbolic links resolved).
std::string ProgramDirectory();

// The folders where an installed file is looked for, in order: anchor (the
// folder of the executable or library that looks; a build tree keeps
// everything together there), then anchor + fromAnchor (where an installation
// under any prefix keeps the file), then configured (where this build
// installs by default). Normalised, each ending with "/", without repeats;
// empty entries are left out.
std::vector<std::string> InstallationFolders(const std::string& anchor,
                                             const std::string& fromAnchor,
                                             const std::string& configured);

// Read-only resources (help pages, Relay.exe, samples): beside the program,
// then the installation's share/velquin.
std::vector<std::string> ResourceDirectories();
// The private library: beside the program, then the installation's lib/velquin.
std::vector<std::string> LibraryDirectories();

// The first existing name in ResourceDirectories(); empty when there is none.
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
