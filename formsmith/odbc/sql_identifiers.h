#pragma once
// Table and column names in SQL text: quoted with the driver's identifier
// quote character, a quote inside a name doubled, so that a name is always
// one identifier however it is spelled.

#include <string>
#include <string_view>

namespace velquin::formsmith::odbc {

struct TableDefinition;

std::string QuoteIdentifier(std::string_view name, std::string_view quote);
// "schema"."name", or "name" for a table without a schema.
std::string QualifiedTableName(const TableDefinition& table, std::string_view quote);

}  // namespace velquin::formsmith::odbc
