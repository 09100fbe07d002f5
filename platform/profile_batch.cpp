#include "platform/profile_batch.h"

#include <sys/stat.h>

#include <vector>

#include "platform/atomic_file.h"
#include "platform/directories.h"
#include "platform/profile.h"
#include "platform/profile_lines.h"
#include "platform/text_case.h"

namespace velquin {

using profile_lines::ForEachLine;
using profile_lines::LineMeaning;
using profile_lines::MeaningOf;
using profile_lines::Trim;

namespace {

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

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

struct ProfileBatch::Lines {
  std::vector<Line> lines;
  // Given to the lines a write adds: the file's first line end.
  std::string lineEnd = "\n";

  // Index of the named section's header line, or -1.
  long FindSection(std::string_view section) const {
    section = Trim(section);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].isSection && EqualsIgnoringCase(lines[i].name, section))
        return static_cast<long>(i);
    }
    return -1;
  }

  // One past the last line that belongs to the section starting at header.
  size_t SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines.size() && !lines[i].isSection) ++i;
    return i;
  }

  // Puts a new line at index, and a line end on the line before it when that
  // was the file's last line and had none.
  void Insert(size_t index, std::string text) {
    if (index > 0 && lines[index - 1].end.empty()) lines[index - 1].end = lineEnd;
    lines.insert(lines.begin() + static_cast<long>(index), MakeLine(std::move(text), lineEnd));
  }

  std::string Bytes() const {
    std::string bytes;
    for (const Line& line : lines) {
      bytes += line.text;
      bytes += line.end;
    }
    return bytes;
  }
};

ProfileBatch::ProfileBatch(const std::string& fileName, unsigned newFileMode)
    : path_(ResolveSettingsPath(fileName)),
      newFileMode_(newFileMode),
      lines_(std::make_unique<Lines>()) {
  std::string bytes;
  if (!ReadFileBytes(path_, bytes, kLongestProfileFile)) {
    unreadable_ = Exists(path_);
    return;
  }
  bool endSeen = false;
  ForEachLine(bytes, [&](std::string_view text, std::string_view end) {
    if (!endSeen && !end.empty()) {
      lines_->lineEnd = std::string(end);
      endSeen = true;
    }
    lines_->lines.push_back(MakeLine(std::string(text), std::string(end)));
    return true;
  });
}

ProfileBatch::~ProfileBatch() = default;

bool ProfileBatch::Write(std::string_view section, std::optional<std::string_view> key,
                         std::optional<std::string_view> value) {
  // A line break would add lines of its own: new keys, even new sections.
  if (!IsStorableProfileSection(section) || (key && !IsStorableProfileText(*key)) ||
      (value && !IsStorableProfileText(*value)))
    return false;
  std::vector<Line>& lines = lines_->lines;
  long header = lines_->FindSection(section);
  if (!key) {
    if (header < 0) return true;
    lines.erase(lines.begin() + header,
                lines.begin() + static_cast<long>(lines_->SectionEnd(static_cast<size_t>(header))));
    changed_ = true;
    return true;
  }
  std::string text = std::string(*key) + "=" + std::string(value.value_or(""));
  if (header < 0) {
    if (!value) return true;
    lines_->Insert(lines.size(), "[" + std::string(section) + "]");
    lines_->Insert(lines.size(), std::move(text));
    changed_ = true;
    return true;
  }
  size_t end = lines_->SectionEnd(static_cast<size_t>(header));
  size_t lastContent = static_cast<size_t>(header);
  for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
    Line& line = lines[i];
    // The file keeps no blanks around a name.
    if (line.isKey && EqualsIgnoringCase(line.name, Trim(*key))) {
      if (value)
        line = MakeLine(std::move(text), std::move(line.end));
      else
        lines.erase(lines.begin() + static_cast<long>(i));
      changed_ = true;
      return true;
    }
    if (!Trim(line.text).empty()) lastContent = i;
  }
  if (!value) return true;
  // New keys follow the section's last line, before the blank lines that
  // separate it from the next section.
  lines_->Insert(lastContent + 1, std::move(text));
  changed_ = true;
  return true;
}

bool ProfileBatch::Commit() {
  if (!changed_) return true;
  if (unreadable_) return false;
  if (path_.find('/') != std::string::npos) {
    std::string dir = path_.substr(0, path_.rfind('/') + 1);
    if (dir == SettingsDirectory()) CreateSettingsDirectory();
  }
  if (ReplaceFileContents(path_, lines_->Bytes(), newFileMode_) != 0) return false;
  changed_ = false;
  return true;
}

}  // namespace velquin
