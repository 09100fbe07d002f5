/*
 * Turns one form's section of the profile file into a FormDescription, or into the answer that
 * refuses the post. FindFormDescription first makes sure that the file can be read and has the
 * section, then reads the keys one by one and stops at the first that is missing or unusable.
 * AsDescribed trims names the way the profile gives them back, so that posted and catalog names
 * can be compared with described ones.
 */
#include "formsmith/gateway/form_description.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/number_text.h"
#include "platform/profile.h"
#include "platform/text_case.h"

namespace velquin::formsmith::gateway {
namespace {

// More fields than any form's board holds.
constexpr int kMaxFields = 1000;
// 1,048,576, passed as the size limit of each value read.
constexpr size_t kWholeValue = 1 << 20;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// what completes the sentence "has no ...", so it must be a noun phrase. The status is 500 because
// the post itself is not at fault.
GatewayAnswer Incomplete(const std::string& formName, const std::string& what) {
  return MakeAnswer(500, "The form's description is incomplete",
                    "The description of the form " + Quoted(formName) + " has no " + what + ".");
}

}  // namespace

// Blanks inside the name stay. With two blanks before "Unit price" and one after, begin is 2 and
// the last kept index 11, so 11 + 1 - 2 = 10 characters are taken. A name of blanks alone becomes
// empty.
std::string AsDescribed(std::string_view name) {
  const size_t begin = name.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return std::string(name.substr(begin, name.find_last_not_of(" \t") + 1 - begin));
}

bool IsAcceptableFormName(std::string_view name) {
  if (name.empty()) return false;
  // Taken as unsigned so that bytes from 0x80 up, as in UTF-8 names, do not turn negative and fall
  // under the control character test.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '[' || c == ']') return false;
  }
  return true;
}

std::variant<FormDescription, GatewayAnswer> FindFormDescription(const std::string& path,
                                                                 std::string_view formName) {
  std::string bytes;
  // The bytes are not used further; the read tells an unreadable file (500) from a form that is
  // not described (404).
  if (!ReadFileBytes(path, bytes)) {
    // Saved at once, since a later library call may change errno.
    const int err = errno;
    std::fprintf(stderr, "Relay.exe: cannot read the form descriptions %s: %s\n", path.c_str(),
                 std::strerror(err));
    return MakeAnswer(500, "The form descriptions cannot be read",
                      "The gateway cannot read its form descriptions (wizard.ini); the web "
                      "server's error log names the file.");
  }
  FormDescription form;
  form.formName = AsDescribed(formName);
  bool described = false;
  // Asked first because a missing section would give defaults for its keys and pass for an
  // incomplete description.
  for (const std::string& section : GetPrivateProfileSectionNames(path)) {
    if (EqualsIgnoringCase(section, form.formName)) described = true;
  }
  if (!described) {
    return MakeAnswer(404, "No such form",
                      "No form named " + Quoted(form.formName) +
                          " is described in the gateway's form descriptions.");
  }
  // Uses form.formName, which must be set before the first call. A missing key and an empty value
  // both come back as "".
  auto text = [&](const std::string& key) {
    return GetPrivateProfileString(form.formName, key, "", kWholeValue, path);
  };

  // The default -1 tells a missing count from a count of 0, which is accepted and gives a form
  // without fields.
  const int count = GetPrivateProfileInt(form.formName, "Numfields", -1, path);
  if (count < 0 || count > kMaxFields) return Incomplete(form.formName, "field count (Numfields)");
  for (int n = 0; n < count; ++n) {
    // Numbers start at 0: a count of 3 reads fields 0, 1 and 2.
    const std::string number = NumberText(n);
    DescribedField field{text("Field_" + number + "_Name"), text("UI_Field_" + number + "_Name")};
    if (field.column.empty()) {
      return Incomplete(form.formName,
                        "column name for field" + number + " (Field_" + number + "_Name)");
    }
    form.fields.push_back(std::move(field));
  }
  form.connection = text("Connection");
  if (form.connection.empty()) return Incomplete(form.formName, "connect string (Connection)");
  form.tableName = text("TableName");
  if (form.tableName.empty()) return Incomplete(form.formName, "table (TableName)");
  // An unknown or missing action is refused, so the struct's default of Add cannot slip through
  // and insert a row.
  const std::string action = text("dbAction");
  if (EqualsIgnoringCase(action, "Add")) {
    form.action = FormAction::Add;
  } else if (EqualsIgnoringCase(action, "Change")) {
    form.action = FormAction::Change;
  } else if (EqualsIgnoringCase(action, "Delete")) {
    form.action = FormAction::Delete;
  } else if (EqualsIgnoringCase(action, "Find")) {
    form.action = FormAction::Find;
  } else {
    return Incomplete(form.formName, "action (dbAction: Add, Change, Delete or Find)");
  }
  // A missing or misspelled setting leaves the form secure.
  form.secure = !EqualsIgnoringCase(text("SECURE"), "FALSE");
  return form;
}

}  // namespace velquin::formsmith::gateway
