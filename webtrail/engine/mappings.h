#pragma once
// What the server's settings say about the site, as the exporter leaves them
// in "trailnet.txt": the data directories, and which program opens which kind
// of file. Also the small lookups on file names that the rest of the engine
// makes: HTML documents, fetchable schemes, editors and icons.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user_interaction.h"
#include "webtrail/engine/link_record.h"

namespace velquin::webtrail {

inline constexpr const char* kMappingsFileName = "trailnet.txt";
inline constexpr const char* kHtmlExtensionList = ",htm,html,htp,";
inline constexpr const char* kFetchableSchemeList = ",http,";

struct ExtensionMapping {
  std::string Extension;    // without the dot, such as "htm"
  std::string Application;  // command of the editor or viewer
  std::string IconFile;     // path of the icon shown for such links; may be empty
};

// The editor and icon mappings: a table of 101 rows, of which rows 0 to
// MapCount() - 1 are in use. Nothing is ever written beyond the table: rows
// that do not fit are refused.
class ExtensionMap {
 public:
  static constexpr int32_t kRows = 101;

  int32_t MapCount() const { return mapCount_; }
  bool IsFull() const { return mapCount_ >= kRows; }

  // Any row of the table, 0 to kRows - 1; rows past MapCount() keep what
  // they last held. Throws std::out_of_range for a row outside the table.
  const ExtensionMapping& Row(int32_t row) const { return rows_.at(Index(row)); }
  ExtensionMapping& Row(int32_t row) { return rows_.at(Index(row)); }

  // Sets the number of rows in use, cut to 0 .. kRows; returns the count taken.
  int32_t SetMapCount(int32_t count);
  // Writes one row of the table; false, and nothing written, outside it.
  bool SetRow(int32_t row, ExtensionMapping mapping);
  // Adds a row after the last one in use; false when the table is full.
  bool AddRow(ExtensionMapping mapping);
  // Removes a row in use, moving the later rows up by one; false when row is
  // not in use.
  bool RemoveRow(int32_t row);

 private:
  static size_t Index(int32_t row) { return row < 0 ? kRows : static_cast<size_t>(row); }

  std::array<ExtensionMapping, kRows> rows_;
  int32_t mapCount_ = 0;
};

// The exporter's file: "trailnet.txt" in the settings directory.
std::string MappingsFilePath();

enum class MappingsSection { Directories, Applications };

struct MappingsRead {
  // 0-based index of the last entry taken for the section, -1 when none.
  int32_t lastIndex = -1;
  // Directories: the directories in file order, to add at the end of the
  // data-directory list.
  std::vector<std::string> directories;
  // Applications: entries past the table's last row, which were not taken.
  int32_t refusedRows = 0;
  // The file could not be read. Its message has been shown (nothing for a
  // permission error); the main window must close, which ends the program.
  bool closeMainWindow = false;
};

// Reads the exporter's file for one section. Applications are written into
// map from row 0 on (MapCount() becomes the number of rows read); the map is
// not touched for Directories.
MappingsRead ReadMappings(MappingsSection section, ExtensionMap& map, UserInteraction& ui,
                          const std::string& path = MappingsFilePath());

// The data-directory choice of the main window as plain data: the entries of
// its list and the selected one.
struct DataDirectoryChoice {
  std::vector<std::string> entries;
  int32_t selected = -1;
};

struct DataDirectoryResult {
  // Ends with "/"; the letter case is kept. Empty when closeMainWindow.
  std::string directory;
  bool closeMainWindow = false;
};

// text is the choice as the user left it. When it is empty, the exporter's
// directories are added to the choice (the user's home directory when it
// names none) and the first entry is selected and taken.
DataDirectoryResult GetDataDirectory(const std::string& text, DataDirectoryChoice& choice,
                                     UserInteraction& ui,
                                     const std::string& mappingsPath = MappingsFilePath());

// The text after the last ".", the whole text when it has none, without
// trailing blanks.
std::string FileExtension(std::string_view text);

// True for a document that traversal reads for links.
bool IsParsableFile(std::string_view name);
// True for a scheme whose documents can be fetched (without regard to case);
// false for an empty one.
bool IsFetchableScheme(std::string_view protocol);

// The application mapped to the file's extension ("htm" for "<default>");
// empty when no row matches.
std::string GetEditorForFile(const ExtensionMap& map, std::string_view path);
// The icon file mapped to the extension of the node's Name (or of a name);
// empty when no row matches.
std::string GetIconForNode(const ExtensionMap& map, const LinkRecord& node);
std::string GetIconForNode(const ExtensionMap& map, std::string_view name);

// The lines of the mappings dialog's list, one per row in use: Extension, a
// tab, the icon file's name without its directory, a tab, Application; and
// the line to select: the last row whose Extension is exactly extensionText,
// -1 when none is.
struct EditorMapList {
  std::vector<std::string> lines;
  int32_t selected = -1;
};
EditorMapList FillEditorMapList(const ExtensionMap& map, std::string_view extensionText);

}  // namespace velquin::webtrail
