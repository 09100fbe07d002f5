#pragma once
// The texts of the link detail panel for one node: the name, size, date,
// editor and location lines, and the "Link Tree [...]" counter above the
// tree. Pure text, ready to be shown.

#include <cstdint>
#include <string>

#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/tree/link_record.h"

namespace velquin::webtrail {

// Which detail lines are filled; the others are left empty. The defaults are
// those of a reset view.
struct DetailChoices {
  bool name = true;
  bool fileSize = false;
  bool fileCreated = false;
  bool location = true;
};

struct NodeDetailText {
  std::string name;      // "Name: ", "(R) " for a repeated target, the Name
  std::string size;      // "Size: " and the byte count when known
  std::string created;   // "Created: " and the short date
  std::string editor;    // the application mapped to the name line's extension
  std::string location;  // see LocationDetail
  std::string iconFile;  // the icon mapped to the node's Name; empty when none
};

NodeDetailText NodeDetail(const LinkRecord& node, const ExtensionMap& map,
                          const DetailChoices& choices);

// "Protocol: ", "Host: " and "Location: " lines, each ended by a line feed,
// and "  *BROKEN*" after a broken node's. The location is one line, whatever
// its length: the window breaks it where its column needs, after a "/".
std::string LocationDetail(const LinkRecord& node);

// "Link Tree [Level: 2 Item: 5/40]" for level 2, selected row 4 of 40 rows.
std::string LinkTreePosition(int32_t level, int32_t selectedRow, int32_t rowCount);

}  // namespace velquin::webtrail
