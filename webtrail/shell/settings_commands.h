#pragma once
// The main window's settings commands and its broken-link search: the
// preferences and mappings dialogs (made at the first use and kept for the
// run), the view files opened, saved and loaded at start, and Find and
// Repair Broken through frmFindBroken.

#include <string>

#include "webtrail/shell/main_window_services.h"
#include "webtrail/shell/view_settings.h"

namespace velquin::webtrail {

class MainWindow;

// Fills the preferences, mappings, view file and broken-link entries of
// commands. Their file dialogs are the window's (services().fileDialogs).
void PlugSettingsCommands(PluggedCommands& commands);

// The window's settings as a view file holds them, and the window made to
// show loaded ones: its size and place, the largest tree, the preferences
// with the tree's font, style and pictures, and the mappings.
ViewSettings CurrentViewSettings(MainWindow& window);
void ApplyViewSettings(MainWindow& window, const ViewSettings& settings);

// Loads a view file into the window (keys it lacks take their defaults).
void LoadViewFile(MainWindow& window, const std::string& file);

inline constexpr const char* kViewNotSavedTitle = "Save View";
// refusedKey names the key whose value the file cannot hold, when one did.
std::string ViewNotSavedMessage(const std::string& file, const std::string& refusedKey = {});

}  // namespace velquin::webtrail
