/*
 * Reads the exporter's key=value file into an ExtensionMap or a list of directories, maintains the
 * map's rows, and looks up editors and icons in them. ReadMappings and GetDataDirectory share
 * ReadMappingsFile, which takes one section per reading and shows the error message itself. The
 * lookups cut the extension from a name and search the rows in use from the first, so an earlier
 * row wins over a later one with the same extension.
 */
#include "webtrail/engine/mappings/mappings.h"

#include <pwd.h>
#include <unistd.h>

#include "platform/directories.h"
#include "platform/error_codes.h"
#include "platform/text_case.h"
#include "platform/text_edges.h"
#include "platform/text_lines.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kTitle = "Webtrail";

void ReportMappingsError(int code, UserInteraction& ui) {
  std::string text;
  switch (code) {
    case kErrPermissionDenied: return;
    case kErrFileNotFound: text = "ERROR 53: That file doesn't exist."; break;
    case kErrDeviceUnavailable: text = "ERROR 68: Drive not available."; break;
    case kErrPathNotFound: text = "ERROR 76: That path doesn't exist."; break;
    default: text = "ERROR " + std::to_string(code) + " occurred trying to get Mappings.";
  }
  ui.tell(text, kTitle);
}

// Falls back from HOME to the user's passwd entry and then to "/", so the result is not empty.
// getpwuid may return null, hence the tests before pw_dir is used.
std::string HomeDirectory() {
  if (std::string home = EnvOr("HOME"); !home.empty()) return home;
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir)
    return user->pw_dir;
  return "/";
}

// Rows of the section asked for go into map (when given) or the result.
MappingsRead ReadMappingsFile(MappingsSection section, ExtensionMap* map, UserInteraction& ui,
                              const std::string& path) {
  MappingsRead result;
  ui.yield();
  TextLineReader file;
  file.SetLongestLine(kLongestMappingsLine);
  file.SetMostBytes(kLongestMappingsFile);
  int code = file.Open(path);
  if (code == 0) {
    std::string line, key, value;
    int32_t rowsRead = 0;
    while (file.ReadLine(line)) {
      line.resize(WithoutTrailingBlanks(line).size());
      // A line without "=" repeats the key and value of the line before.
      if (size_t equals = line.find('='); equals != std::string::npos) {
        // The line is split at its first "=", so a value may hold more of them: ".htm=edit -a=b"
        // gives the application "edit -a=b". Only trailing blanks are cut; those right after the
        // "=" stay in the value.
        key = WithoutTrailingBlanks(std::string_view(line).substr(0, equals));
        value = WithoutTrailingBlanks(std::string_view(line).substr(equals + 1));
      }
      if (section == MappingsSection::Applications && map && !key.empty() && key[0] == '.') {
        // rowsRead stops at kRows. With 103 such entries rows 0 to 100 are filled, lastIndex ends
        // at 100 and refusedRows at 2.
        if (map->SetRow(rowsRead, ExtensionMapping{key.substr(1), value, {}})) {
          ++rowsRead;
          map->SetMapCount(rowsRead);
          result.lastIndex = rowsRead - 1;
        } else {
          ++result.refusedRows;
        }
      } else if (section == MappingsSection::Directories && key == "Directory") {
        result.directories.push_back(value);
        result.lastIndex = static_cast<int32_t>(result.directories.size()) - 1;
      }
    }
    // A failed read ends the loop just as the end of the file does, so the error has to be asked
    // for afterwards.
    code = file.Error();
  }
  if (code != 0) {
    ReportMappingsError(code, ui);
    // What came before the failure is no mappings file's: nothing is taken.
    result.outcome = MappingsOutcome::Unreadable;
    result.lastIndex = -1;
    result.directories.clear();
    result.errorCode = code;
    result.errorLine = file.LineNumber();
  }
  return result;
}

}  // namespace

// Rows cut off by a lower count are not cleared, so raising the count again brings their old texts
// back into use.
int32_t ExtensionMap::SetMapCount(int32_t count) {
  mapCount_ = count < 0 ? 0 : count > kRows ? kRows : count;
  return mapCount_;
}

// mapCount_ is not changed here: a row written at or past it stays unseen by the lookups until
// SetMapCount takes it in.
bool ExtensionMap::SetRow(int32_t row, ExtensionMapping mapping) {
  if (row < 0 || row >= kRows) return false;
  rows_[static_cast<size_t>(row)] = std::move(mapping);
  return true;
}

bool ExtensionMap::AddRow(ExtensionMapping mapping) {
  if (IsFull()) return false;
  rows_[static_cast<size_t>(mapCount_)] = std::move(mapping);
  ++mapCount_;
  return true;
}

bool ExtensionMap::RemoveRow(int32_t row) {
  if (row < 0 || row >= mapCount_) return false;
  // Removing row 1 of 4 moves rows 2 and 3 to 1 and 2. Row 3 is then freed.
  for (int32_t i = row; i + 1 < mapCount_; ++i)
    rows_[static_cast<size_t>(i)] = std::move(rows_[static_cast<size_t>(i + 1)]);
  --mapCount_;
  // This row was moved from, or is the removed one itself, so it is reset to keep no leftover
  // text.
  rows_[static_cast<size_t>(mapCount_)] = ExtensionMapping{};
  return true;
}

std::string MappingsFilePath() { return SettingsDirectory() + kMappingsFileName; }

MappingsRead ReadMappings(MappingsSection section, ExtensionMap& map, UserInteraction& ui,
                          const std::string& path) {
  return ReadMappingsFile(section, &map, ui, path);
}

DataDirectoryResult GetDataDirectory(const std::string& text, DataDirectoryChoice& choice,
                                     UserInteraction& ui, const std::string& mappingsPath) {
  DataDirectoryResult result;
  std::string directory = text;
  // A text that is not empty is taken without reading the file or changing the choice.
  if (directory.empty()) {
    MappingsRead read = ReadMappingsFile(MappingsSection::Directories, nullptr, ui, mappingsPath);
    choice.entries.insert(choice.entries.end(), read.directories.begin(), read.directories.end());
    // On a failure the directories were cleared, so the insertion above added nothing and the
    // choice is as it was.
    if (read.outcome == MappingsOutcome::Unreadable) {
      result.outcome = MappingsOutcome::Unreadable;
      return result;
    }
    // The program's own directory holds programs here, not documents.
    if (read.lastIndex == -1) choice.entries.push_back(HomeDirectory());
    choice.selected = 0;
    // The list has an entry by now, either read from the file or the home directory. Entries the
    // choice already held come first, so the one taken may be older than this reading.
    directory = choice.entries.front();
  }
  result.directory = WithSlash(std::move(directory));
  return result;
}

// Only the last dot counts: "a.tar.gz" gives "gz", and a text that ends with a dot gives an empty
// extension.
std::string FileExtension(std::string_view text) {
  size_t dot = text.rfind('.');
  return std::string(
      WithoutTrailingBlanks(dot == std::string_view::npos ? text : text.substr(dot + 1)));
}

bool IsParsableFile(std::string_view name) {
  return std::string_view(kHtmlExtensionList).find(ToLowerAscii(FileExtension(name))) !=
         std::string_view::npos;
}

bool IsFetchableScheme(std::string_view protocol) {
  return !protocol.empty() && ContainsIgnoringCase(kFetchableSchemeList, protocol);
}

namespace {

// The pointer leads into map's own table, so use it before the rows are edited. It is null when no
// row in use matches.
const ExtensionMapping* FindMapping(const ExtensionMap& map, std::string_view extension) {
  for (int32_t row = 0; row < map.MapCount(); ++row) {
    if (EqualsIgnoringCase(map.Row(row).Extension, extension)) return &map.Row(row);
  }
  return nullptr;
}

}  // namespace

std::string GetEditorForFile(const ExtensionMap& map, std::string_view path) {
  std::string extension = FileExtension(path);
  // The default document's name has no dot, so FileExtension hands it back whole and it can be
  // recognised here.
  if (extension == kDefaultDocument) extension = "htm";
  const ExtensionMapping* mapping = FindMapping(map, extension);
  return mapping ? mapping->Application : std::string();
}

std::string GetIconForNode(const ExtensionMap& map, std::string_view name) {
  const ExtensionMapping* mapping = FindMapping(map, FileExtension(name));
  return mapping ? mapping->IconFile : std::string();
}

EditorMapList ListEditorMappings(const ExtensionMap& map, std::string_view extensionText) {
  EditorMapList list;
  for (int32_t row = 0; row < map.MapCount(); ++row) {
    const ExtensionMapping& mapping = map.Row(row);
    const size_t slash = mapping.IconFile.rfind('/');
    std::string iconName =
        slash == std::string::npos ? mapping.IconFile : mapping.IconFile.substr(slash + 1);
    list.entries.push_back({mapping.Extension, std::move(iconName), mapping.Application});
    // No break here, so a later row with the same Extension replaces an earlier choice. Letter
    // case counts, unlike in FindMapping.
    if (mapping.Extension == extensionText) list.selected = row;
  }
  return list;
}

}  // namespace velquin::webtrail
