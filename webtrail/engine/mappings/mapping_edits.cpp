#include "webtrail/engine/mappings/mapping_edits.h"

#include "platform/text_case.h"

namespace velquin::webtrail {

bool IsStorableMapping(const ExtensionMapping& mapping) {
  return mapping.Extension.find(',') == std::string::npos &&
         mapping.Application.find(',') == std::string::npos &&
         mapping.IconFile.find(';') == std::string::npos;
}

MappingEdit AddOrChangeMapping(ExtensionMap& map, const ExtensionMapping& mapping) {
  if (!IsStorableMapping(mapping)) return MappingEdit::Unstorable;
  bool changed = false;
  for (int32_t row = 0; row < map.MapCount(); ++row) {
    ExtensionMapping& existing = map.Row(row);
    if (!EqualsIgnoringCase(existing.Extension, mapping.Extension)) continue;
    existing.Application = mapping.Application;
    existing.IconFile = mapping.IconFile;
    changed = true;
  }
  if (changed) return MappingEdit::Changed;
  return map.AddRow(mapping) ? MappingEdit::Added : MappingEdit::TableFull;
}

int32_t RemoveMapping(ExtensionMap& map, const std::string& extension) {
  for (int32_t row = 0; row < map.MapCount(); ++row) {
    if (map.Row(row).Extension == extension) {
      map.RemoveRow(row);
      return row;
    }
  }
  return -1;
}

}  // namespace velquin::webtrail
