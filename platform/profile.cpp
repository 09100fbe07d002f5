#include "platform/profile.h"

#include <cctype>

#include "platform/atomic_file.h"
#include "platform/directories.h"
#include "platform/text_case.h"

namespace velquin {
namespace {

std::string_view Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' ||
                         text[end - 1] == '\r'))
    --end;
  return text.substr(begin, end - begin);
}

// One line of the file as written, and what it means.
struct Line {
  std::string text;        // without its line end
  bool isSection = false;  // "[name]"
  std::string name;        // the section name, or the key of a key line
  bool isKey = false;
  std::string value;
};

struct ProfileFile {
  std::vector<Line> lines;
  std::string lineEnd = "\n";
  bool endsWithNewline = true;
};

Line ParseLine(std::string text) {
  Line line;
  std::string_view trimmed = Trim(text);
  if (!trimmed.empty() && trimmed.front() == '[') {
    size_t close = trimmed.find(']');
    line.isSection = true;
    line.name = std::string(Trim(trimmed.substr(1, close == std::string_view::npos
                                                       ? std::string_view::npos
                                                       : close - 1)));
  } else if (size_t eq = trimmed.find('='); eq != std::string_view::npos) {
    line.isKey = true;
    line.name = std::string(Trim(trimmed.substr(0, eq)));
    line.value = std::string(Trim(trimmed.substr(eq + 1)));
  }
  line.text = std::move(text);
  return line;
}

ProfileFile Load(const std::string& path) {
  ProfileFile file;
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return file;
  if (bytes.find("\r\n") != std::string::npos) file.lineEnd = "\r\n";
  file.endsWithNewline = bytes.empty() || bytes.back() == '\n';
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    file.lines.push_back(ParseLine(std::move(text)));
    start = end + 1;
  }
  return file;
}

// Index of the first line of the named section's header, or -1.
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

const Line* FindKey(const ProfileFile& file, std::string_view section,
                    std::string_view key) {
  long header = FindSection(file, section);
  if (header < 0) return nullptr;
  for (size_t i = header + 1; i < SectionEnd(file, header); ++i) {
    if (file.lines[i].isKey && EqualsIgnoringCase(file.lines[i].name, key)) return &file.lines[i];
  }
  return nullptr;
}

bool Save(const std::string& path, const ProfileFile& file, unsigned newFileMode) {
  std::string bytes;
  for (size_t i = 0; i < file.lines.size(); ++i) {
    bytes += file.lines[i].text;
    if (i + 1 < file.lines.size() || file.endsWithNewline) bytes += file.lineEnd;
  }
  if (path.find('/') != std::string::npos) {
    std::string dir = path.substr(0, path.rfind('/') + 1);
    if (dir == SettingsDirectory()) CreateSettingsDirectory();
  }
  return ReplaceFileContents(path, bytes, newFileMode) == 0;
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    const std::string& fileName) {
  if (bufferSize == 0) return {};
  ProfileFile file = Load(ResolveSettingsPath(fileName));
  const Line* line = FindKey(file, section, key);
  std::string value = line ? line->value : std::string(defaultValue);
  if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
  return value;
}

int GetPrivateProfileInt(std::string_view section, std::string_view key,
                         int defaultValue, const std::string& fileName) {
  ProfileFile file = Load(ResolveSettingsPath(fileName));
  const Line* line = FindKey(file, section, key);
  if (!line) return defaultValue;
  std::string_view value = line->value;
  size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
    negative = value[i] == '-';
    ++i;
  }
  if (i >= value.size() || !std::isdigit(static_cast<unsigned char>(value[i])))
    return defaultValue;
  long long number = 0;
  for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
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
                                       const std::string& fileName,
                                       unsigned newFileMode) {
  std::string path = ResolveSettingsPath(fileName);
  ProfileFile file = Load(path);
  long header = FindSection(file, section);
  if (!key) {
    if (header < 0) return true;
    file.lines.erase(file.lines.begin() + header,
                     file.lines.begin() + SectionEnd(file, header));
    return Save(path, file, newFileMode);
  }
  std::string text = std::string(*key) + "=" + std::string(value.value_or(""));
  if (header < 0) {
    if (!value) return true;
    file.lines.push_back(ParseLine("[" + std::string(section) + "]"));
    file.lines.push_back(ParseLine(text));
    file.endsWithNewline = true;
    return Save(path, file, newFileMode);
  }
  size_t end = SectionEnd(file, header);
  size_t lastContent = header;
  for (size_t i = header + 1; i < end; ++i) {
    Line& line = file.lines[i];
    if (line.isKey && EqualsIgnoringCase(line.name, *key)) {
      if (value)
        line = ParseLine(text);
      else
        file.lines.erase(file.lines.begin() + i);
      return Save(path, file, newFileMode);
    }
    if (!Trim(line.text).empty()) lastContent = i;
  }
  if (!value) return true;
  // New keys follow the section's last line, before the blank lines that
  // separate it from the next section.
  file.lines.insert(file.lines.begin() + lastContent + 1, ParseLine(text));
  if (lastContent + 1 == file.lines.size() - 1) file.endsWithNewline = true;
  return Save(path, file, newFileMode);
}

bool WritePrivateProfileString(std::string_view section,
                               std::optional<std::string_view> key,
                               std::optional<std::string_view> value,
                               const std::string& fileName) {
  return WritePrivateProfileStringWithMode(section, key, value, fileName, 0666);
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fileName) {
  std::vector<std::string> names;
  for (const Line& line : Load(ResolveSettingsPath(fileName)).lines)
    if (line.isSection) names.push_back(line.name);
  return names;
}

std::vector<std::string> GetPrivateProfileKeys(std::string_view section,
                                               const std::string& fileName) {
  std::vector<std::string> keys;
  ProfileFile file = Load(ResolveSettingsPath(fileName));
  long header = FindSection(file, section);
  if (header < 0) return keys;
  for (size_t i = header + 1; i < SectionEnd(file, header); ++i)
    if (file.lines[i].isKey) keys.push_back(file.lines[i].name);
  return keys;
}

}  // namespace velquin
