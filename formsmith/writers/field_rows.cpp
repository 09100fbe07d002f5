#include "formsmith/writers/field_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "formsmith/writers/form_text.h"
#include "formsmith/writers/sorted_text_list.h"

namespace velquin::formsmith {
namespace {

// Positions and lengths as five zero-filled digits, "-" first when negative.
std::string FiveDigits(long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, value < 0 ? "-%05ld" : "%05ld", value < 0 ? -value : value);
  return buffer;
}

bool IsZeroLength(const std::string& lengthText) { return std::atol(lengthText.c_str()) == 0; }

// One entry of the sorted lists: "TTTTT.LLLLL@NNNNN*item".
struct RowEntry {
  long top = 0;
  size_t labelLength = 0;
  std::string rest;  // ".LLLLL@NNNNN*item", everything after the top
  std::string item;
};

// Each separator is searched for after the one before it, so a ".", "@" or "*" inside the label or
// name cannot split the entry wrongly.
RowEntry ParseEntry(const std::string& entry) {
  RowEntry parsed;
  size_t dot = entry.find('.');
  size_t at = entry.find('@', dot);
  size_t star = entry.find('*', at);
  parsed.top = std::atol(entry.substr(0, dot).c_str());
  parsed.labelLength = std::strtoul(entry.substr(at + 1, star - at - 1).c_str(), nullptr, 10);
  parsed.rest = entry.substr(dot);
  parsed.item = entry.substr(star + 1);
  return parsed;
}

}  // namespace

std::string FieldItem(const FormField& field) {
  std::string item = ElementText(field.boxLabel) + ":  <INPUT TYPE=\"TEXT\" NAME=\"" +
                     AttributeText(field.name) + "\"";
  // A MAXLENGTH of 0 would let nobody type into the field.
  if (!IsZeroLength(field.lengthText)) item += " MAXLENGTH=" + field.lengthText;
  item += " SIZE=" + field.lengthText + " > ";
  return item;
}

std::string FieldRowLines(const std::vector<FormField>& fields) {
  size_t longestLabel = 0;
  for (const FormField& field : fields)
    longestLabel = std::max(longestLabel, CharacterCount(field.boxLabel));

  SortedTextList byPlace;
  for (const FormField& field : fields) {
    // Zero filling makes text order equal number order: 900 becomes "00900" and sorts before
    // "01000".
    byPlace.Add(FiveDigits(field.top) + "." + FiveDigits(field.left) + "@" +
                FiveDigits(static_cast<long>(CharacterCount(field.boxLabel))) + "*" +
                FieldItem(field));
  }

  // Each row is anchored at its highest box.
  SortedTextList byRow;
  long rowTop = -kRowTolerance;
  for (const std::string& entry : byPlace.Entries()) {
    RowEntry parsed = ParseEntry(entry);
    // With boxes at 1000, 1300 and 1450, the second joins the row at 1000 and the third opens a
    // row at 1450, since the distance is taken from the row's first box and not from the previous
    // one.
    if (parsed.top - rowTop >= kRowTolerance) rowTop = parsed.top;
    byRow.Add(FiveDigits(rowTop) + parsed.rest);
  }

  std::string lines;
  bool first = true;
  long previousTop = 0;
  for (const std::string& entry : byRow.Entries()) {
    RowEntry parsed = ParseEntry(entry);
    if (first || parsed.top - previousTop > kRowTolerance) {
      lines += "\r\n<P>";
      // Only the first label of a row is indented, which right-aligns it: with a longest label of
      // 12 characters, one of 4 gets 8 blanks.
      lines += std::string(longestLabel - std::min(longestLabel, parsed.labelLength), ' ');
    }
    lines += parsed.item;
    previousTop = parsed.top;
    first = false;
  }
  lines += "</PRE>\r\n";
  return lines;
}

}  // namespace velquin::formsmith
