/*
 * Takes a posted form through its checks to the database and returns one answer. RunGateway reads
 * and decodes the body, finds the form's name and description, checks the user and the program's
 * name, and matches the fields to the description before it opens the connection. Most steps
 * return a variant of their result or a refusal, and the first refusal ends the run. The values,
 * the described fields and the looked-up columns keep one common order, on which the final action
 * depends.
 */
#include "formsmith/gateway/gateway.h"

#include <variant>
#include <vector>

#include "formsmith/gateway/database_failure.h"
#include "formsmith/gateway/form_action.h"
#include "formsmith/gateway/form_description.h"
#include "formsmith/gateway/table_lookup.h"
#include "formsmith/gateway/url_encoded_form.h"
#include "formsmith/odbc/connection.h"
#include "formsmith/writers/html_form_writer.h"
#include "platform/text_case.h"

namespace velquin::formsmith::gateway {
namespace {

// Compared with letter case. This field names the form and is no column, so DescribedValues passes
// over it.
constexpr const char* kFormNameField = "FORMNAME";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The posted form's name; an answer when there is none or it cannot be one.
std::variant<std::string, GatewayAnswer> PostedFormName(const std::vector<PostedField>& fields) {
  // Points into fields, which the caller keeps alive; the value is copied on return.
  const PostedField* named = nullptr;
  for (const PostedField& field : fields) {
    if (field.name != kFormNameField) continue;
    // Refused even when both names are equal, so there is no question of which one counts.
    if (named) return MakeAnswer(400, "Which form?", "The post names its form (FORMNAME) twice.");
    named = &field;
  }
  if (!named || named->value.empty()) {
    return MakeAnswer(400, "Which form?", "The post does not name its form (FORMNAME).");
  }
  // Checked before the name is looked up as a section or becomes part of a program name.
  if (!IsAcceptableFormName(named->value)) {
    return MakeAnswer(400, "No such form",
                      "A form's name is the name of its file, without a path, line breaks or "
                      "brackets.");
  }
  return named->value;
}

// One value per described field, or the answer that refuses a field the
// form does not have, a field posted twice, or a value with a NUL (which no
// text column keeps: drivers cut the value there).
std::variant<std::vector<std::string>, GatewayAnswer> DescribedValues(
    const FormDescription& form, const std::vector<PostedField>& fields) {
  // Each described field starts as "", which is what a field that was not posted keeps.
  std::vector<std::string> values(form.fields.size());
  // Needed beside values, because an empty value there does not tell whether the field was posted
  // empty or not at all.
  std::vector<bool> posted(form.fields.size(), false);
  for (const PostedField& field : fields) {
    if (field.name == kFormNameField) continue;
    // The description holds names without blanks at their ends, so the posted name is trimmed the
    // same way before comparing. Letter case must match here.
    const std::string column = AsDescribed(field.name);
    size_t i = 0;
    while (i < form.fields.size() && form.fields[i].column != column) ++i;
    // An unknown field refuses the whole post; dropping it would run the action without something
    // the user had filled in.
    if (i == form.fields.size()) {
      return MakeAnswer(
          400, "Not a field of this form",
          "The form " + Quoted(form.formName) + " has no field " + Quoted(field.name) + ".");
    }
    // Tested by index after trimming: "QTY" and "QTY " are the same field, and the second one is
    // refused.
    if (posted[i]) {
      return MakeAnswer(400, "A field posted twice",
                        "The post has the field " + Quoted(field.name) + " twice.");
    }
    // Searched as a character, since a NUL can stand anywhere within a std::string.
    if (field.value.find('\0') != std::string::npos) {
      return MakeAnswer(400, "A value the database cannot keep",
                        "The field " + Quoted(form.fields[i].label) +
                            " holds a NUL character, which the database cannot keep as text.");
    }
    posted[i] = true;
    values[i] = field.value;
  }
  return values;
}

}  // namespace

// The order matters: the user and program checks come before field errors, so a post that fails
// them learns nothing about the form's fields. The connection is opened after all checks that need
// no database.
GatewayAnswer RunGateway(const CgiRequest& request, int bodyFd,
                         const std::string& descriptionPath) {
  std::variant<std::string, GatewayAnswer> body = ReadFormPost(request, bodyFd);
  if (auto* refused = std::get_if<GatewayAnswer>(&body)) return *refused;
  // The refusal was handled above, so body surely holds the text here. The same holds for each
  // std::get that follows a get_if.
  std::optional<std::vector<PostedField>> fields = ParseUrlEncodedForm(std::get<std::string>(body));
  if (!fields) {
    return MakeAnswer(400, "Not a form's post",
                      "Its fields are not URL-encoded: a \"%\" is not followed by two hexadecimal "
                      "digits.");
  }
  std::variant<std::string, GatewayAnswer> formName = PostedFormName(*fields);
  if (auto* refused = std::get_if<GatewayAnswer>(&formName)) return *refused;
  std::variant<FormDescription, GatewayAnswer> described =
      FindFormDescription(descriptionPath, std::get<std::string>(formName));
  if (auto* refused = std::get_if<GatewayAnswer>(&described)) return *refused;
  // Refers into described, which must stay unchanged until the function returns.
  const FormDescription& form = std::get<FormDescription>(described);
  // The gateway does not ask for a password itself; it relies on the web server having set a
  // remote user. An empty one means that nobody signed in.
  if (form.secure && request.remoteUser.empty()) {
    return MakeAnswer(403, "This form needs a signed-in user",
                      "The form " + Quoted(form.formName) +
                          " requires a password, and the web server let the post through without "
                          "one: the site must protect this form's gateway.");
  }
  // The site protects each private copy on its own: a user it lets through
  // one copy reaches no other password form with it.
  if (form.secure) {
    const std::string own = GatewayProgramName(std::get<std::string>(formName), true);
    // Letter case is ignored, so a program name that differs just in case still counts as the
    // form's own.
    if (!EqualsIgnoringCase(request.program, own)) {
      return MakeAnswer(403, "This form has a gateway of its own",
                        "The form " + Quoted(form.formName) +
                            " requires a password and is answered only by its own gateway, " + own +
                            ".");
    }
  }
  // Run before connecting, so a malformed post costs no database connection.
  std::variant<std::vector<std::string>, GatewayAnswer> values = DescribedValues(form, *fields);
  if (auto* refused = std::get_if<GatewayAnswer>(&values)) return *refused;

  // Lives to the end of the function, because the lookup and the action both use it.
  odbc::OdbcConnection connection;
  if (odbc::Status opened = connection.OpenConnectString(form.connection); !opened) {
    return ConnectionFailure(opened.Error());
  }
  // Last step that can refuse before the action's own statement: it needs the connection, as it
  // reads the database's catalog.
  std::variant<FormTable, GatewayAnswer> table = LookUpFormTable(connection, form);
  if (auto* refused = std::get_if<GatewayAnswer>(&table)) return *refused;
  return RunFormAction(connection, form, std::get<FormTable>(table),
                       std::get<std::vector<std::string>>(values));
}

}  // namespace velquin::formsmith::gateway
