#pragma once
// Dates as the user's locale writes them: the short date ("ddddd") and the
// general date (short date and time).

#include <ctime>
#include <string>

namespace velquin {

std::string ShortDateText(std::time_t when);
std::string GeneralDateText(std::time_t when);

// The short date of a text that starts with a date as ShortDateText writes it
// (a general date, leading blanks allowed); a text that holds no such date
// comes back as it is.
std::string ShortDateOfText(const std::string& text);

}  // namespace velquin
