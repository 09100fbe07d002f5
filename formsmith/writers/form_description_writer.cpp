#include "formsmith/writers/form_description_writer.h"

#include <optional>
#include <vector>

#include "formsmith/writers/form_text.h"
#include "platform/number_text.h"
#include "platform/profile.h"
#include "platform/profile_batch.h"

namespace velquin::formsmith {
namespace {

struct DescriptionKey {
  std::string key;
  std::string value;
  std::string what;   // how a message names the value
  bool shown = true;  // false for a value that may hold the password
};

// The text with its line breaks and NULs made visible, for a message.
std::string Visible(std::string_view text) {
  std::string shown;
  for (char c : text) {
    if (c == '\r')
      shown += "\\r";
    else if (c == '\n')
      shown += "\\n";
    else if (c == '\0')
      shown += "\\0";
    else
      shown += c;
  }
  return shown;
}

std::string Named(const std::string& what, std::string_view text) {
  return what + " \"" + Visible(text) + "\"";
}

// Why the section or a key cannot be stored, or nothing when all can.
std::optional<std::string> UnstorableName(const std::string& section,
                                          const std::vector<DescriptionKey>& keys) {
  if (!IsStorableProfileSection(section))
    return Named("the file name", section) + " holds \"]\", a line break or NUL";
  for (const DescriptionKey& entry : keys) {
    if (IsStorableProfileText(entry.value)) continue;
    return (entry.shown ? Named(entry.what, entry.value) : entry.what) +
           " holds a line break or NUL";
  }
  return std::nullopt;
}

}  // namespace

DescriptionUpdate::DescriptionUpdate(const FormSpec& spec, const std::string& fileName,
                                     const std::string& descriptionPath) {
  if (!spec.connection.connected) return;
  const FormConnection& connection = spec.connection;
  const int count = static_cast<int>(spec.fields.size());

  std::vector<DescriptionKey> keys;
  keys.push_back({"Numfields", NumberText(count), "the field count"});
  for (int n = 0; n < count; ++n)
    keys.push_back({"UI_Field_" + NumberText(n) + "_Name", TrimTrailingBlanks(spec.fields[n].label),
                    "the field label"});
  for (int n = 0; n < count; ++n)
    keys.push_back({"Field_" + NumberText(n) + "_Name", TrimTrailingBlanks(spec.fields[n].name),
                    "the column name"});
  // The connect string may carry the password.
  keys.push_back(
      {"Connection", TrimTrailingBlanks(connection.connectString), "the connect string", false});
  keys.push_back({"dbAction", spec.actionName, "the action"});
  keys.push_back({"TableName", TrimTrailingBlanks(UpperCase(spec.tableName)), "the table name"});
  keys.push_back({"UID", TrimTrailingBlanks(UpperCase(connection.userId)), "the user ID"});
  keys.push_back(
      {"PWD", TrimTrailingBlanks(UpperCase(connection.password)), "the password", false});
  keys.push_back({"SECURE", spec.passwordRequired ? "TRUE" : "FALSE", "the password setting"});
  keys.push_back(
      {"DSN", TrimTrailingBlanks(UpperCase(connection.dataSource)), "the data source name"});

  const std::string section = TrimTrailingBlanks(fileName);
  failure_ = "The form description could not be written to " + descriptionPath;
  // Checked before the first key is written, so that the form's section is
  // either whole or untouched.
  if (std::optional<std::string> why = UnstorableName(section, keys)) {
    prepared_ = {false, failure_ + ": " + *why + "."};
    return;
  }
  // One replacement of the whole file: a reader (the gateway) or a killed
  // save finds the old section or the new one, never a mix.
  batch_ = std::make_unique<ProfileBatch>(descriptionPath, kDescriptionFileMode);
  for (const DescriptionKey& entry : keys) {
    if (!batch_->Write(section, entry.key, entry.value)) prepared_ = {false, failure_ + "."};
  }
}

DescriptionUpdate::~DescriptionUpdate() = default;

DescriptionOutcome DescriptionUpdate::Commit() {
  if (!prepared_ || !batch_) return prepared_;
  if (!batch_->Commit()) return {false, failure_ + "."};
  return {};
}

DescriptionOutcome WriteFormDescription(const FormSpec& spec, const std::string& fileName,
                                        const std::string& descriptionPath) {
  DescriptionUpdate update(spec, fileName, descriptionPath);
  return update.Commit();
}

}  // namespace velquin::formsmith
