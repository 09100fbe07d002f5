#include "webtrail/shell/view_settings.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/number_text.h"
#include "platform/profile.h"
#include "platform/profile_batch.h"
#include "platform/text_edges.h"
#include "webtrail/engine/mappings/mapping_edits.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kMain = "Main";
constexpr const char* kPreferences = "View Preferences";
constexpr const char* kLocal = TraversalModeName(TraversalMode::Local);
constexpr const char* kMappings = "Mappings";
constexpr const char* kViewTitle = "Webtrail";

// Text values are read whole, however long (editor and icon paths often
// pass 80 characters).
constexpr size_t kWholeValue = std::string::npos;

// The keys of the three tree pictures, in the order of the preferences'
// treePictures (closed, open, leaf), with their default file names.
struct PictureKey {
  const char* key;
  const char* defaultFile;
};
constexpr PictureKey kPictureKeys[] = {
    {"LinkTreeClosed", "closed.ico"}, {"LinkTreeOpen", "open.ico"}, {"LinkTreeLeaf", "leaf.ico"}};
// Written in this order.
constexpr int kPictureWriteOrder[] = {1, 0, 2};

// These names have to hold the words StyleOfName looks for, or a saved style would load as another
// one.
const char* StyleName(OutlineStyle style) {
  switch (style) {
    case OutlineStyle::TextOnly: return "Simple";
    case OutlineStyle::LinesAndText: return "Lines";
    case OutlineStyle::LinesPicturesAndText: break;
  }
  return "Pictures";
}

// "Simple" is tried first, so "SimpleLines" gives TextOnly. Case counts, and a name with neither
// word, even an empty one, gives pictures.
OutlineStyle StyleOfName(std::string_view name) {
  if (name.find("Simple") != std::string_view::npos) return OutlineStyle::TextOnly;
  if (name.find("Lines") != std::string_view::npos) return OutlineStyle::LinesAndText;
  return OutlineStyle::LinesPicturesAndText;
}

class ViewFileReader {
 public:
  explicit ViewFileReader(const std::string& file) : file_(file) {}
  int number(const char* section, const char* key, int defaultValue) const {
    return GetPrivateProfileInt(section, key, defaultValue, file_);
  }
  bool flag(const char* section, const char* key, bool defaultValue) const {
    return number(section, key, defaultValue ? -1 : 0) != 0;
  }
  std::string text(const char* section, const std::string& key,
                   const std::string& defaultValue) const {
    return GetPrivateProfileString(section, key, defaultValue, kWholeValue, file_);
  }

 private:
  // A reference, not a copy: the file name has to outlive the reader.
  const std::string& file_;
};

// The keys of one save go into the file as one replacement of it: a killed
// save leaves the old view file or the new one, never a mix. A value the
// file cannot hold stops the whole save, so that no key is left out.
class ViewFileWriter {
 public:
  explicit ViewFileWriter(const std::string& file) : batch_(file) {}
  void text(const char* section, const std::string& key, const std::string& value) {
    if (!batch_.Write(section, key, value)) refuse(key);
  }
  void refuse(const std::string& key) {
    if (refusedKey_.empty()) refusedKey_ = key;
  }
  void number(const char* section, const char* key, int64_t value) {
    text(section, key, NumberText(value));
  }
  void flag(const char* section, const char* key, bool value) {
    number(section, key, value ? -1 : 0);
  }
  // Writes the file, unless a value was refused.
  ViewSave commit() {
    if (!refusedKey_.empty()) return ViewSave{false, refusedKey_};
    return ViewSave{batch_.Commit(), {}};
  }

 private:
  ProfileBatch batch_;
  std::string refusedKey_;
};

void LoadWindow(const ViewFileReader& in, ViewWindowValues& window) {
  // Without the key, no link limit: a new view reads a site whole.
  window.maxLinks = in.number(kMain, "MaxLinks", 0);
  // Without a size or a left edge the window opens centred at a size that
  // fits the screen, not at the design's 8000 x 6000, 100 from the left.
  window.width = in.number(kMain, "Width", 0);
  window.height = in.number(kMain, "Height", 0);
  window.top = in.number(kMain, "Top", 0);
  window.left = in.number(kMain, "Left", 0);
}

void LoadPreferences(const ViewFileReader& in, ViewPreferences& preferences) {
  preferences.showName = in.flag(kPreferences, "Name", true);
  preferences.showFileSize = in.flag(kPreferences, "FileSize", true);
  preferences.showFileCreated = in.flag(kPreferences, "FileCreated", true);
  preferences.editorMapping = in.flag(kPreferences, "EditorMapping", true);
  preferences.showLocation = in.flag(kPreferences, "Location", true);
  preferences.showBrokenFlag = in.flag(kPreferences, "BrokenLink", true);
  preferences.localOnly =
      in.text(kPreferences, "TraversalMode", kLocal).find(kLocal) != std::string::npos;
  preferences.treeStyle = StyleOfName(in.text(kPreferences, "TreeStyle", "Pictures"));
  preferences.linkTimeOutSeconds = in.number(kPreferences, "LinkTimeOut", 60);

  TreeFont& font = preferences.treeFont;
  font.name = in.text(kPreferences, "FontName", font.name);
  // A size with a fraction (13.5) is read as its whole points.
  font.pointSize = in.number(kPreferences, "FontSize", static_cast<int>(font.pointSize));
  font.bold = in.flag(kPreferences, "FontBold", font.bold);
  font.italic = in.flag(kPreferences, "FontItalic", font.italic);
}

// Takes out of map the rows a view file cannot hold, and tells which they
// were: "what" names where they came from, rowName(i) each row.
template <typename RowName>
void RefuseUnstorableRows(ExtensionMap& map, const std::string& what, const RowName& rowName,
                          UserInteraction& ui) {
  std::string refused;
  for (int32_t i = 0; i < map.MapCount(); ++i) {
    const std::string why = WhyNotStorable(map.Row(i));
    if (!why.empty()) refused += "\n" + rowName(i) + ": " + why;
  }
  if (refused.empty()) return;
  for (int32_t i = map.MapCount() - 1; i >= 0; --i) {
    if (!IsStorableMapping(map.Row(i))) map.RemoveRow(i);
  }
  ui.tell(
      "These mappings of " + what + " cannot be kept in a view file and were left out:" + refused,
      kViewTitle, MessageIcon::Exclamation);
}

// False when the file names no mappings.
bool LoadMappings(const ViewFileReader& in, const std::string& file, ExtensionMap& map,
                  UserInteraction& ui) {
  const int count = in.number(kMappings, "MaxEditors", 0);
  if (count <= 0) return false;
  // Keys past the table's last row are not read.
  if (count > ExtensionMap::kRows) {
    ui.tell("The view file " + file + " names " + std::to_string(count) +
                " mappings, more than the " + std::to_string(ExtensionMap::kRows) +
                " a table holds: " + MappingKey(ExtensionMap::kRows) + " to " +
                MappingKey(count - 1) + " were left out.",
            kViewTitle, MessageIcon::Exclamation);
  }
  map.SetMapCount(count);
  for (int32_t i = 0; i < map.MapCount(); ++i)
    ReadMappingValue(in.text(kMappings, MappingKey(i), ""), map.Row(i));
  RefuseUnstorableRows(map, file, MappingKey, ui);
  return true;
}

// Each value is cut at its terminating NUL.
void LoadPictures(const ViewFileReader& in, const std::string& programDirectory,
                  std::array<std::string, 3>& pictures) {
  for (size_t kind = 0; kind < pictures.size(); ++kind) {
    const PictureKey& picture = kPictureKeys[kind];
    std::string file = in.text(kMappings, picture.key, programDirectory + picture.defaultFile);
    file.resize(std::min(file.size(), file.find('\0')));
    pictures[kind] = std::move(file);
  }
}

}  // namespace

std::string MappingKey(int32_t index) {
  // The blank in "Map 0" is the one NumberText puts before the digits, so only trailing blanks may
  // be taken off.
  return "Map" + std::string(WithoutTrailingBlanks(NumberText(index)));
}

std::string MappingValue(const ExtensionMapping& mapping) {
  // The semicolon is needed even after an empty icon: without it ReadMappingValue would keep the
  // row's old icon.
  return mapping.Extension + "," + mapping.Application + "," + mapping.IconFile + ";";
}

void ReadMappingValue(std::string_view value, ExtensionMapping& mapping) {
  // Each field is cut off the front of what is left once its separator is
  // found; a missing separator leaves the field and the rest as they were.
  auto take = [&value](char separator, std::string& field) {
    const size_t at = value.find(separator);
    if (at == std::string_view::npos) return;
    field = std::string(value.substr(0, at));
    value.remove_prefix(at + 1);
  };
  // The order matters, as each call works on what the last one left: "htm,ed,a;b;" gives htm, then
  // ed, then a, and "b;" is not used.
  take(',', mapping.Extension);
  take(',', mapping.Application);
  take(';', mapping.IconFile);
}

ViewLoad LoadViewSettings(const std::string& file, ViewSettings& settings,
                          const ViewFileSources& sources) {
  const ViewFileReader in(file);
  LoadWindow(in, settings.window);
  LoadPreferences(in, settings.preferences);
  ViewLoad load;
  if (!LoadMappings(in, file, settings.map, sources.ui)) {
    load.serverMappingsTaken = true;
    const MappingsRead read =
        ReadMappings(MappingsSection::Applications, settings.map, sources.ui, sources.mappingsFile);
    load.serverMappings = read.outcome;
    if (read.refusedRows > 0) {
      sources.ui.tell("The server's settings (" + sources.mappingsFile + ") hold " +
                          std::to_string(read.refusedRows) + " mappings more than the " +
                          std::to_string(ExtensionMap::kRows) +
                          " a table holds: they were left out.",
                      kViewTitle, MessageIcon::Exclamation);
    }
    const ExtensionMap& map = settings.map;
    RefuseUnstorableRows(
        settings.map, "the server's settings (" + sources.mappingsFile + ")",
        [&map](int32_t i) { return "." + map.Row(i).Extension; }, sources.ui);
  }
  LoadPictures(in, WithSlash(sources.programDirectory), settings.preferences.treePictures);
  return load;
}

ViewSave SaveViewSettings(const std::string& file, const ViewSettings& settings) {
  ViewFileWriter out(file);
  const ViewWindowValues& window = settings.window;
  out.number(kMain, "Width", window.width);
  out.number(kMain, "MaxLinks", window.maxLinks);
  out.number(kMain, "Height", window.height);
  out.number(kMain, "Top", window.top);
  out.number(kMain, "Left", window.left);

  const ViewPreferences& preferences = settings.preferences;
  out.flag(kPreferences, "Name", preferences.showName);
  out.flag(kPreferences, "FileSize", preferences.showFileSize);
  out.flag(kPreferences, "FileCreated", preferences.showFileCreated);
  out.flag(kPreferences, "EditorMapping", preferences.editorMapping);
  out.flag(kPreferences, "Location", preferences.showLocation);
  out.flag(kPreferences, "BrokenLink", preferences.showBrokenFlag);
  out.text(kPreferences, "TraversalMode", TraversalModeName(preferences.traversalMode()));
  out.text(kPreferences, "TreeStyle", StyleName(preferences.treeStyle));
  // As the time-out box shows it: no leading blank.
  out.text(kPreferences, "LinkTimeOut", std::to_string(preferences.linkTimeOutSeconds));
  const TreeFont& font = preferences.treeFont;
  out.text(kPreferences, "FontName", font.name);
  out.text(kPreferences, "FontSize", FractionNumberText(font.pointSize));
  out.text(kPreferences, "FontBold", font.bold ? "-1" : "0");
  out.text(kPreferences, "FontItalic", font.italic ? "-1" : "0");

  const ExtensionMap& map = settings.map;
  out.number(kMappings, "MaxEditors", map.MapCount());
  for (int32_t i = 0; i < map.MapCount(); ++i) {
    // Written, it would be read back as another mapping.
    if (!IsStorableMapping(map.Row(i))) out.refuse(MappingKey(i));
    out.text(kMappings, MappingKey(i), MappingValue(map.Row(i)));
  }
  for (int kind : kPictureWriteOrder)
    out.text(kMappings, kPictureKeys[kind].key, preferences.treePictures[kind]);
  return out.commit();
}

}  // namespace velquin::webtrail
