#pragma once
// The table and columns a form's description names, as the database's
// catalog spells them: the description holds the table in upper case and no
// name with blanks at its ends, so a name is taken exactly when the catalog
// has it so, else without regard to letter case, else without the blanks,
// when that finds exactly one.

#include <string>
#include <variant>
#include <vector>

#include "formsmith/gateway/form_description.h"
#include "formsmith/gateway/gateway_answer.h"
#include "formsmith/odbc/connection.h"

namespace velquin::formsmith::gateway {

struct FormTable {
  odbc::TableDefinition table;
  // One per described field, in the description's order.
  std::vector<odbc::ColumnDefinition> columns;
  // The primary key's columns, as the catalog spells them; may be empty.
  std::vector<std::string> key;
};

// 500 when the table or a column is not there, or names more than one.
std::variant<FormTable, GatewayAnswer> LookUpFormTable(odbc::OdbcConnection& connection,
                                                       const FormDescription& form);

}  // namespace velquin::formsmith::gateway
