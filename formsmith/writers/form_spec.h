#pragma once
// Everything the writers read when a form is saved: the selected fields with
// their places on the layout board, the action, the custom texts, the table
// and the open connection. The wizard fills it; the writers never look at
// any window.

#include <string>
#include <vector>

namespace velquin::formsmith {

struct FormField {
  std::string name;        // column name: the input's NAME, "Field_ n_Name"
  std::string label;       // label of the selection list: "UI_Field_ n_Name"
  std::string boxLabel;    // the board's tag (LabelCase of label): the text before the input
  std::string lengthText;  // as stored: "50" for text columns, " 16" for others
  int top = 0;             // field box position on the board, in twips
  int left = 0;
};

struct FormConnection {
  bool connected = false;
  std::string connectString;  // as read back from the open connection
  std::string dataSource;     // the data source box
  std::string userId;
  std::string password;
};

struct FormSpec {
  std::vector<FormField> fields;
  std::string actionName;  // "Add", "Change", "Delete" or "Find"
  bool passwordRequired = false;
  std::string title;
  std::string heading;
  std::string subHeading;
  std::string instructions;  // line breaks "\n" or "\r\n"; written as "\r\n"
  int instructionLines = 0;
  std::string tableName;
  FormConnection connection;
};

}  // namespace velquin::formsmith
