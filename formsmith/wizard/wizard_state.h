#pragma once
// The wizard's state, apart from its windows: the steps' done flags, the
// connection as read back, the chosen table, the field selection, the action
// and the custom texts, and the layout and save flags. The layout board and
// the writers read it; it holds no Qt.

#include <array>
#include <string>
#include <vector>

namespace velquin::formsmith {

enum WizardTab : int {
  kTabDataSource = 0,
  kTabTables = 1,
  kTabFields = 2,
  kTabActions = 3,
  kTabCustom = 4,
  kTabLayout = 5,
};
constexpr int kTabCount = 6;
constexpr int kNoTab = 666;

// One selected field: entry i of the three selection lists.
struct SelectedField {
  std::string name;        // column name (lstFieldsToUse)
  std::string label;       // label shown and renamed (lstUserFieldNames)
  std::string lengthText;  // input box length (lstFieldSize): "50", " 16", " 0"
};

struct WizardState {
  std::array<bool, kTabCount> done{};  // DataSourceDone ... LayoutDone, by tab
  bool FormChanged = false;
  int PrevTab = kNoTab;
  bool Connected = false;

  // The connection, as read back after connecting.
  std::string ConnectDSN;
  std::string ConnectDatabase;
  std::string ConnectUser;
  std::string ConnectPassword;
  std::string ConnectString;  // the driver's effective string; may hold the password
  std::string DatabaseKind;   // "ODBC" once connected
  // The DataSource page's boxes as they are now (cDBName, cUserName, cPassword).
  std::string DataSourceText;
  std::string UserText;
  std::string PasswordText;

  std::string TableName;  // the open table, as shown on the Fields page
  std::vector<SelectedField> fields;

  std::string ActionName;  // "Add", "Change", "Delete", "Find" or ""
  bool PWD_Required = false;

  std::string Title;
  std::string Heading;
  std::string SubHeading;
  std::string Instructions;  // line breaks as "\n"
  int InstructionLines = 0;

  std::string SavedFilePath;  // the HTML document last saved, "" when none
  bool LayoutBuilt = false;
  bool LayoutControlsLoaded = false;
  int NumFields = 0;

  bool isDone(int tab) const { return tab >= 0 && tab < kTabCount && done[static_cast<size_t>(tab)]; }
};

}  // namespace velquin::formsmith
