#pragma once
// Numbers as text: the leading-blank form (" 5", "-5") and the print form of
// the line-based files, with a trailing blank as well (" 5 ", "-5 ").

#include <cstdint>
#include <string>

namespace velquin {

std::string NumberText(int64_t value);
std::string PrintNumberText(int64_t value);
// The same forms appended to out.
void AppendNumberText(std::string& out, int64_t value);
void AppendPrintNumberText(std::string& out, int64_t value);
// The leading-blank form of a number that may have a fraction, in its
// shortest exact decimal form: " 13.5", " 12", "-0.25".
std::string FractionNumberText(double value);

}  // namespace velquin
