/*
 * Resolves the path of the form description file and the text editor command from the environment
 * and the settings file.
 */
#include "formsmith/writers/formsmith_settings.h"

#include "formsmith/writers/form_description_writer.h"
#include "platform/directories.h"
#include "platform/profile.h"
#include "platform/text_edges.h"

namespace velquin::formsmith {
namespace {

constexpr size_t kSettingSize = 4096;

std::string Setting(const char* key) {
  return GetPrivateProfileString(kSettingsSection, key, "", kSettingSize, kSettingsFileName);
}

}  // namespace

std::string DescriptionFilePath() {
  std::string folder = EnvOr(kWizardDirVariable);
  if (folder.empty()) folder = Setting("DescriptionFolder");
  // SettingsDirectory() is joined as it is, without WithSlash(), so it has to end in a slash
  // itself.
  if (folder.empty()) return SettingsDirectory() + kDescriptionFileName;
  return WithSlash(folder) + kDescriptionFileName;
}

std::string TextEditorSetting() { return Setting("TextEditor"); }

}  // namespace velquin::formsmith
