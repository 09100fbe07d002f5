/*
 * Resolves the names in a form's description to the entries of the database's catalog.
 * LookUpFormTable lists the tables, picks the one described, then finds a column for each field
 * and the primary key. Both searches go through Named, which tries stricter comparisons before
 * looser ones and refuses to guess between several hits. Later statements use the catalog's
 * spelling found here, not the description's.
 */
#include "formsmith/gateway/table_lookup.h"

#include "formsmith/gateway/database_failure.h"
#include "formsmith/odbc/field_types.h"
#include "platform/text_case.h"

namespace velquin::formsmith::gateway {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

enum class Match { Exactly, IgnoringCase, AsDescribed };

// candidate is the catalog's name and the one that gets trimmed; name comes from the profile,
// which already dropped its outer blanks.
bool Matches(Match match, const std::string& candidate, const std::string& name) {
  switch (match) {
    case Match::Exactly: return candidate == name;
    case Match::IgnoringCase: return EqualsIgnoringCase(candidate, name);
    case Match::AsDescribed: return EqualsIgnoringCase(gateway::AsDescribed(candidate), name);
  }
  return false;
}

// The one entry named name: exactly, else without regard to case, else as
// wizard.ini holds the catalog's name (without blanks at its ends); nullptr
// when there is none or more than one.
template <typename Entry, typename NameOf>
const Entry* Named(const std::vector<Entry>& entries, const std::string& name, NameOf nameOf,
                   bool& ambiguous) {
  // Reset on each call, as the caller reuses one flag for the table and all columns.
  ambiguous = false;
  // For PRODUCTS, a catalog with Products and PRODUCTS gives the exact one. With Products and
  // products the first pass finds none and the second finds two, so the result is ambiguous.
  for (Match match : {Match::Exactly, Match::IgnoringCase, Match::AsDescribed}) {
    const Entry* found = nullptr;
    for (const Entry& entry : entries) {
      if (!Matches(match, nameOf(entry), name)) continue;
      if (found) {
        ambiguous = true;
        // No later pass could help: a looser comparison would match these same entries again.
        return nullptr;
      }
      // Points into entries, so the vector must outlive the result and not change meanwhile.
      found = &entry;
    }
    if (found) return found;
  }
  return nullptr;
}

}  // namespace

std::variant<FormTable, GatewayAnswer> LookUpFormTable(odbc::OdbcConnection& connection,
                                                       const FormDescription& form) {
  std::vector<odbc::TableDefinition> tables;
  if (odbc::Status listed = connection.Tables(tables); !listed) {
    return DatabaseFailure(listed.Error());
  }
  std::vector<odbc::TableDefinition> userTables;
  for (const odbc::TableDefinition& table : tables) {
    // System tables are dropped before the search, so that one of them can neither be picked nor
    // make a user's table name ambiguous.
    if ((table.attributes & odbc::kSystemObjectMask) == 0) userTables.push_back(table);
  }
  bool ambiguous = false;
  const odbc::TableDefinition* table = Named(
      userTables, form.tableName, [](const auto& t) -> const std::string& { return t.name; },
      ambiguous);
  if (!table) {
    return MakeAnswer(500, "The form's table is not in the database",
                      "The database has " + std::string(ambiguous ? "more than one" : "no") +
                          " table named " + Quoted(form.tableName) + ".");
  }
  // Copies the table's definition; columns and key are filled in below.
  FormTable found{*table, {}, {}};
  std::vector<odbc::ColumnDefinition> columns;
  if (odbc::Status described = connection.Columns(found.table, columns); !described) {
    return DatabaseFailure(described.Error());
  }
  // One column is added per field, in the form's order, and a miss ends the lookup. This keeps
  // found.columns and form.fields on the same index.
  for (const DescribedField& field : form.fields) {
    const odbc::ColumnDefinition* column = Named(
        columns, field.column, [](const auto& c) -> const std::string& { return c.name; },
        ambiguous);
    if (!column) {
      return MakeAnswer(500, "A field of the form is not in its table",
                        "The table " + Quoted(form.tableName) + " has " +
                            (ambiguous ? "more than one" : "no") + " column named " +
                            Quoted(field.column) + ".");
    }
    found.columns.push_back(*column);
  }
  // A table without a primary key is no failure at this point, since Add and Find work without
  // one; Change and Delete refuse it later.
  if (odbc::Status keyed = connection.PrimaryKeyColumns(found.table, found.key); !keyed) {
    return DatabaseFailure(keyed.Error());
  }
  return found;
}

}  // namespace velquin::formsmith::gateway
