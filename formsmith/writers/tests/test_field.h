#pragma once
// A selected field for tests: the label shown on the board and in the
// selection list are the same.

#include <string>

#include "formsmith/writers/form_spec.h"

namespace velquin::formsmith::testing {

inline FormField TestField(std::string name, std::string label, std::string length, int top = 0,
                           int left = 0) {
  return FormField{std::move(name), label, label, std::move(length), top, left};
}

}  // namespace velquin::formsmith::testing
