#pragma once
// Forms to put on the board in tests and in the preview.

#include "formsmith/writers/form_spec.h"

namespace velquin::formsmith::testing {

// One field per (label, length) pair: name = upper-case label, box label as given.
FormField SampleField(const std::string& label, const std::string& length);
// Three fields (ID " 16", Customer "40", Notes " 0"), heading, sub-heading,
// two lines of instructions, action Add, connected to data source Shop.
FormSpec SampleOrderForm();

}  // namespace velquin::formsmith::testing
