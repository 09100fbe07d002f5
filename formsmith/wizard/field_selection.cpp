/*
 * Keeps the wizard's list of selected fields and makes the texts shown for them: type names,
 * lengths and labels. The type name is also input, since FieldLengthText decides by the word
 * "String" that TypeName returns for text fields, so the two must change together.
 */
#include "formsmith/wizard/field_selection.h"

#include <algorithm>
#include <cstdlib>

#include "formsmith/odbc/field_types.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace velquin::formsmith {

std::string TypeName(odbc::FieldType type, uint32_t attributes) {
  switch (type) {
    case odbc::FieldType::Boolean: return "True/False";
    case odbc::FieldType::Byte: return "Byte";
    case odbc::FieldType::Integer: return "Integer";
    case odbc::FieldType::Long: return (attributes & odbc::kAutoIncrField) ? "Counter" : "Long";
    case odbc::FieldType::Currency: return "Currency";
    case odbc::FieldType::Single: return "Single";
    case odbc::FieldType::Double: return "Double";
    case odbc::FieldType::Date: return "Date/Time";
    case odbc::FieldType::Reserved: return "Reserved/9";
    case odbc::FieldType::Text: return "String";
    case odbc::FieldType::Binary: return "Binary";
    case odbc::FieldType::Memo: return "Memo";
    case odbc::FieldType::Unknown: break;
  }
  // Unknown types show their number instead of a name.
  return std::to_string(static_cast<int>(type));
}

std::string FieldLengthText(const std::string& typeName, const std::string& sizeText) {
  if (typeName == "String") return sizeText;
  // A Long of size "4" gives 16, while a String of "50" stays "50"; text that is no number counts
  // as 0.
  return NumberText(std::strtoll(sizeText.c_str(), nullptr, 10) * 4);
}

std::string LabelCase(const std::string& text) {
  if (text.empty()) return text;
  // Only the rest is lowered and the first character stays as it is: "ORDER_ID" becomes
  // "Order_id".
  return text.substr(0, 1) + ToLowerAscii(text.substr(1));
}

bool AddSelectedField(WizardState& state, const std::string& name, const std::string& typeName,
                      const std::string& sizeText) {
  // The comparison is exact, so "id" and "ID" count as two fields.
  const bool repeat = std::any_of(state.fields.begin(), state.fields.end(),
                                  [&](const SelectedField& field) { return field.name == name; });
  if (repeat) return false;
  state.fields.push_back(SelectedField{name, name, FieldLengthText(typeName, sizeText)});
  return true;
}

bool RemoveSelectedField(WizardState& state, int index) {
  // An index of -1 or one past the end changes nothing; the cast keeps the comparison signed.
  if (index < 0 || index >= static_cast<int>(state.fields.size())) return false;
  state.fields.erase(state.fields.begin() + index);
  return true;
}

std::string AlreadySelectedMessage(const std::string& name) {
  return " You have already selected " + name;
}

}  // namespace velquin::formsmith
