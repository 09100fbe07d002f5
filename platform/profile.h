#pragma once
// Profile (INI) files with the semantics the tools rely on: section and key
// names match without regard to case; blanks around a name, around "=" and
// around a value are not part of any of them; writes replace a key in place,
// add a missing key at the end of its section and a missing section at the
// end of the file, and keep every other line (comments, blank lines) as it
// was. A line ends at CR LF, LF or a lone CR; a rewritten file keeps the line
// ends it had, and added lines take the file's first one. A plain file name
// lies in the settings directory.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

// The largest profile file that is read: a larger one, or one without an end
// (a device, a pipe), reads as no file and is never replaced, so that memory
// stays bounded (the old platform kept such files below 64 KiB).
inline constexpr size_t kLongestProfileFile = size_t{16} << 20;

// The value, or defaultValue when the file, section or key is missing; either
// is cut to bufferSize - 1 characters (bufferSize 0 gives "").
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    const std::string& fileName);

// The leading (optionally negative) number of the value; defaultValue when the
// key is missing or its value does not start with a number.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& fileName);

// Texts a profile file can hold: a key or value without CR, LF or NUL, and a
// section name without them and without "]". Anything else would write lines
// of its own into the file.
bool IsStorableProfileText(std::string_view text);
bool IsStorableProfileSection(std::string_view section);

// Writes key=value into section. A missing key (nullopt) removes the whole
// section; a missing value removes the key. Creates the file (and the settings
// directory) as needed. False when the file could not be written, or when
// section, key or value cannot be stored (the file is then left alone). Each
// call replaces the whole file; a ProfileBatch (profile_batch.h) saves several
// writes as one replacement.
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::string& fileName);

// Section names in file order, and the keys of one section in order.
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fileName);
std::vector<std::string> GetPrivateProfileKeys(std::string_view section,
                                               const std::string& fileName);

// Mode given to a profile file that does not exist yet (default 0666 less the
// umask). Files that hold secrets pass 0640.
bool WritePrivateProfileStringWithMode(std::string_view section,
                                       std::optional<std::string_view> key,
                                       std::optional<std::string_view> value,
                                       const std::string& fileName, unsigned newFileMode);

}  // namespace velquin
