#pragma once
// A form's action on its table: Add inserts the fields filled in, Find
// selects the rows whose filled-in fields equal the values (at most
// kMaxFoundRows), Change updates the row its primary key names with the
// other fields filled in, Delete deletes that row.

#include <cstddef>
#include <string>
#include <vector>

#include "formsmith/gateway/form_description.h"
#include "formsmith/gateway/gateway_answer.h"
#include "formsmith/gateway/table_lookup.h"
#include "formsmith/odbc/connection.h"

namespace velquin::formsmith::gateway {

inline constexpr size_t kMaxFoundRows = 100;

// values holds one value per described field ("" when it was left empty or
// not posted).
GatewayAnswer RunFormAction(odbc::OdbcConnection& connection, const FormDescription& form,
                            const FormTable& table, const std::vector<std::string>& values);

}  // namespace velquin::formsmith::gateway
