#pragma once
// Runs one of the Python checkers beside these tests over a file and returns
// what it prints.

#include <string>

namespace velquin::formsmith::testing {

std::string RunPythonCheck(const std::string& script, const std::string& argument);

}  // namespace velquin::formsmith::testing
