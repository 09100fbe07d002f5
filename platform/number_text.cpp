#include "platform/number_text.h"

namespace velquin {

std::string NumberText(int64_t value) {
  std::string digits = std::to_string(value);
  return value >= 0 ? " " + digits : digits;
}

std::string PrintNumberText(int64_t value) { return NumberText(value) + " "; }

}  // namespace velquin
