#pragma once
// The wizard's state, apart from its windows: the steps' done flags, the
// connection as read back, the chosen table, the field selection, the action
// and the custom texts, and the layout and save flags. The layout board and
// the writers read it; it holds no Qt.

#include <array>
#include <string>
#include <vector>

namespace velquin::formsmith {

// The steps by their tab index.
inline constexpr int kTabDataSource = 0;
inline constexpr int kTabTables = 1;
inline constexpr int kTabFields = 2;
inline constexpr int kTabActions = 3;
inline constexpr int kTabCustom = 4;
inline constexpr int kTabLayout = 5;
inline constexpr int kTabCount = 6;
// prevTab before the first tab change.
inline constexpr int kNoTab = 666;

// One selected field: entry i of the three selection lists.
struct SelectedField {
  std::string name;        // column name (lstFieldsToUse)
  std::string label;       // label shown and renamed (lstUserFieldNames)
  std::string lengthText;  // input box length (lstFieldSize): "50", " 16", " 0"
};

struct WizardState {
  std::array<bool, kTabCount> done{};  // DataSourceDone ... LayoutDone, by tab
  bool formChanged = false;
  int prevTab = kNoTab;
  bool connected = false;

  // The connection, as read back after connecting.
  std::string connectDsn;
  std::string connectDatabase;
  std::string connectUser;
  std::string connectPassword;
  std::string connectString;  // the driver's effective string; may hold the password
  std::string databaseKind;   // "ODBC" once connected
  // The DataSource page's boxes as they are now (cDBName, cUserName, cPassword).
  std::string dataSourceText;
  std::string userText;
  std::string passwordText;

  std::string tableName;  // the open table, as shown on the Fields page
  std::vector<SelectedField> fields;

  std::string actionName;  // "Add", "Change", "Delete", "Find" or ""
  bool passwordRequired = false;

  std::string title;
  std::string heading;
  std::string subHeading;
  std::string instructions;  // line breaks as "\n"
  int instructionLines = 0;

  std::string savedFilePath;  // the HTML document last saved, "" when none
  bool layoutBuilt = false;
  bool layoutControlsLoaded = false;
  int numFields = 0;

  bool isDone(int tab) const {
    return tab >= 0 && tab < kTabCount && done[static_cast<size_t>(tab)];
  }
};

}  // namespace velquin::formsmith
