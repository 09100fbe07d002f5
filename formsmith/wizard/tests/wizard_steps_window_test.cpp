// The window, its tab rules and confirmations, leaving, status, help, about.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>

#include "formsmith/wizard/tests/wizard_fixture.h"
#include "formsmith/wizard/wizard_steps.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_text.h"

namespace velquin::formsmith::testing {
namespace {

using velquin::Answer;

const char* kReselectSource =
    "Reselecting a Data Source will invalidate any Field, Action, or Layout information you've "
    "already entered.  Do you want to continue?";
const char* kReselectTable =
    "Reselecting a Table will invalidate any Field, Action, Custom, or Layout information you've "
    "already entered.  Do you want to continue?";
const char* kExitQuestion = "Exit the Formsmith Studio without saving changes?";

std::array<bool, kTabCount> TabsEnabled(QTabWidget* tabs) {
  std::array<bool, kTabCount> enabled{};
  for (int i = 0; i < kTabCount; ++i) enabled[static_cast<size_t>(i)] = tabs->isTabEnabled(i);
  return enabled;
}

class WizardSteps : public WizardTest {
 protected:
  // Connected, customers open, two fields, action Add.
  void readyForLayout() {
    connectTo("Shop");
    openTable("customers");
    clickCell("cFields", 1, 0);
    clickCell("cFields", 2, 0);
    clickTab(kTabActions);
    clickOption("ActionButton(0)");
  }
};

TEST_F(WizardSteps, StartsOnTheDataSourcePageWithOnlyThatTab) {
  EXPECT_EQ("Velquin Formsmith Studio", FromQString(wizard_->windowTitle()));
  QStringList captions;
  for (int i = 0; i < tabs()->count(); ++i) captions << tabs()->tabText(i);
  EXPECT_EQ(QString(kTabCaptions).split('|'), captions);
  EXPECT_EQ(kTabDataSource, tabs()->currentIndex());
  EXPECT_EQ((std::array<bool, kTabCount>{true, false, false, false, false, false}),
            TabsEnabled(tabs()));
  {
    // Before the pointer can reach any control.
    WizardWindow fresh(ui_, helpFile_);
    EXPECT_EQ("Enter DataBase Parameters", FromQString(fresh.findChild<QLabel*>("cMSG")->text()));
  }
  EXPECT_EQ(kTabDataSource, wizard_->state().prevTab);
  EXPECT_FALSE(wizard_->state().formChanged);
  for (const char* page :
       {"DataSrcPage", "TablesPage", "FieldsPage", "ActionPage", "CustomPage", "LayoutPage"}) {
    EXPECT_NE(nullptr, wizard_->findChild<QWidget*>(page)) << page;
  }
  EXPECT_EQ(wizard_->findChild<QWidget*>("LayoutPage"), wizard_->layoutPage());
  clickTab(kTabTables);  // disabled: nothing happens
  EXPECT_EQ(kTabDataSource, tabs()->currentIndex());
  snapshot("1-datasource");
}

TEST_F(WizardSteps, EachStepOpensTheNext) {
  connectTo("Shop");
  EXPECT_EQ((std::array<bool, kTabCount>{true, true, false, false, false, false}),
            TabsEnabled(tabs()));
  snapshot("2-tables");
  openTable("customers");
  EXPECT_EQ(kTabFields, tabs()->currentIndex());
  EXPECT_EQ((std::array<bool, kTabCount>{true, true, true, true, true, false}),
            TabsEnabled(tabs()));
  clickCell("cFields", 2, 0);
  EXPECT_FALSE(tabs()->isTabEnabled(kTabLayout));  // no action yet
  snapshot("3-fields");
  clickTab(kTabActions);
  EXPECT_EQ(kTabActions, tabs()->currentIndex());
  clickOption("ActionButton(3)");
  EXPECT_EQ("Find", wizard_->state().actionName);
  EXPECT_TRUE(tabs()->isTabEnabled(kTabLayout));  // no custom text needed
  snapshot("4-actions");
  clickTab(kTabCustom);
  snapshot("5-custom");
  clickTab(kTabLayout);
  EXPECT_EQ(kTabLayout, tabs()->currentIndex());
  EXPECT_TRUE(wizard_->state().IsDone(kTabLayout));
  EXPECT_TRUE(wizard_->state().layoutBuilt);
  EXPECT_EQ(1, wizard_->state().numFields);
  snapshot("6-layout");
}

TEST_F(WizardSteps, GoingBackToTheSourceWithOnlyItDoneAsksNothingAndCloses) {
  connectTo("Shop");
  ASSERT_TRUE(wizard_->state().connected);
  clickTab(kTabDataSource);
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_EQ("", wizard_->state().connectDsn);
  EXPECT_EQ("Velquin Formsmith", FromQString(wizard_->windowTitle()));
  EXPECT_EQ(0, child<QListWidget>("cTableList")->count());
  EXPECT_EQ("Tables:", FromQString(child<QLabel>("TableListLabel")->text()));
  EXPECT_FALSE(wizard_->state().formChanged);
  EXPECT_EQ((std::array<bool, kTabCount>{true, false, false, false, false, false}),
            TabsEnabled(tabs()));
}

TEST_F(WizardSteps, GoingBackToTheSourceAfterLaterStepsAsksAndNoKeepsEverything) {
  connectTo("Shop");
  openTable("customers");
  clickCell("cFields", 2, 0);
  ui_.answer(Answer::No, kReselectSource);
  clickTab(kTabDataSource);
  EXPECT_EQ(kTabFields, tabs()->currentIndex());
  EXPECT_TRUE(wizard_->state().connected);
  EXPECT_EQ(1u, wizard_->state().fields.size());
  EXPECT_TRUE(wizard_->state().IsDone(kTabTables));
  EXPECT_EQ(MessageIcon::Stop, ui_.prompts.back().icon);
  EXPECT_EQ(kStudioTitle, ui_.prompts.back().title);

  ui_.answer(Answer::Yes, kReselectSource);
  clickTab(kTabDataSource);
  EXPECT_EQ(kTabDataSource, tabs()->currentIndex());
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_FALSE(wizard_->state().IsDone(kTabTables));
  EXPECT_FALSE(wizard_->state().IsDone(kTabFields));
}

TEST_F(WizardSteps, GoingBackToTablesClearsLaterStepsAfterTheQuestion) {
  readyForLayout();
  typeInto("Title", "Orders");
  child<QCheckBox>("PWD_Required")->setChecked(true);
  ASSERT_TRUE(wizard_->state().passwordRequired);
  ui_.answer(Answer::Yes, kReselectTable);
  clickTab(kTabTables);
  const WizardState& state = wizard_->state();
  EXPECT_FALSE(state.IsDone(kTabFields));
  EXPECT_FALSE(state.IsDone(kTabActions));
  EXPECT_EQ("", state.actionName);
  EXPECT_FALSE(child<QRadioButton>("ActionButton(0)")->isChecked());
  EXPECT_FALSE(child<QCheckBox>("PWD_Required")->isChecked());
  EXPECT_FALSE(state.passwordRequired);
  EXPECT_EQ("", state.title);
  EXPECT_TRUE(child<QListWidget>("cTableList")->selectedItems().isEmpty());
  EXPECT_FALSE(tabs()->isTabEnabled(kTabFields));
  // The next Fields page starts a new selection.
  openTable("plain");
  EXPECT_TRUE(state.fields.empty());
}

TEST_F(WizardSteps, ChoosingTheCurrentTabAgainDoesNothing) {
  connectTo("Shop");
  openTable("customers");
  clickCell("cFields", 2, 0);
  const size_t prompts = ui_.prompts.size();
  clickTab(kTabFields);
  EXPECT_EQ(prompts, ui_.prompts.size());
  EXPECT_EQ(1u, wizard_->state().fields.size());
}

TEST_F(WizardSteps, AfterTheLayoutGoingBackToFieldsActionsOrCustomAsks) {
  readyForLayout();
  clickTab(kTabLayout);
  ASSERT_TRUE(wizard_->state().IsDone(kTabLayout));
  struct Case {
    int tab;
    const char* question;
  } cases[] = {
      {kTabFields,
       "Changing Fields may affect Layout information you've already entered.  Do you want to "
       "continue?"},
      {kTabActions,
       "Changing Actions may affect Layout information you've already entered.  Do you want to "
       "continue?"},
      {kTabCustom,
       "Changing Custom information may affect Layout information you've already entered.  Do you "
       "want to continue?"},
  };
  for (const Case& c : cases) {
    ui_.answer(Answer::No, c.question);
    clickTab(c.tab);
    EXPECT_EQ(kTabLayout, tabs()->currentIndex()) << c.tab;
    EXPECT_TRUE(wizard_->state().layoutBuilt) << c.tab;
  }
  ui_.answer(Answer::Yes, cases[1].question);
  clickTab(kTabActions);
  EXPECT_EQ(kTabActions, tabs()->currentIndex());
  // Two fields: the arrangement is dropped on leaving the layout.
  EXPECT_FALSE(wizard_->state().layoutBuilt);
  // The layout step itself stays done: going to Custom asks too.
  ui_.answer(Answer::Yes, cases[2].question);
  clickTab(kTabCustom);
}

TEST_F(WizardSteps, WithoutTheLayoutGoingBackAsksNothing) {
  readyForLayout();
  clickTab(kTabCustom);
  clickTab(kTabFields);
  clickTab(kTabActions);
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_EQ(kTabActions, tabs()->currentIndex());
}

TEST_F(WizardSteps, LeavingTheLayoutWithOneFieldKeepsTheArrangement) {
  connectTo("Shop");
  openTable("customers");
  clickCell("cFields", 1, 0);
  clickTab(kTabActions);
  clickOption("ActionButton(1)");
  clickTab(kTabLayout);
  ui_.answer(Answer::Yes);
  clickTab(kTabCustom);
  EXPECT_TRUE(wizard_->state().layoutBuilt);
}

TEST_F(WizardSteps, TheLayoutRefusesAnEmptySelection) {
  connectTo("Shop");
  openTable("customers");
  clickTab(kTabActions);
  clickOption("ActionButton(0)");
  ASSERT_TRUE(wizard_->state().fields.empty());
  EXPECT_FALSE(tabs()->isTabEnabled(kTabLayout));
  // Even when asked directly, the layout is not built on no field.
  tabs()->setTabEnabled(kTabLayout, true);
  tabs()->setCurrentIndex(kTabLayout);
  EXPECT_EQ(kTabActions, tabs()->currentIndex());
  EXPECT_FALSE(wizard_->state().layoutBuilt);
  EXPECT_FALSE(wizard_->state().IsDone(kTabLayout));
}

TEST_F(WizardSteps, AnUndefinedTabIsAnInternalError) {
  ui_.answer(Answer::Ok, "Internal Error: Trying to switch to an un-defined tab.");
  wizard_->onTabChosen(7);
  EXPECT_EQ("Internal Error: Wizard", ui_.prompts.back().title);
  EXPECT_EQ(MessageIcon::Stop, ui_.prompts.back().icon);
  EXPECT_EQ(kTabDataSource, wizard_->state().prevTab);
}

TEST_F(WizardSteps, ExitWithoutChangesLeavesAtOnceAndClosesTheConnection) {
  connectTo("Shop");
  ASSERT_TRUE(wizard_->state().formChanged);
  clickTab(kTabDataSource);  // clears the change with the source step
  connectTo("Shop");
  // A successful save leaves nothing unsaved.
  wizard_->state().formChanged = false;
  wizard_->state().savedFilePath = "/srv/forms/ORDERS.HTM";
  child<QCheckBox>("PWD_Required")->setChecked(true);
  clickButton("IDC_BUTTON_EXIT(1)");
  EXPECT_TRUE(ui_.prompts.empty());  // no question, no reminder
  EXPECT_TRUE(wizard_->ended());
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_FALSE(wizard_->isVisible());
}

TEST_F(WizardSteps, ExitWithChangesAsksAndRemindsOfTheAccessList) {
  readyForLayout();
  child<QCheckBox>("PWD_Required")->setChecked(true);
  wizard_->state().savedFilePath = "/srv/forms/ORDERS.HTM";
  ui_.answer(Answer::No, kExitQuestion);
  clickButton("IDC_BUTTON_EXIT(3)");
  EXPECT_FALSE(wizard_->ended());
  EXPECT_TRUE(wizard_->isVisible());
  EXPECT_EQ(MessageIcon::Stop, ui_.prompts.back().icon);
  EXPECT_EQ(kStudioTitle, ui_.prompts.back().title);

  ui_.answer(Answer::Yes, kExitQuestion).answer(Answer::Ok, "Remember To Set ACL for ORDERS.HTM");
  clickButton("IDC_BUTTON_EXIT(3)");
  EXPECT_TRUE(wizard_->ended());
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_EQ(kProgramTitle, ui_.prompts.back().title);
}

TEST_F(WizardSteps, ClosingTheWindowAsksAndAlwaysRemindsWithThePasswordBox) {
  readyForLayout();
  child<QCheckBox>("PWD_Required")->setChecked(true);
  ui_.answer(Answer::No, kExitQuestion);
  EXPECT_FALSE(wizard_->close());
  EXPECT_TRUE(wizard_->isVisible());

  // After a save: no question, but the reminder still comes.
  wizard_->state().formChanged = false;
  wizard_->state().savedFilePath = "/srv/forms/DATA.HTM";
  ui_.answer(Answer::Ok, "Remember To Set ACL for DATA.HTM");
  EXPECT_TRUE(wizard_->close());
  EXPECT_TRUE(wizard_->ended());
  EXPECT_FALSE(wizard_->state().connected);
}

TEST_F(WizardSteps, StatusLineShowsBusyTextsAndReadyForNothing) {
  wizard_->setStatus("Getting Table List", true);
  EXPECT_EQ("Getting Table List, please wait...", statusText());
  wizard_->setStatus("", false);
  EXPECT_EQ("Ready", statusText());
}

TEST_F(WizardSteps, PointerAndFocusShowTheControlsHelp) {
  struct Case {
    const char* control;
    QEvent::Type event;
    const char* text;
  } cases[] = {
      {"IDC_BUTTON_EXIT(0)", QEvent::Enter, "Click here to exit the Formsmith Studio."},
      {"IDC_BUTTON_HELP(4)", QEvent::Enter, "Select the Help button to obtain more help."},
      {"OkayButton", QEvent::Enter,
       "Select Connect to complete the ODBC connection to the Data Source."},
      {"cDBName", QEvent::FocusIn, "Select a Data Source."},
      {"cDataBase", QEvent::FocusIn, "Enter DataBase Name"},
      {"cDataBase", QEvent::Enter, "Enter the DataBase Name."},
      {"cUserName", QEvent::FocusIn, "Enter your Username"},
      {"cUserName", QEvent::Enter, "Enter your User Name."},
      {"cPassword", QEvent::FocusIn, "Enter your Password."},
      {"cPassword", QEvent::Enter, "Enter your Password"},
      {"cTableList", QEvent::Enter, "Select the Table to be used, then press Open."},
      {"OpenButton", QEvent::Enter, "Open the selected table."},
      {"cFields", QEvent::Enter, "Click on fields to select and add to the HTML form."},
      {"lstUserFieldNames", QEvent::Enter, "Double-Click on a field name to rename it."},
      {"cmdChange", QEvent::Enter,
       "Select Change to change the name of the field that appears on the form."},
      {"cmdDelete", QEvent::Enter, "Select Delete to delete a filed from the field list."},
      {"cIndexes", QEvent::Enter, "Index fields that are required on the HTML form."},
      {"ActionButton(0)", QEvent::Enter, "Select Add to add a new Record in your HTML Form."},
      {"ActionButton(1)", QEvent::Enter, "Select Change to change a Record in your HTML Form."},
      {"ActionButton(2)", QEvent::Enter, "Select Delete to Delete a Record in your HTML Form.."},
      {"ActionButton(3)", QEvent::Enter, "Select Find to Search for Records in your HTML Form.."},
      {"PWD_Required", QEvent::Enter, "Check this box if a password is required for this form."},
      {"CustomPage", QEvent::Enter,
       "Fill out whatever fields you want then Click on Layout to Finish your Form"},
      {"Title", QEvent::Enter, "Enter a Title to appear in the Browser."},
      {"Heading", QEvent::Enter, "Enter an optional Heading for the Form."},
      {"SubHeading", QEvent::Enter, "Enter an optional Sub-Heading for the Form."},
      {"Instructions", QEvent::Enter, "Enter any optional instructions for the Form."},
  };
  for (const Case& c : cases) {
    QWidget* control = child<QWidget>(c.control);
    ASSERT_NE(nullptr, control);
    wizard_->setStatus("", false);
    QEvent event(c.event == QEvent::FocusIn ? QEvent::FocusIn : c.event);
    if (c.event == QEvent::FocusIn) {
      QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
      QApplication::sendEvent(control, &focus);
    } else {
      QApplication::sendEvent(control, &event);
    }
    EXPECT_EQ(c.text, statusText()) << c.control;
  }
}

TEST_F(WizardSteps, HelpOpensTheHelpFileAtThePage) {
  clickButton("IDC_BUTTON_HELP(0)");
  ASSERT_NE(nullptr, wizard_->helpWindow());
  EXPECT_TRUE(wizard_->helpWindow()->isVisible());
  EXPECT_EQ(helpFile_, wizard_->helpWindow()->shownFile());
  EXPECT_EQ("datasource", FromQString(wizard_->helpWindow()->browser()->source().fragment()));
  wizard_->helpWindow()->hide();
  QTest::keyClick(wizard_.get(), Qt::Key_F1);
  EXPECT_TRUE(wizard_->helpWindow()->isVisible());
}

TEST(WizardHelp, AMissingHelpFileSaysSo) {
  OdbcSandbox sandbox;
  velquin::testing::ScriptedInteraction ui;
  const std::string missing = sandbox.path() + "formhelp.html";
  WizardWindow wizard(ui, missing);
  ui.answer(Answer::Ok, MissingHelpFileMessage(missing));
  QTest::keyClick(&wizard, Qt::Key_F1);
  EXPECT_EQ(MessageIcon::Exclamation, ui.prompts.back().icon);
  EXPECT_TRUE(wizard.helpWindow() == nullptr || !wizard.helpWindow()->isVisible());
}

TEST_F(WizardSteps, TheAboutBoxShowsTheVersionAndClosesWithOk) {
  QAction* about = wizard_->findChild<QAction*>("mnuAboutItem");
  ASSERT_NE(nullptr, about);
  EXPECT_EQ("&About Velquin Formsmith Studio...", FromQString(about->text()));
  std::string version, caption;
  onNextModal([&](QWidget* box) {
    caption = FromQString(box->windowTitle());
    version = FromQString(box->findChild<QLabel*>("lblAbout")->text());
    if (const char* dir = std::getenv("VELQUIN_SCREENSHOT_DIR")) {
      box->grab().save(QString(dir) + "/7-about.png");
    }
    QTest::mouseClick(box->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  });
  about->trigger();
  EXPECT_EQ("About Velquin Formsmith Studio...", caption);
  EXPECT_EQ("Velquin Formsmith Studio Version 1.2", version);
}

}  // namespace
}  // namespace velquin::formsmith::testing
