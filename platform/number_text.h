#pragma once
// Numbers as text: the leading-blank form (" 5", "-5") and the print form of
// the line-based files, with a trailing blank as well (" 5 ", "-5 ").

#include <cstddef>
#include <cstdint>
#include <string>

namespace velquin {

std::string NumberText(int64_t value);
std::string PrintNumberText(int64_t value);
// The print form written at text, which has room for kNumberTextRoom bytes
// (a blank, a sign, 19 digits and a blank); its length.
inline constexpr size_t kNumberTextRoom = 24;
size_t PutPrintNumberText(char* text, int64_t value);
// The leading-blank form of a number that may have a fraction, in its
// shortest exact decimal form: " 13.5", " 12", "-0.25".
std::string FractionNumberText(double value);
// A count of bytes with its unit: "512 bytes", "123.5 kB", "20.0 GB" (powers of
// 1000, one decimal); "unknown" for a negative count.
std::string BytesText(int64_t bytes);

}  // namespace velquin
