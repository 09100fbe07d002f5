#pragma once
// The Fields page's rules that need no window: type names, the input box
// length of a field, the label case, and the selection lists.

#include <cstdint>
#include <string>

#include "formsmith/odbc/field_types.h"
#include "formsmith/wizard/wizard_state.h"

namespace velquin::formsmith {

// "True/False", "Byte", ... "Counter" for a Long with the auto-increment
// flag; an unknown code as its number.
std::string TypeName(odbc::FieldType type, uint32_t attributes);

// A "String" column's length is its size text; any other is size x 4 with a
// leading blank.
std::string FieldLengthText(const std::string& typeName, const std::string& sizeText);

// The first character as it is, the rest in lower case.
std::string LabelCase(const std::string& text);

// Appends a field (its label starts as the name); false when it is already
// selected.
bool AddSelectedField(WizardState& state, const std::string& name, const std::string& typeName,
                      const std::string& sizeText);
// Removes entry index of the selection; false when there is none.
bool RemoveSelectedField(WizardState& state, int index);

std::string AlreadySelectedMessage(const std::string& name);

}  // namespace velquin::formsmith
