/*
 * Checks how a table's fields are described and how the list of chosen fields is kept. Only the
 * last test needs a WizardState; the others call functions on plain values.
 */
#include "formsmith/wizard/field_selection.h"

#include <gtest/gtest.h>

#include "formsmith/odbc/field_types.h"

namespace velquin::formsmith {
namespace {

// Attribute bit 16 makes code 4 a Counter, whatever else is set; 1 | 32 lacks it and stays Long.
// Code 9 is shown as "Reserved/9", while 0 and 15 come out as bare numbers.
TEST(TypeName, EveryCodeAndTheCounterFlag) {
  struct Case {
    int code;
    uint32_t attributes;
    const char* name;
  } cases[] = {
      {1, 0, "True/False"}, {2, 0, "Byte"},         {3, 0, "Integer"},   {4, 0, "Long"},
      {4, 16, "Counter"},   {4, 16 | 1, "Counter"}, {4, 1 | 32, "Long"}, {5, 0, "Currency"},
      {6, 0, "Single"},     {7, 0, "Double"},       {8, 0, "Date/Time"}, {9, 0, "Reserved/9"},
      {10, 0, "String"},    {11, 0, "Binary"},      {12, 0, "Memo"},     {0, 0, "0"},
      {15, 0, "15"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.name, TypeName(static_cast<odbc::FieldType>(c.code), c.attributes)) << c.code;
  }
}

// A String keeps "50" as it is; a Long of 4 gives 4 * 4, written " 16" with its leading blank.
TEST(FieldLengthText, StringsKeepTheirSizeOthersTimesFourWithABlank) {
  EXPECT_EQ("50", FieldLengthText("String", "50"));
  EXPECT_EQ(" 16", FieldLengthText("Long", "4"));
  EXPECT_EQ(" 16", FieldLengthText("Counter", "4"));
  EXPECT_EQ(" 0", FieldLengthText("Memo", "0"));
  EXPECT_EQ(" 32", FieldLengthText("Date/Time", "8"));
  EXPECT_EQ(" 4", FieldLengthText("True/False", "1"));
}

TEST(LabelCase, FirstCharacterKeptRestLowered) {
  EXPECT_EQ("Customer_name", LabelCase("CUSTOMER_NAME"));
  EXPECT_EQ("order no", LabelCase("order No"));
  EXPECT_EQ("X", LabelCase("X"));
  EXPECT_EQ("", LabelCase(""));
}

// A refused repeat adds nothing, so two entries remain. Removing index 0 moves "id" to the front,
// and index 5 lies past the end and is refused.
TEST(SelectedFields, RepeatsAreRefusedAndEntriesStayTogether) {
  WizardState state;
  EXPECT_TRUE(AddSelectedField(state, "name", "String", "50"));
  EXPECT_TRUE(AddSelectedField(state, "id", "Counter", "4"));
  EXPECT_FALSE(AddSelectedField(state, "name", "String", "50"));
  ASSERT_EQ(2u, state.fields.size());
  EXPECT_EQ("name", state.fields[0].label);
  EXPECT_EQ(" 16", state.fields[1].lengthText);
  EXPECT_TRUE(RemoveSelectedField(state, 0));
  EXPECT_FALSE(RemoveSelectedField(state, 5));
  ASSERT_EQ(1u, state.fields.size());
  EXPECT_EQ("id", state.fields[0].name);
  EXPECT_EQ(" You have already selected name", AlreadySelectedMessage("name"));
}

}  // namespace
}  // namespace velquin::formsmith
