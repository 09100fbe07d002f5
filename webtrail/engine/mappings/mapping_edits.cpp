/*
 * Adds, changes and removes rows of an ExtensionMap, refusing texts that a view file's mapping
 * value could not give back. AddOrChangeMapping tests the mapping before it touches the map, so a
 * refused one leaves the rows as they were. Changing matches extensions without regard to case,
 * removing matches them exactly.
 */
#include "webtrail/engine/mappings/mapping_edits.h"

#include "platform/text_case.h"

namespace velquin::webtrail {

namespace {

// Why a field of a mapping value cannot hold text, or "".
std::string WhyFieldCannotHold(std::string_view field, std::string_view text, char separator) {
  const std::string its = "its " + std::string(field) + " holds ";
  if (text.find('\0') != std::string_view::npos) return its + "a NUL";
  if (text.find_first_of("\r\n") != std::string_view::npos) return its + "a line break";
  if (text.find(separator) != std::string_view::npos) return its + "a \"" + separator + "\"";
  return {};
}

}  // namespace

std::string WhyNotStorable(const ExtensionMapping& mapping) {
  // The value's leading blanks are no part of it when it is read back.
  if (!mapping.Extension.empty() && (mapping.Extension[0] == ' ' || mapping.Extension[0] == '\t')) {
    return "its extension begins with a blank";
  }
  // The first reason in field order is returned. The icon file is the last field and ends at the
  // semicolon, so it may hold commas.
  for (std::string why : {WhyFieldCannotHold("extension", mapping.Extension, ','),
                          WhyFieldCannotHold("editor", mapping.Application, ','),
                          WhyFieldCannotHold("icon file", mapping.IconFile, ';')}) {
    if (!why.empty()) return why;
  }
  return {};
}

bool IsStorableMapping(const ExtensionMapping& mapping) { return WhyNotStorable(mapping).empty(); }

MappingEdit AddOrChangeMapping(ExtensionMap& map, const ExtensionMapping& mapping) {
  if (!IsStorableMapping(mapping)) return MappingEdit::Unstorable;
  bool changed = false;
  // The loop goes on after a match because the map can hold an extension twice. Each matching row
  // keeps its own spelling of Extension.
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
      // Later rows move up, so the returned index now belongs to the row that followed, if there
      // was one.
      map.RemoveRow(row);
      return row;
    }
  }
  return -1;
}

}  // namespace velquin::webtrail
