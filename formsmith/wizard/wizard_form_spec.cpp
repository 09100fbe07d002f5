#include "formsmith/wizard/wizard_form_spec.h"

#include "formsmith/wizard/field_selection.h"

namespace velquin::formsmith {

FormSpec FormSpecOf(const WizardState& state) {
  FormSpec spec;
  for (const SelectedField& selected : state.fields) {
    FormField field;
    field.name = selected.name;
    field.label = selected.label;
    field.boxLabel = LabelCase(selected.label);
    field.lengthText = selected.lengthText;
    spec.fields.push_back(field);
  }
  spec.actionName = state.ActionName;
  spec.passwordRequired = state.PWD_Required;
  spec.title = state.Title;
  spec.heading = state.Heading;
  spec.subHeading = state.SubHeading;
  spec.instructions = state.Instructions;
  spec.instructionLines = state.InstructionLines;
  spec.tableName = state.TableName;
  spec.connection = {state.Connected, state.ConnectString, state.DataSourceText, state.UserText,
                     state.PasswordText};
  return spec;
}

}  // namespace velquin::formsmith
