#pragma once
// The wizard's one database object: the open connection and the table list
// last read through it, which the Tables page fills and the Open button and
// the Fields page look tables up in.

#include <vector>

#include "formsmith/odbc/connection.h"

namespace velquin::formsmith {

struct OpenDatabase {
  odbc::OdbcConnection connection;
  std::vector<odbc::TableDefinition> tables;
};

}  // namespace velquin::formsmith
