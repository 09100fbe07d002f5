/*
 * Writes the SQL text of the four actions and touches no database. Names go in as quoted
 * identifiers and values just as question marks, which appear in the order of the column lists
 * passed in. The caller must bind its parameters in that same order. An empty text means that no
 * statement could be made.
 */
#include "formsmith/gateway/statement_builder.h"

#include "formsmith/odbc/sql_identifiers.h"

namespace velquin::formsmith::gateway {
namespace {

using odbc::QualifiedTableName;
using odbc::QuoteIdentifier;

// The columns joined by separator, each followed by suffix ("a = ?").
std::string Joined(const std::vector<std::string>& columns, std::string_view suffix,
                   std::string_view separator, std::string_view quote) {
  // Columns a and b with suffix " = ?" and separator " AND " give a = ? AND b = ?, each name
  // quoted. No columns give an empty text.
  std::string text;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += separator;
    text += QuoteIdentifier(columns[i], quote);
    text += suffix;
  }
  return text;
}

// No columns means no WHERE and so every row. That suits a search; UpdateSql and DeleteSql must
// rule it out first.
std::string Where(const std::vector<std::string>& columns, std::string_view quote) {
  return columns.empty() ? "" : " WHERE " + Joined(columns, " = ?", " AND ", quote);
}

}  // namespace

std::string InsertSql(const odbc::TableDefinition& table, const std::vector<std::string>& columns,
                      std::string_view quote) {
  if (columns.empty()) return {};
  std::string marks;
  // One mark per column: three columns give "?, ?, ?".
  for (size_t i = 0; i < columns.size(); ++i) marks += i == 0 ? "?" : ", ?";
  return "INSERT INTO " + QualifiedTableName(table, quote) + " (" +
         Joined(columns, "", ", ", quote) + ") VALUES (" + marks + ")";
}

std::string SelectSql(const odbc::TableDefinition& table, const std::vector<std::string>& selected,
                      const std::vector<std::string>& matched,
                      const std::vector<std::string>& orderedBy, std::string_view quote) {
  std::string sql = "SELECT " + Joined(selected, "", ", ", quote) + " FROM " +
                    QualifiedTableName(table, quote) + Where(matched, quote);
  // A table without a primary key passes an empty list, and ORDER BY with nothing after it would
  // be a syntax error.
  if (!orderedBy.empty()) sql += " ORDER BY " + Joined(orderedBy, "", ", ", quote);
  return sql;
}

std::string UpdateSql(const odbc::TableDefinition& table, const std::vector<std::string>& changed,
                      const std::vector<std::string>& key, std::string_view quote) {
  if (key.empty() || changed.empty()) return {};
  // The marks of SET come before those of WHERE, so the changed values are bound ahead of the
  // key's.
  return "UPDATE " + QualifiedTableName(table, quote) + " SET " +
         Joined(changed, " = ?", ", ", quote) + Where(key, quote);
}

std::string DeleteSql(const odbc::TableDefinition& table, const std::vector<std::string>& key,
                      std::string_view quote) {
  // Without this, an empty key would turn into a DELETE of the whole table.
  if (key.empty()) return {};
  return "DELETE FROM " + QualifiedTableName(table, quote) + Where(key, quote);
}

}  // namespace velquin::formsmith::gateway
