#pragma once
// Formsmith's own settings file, "formsmith.ini" in the settings directory,
// section "Settings":
//   DescriptionFolder=  folder of "wizard.ini" (default: the settings directory)
//   TextEditor=         command that shows the HTML source (default: the
//                       desktop's application for plain text)
//
// The folder of "wizard.ini" is shared with the gateway, which the web
// server starts with an environment of its own: $VELQUIN_WIZARD_DIR names it
// for both and comes before DescriptionFolder.

#include <string>

namespace velquin::formsmith {

constexpr const char* kSettingsFileName = "formsmith.ini";
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kWizardDirVariable = "VELQUIN_WIZARD_DIR";

// Full path of "wizard.ini".
std::string DescriptionFilePath();
// The "TextEditor" setting; empty when it is not set.
std::string TextEditorSetting();

}  // namespace velquin::formsmith
