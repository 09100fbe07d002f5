#pragma once
// How the arrangement of the layout board becomes the lines of the form's
// <PRE> block: boxes whose tops lie less than 400 twips below the first box
// of a row share that row, rows are ordered by top and items by left.

#include <string>
#include <vector>

#include "formsmith/writers/form_spec.h"

namespace velquin::formsmith {

constexpr int kRowTolerance = 400;

// label + ":  " + the input element of one field, without indent. The label
// is element text; the indent before it counts its characters as typed.
std::string FieldItem(const FormField& field);

// The bytes from the empty line after "<PRE>" through the last row line,
// which ends with "</PRE>" and CR LF.
std::string FieldRowLines(const std::vector<FormField>& fields);

}  // namespace velquin::formsmith
