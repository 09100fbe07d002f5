#include "webtrail/engine/tree/node_detail.h"

#include <algorithm>
#include <string_view>

#include "platform/date_text.h"
#include "platform/number_text.h"

namespace velquin::webtrail {
namespace {

constexpr char kLineFeed = '\n';

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// A text is taken as UTF-8 when it is valid UTF-8, else byte by byte.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned int codePoint = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      codePoint = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if (!IsContinuationByte(c)) return false;
      codePoint = (codePoint << 6) | (c & 0x3F);
    }
    const unsigned int smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

// Bytes taken by the first `characters` characters of text.
size_t PrefixBytes(std::string_view text, size_t characters, bool utf8) {
  if (!utf8) return std::min(characters, text.size());
  size_t i = 0;
  for (size_t taken = 0; taken < characters && i < text.size(); ++taken) {
    ++i;
    while (i < text.size() && IsContinuationByte(static_cast<unsigned char>(text[i]))) ++i;
  }
  return i;
}

size_t CharacterCount(std::string_view text, bool utf8) {
  if (!utf8) return text.size();
  size_t count = 0;
  for (char c : text) {
    if (!IsContinuationByte(static_cast<unsigned char>(c))) ++count;
  }
  return count;
}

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
    if (node.Size > 0) detail.size += std::to_string(node.Size);
  }
  if (choices.fileCreated) detail.created = "Created: " + ShortDateOfText(node.Created);
  // The editor follows the name line, so it is left empty with the name.
  if (!detail.name.empty()) detail.editor = GetEditorForFile(map, detail.name);
  detail.iconFile = GetIconForNode(map, node.Name);
  if (choices.location) detail.location = LocationDetail(node);
  return detail;
}

std::string LocationDetail(const LinkRecord& node) {
  std::string caption = "Protocol: " + node.Protocol + kLineFeed + "Host: " + node.Host + kLineFeed;
  const std::string location = "Location: " + node.Location;
  const bool utf8 = IsValidUtf8(location);
  std::string_view rest = location;
  while (CharacterCount(rest, utf8) > kLocationLineWidth) {
    const size_t cut = PrefixBytes(rest, kLocationLineWidth, utf8);
    caption.append(rest.substr(0, cut));
    caption += kLineFeed;
    rest.remove_prefix(cut);
  }
  caption.append(rest);
  caption += kLineFeed;
  if (node.Validated == Validation::Broken) caption += "  *BROKEN*";
  return caption;
}

std::string LinkTreePosition(int32_t level, int32_t selectedRow, int32_t rowCount) {
  return "Link Tree [Level:" + NumberText(level) + " Item:" + NumberText(selectedRow + 1) + "/" +
         std::to_string(rowCount) + "]";
}

}  // namespace velquin::webtrail
