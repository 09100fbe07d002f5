#pragma once
// A wizard window on a private ODBC configuration with a SQLite data source
// "Shop", its user scripted; helpers press its controls as a user would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <string>

#include "formsmith/odbc/tests/odbc_sandbox.h"
#include "formsmith/wizard/wizard_window.h"
#include "platform/testing/scripted_interaction.h"

namespace velquin::formsmith::testing {

class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  template <typename T>
  T* Child(const char* name) {
    T* found = wizard_->findChild<T*>(name);
    EXPECT_NE(nullptr, found) << "no control " << name;
    return found;
  }
  QTabWidget* Tabs() { return Child<QTabWidget>("IndexTab"); }
  std::string StatusText();

  // Clicks a tab of the index tab as the user does (a disabled tab ignores it).
  void ClickTab(int tab);
  void ClickButton(const char* name);
  // Clicks an option button or check box on its indicator.
  void ClickOption(const char* name);
  void TypeInto(const char* name, const std::string& text);
  // Types the data source and entries and presses Connect.
  void ConnectTo(const std::string& dataSource, const std::string& database = "",
                 const std::string& user = "", const std::string& password = "");
  void OpenTable(const std::string& table);
  // Goes to the Custom page and types the texts; a "\n" in instructions is
  // the Return key.
  void TypeCustomTexts(const std::string& title, const std::string& heading,
                       const std::string& subHeading, const std::string& instructions = "");
  void ClickCell(const char* grid, int row, int column);
  void SelectLabel(int row);
  // Where a grid's columns are to stand: all in its view, wider than it (it
  // scrolls sideways), or either.
  enum class Columns { InView, Scrolled, Either };
  // Fails for every cell of grid whose text its column or row cuts, and
  // when the columns do not stand as columns says.
  void ExpectWholeTexts(const char* grid, Columns columns = Columns::InView);
  // Runs action on the next modal dialog once it is shown.
  void OnNextModal(std::function<void(QWidget*)> action);
  // A picture of the window for looking at it, when VELQUIN_SCREENSHOT_DIR is set.
  void Snapshot(const std::string& name);

  OdbcSandbox sandbox_;
  std::string database_;
  std::string helpFile_;
  velquin::testing::ScriptedInteraction ui_;
  std::unique_ptr<WizardWindow> wizard_;
};

}  // namespace velquin::formsmith::testing
