#pragma once
// Dates as the user's locale writes them: the short date ("ddddd") and the
// general date (short date and time).

#include <ctime>
#include <string>

namespace velquin {

std::string ShortDateText(std::time_t when);
std::string GeneralDateText(std::time_t when);

}  // namespace velquin
