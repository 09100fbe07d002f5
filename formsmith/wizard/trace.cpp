/*
 * Writes lines to std::clog if VELQUIN_FORMSMITH_TRACE was set at the first call.
 */
#include "formsmith/wizard/trace.h"

#include <cstdlib>
#include <iostream>

namespace velquin::formsmith {

void TraceLine(const std::string& line) {
  static const bool kActive = std::getenv("VELQUIN_FORMSMITH_TRACE") != nullptr;
  if (kActive) std::clog << line << '\n';
}

}  // namespace velquin::formsmith
