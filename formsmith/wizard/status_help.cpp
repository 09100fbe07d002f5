/*
 * Looks up a control's status text in a fixed table, by the control's name and the kind of event.
 * StatusHelpText walks kHelp from the top and lets Matches compare the names; the first entry that
 * matches decides, even when its text for that event is empty. There is no state, so calls may
 * come in any order.
 */
#include "formsmith/wizard/status_help.h"

namespace velquin::formsmith {
namespace {

struct HelpEntry {
  const char* control;  // a name, or an array's name followed by "("
  // The text for HelpEvent::Pointer; empty when the control shows something only on focus, as with
  // cDBName.
  const char* pointer;
  // The text for HelpEvent::Focus. It is empty for all but the four entry boxes of the connection.
  const char* focus;
};

// Quoted as the controls show them.
constexpr HelpEntry kHelp[] = {
    {"IDC_BUTTON_EXIT(", "Click here to exit the Formsmith Studio.", ""},
    {"IDC_BUTTON_HELP(", "Select the Help button to obtain more help.", ""},
    {"OkayButton", "Select Connect to complete the ODBC connection to the Data Source.", ""},
    {"cDBName", "", "Select a Data Source."},
    {"cDataBase", "Enter the DataBase Name.", "Enter DataBase Name"},
    {"cUserName", "Enter your User Name.", "Enter your Username"},
    {"cPassword", "Enter your Password", "Enter your Password."},
    {"cTableList", "Select the Table to be used, then press Open.", ""},
    {"OpenButton", "Open the selected table.", ""},
    {"cFields", "Click on fields to select and add to the HTML form.", ""},
    {"lstUserFieldNames", "Double-Click on a field name to rename it.", ""},
    {"cmdChange", "Select Change to change the name of the field that appears on the form.", ""},
    {"cmdDelete", "Select Delete to delete a filed from the field list.", ""},
    {"cIndexes", "Index fields that are required on the HTML form.", ""},
    {"ActionButton(0)", "Select Add to add a new Record in your HTML Form.", ""},
    {"ActionButton(1)", "Select Change to change a Record in your HTML Form.", ""},
    {"ActionButton(2)", "Select Delete to Delete a Record in your HTML Form..", ""},
    {"ActionButton(3)", "Select Find to Search for Records in your HTML Form..", ""},
    {"PWD_Required", "Check this box if a password is required for this form.", ""},
    {"CustomPage", "Fill out whatever fields you want then Click on Layout to Finish your Form",
     ""},
    {"Title", "Enter a Title to appear in the Browser.", ""},
    {"Heading", "Enter an optional Heading for the Form.", ""},
    {"SubHeading", "Enter an optional Sub-Heading for the Form.", ""},
    {"Instructions", "Enter any optional instructions for the Form.", ""},
    {"BlackBoard", "Position fields.", ""},
    {"ToolButton(0)", "Save current information in an HTML file.", ""},
    {"ToolButton(1)", "View Saved HTML Source Code", ""},
    {"ToolButton(2)", "Restore Original Form Layout", ""},
};

// An entry ending in "(" matches by prefix, so "IDC_BUTTON_EXIT(" answers for "IDC_BUTTON_EXIT(2)"
// and every other index. An entry with its index written out, such as "ToolButton(1)", needs the
// whole name. The test for empty comes first because back() must not be called on an empty string.
bool Matches(const std::string& control, const std::string& entry) {
  if (!entry.empty() && entry.back() == '(') return control.rfind(entry, 0) == 0;
  return control == entry;
}

}  // namespace

std::string StatusHelpText(const std::string& control, HelpEvent event) {
  for (const HelpEntry& entry : kHelp) {
    if (Matches(control, entry.control)) {
      return event == HelpEvent::Pointer ? entry.pointer : entry.focus;
    }
  }
  return "";
}

}  // namespace velquin::formsmith
