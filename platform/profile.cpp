#include "platform/profile.h"

#include "platform/atomic_file.h"
#include "platform/directories.h"
#include "platform/text_case.h"

namespace velquin {
namespace {

std::string_view Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

// What one line says: a section header "[name]", a key line "name=value",
// or neither (a comment, a blank line). The views point into the line.
struct LineMeaning {
  bool isSection = false;
  bool isKey = false;
  std::string_view name;  // the section name, or the key
  std::string_view value;
};

LineMeaning MeaningOf(std::string_view text) {
  LineMeaning meaning;
  std::string_view trimmed = Trim(text);
  if (!trimmed.empty() && trimmed.front() == '[') {
    size_t close = trimmed.find(']');
    meaning.isSection = true;
    meaning.name = Trim(
        trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  } else if (size_t eq = trimmed.find('='); eq != std::string_view::npos) {
    meaning.isKey = true;
    meaning.name = Trim(trimmed.substr(0, eq));
    meaning.value = Trim(trimmed.substr(eq + 1));
  }
  return meaning;
}

// Calls visit(text, end) for each line of bytes, in order, until it returns
// false. A line ends at CR LF, at LF or at a lone CR; end is that ending, or
// empty for a last line without one.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t stop = bytes.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) stop = bytes.size();
    size_t endLength = stop == bytes.size() ? 0 : bytes.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
    if (!visit(bytes.substr(start, stop - start), bytes.substr(stop, endLength))) return;
    start = stop + endLength;
  }
}

// Calls visit(meaning) for each line of the first section named section, in
// one pass over bytes, until it returns false.
template <typename Visit>
void ForEachLineOfSection(std::string_view bytes, std::string_view section, Visit visit) {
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
  if (!ReadFileBytes(path, bytes)) return std::nullopt;
  std::optional<std::string> found;
  ForEachLineOfSection(bytes, section, [&](const LineMeaning& line) {
    if (!line.isKey || !EqualsIgnoringCase(line.name, key)) return true;
    found = std::string(line.value);
    return false;
  });
  return found;
}

// One line of the file as written, for a rewrite.
struct Line {
  std::string text;  // without its line end
  std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
  bool isSection = false;
  bool isKey = false;
  std::string name;  // the section name, or the key of a key line
};

Line MakeLine(std::string text, std::string end) {
  LineMeaning meaning = MeaningOf(text);
  Line line{"", std::move(end), meaning.isSection, meaning.isKey, std::string(meaning.name)};
  line.text = std::move(text);
  return line;
}

struct ProfileFile {
  std::vector<Line> lines;
  // Given to the lines a write adds: the file's first line end.
  std::string lineEnd = "\n";
};

ProfileFile Load(const std::string& path) {
  ProfileFile file;
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return file;
  bool endSeen = false;
  ForEachLine(bytes, [&](std::string_view text, std::string_view end) {
    if (!endSeen && !end.empty()) {
      file.lineEnd = std::string(end);
      endSeen = true;
    }
    file.lines.push_back(MakeLine(std::string(text), std::string(end)));
    return true;
  });
  return file;
}

// Index of the named section's header line, or -1.
long FindSection(const ProfileFile& file, std::string_view section) {
  for (size_t i = 0; i < file.lines.size(); ++i) {
    if (file.lines[i].isSection && EqualsIgnoringCase(file.lines[i].name, section))
      return static_cast<long>(i);
  }
  return -1;
}

// One past the last line that belongs to the section starting at header.
size_t SectionEnd(const ProfileFile& file, size_t header) {
  size_t i = header + 1;
  while (i < file.lines.size() && !file.lines[i].isSection) ++i;
  return i;
}

// Puts a new line at index, and a line end on the line before it when that
// was the file's last line and had none.
void InsertLine(ProfileFile& file, size_t index, std::string text) {
  if (index > 0 && file.lines[index - 1].end.empty()) file.lines[index - 1].end = file.lineEnd;
  file.lines.insert(file.lines.begin() + static_cast<long>(index),
                    MakeLine(std::move(text), file.lineEnd));
}

bool Save(const std::string& path, const ProfileFile& file, unsigned newFileMode) {
  std::string bytes;
  for (const Line& line : file.lines) {
    bytes += line.text;
    bytes += line.end;
  }
  if (path.find('/') != std::string::npos) {
    std::string dir = path.substr(0, path.rfind('/') + 1);
    if (dir == SettingsDirectory()) CreateSettingsDirectory();
  }
  return ReplaceFileContents(path, bytes, newFileMode) == 0;
}

}  // namespace

bool IsStorableProfileText(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsStorableProfileSection(std::string_view section) {
  return IsStorableProfileText(section) && section.find(']') == std::string_view::npos;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    const std::string& fileName) {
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
  if (i >= value.size() || !IsAsciiDigit(value[i])) return defaultValue;
  long long number = 0;
  for (; i < value.size() && IsAsciiDigit(value[i]); ++i) {
    number = number * 10 + (value[i] - '0');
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
  // A line break would add lines of its own: new keys, even new sections.
  if (!IsStorableProfileSection(section) || (key && !IsStorableProfileText(*key)) ||
      (value && !IsStorableProfileText(*value)))
    return false;
  std::string path = ResolveSettingsPath(fileName);
  ProfileFile file = Load(path);
  long header = FindSection(file, section);
  if (!key) {
    if (header < 0) return true;
    file.lines.erase(file.lines.begin() + header,
                     file.lines.begin() + static_cast<long>(SectionEnd(file, header)));
    return Save(path, file, newFileMode);
  }
  std::string text = std::string(*key) + "=" + std::string(value.value_or(""));
  if (header < 0) {
    if (!value) return true;
    InsertLine(file, file.lines.size(), "[" + std::string(section) + "]");
    InsertLine(file, file.lines.size(), std::move(text));
    return Save(path, file, newFileMode);
  }
  size_t end = SectionEnd(file, header);
  size_t lastContent = header;
  for (size_t i = header + 1; i < end; ++i) {
    Line& line = file.lines[i];
    if (line.isKey && EqualsIgnoringCase(line.name, *key)) {
      if (value)
        line = MakeLine(std::move(text), std::move(line.end));
      else
        file.lines.erase(file.lines.begin() + static_cast<long>(i));
      return Save(path, file, newFileMode);
    }
    if (!Trim(line.text).empty()) lastContent = i;
  }
  if (!value) return true;
  // New keys follow the section's last line, before the blank lines that
  // separate it from the next section.
  InsertLine(file, lastContent + 1, std::move(text));
  return Save(path, file, newFileMode);
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::string& fileName) {
  return WritePrivateProfileStringWithMode(section, key, value, fileName, 0666);
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fileName) {
  std::vector<std::string> names;
  std::string bytes;
  if (!ReadFileBytes(ResolveSettingsPath(fileName), bytes)) return names;
  ForEachLine(bytes, [&](std::string_view text, std::string_view) {
    if (LineMeaning line = MeaningOf(text); line.isSection) names.emplace_back(line.name);
    return true;
  });
  return names;
}

std::vector<std::string> GetPrivateProfileKeys(std::string_view section,
                                               const std::string& fileName) {
  std::vector<std::string> keys;
  std::string bytes;
  if (!ReadFileBytes(ResolveSettingsPath(fileName), bytes)) return keys;
  ForEachLineOfSection(bytes, section, [&](const LineMeaning& line) {
    if (line.isKey) keys.emplace_back(line.name);
    return true;
  });
  return keys;
}

}  // namespace velquin
