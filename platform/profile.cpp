/*
 * Each call reads the whole file afresh, and nothing is kept between calls. FindValue and
 * GetPrivateProfileKeys walk one section through ForEachLineOfSection, whose visitor returns false
 * to stop early; the two value getters build on FindValue and fall back to their default when it
 * finds nothing. A write goes through a ProfileBatch that lives for that one call.
 */
#include "platform/profile.h"

#include "platform/atomic_file.h"
#include "platform/directories.h"
#include "platform/profile_batch.h"
#include "platform/profile_lines.h"
#include "platform/text_case.h"

namespace velquin {

using profile_lines::ForEachLine;
using profile_lines::LineMeaning;
using profile_lines::MeaningOf;

namespace {

// Calls visit(meaning) for each line of the first section named section, in
// one pass over bytes, until it returns false.
template <typename Visit>
void ForEachLineOfSection(std::string_view bytes, std::string_view section, Visit visit) {
  // The file keeps no blanks around a name.
  section = profile_lines::Trim(section);
  // Stays false over lines before the first header and over other sections, whose lines are passed
  // by without a visit.
  bool inSection = false;
  ForEachLine(bytes, [&](std::string_view text, std::string_view) {
    LineMeaning line = MeaningOf(text);
    if (line.isSection) {
      // A later section of the same name is not read, nor written.
      if (inSection) return false;
      inSection = EqualsIgnoringCase(line.name, section);
      return true;
    }
    return !inSection || visit(line);
  });
}

// The value of key in section.
std::optional<std::string> FindValue(const std::string& path, std::string_view section,
                                     std::string_view key) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, kLongestProfileFile)) return std::nullopt;
  std::optional<std::string> found;
  key = profile_lines::Trim(key);
  ForEachLineOfSection(bytes, section, [&](const LineMeaning& line) {
    if (!line.isKey || !EqualsIgnoringCase(line.name, key)) return true;
    // Copied because line.value points into bytes, which is gone when this function returns. The
    // first of several equal keys wins.
    found = std::string(line.value);
    return false;
  });
  return found;
}

}  // namespace

bool IsStorableProfileText(std::string_view text) {
  // The length 3 is given because the NUL in the literal would otherwise end the set after CR and
  // LF.
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsStorableProfileSection(std::string_view section) {
  // A header's name ends at its first "]", so "a]b" would be read back as "a" and not be found
  // again.
  return IsStorableProfileText(section) && section.find(']') == std::string_view::npos;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    const std::string& fileName) {
  // Without this, bufferSize - 1 would wrap round to the largest size_t and nothing would be cut.
  if (bufferSize == 0) return {};
  std::string value =
      FindValue(ResolveSettingsPath(fileName), section, key).value_or(std::string(defaultValue));
  if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
  return value;
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& fileName) {
  std::optional<std::string> found = FindValue(ResolveSettingsPath(fileName), section, key);
  if (!found) return defaultValue;
  std::string_view value = *found;
  size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
    negative = value[i] == '-';
    ++i;
  }
  // A sign alone, as in "-", or a text such as "abc" gives the default; "12abc" gives 12, as the
  // loop below stops at the first other character.
  if (i >= value.size() || !IsAsciiDigit(value[i])) return defaultValue;
  long long number = 0;
  for (; i < value.size() && IsAsciiDigit(value[i]); ++i) {
    number = number * 10 + (value[i] - '0');
    // Holding the number at 2147483648, one above the largest int, keeps any count of digits from
    // overflowing and still lets the smallest int through. "9999999999" is held there and then cut
    // to 2147483647; "-9999999999" becomes -2147483648.
    if (number > 0x7fffffffLL) number = 0x7fffffffLL + 1;
  }
  if (negative) number = -number;
  if (number > 0x7fffffffLL) number = 0x7fffffffLL;
  if (number < -0x7fffffffLL - 1) number = -0x7fffffffLL - 1;
  return static_cast<int>(number);
}

bool WritePrivateProfileStringWithMode(std::string_view section,
                                       std::optional<std::string_view> key,
                                       std::optional<std::string_view> value,
                                       const std::string& fileName, unsigned newFileMode) {
  ProfileBatch batch(fileName, newFileMode);
  // A refused Write skips Commit, so the file is not touched. Removing a key that is not there
  // marks no change, and Commit then succeeds without replacing anything.
  return batch.Write(section, key, value) && batch.Commit();
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::string& fileName) {
  return WritePrivateProfileStringWithMode(section, key, value, fileName, 0666);
}

// A name that heads two sections is listed twice, though lookups read the first of them. A file
// that cannot be read gives an empty list.
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fileName) {
  std::vector<std::string> names;
  std::string bytes;
  if (!ReadFileBytes(ResolveSettingsPath(fileName), bytes, kLongestProfileFile)) return names;
  ForEachLine(bytes, [&](std::string_view text, std::string_view) {
    if (LineMeaning line = MeaningOf(text); line.isSection) names.emplace_back(line.name);
    return true;
  });
  return names;
}

// Keys keep their spelling in the file, and a repeated key is listed each time, though FindValue
// answers with the first.
std::vector<std::string> GetPrivateProfileKeys(std::string_view section,
                                               const std::string& fileName) {
  std::vector<std::string> keys;
  std::string bytes;
  if (!ReadFileBytes(ResolveSettingsPath(fileName), bytes, kLongestProfileFile)) return keys;
  ForEachLineOfSection(bytes, section, [&](const LineMeaning& line) {
    if (line.isKey) keys.emplace_back(line.name);
    return true;
  });
  return keys;
}

}  // namespace velquin
