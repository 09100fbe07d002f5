#include "webtrail/shell/view_settings.h"

#include <string_view>

#include "platform/number_text.h"
#include "platform/profile.h"
#include "platform/profile_batch.h"
#include "platform/text_edges.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kMain = "Main";
constexpr const char* kPreferences = "View Preferences";
constexpr const char* kMappings = "Mappings";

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

const char* StyleName(OutlineStyle style) {
  switch (style) {
    case OutlineStyle::TextOnly: return "Simple";
    case OutlineStyle::LinesAndText: return "Lines";
    case OutlineStyle::LinesPicturesAndText: break;
  }
  return "Pictures";
}

OutlineStyle StyleOfName(std::string_view name) {
  if (name.find("Simple") != std::string_view::npos) return OutlineStyle::TextOnly;
  if (name.find("Lines") != std::string_view::npos) return OutlineStyle::LinesAndText;
  return OutlineStyle::LinesPicturesAndText;
}

class ViewFileReader {
 public:
  explicit ViewFileReader(const std::string& file) : file_(file) {}
  int Int(const char* section, const char* key, int defaultValue) const {
    return GetPrivateProfileInt(section, key, defaultValue, file_);
  }
  bool Flag(const char* section, const char* key, bool defaultValue) const {
    return Int(section, key, defaultValue ? -1 : 0) != 0;
  }
  std::string Text(const char* section, const std::string& key,
                   const std::string& defaultValue) const {
    return GetPrivateProfileString(section, key, defaultValue, kWholeValue, file_);
  }

 private:
  const std::string& file_;
};

// The keys of one save go into the file as one replacement of it: a killed
// save leaves the old view file or the new one, never a mix.
class ViewFileWriter {
 public:
  explicit ViewFileWriter(const std::string& file) : batch_(file) {}
  void Text(const char* section, const std::string& key, const std::string& value) {
    if (!batch_.Write(section, key, value)) ok_ = false;
  }
  void Int(const char* section, const char* key, int64_t value) {
    Text(section, key, NumberText(value));
  }
  void Flag(const char* section, const char* key, bool value) { Int(section, key, value ? -1 : 0); }
  // Writes the file; false when it could not be, or a value was refused.
  bool Commit() { return batch_.Commit() && ok_; }

 private:
  ProfileBatch batch_;
  bool ok_ = true;
};

void LoadWindow(const ViewFileReader& in, ViewWindowValues& window) {
  window.maxLinks = in.Int(kMain, "MaxLinks", 1500);
  window.width = in.Int(kMain, "Width", 8000);
  window.height = in.Int(kMain, "Height", 6000);
  window.top = in.Int(kMain, "Top", 0);
  window.left = in.Int(kMain, "Left", 100);
}

void LoadPreferences(const ViewFileReader& in, ViewPreferences& preferences) {
  preferences.showName = in.Flag(kPreferences, "Name", true);
  preferences.showFileSize = in.Flag(kPreferences, "FileSize", true);
  preferences.showFileCreated = in.Flag(kPreferences, "FileCreated", true);
  preferences.editorMapping = in.Flag(kPreferences, "EditorMapping", true);
  preferences.showLocation = in.Flag(kPreferences, "Location", true);
  preferences.showBrokenFlag = in.Flag(kPreferences, "BrokenLink", true);
  preferences.localOnly =
      in.Text(kPreferences, "TraversalMode", kLocalMode).find(kLocalMode) != std::string::npos;
  preferences.treeStyle = StyleOfName(in.Text(kPreferences, "TreeStyle", "Pictures"));
  preferences.linkTimeOutSeconds = in.Int(kPreferences, "LinkTimeOut", 60);

  TreeFont& font = preferences.treeFont;
  font.name = in.Text(kPreferences, "FontName", font.name);
  // A size with a fraction (13.5) is read as its whole points.
  font.pointSize = in.Int(kPreferences, "FontSize", static_cast<int>(font.pointSize));
  font.bold = in.Flag(kPreferences, "FontBold", font.bold);
  font.italic = in.Flag(kPreferences, "FontItalic", font.italic);
}

// False when the file names no mappings.
bool LoadMappings(const ViewFileReader& in, ExtensionMap& map) {
  const int count = in.Int(kMappings, "MaxEditors", 0);
  if (count <= 0) return false;
  // Keys past the table's last row are not read.
  map.SetMapCount(count);
  for (int32_t i = 0; i < map.MapCount(); ++i)
    ReadMappingValue(in.Text(kMappings, MappingKey(i), ""), map.Row(i));
  return true;
}

void LoadPictures(const ViewFileReader& in, const std::string& programDirectory,
                  std::array<std::string, 3>& pictures) {
  for (size_t kind = 0; kind < pictures.size(); ++kind) {
    const PictureKey& picture = kPictureKeys[kind];
    pictures[kind] = in.Text(kMappings, picture.key, programDirectory + picture.defaultFile);
  }
}

}  // namespace

std::string MappingKey(int32_t index) {
  return "Map" + std::string(WithoutTrailingBlanks(NumberText(index)));
}

std::string MappingValue(const ExtensionMapping& mapping) {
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
  if (!LoadMappings(in, settings.map)) {
    load.serverMappingsTaken = true;
    load.serverMappings =
        ReadMappings(MappingsSection::Applications, settings.map, sources.ui, sources.mappingsFile)
            .outcome;
  }
  LoadPictures(in, WithSlash(sources.programDirectory), settings.preferences.treePictures);
  return load;
}

bool SaveViewSettings(const std::string& file, const ViewSettings& settings) {
  ViewFileWriter out(file);
  const ViewWindowValues& window = settings.window;
  out.Int(kMain, "Width", window.width);
  out.Int(kMain, "MaxLinks", window.maxLinks);
  out.Int(kMain, "Height", window.height);
  out.Int(kMain, "Top", window.top);
  out.Int(kMain, "Left", window.left);

  const ViewPreferences& preferences = settings.preferences;
  out.Flag(kPreferences, "Name", preferences.showName);
  out.Flag(kPreferences, "FileSize", preferences.showFileSize);
  out.Flag(kPreferences, "FileCreated", preferences.showFileCreated);
  out.Flag(kPreferences, "EditorMapping", preferences.editorMapping);
  out.Flag(kPreferences, "Location", preferences.showLocation);
  out.Flag(kPreferences, "BrokenLink", preferences.showBrokenFlag);
  out.Text(kPreferences, "TraversalMode", preferences.LevelMode());
  out.Text(kPreferences, "TreeStyle", StyleName(preferences.treeStyle));
  // As the time-out box shows it: no leading blank.
  out.Text(kPreferences, "LinkTimeOut", std::to_string(preferences.linkTimeOutSeconds));
  const TreeFont& font = preferences.treeFont;
  out.Text(kPreferences, "FontName", font.name);
  out.Text(kPreferences, "FontSize", FractionNumberText(font.pointSize));
  out.Text(kPreferences, "FontBold", font.bold ? "-1" : "0");
  out.Text(kPreferences, "FontItalic", font.italic ? "-1" : "0");

  const ExtensionMap& map = settings.map;
  out.Int(kMappings, "MaxEditors", map.MapCount());
  for (int32_t i = 0; i < map.MapCount(); ++i)
    out.Text(kMappings, MappingKey(i), MappingValue(map.Row(i)));
  for (int kind : kPictureWriteOrder)
    out.Text(kMappings, kPictureKeys[kind].key, preferences.treePictures[kind]);
  return out.Commit();
}

ViewWindowPosition PositionOnScreen(const ViewWindowValues& window, int32_t screenWidth,
                                    int32_t screenHeight) {
  ViewWindowPosition position{window.left, window.top};
  if (window.top == 0) position.top = (screenHeight - window.height) / 2;
  if (window.left == 0) position.left = (screenWidth - window.width) / 2;
  return position;
}

}  // namespace velquin::webtrail
