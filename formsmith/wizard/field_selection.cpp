#include "formsmith/wizard/field_selection.h"

#include <algorithm>
#include <cstdlib>

#include "formsmith/odbc/field_types.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace velquin::formsmith {

std::string TypeName(int typeCode, uint32_t attributes) {
  switch (typeCode) {
    case odbc::kTypeBoolean: return "True/False";
    case odbc::kTypeByte: return "Byte";
    case odbc::kTypeInteger: return "Integer";
    case odbc::kTypeLong: return (attributes & odbc::kAutoIncrField) ? "Counter" : "Long";
    case odbc::kTypeCurrency: return "Currency";
    case odbc::kTypeSingle: return "Single";
    case odbc::kTypeDouble: return "Double";
    case odbc::kTypeDate: return "Date/Time";
    case odbc::kTypeReserved: return "Reserved/9";
    case odbc::kTypeText: return "String";
    case odbc::kTypeBinary: return "Binary";
    case odbc::kTypeMemo: return "Memo";
    default: return std::to_string(typeCode);
  }
}

std::string FieldLengthText(const std::string& typeName, const std::string& sizeText) {
  if (typeName == "String") return sizeText;
  return NumberText(std::strtoll(sizeText.c_str(), nullptr, 10) * 4);
}

std::string LabelCase(const std::string& text) {
  if (text.empty()) return text;
  return text.substr(0, 1) + ToLowerAscii(text.substr(1));
}

bool AddSelectedField(WizardState& state, const std::string& name, const std::string& typeName,
                      const std::string& sizeText) {
  const bool repeat = std::any_of(state.fields.begin(), state.fields.end(),
                                  [&](const SelectedField& field) { return field.name == name; });
  if (repeat) return false;
  state.fields.push_back(SelectedField{name, name, FieldLengthText(typeName, sizeText)});
  return true;
}

bool RemoveSelectedField(WizardState& state, int index) {
  if (index < 0 || index >= static_cast<int>(state.fields.size())) return false;
  state.fields.erase(state.fields.begin() + index);
  return true;
}

std::string AlreadySelectedMessage(const std::string& name) {
  return " You have already selected " + name;
}

}  // namespace velquin::formsmith
