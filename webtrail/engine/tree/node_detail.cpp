/*
 * Builds display text from plain values and keeps nothing between calls. NodeDetail fills just the
 * lines the caller chose and hands the location line to LocationDetail; LinkTreePosition stands
 * apart and works from row numbers alone.
 */
#include "webtrail/engine/tree/node_detail.h"

#include "platform/date_text.h"
#include "platform/number_text.h"

namespace velquin::webtrail {
namespace {

constexpr char kLineFeed = '\n';

}  // namespace

NodeDetailText NodeDetail(const LinkRecord& node, const ExtensionMap& map,
                          const DetailChoices& choices) {
  NodeDetailText detail;
  if (choices.name) {
    detail.name = "Name: ";
    if (node.Reference >= 0) detail.name += "(R) ";
    detail.name += node.Name;
  }
  if (choices.fileSize) {
    detail.size = "Size: ";
    // A size of 0 or less counts as not known, so the line stays at its bare label.
    if (node.Size > 0) detail.size += std::to_string(node.Size);
  }
  if (choices.fileCreated) detail.created = "Created: " + ShortDateOfText(node.Created);
  // The editor follows the name line, so it is left empty with the name.
  if (!detail.name.empty()) detail.editor = GetEditorForFile(map, detail.name);
  // Looked up by the bare Name and under no choice, so a hidden name line still leaves the node
  // its icon.
  detail.iconFile = GetIconForNode(map, node.Name);
  if (choices.location) detail.location = LocationDetail(node);
  return detail;
}

std::string LocationDetail(const LinkRecord& node) {
  std::string caption = "Protocol: " + node.Protocol + kLineFeed + "Host: " + node.Host + kLineFeed;
  caption += "Location: " + node.Location + kLineFeed;
  if (node.Validated == Validation::Broken) caption += "  *BROKEN*";
  return caption;
}

std::string LinkTreePosition(int32_t level, int32_t selectedRow, int32_t rowCount) {
  // Rows count from 0 and items from 1; with no row selected, -1 gives item 0.
  return "Link Tree [Level:" + NumberText(level) + " Item:" + NumberText(selectedRow + 1) + "/" +
         std::to_string(rowCount) + "]";
}

}  // namespace velquin::webtrail
