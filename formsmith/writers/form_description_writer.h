#pragma once
// The form's description in "wizard.ini", which the database gateway reads
// when the form is posted: one section per form, named after the document's
// file name.

#include <string>

#include "formsmith/writers/form_spec.h"

namespace velquin::formsmith {

constexpr const char* kDescriptionFileName = "wizard.ini";
// The file holds a password: a new one is readable by owner and group only.
constexpr unsigned kDescriptionFileMode = 0640;

// Writes the keys of the form's section in their order. Nothing is written
// without an open connection (true then). False when a key could not be
// written; keys of fields beyond the current count are left as they were.
bool WriteFormDescription(const FormSpec& spec, const std::string& fileName,
                          const std::string& descriptionPath);

}  // namespace velquin::formsmith
