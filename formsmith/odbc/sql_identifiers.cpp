#include "formsmith/odbc/sql_identifiers.h"

#include "formsmith/odbc/connection.h"

namespace velquin::formsmith::odbc {

std::string QuoteIdentifier(std::string_view name, std::string_view quote) {
  std::string text(quote);
  for (size_t at = 0; at < name.size();) {
    if (!quote.empty() && name.substr(at, quote.size()) == quote) {
      text += quote;  // a quote inside the name is doubled
      text += quote;
      at += quote.size();
    } else {
      text += name[at++];
    }
  }
  return text + std::string(quote);
}

std::string QualifiedTableName(const TableDefinition& table, std::string_view quote) {
  if (table.schema.empty()) return QuoteIdentifier(table.name, quote);
  return QuoteIdentifier(table.schema, quote) + "." + QuoteIdentifier(table.name, quote);
}

}  // namespace velquin::formsmith::odbc
