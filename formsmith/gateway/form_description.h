#pragma once
// A form's description as Formsmith writes it into "wizard.ini": the
// section named after the form's file, with its fields (column names and
// labels), connect string, action, table and password setting.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formsmith/gateway/gateway_answer.h"

namespace velquin::formsmith::gateway {

enum class FormAction { Add, Change, Delete, Find };

struct DescribedField {
  std::string column;  // "Field_ n_Name"
  std::string label;   // "UI_Field_ n_Name"
};

struct FormDescription {
  std::string formName;  // the section
  std::vector<DescribedField> fields;
  std::string connection;
  FormAction action = FormAction::Add;
  std::string tableName;  // as stored: upper case
  // Only "FALSE" opens the form to everyone.
  bool secure = true;
};

// A name as wizard.ini gives it back: without the blanks and tabs at its
// ends (a form posts its own names as they are).
std::string AsDescribed(std::string_view name);

// A name a form's file can have: not empty, no "/" or "\", no control
// character, no "[" or "]".
bool IsAcceptableFormName(std::string_view name);

// The description of formName (as described, letter case as the profile
// functions take it) in the file at path, or the answer that
// refuses the post: 404 for a form the file does not describe, 500 for a
// file that cannot be read or a description that lacks a key.
std::variant<FormDescription, GatewayAnswer> FindFormDescription(const std::string& path,
                                                                 std::string_view formName);

}  // namespace velquin::formsmith::gateway
