#pragma once
// The SQL text of each action. Table and column names are the database's
// own (as its catalog spells them), quoted as identifiers; every value is a
// "?" that the statement binds. A statement that would need a column list
// or a key and has none is "" (never a DELETE or UPDATE of every row).

#include <string>
#include <string_view>
#include <vector>

#include "formsmith/odbc/connection.h"

namespace velquin::formsmith::gateway {

// INSERT INTO t (a, b) VALUES (?, ?)
std::string InsertSql(const odbc::TableDefinition& table, const std::vector<std::string>& columns,
                      std::string_view quote);
// SELECT a, b FROM t [WHERE c = ? AND d = ?] [ORDER BY k]
std::string SelectSql(const odbc::TableDefinition& table, const std::vector<std::string>& selected,
                      const std::vector<std::string>& matched,
                      const std::vector<std::string>& orderedBy, std::string_view quote);
// UPDATE t SET a = ?, b = ? WHERE k = ?
std::string UpdateSql(const odbc::TableDefinition& table, const std::vector<std::string>& changed,
                      const std::vector<std::string>& key, std::string_view quote);
// DELETE FROM t WHERE k = ?
std::string DeleteSql(const odbc::TableDefinition& table, const std::vector<std::string>& key,
                      std::string_view quote);

}  // namespace velquin::formsmith::gateway
