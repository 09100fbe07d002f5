/*
 * Builds the fixed order form shown by the layout tests and the preview; the tests compare saved
 * text with these values.
 */
#include "sample_form.h"

#include "formsmith/writers/form_text.h"
#include "formsmith/writers/tests/test_field.h"

namespace velquin::formsmith::testing {

FormField SampleField(const std::string& label, const std::string& length) {
  return TestField(UpperCase(label), label, length);
}

FormSpec SampleOrderForm() {
  FormSpec spec;
  // The leading spaces in " 16" and " 0" matter: they reappear in the saved document, as in "SIZE=
  // 16".
  spec.fields = {SampleField("Id", " 16"), SampleField("Customer", "40"),
                 SampleField("Notes", " 0")};
  spec.actionName = "Add";
  spec.title = "Orders";
  spec.heading = "New Order";
  spec.subHeading = "Velquin Shop";
  spec.instructions = "Fill in the customer.\nThen press Add.";
  spec.instructionLines = 1;
  spec.tableName = "orders";
  spec.connection = {true, "DSN=Shop;Database=shop.db;", "Shop", "clerk", ""};
  return spec;
}

}  // namespace velquin::formsmith::testing
