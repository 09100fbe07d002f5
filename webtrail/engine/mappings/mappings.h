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

namespace velquin::webtrail {

inline constexpr const char* kMappingsFileName = "trailnet.txt";
inline constexpr const char* kHtmlExtensionList = ",htm,html,htp,";
inline constexpr const char* kFetchableSchemeList = ",http,https,";
// The longest line of the exporter's file that is read: a longer one ends
// the reading with kErrLineTooLong.
inline constexpr size_t kLongestMappingsLine = size_t{64} << 10;
// The most of it that is read: a longer file, or one without an end
// (/dev/urandom, a pipe that never closes), ends the reading with
// kErrFileTooLarge, so that the reading ends and its directories stay few.
inline constexpr size_t kLongestMappingsFile = size_t{16} << 20;

// The fields are the system's own names, also the view file's.
struct ExtensionMapping {
  // NOLINTBEGIN(readability-identifier-naming)
  std::string Extension;    // without the dot, such as "htm"
  std::string Application;  // command of the editor or viewer
  std::string IconFile;     // path of the icon shown for such links; may be empty
  // NOLINTEND(readability-identifier-naming)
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

// Whether the exporter's file could be read. Without it the program has no
// data directories and cannot go on.
enum class MappingsOutcome { Read, Unreadable };

struct MappingsRead {
  MappingsOutcome outcome = MappingsOutcome::Read;
  // Unreadable: the code of the failure (53, 76, 70, ...). Its message has
  // been shown, except for a permission error (70), which shows none.
  int errorCode = 0;
  // The number of the line at which the reading failed (0: at the opening).
  int64_t errorLine = 0;
  // 0-based index of the last entry taken for the section, -1 when none
  // (and when Unreadable; map may then hold rows read before the failure).
  int32_t lastIndex = -1;
  // Directories: the directories in file order.
  std::vector<std::string> directories;
  // Applications: entries past the table's last row, which were not taken.
  int32_t refusedRows = 0;
};

// Reads the exporter's file for one section. Applications are written into
// map from row 0 on (MapCount() becomes the number of rows read); the map is
// not touched for Directories.
MappingsRead ReadMappings(MappingsSection section, ExtensionMap& map, UserInteraction& ui,
                          const std::string& path = MappingsFilePath());

// The data directories the user chooses from, in order, and the index of the
// chosen one (-1 when none is).
struct DataDirectoryChoice {
  std::vector<std::string> entries;
  int32_t selected = -1;
};

struct DataDirectoryResult {
  // Unreadable when the exporter's file had to be read and could not be.
  MappingsOutcome outcome = MappingsOutcome::Read;
  // Ends with "/"; the letter case is kept. Empty when Unreadable.
  std::string directory;
};

// text is the choice as the user left it. When it is empty, the exporter's
// directories are added to the choice (the user's home directory when it
// names none) and the first entry is chosen and taken.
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
// The icon file mapped to the extension of a node's Name; empty when no row
// matches.
std::string GetIconForNode(const ExtensionMap& map, std::string_view name);

// One row of the map as the user edits it: the icon file by its name only.
struct EditorMapEntry {
  std::string extension;
  std::string iconName;  // the IconFile's text after its last "/"
  std::string application;

  bool operator==(const EditorMapEntry&) const = default;
};

// The rows in use, in order, and the one to choose first: the last row whose
// Extension is exactly extensionText, -1 when none is.
struct EditorMapList {
  std::vector<EditorMapEntry> entries;
  int32_t selected = -1;
};
EditorMapList ListEditorMappings(const ExtensionMap& map, std::string_view extensionText);

}  // namespace velquin::webtrail
