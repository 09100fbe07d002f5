#pragma once
// View files (".lnk"): the main window's size and place, the largest tree,
// the view preferences, the editor and icon mappings and the tree pictures,
// in the profile file's sections "Main", "View Preferences" and "Mappings",
// read and written one key at a time. Text values are read whole.

#include <cstdint>
#include <string>

#include "platform/user_interaction.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/shell/view_preferences.h"

namespace velquin::webtrail {

// Section "Main", in twips. A top or left of 0 means centred on the screen;
// a size of 0, none named (a file without the keys): the window opens at a
// size that fits the screen (window_place.h).
struct ViewWindowValues {
  int32_t maxLinks = 0;  // 0: no link limit
  int32_t width = 0;
  int32_t height = 0;
  int32_t top = 0;
  int32_t left = 0;
};

// Everything a view file holds.
struct ViewSettings {
  ViewWindowValues window;
  ViewPreferences preferences;
  ExtensionMap map;
};

// Where loading looks for what the view file does not name: the server's
// mappings (taken when the file names none) and the folder of the default
// tree pictures.
struct ViewFileSources {
  UserInteraction& ui;
  std::string mappingsFile = MappingsFilePath();
  std::string programDirectory;  // ends with "/"
};

struct ViewLoad {
  // True when the file named no mappings and the server's were read instead.
  bool serverMappingsTaken = false;
  // Their outcome: Unreadable when the server's file could not be read (its
  // message has been shown).
  MappingsOutcome serverMappings = MappingsOutcome::Read;
};

// Reads every key into settings. Keys that are missing take their defaults;
// those of the tree's font keep the font settings holds, and a mapping field
// whose separator is missing keeps what its row held. A mapping that a view
// file cannot hold (WhyNotStorable), from the file or from the server's
// settings, is left out, and a message names it; so do mappings past the
// table's rows. A picture's value is cut at its NUL.
ViewLoad LoadViewSettings(const std::string& file, ViewSettings& settings,
                          const ViewFileSources& sources);

struct ViewSave {
  bool saved = false;
  // The key whose value the file cannot hold ("Map 1"): nothing was then
  // written. Empty when the file itself could not be written.
  std::string refusedKey;
  explicit operator bool() const { return saved; }
};

// Writes every key, in the view file's order, or none when one of the
// values cannot be held.
ViewSave SaveViewSettings(const std::string& file, const ViewSettings& settings);

// The mapping value "extension,editor,icon;" and its reading into a row: each
// field is taken only when its separator follows it.
std::string MappingValue(const ExtensionMapping& mapping);
void ReadMappingValue(std::string_view value, ExtensionMapping& mapping);

// The mapping keys: "Map 0", "Map 1", ...
std::string MappingKey(int32_t index);

}  // namespace velquin::webtrail
