#pragma once
// Edits of an ExtensionMap: add or change the rows of an extension, remove
// one.

#include <cstdint>
#include <string>

#include "webtrail/engine/mappings/mappings.h"

namespace velquin::webtrail {

enum class MappingEdit {
  Changed,     // every row of the extension (without regard to case) took the new texts
  Added,       // no row had it: a new row at the end
  TableFull,   // no row had it, and the table has no room for another
  Unstorable,  // a text holds a separator of the view file's mapping value
};

// A mapping is stored as "extension,editor,icon;" on a line of a view file:
// an extension or editor with a ",", an icon with a ";", an extension that
// begins with a blank, or any of them with a line break or a NUL would not
// be read back as it was. Why the
// mapping cannot be stored ("its editor holds a \",\""), or "" when it can.
std::string WhyNotStorable(const ExtensionMapping& mapping);
bool IsStorableMapping(const ExtensionMapping& mapping);

MappingEdit AddOrChangeMapping(ExtensionMap& map, const ExtensionMapping& mapping);

// Removes the first row whose Extension is exactly extension (letter case
// counts); the row's index, or -1 when none matched.
int32_t RemoveMapping(ExtensionMap& map, const std::string& extension);

}  // namespace velquin::webtrail
