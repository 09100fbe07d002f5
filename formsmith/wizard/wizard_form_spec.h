#pragma once
// The writers' view of the wizard: the selection, the action, the custom
// texts, the table and the connection as they stand now. The board fills in
// where each field box stands.

#include "formsmith/wizard/wizard_state.h"
#include "formsmith/writers/form_spec.h"

namespace velquin::formsmith {

FormSpec FormSpecOf(const WizardState& state);

}  // namespace velquin::formsmith
