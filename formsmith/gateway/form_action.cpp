/*
 * Runs one posted form's action as a single SQL statement and words the result as an answer.
 * RunFormAction builds an Action for the call and picks its method by the form's action. That
 * method sorts the posted values into column names and bound parameters, has the statement builder
 * write the SQL around them, and runs it. The form's fields, the table's columns and the values
 * share one index, so entry i of each is the same field. Parameters must be listed in the order of
 * the statement's question marks.
 */
#include "formsmith/gateway/form_action.h"

#include <algorithm>

#include "formsmith/gateway/database_failure.h"
#include "formsmith/gateway/statement_builder.h"
#include "formsmith/odbc/statement.h"

namespace velquin::formsmith::gateway {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string RowCountText(long count) {
  return std::to_string(count) + (count == 1 ? " row" : " rows");
}

// The statement's pieces: the columns it names and the values it binds.
struct Picked {
  // Both lists grow together in Add, so columns[i] belongs to parameters[i]; Execute relies on
  // this when it names a missing row.
  std::vector<std::string> columns;
  std::vector<odbc::Parameter> parameters;
  void Add(const odbc::ColumnDefinition& column, const std::string& value) {
    columns.push_back(column.name);
    parameters.push_back(odbc::ParameterFor(column, value));
  }
};

// Keeps references to the caller's objects, so it must not outlive the RunFormAction call that
// makes it. The quote string is fetched once and goes into each statement.
class Action {
 public:
  Action(odbc::OdbcConnection& connection, const FormDescription& form, const FormTable& table,
         const std::vector<std::string>& values)
      : connection_(connection),
        form_(form),
        table_(table),
        values_(values),
        quote_(connection.IdentifierQuote()) {}

  // Empty fields are left out of the INSERT altogether, so the database gives those columns their
  // default or NULL instead of an empty text.
  GatewayAnswer Add() {
    Picked filled = FilledFields(false);
    if (filled.columns.empty()) return MakeAnswer(400, "Nothing to add", "Every field is empty.");
    return Execute(InsertSql(table_.table, filled.columns, quote_), filled.parameters,
                   " added to ");
  }

  // With no field filled in, the statement has no WHERE and the search covers the whole table, up
  // to the row limit.
  GatewayAnswer Find() {
    Picked matched = FilledFields(false);
    std::vector<std::string> selected;
    // Selecting in the order of table_.columns makes the cells of a row line up with the labels
    // gathered below.
    for (const odbc::ColumnDefinition& column : table_.columns) selected.push_back(column.name);
    odbc::QueryResult result;
    // The key serves as the sort order, so a cut-off result holds the first rows by key; a table
    // without a key gives them in no set order.
    const odbc::Status queried = odbc::QueryRows(
        connection_, SelectSql(table_.table, selected, matched.columns, table_.key, quote_),
        matched.parameters, kMaxFoundRows, result);
    if (!queried) return DatabaseFailure(queried.Error());
    const long count = static_cast<long>(result.rows.size());
    GatewayAnswer answer =
        MakeAnswer(200, count == 0 ? "No row found in " + form_.tableName
                                   : RowCountText(count) + " found in " + form_.tableName);
    if (result.moreRows) {
      answer.message = "Only the first " + std::to_string(kMaxFoundRows) +
                       " rows are shown; fill in more fields to find fewer.";
    }
    // The rows are moved out here, which is why the count was taken earlier; moreRows is a
    // separate member and can still be read.
    FoundRows found{{}, std::move(result.rows), result.moreRows};
    for (const DescribedField& field : form_.fields) found.labels.push_back(field.label);
    answer.found = std::move(found);
    return answer;
  }

  // Change and Delete: the row the primary key names.
  GatewayAnswer ChangeRow() {
    Picked key, others;
    if (std::optional<GatewayAnswer> refused = KeyFields(key, others)) return *refused;
    // The key's fields go to the WHERE, so a post with just those leaves nothing to SET. This also
    // means a key value cannot be changed through the form.
    if (others.columns.empty()) {
      return MakeAnswer(400, "Nothing to change", "Fill in a field besides the key.");
    }
    // SET comes before WHERE in the statement, so the new values are bound first and the key's
    // after them. Setting TITLE where CODE matches binds the title, then the code.
    Picked bound = others;
    bound.parameters.insert(bound.parameters.end(), key.parameters.begin(), key.parameters.end());
    return Execute(UpdateSql(table_.table, others.columns, key.columns, quote_), bound.parameters,
                   " changed in ", &key);
  }

  GatewayAnswer DeleteRow() {
    Picked key, others;
    // Filled-in fields outside the key have no say in which row is deleted; just the key's
    // parameters are bound.
    if (std::optional<GatewayAnswer> refused = KeyFields(key, others)) return *refused;
    return Execute(DeleteSql(table_.table, key.columns, quote_), key.parameters, " deleted from ",
                   &key);
  }

 private:
  // The fields filled in; with skipKey, not those of the primary key.
  Picked FilledFields(bool skipKey) const {
    Picked picked;
    for (size_t i = 0; i < table_.columns.size(); ++i) {
      // An empty value counts as not filled in, so a Change leaves that column as it is and a Find
      // does not filter on it.
      if (values_[i].empty() || (skipKey && IsKey(table_.columns[i].name))) continue;
      picked.Add(table_.columns[i], values_[i]);
    }
    return picked;
  }

  bool IsKey(const std::string& column) const {
    return std::find(table_.key.begin(), table_.key.end(), column) != table_.key.end();
  }

  // The key's columns with their values, in key order, and the other
  // fields filled in; or why the post cannot name a row.
  std::optional<GatewayAnswer> KeyFields(Picked& key, Picked& others) const {
    // Called by ChangeRow and DeleteRow alone, so an action other than Change is a delete here.
    const std::string doing = form_.action == FormAction::Change ? "change" : "delete";
    if (table_.key.empty()) {
      return MakeAnswer(500, "The form cannot name a row",
                        "The table " + Quoted(form_.tableName) +
                            " has no primary key, so no row can " + "be found to " + doing + ".");
    }
    // Every column of the key must be on the form and filled in: with half of a two-column key,
    // the statement could hit several rows.
    for (const std::string& keyColumn : table_.key) {
      size_t i = 0;
      while (i < table_.columns.size() && table_.columns[i].name != keyColumn) ++i;
      // A key column missing from the form is a matter of the description and gives 500, while an
      // empty key field is one the user can fill in and gives 400.
      if (i == table_.columns.size()) {
        return MakeAnswer(500, "The form cannot name a row",
                          "The form has no field for the key column " + Quoted(keyColumn) + " of " +
                              Quoted(form_.tableName) + ".");
      }
      if (values_[i].empty()) {
        return MakeAnswer(
            400, "Which row?",
            "Fill in " + Quoted(form_.fields[i].label) + ": it names the row to " + doing + ".");
      }
      key.Add(table_.columns[i], values_[i]);
    }
    others = FilledFields(true);
    return std::nullopt;
  }

  // done is the middle of the title with its own blanks, as in "1 row" + " added to " + the
  // table's name. Passing key makes zero affected rows a 404; Add passes none.
  GatewayAnswer Execute(const std::string& sql, const std::vector<odbc::Parameter>& parameters,
                        const char* done, const Picked* key = nullptr) {
    // The builders return an empty text when a needed column list or key is missing, and such a
    // text must not reach the database.
    if (sql.empty()) return MakeAnswer(500, "The form cannot do it", "No statement was made.");
    long affected = 0;
    const odbc::Status executed = odbc::ExecuteStatement(connection_, sql, parameters, affected);
    if (!executed) return DatabaseFailure(executed.Error());
    if (key && affected == 0) {
      // For a key of two columns this reads like: A = "1" and B = "2".
      std::string named;
      for (size_t i = 0; i < key->columns.size(); ++i) {
        if (i > 0) named += " and ";
        named += key->columns[i] + " = " + Quoted(key->parameters[i].value);
      }
      return MakeAnswer(404, "No such row", "No row of " + form_.tableName + " has " + named + ".");
    }
    return MakeAnswer(200, RowCountText(affected) + done + form_.tableName);
  }

  odbc::OdbcConnection& connection_;
  const FormDescription& form_;
  const FormTable& table_;
  const std::vector<std::string>& values_;
  const std::string quote_;
};

}  // namespace

// Expects one value and one table column per described field, in the same order; the methods index
// them without checking the sizes.
GatewayAnswer RunFormAction(odbc::OdbcConnection& connection, const FormDescription& form,
                            const FormTable& table, const std::vector<std::string>& values) {
  Action action(connection, form, table, values);
  switch (form.action) {
    case FormAction::Add: return action.Add();
    case FormAction::Find: return action.Find();
    case FormAction::Change: return action.ChangeRow();
    case FormAction::Delete: return action.DeleteRow();
  }
  // Reached just when the action holds a value outside the four of the enum.
  return MakeAnswer(500, "The form cannot do it", "Its action is unknown.");
}

}  // namespace velquin::formsmith::gateway
