#include "formsmith/writers/form_description_writer.h"

#include <utility>
#include <vector>

#include "formsmith/writers/form_text.h"
#include "platform/number_text.h"
#include "platform/profile.h"

namespace velquin::formsmith {

bool WriteFormDescription(const FormSpec& spec, const std::string& fileName,
                          const std::string& descriptionPath) {
  if (!spec.connection.connected) return true;
  const FormConnection& connection = spec.connection;
  const int count = static_cast<int>(spec.fields.size());

  std::vector<std::pair<std::string, std::string>> keys;
  keys.emplace_back("Numfields", NumberText(count));
  for (int n = 0; n < count; ++n)
    keys.emplace_back("UI_Field_" + NumberText(n) + "_Name", TrimTrailingBlanks(spec.fields[n].label));
  for (int n = 0; n < count; ++n)
    keys.emplace_back("Field_" + NumberText(n) + "_Name", TrimTrailingBlanks(spec.fields[n].name));
  keys.emplace_back("Connection", TrimTrailingBlanks(connection.connectString));
  keys.emplace_back("dbAction", spec.actionName);
  keys.emplace_back("TableName", TrimTrailingBlanks(UpperCase(spec.tableName)));
  keys.emplace_back("UID", TrimTrailingBlanks(UpperCase(connection.userId)));
  keys.emplace_back("PWD", TrimTrailingBlanks(UpperCase(connection.password)));
  keys.emplace_back("SECURE", spec.passwordRequired ? "TRUE" : "FALSE");
  keys.emplace_back("DSN", TrimTrailingBlanks(UpperCase(connection.dataSource)));

  const std::string section = TrimTrailingBlanks(fileName);
  bool allWritten = true;
  for (const auto& [key, value] : keys) {
    if (!WritePrivateProfileStringWithMode(section, key, value, descriptionPath,
                                           kDescriptionFileMode))
      allWritten = false;
  }
  return allWritten;
}

}  // namespace velquin::formsmith
