/*
 * Flattens the wizard's state into the spec the writers take, one FormField for each selected
 * field, in selection order. Nothing is checked here: an empty selection adds no field.
 */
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
  spec.actionName = state.actionName;
  spec.passwordRequired = state.passwordRequired;
  spec.title = state.title;
  spec.heading = state.heading;
  spec.subHeading = state.subHeading;
  spec.instructions = state.instructions;
  spec.instructionLines = state.instructionLines;
  spec.tableName = state.tableName;
  // The password goes into the spec as it stands, so a spec must not reach a trace line.
  spec.connection = {state.connected, state.connectString, state.dataSourceText, state.userText,
                     state.passwordText};
  return spec;
}

}  // namespace velquin::formsmith
