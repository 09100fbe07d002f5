// The whole road through the window with its layout board: connect, open a
// table, pick and rename fields, choose the action and the password box,
// type the texts, arrange the boxes with the mouse, save, view the source and
// leave; and the board following the tabs.

#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "formsmith/layout/layout_board.h"
#include "formsmith/layout/layout_tool_strip.h"
#include "formsmith/wizard/layout_page_adapter.h"
#include "formsmith/wizard/tests/wizard_fixture.h"
#include "formsmith/writers/tests/python_check.h"
#include "platform/atomic_file.h"
#include "platform/directories.h"
#include "platform/qt/qt_text.h"
#include "platform/testing/temp_dir.h"
#include "platform/twips.h"

namespace velquin::formsmith::testing {
namespace {

using velquin::Answer;

constexpr const char* kFieldsQuestion =
    "Changing Fields may affect Layout information you've already entered.  Do you want to "
    "continue?";
constexpr const char* kActionsQuestion =
    "Changing Actions may affect Layout information you've already entered.  Do you want to "
    "continue?";
constexpr const char* kDataSourceQuestion =
    "Reselecting a Data Source will invalidate any Field, Action, or Layout information you've "
    "already entered.  Do you want to continue?";
constexpr const char* kExitQuestion = "Exit the Formsmith Studio without saving changes?";

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Settings in a temporary folder naming a recording editor; the window with
// the board in its Layout page, its save prompt scripted.
class WizardRoad : public WizardTest {
 protected:
  void SetUp() override {
    const char* old = std::getenv("VELQUIN_SETTINGS_DIR");
    oldSettings_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("VELQUIN_SETTINGS_DIR", (root_.path() + "settings").c_str(), 1);
    recorder_ =
        root_.write("bin/record editor", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + root_.path() +
                                             "args.tmp'\nmv '" + root_.path() + "args.tmp' '" +
                                             root_.path() + "args'\n");
    ::chmod(recorder_.c_str(), 0755);
    root_.write("settings/formsmith.ini", "[Settings]\nTextEditor=" + recorder_ + "\n");
    forms_ = root_.path() + "My Forms/";
    ASSERT_TRUE(MakeDirectories(forms_));

    WizardTest::SetUp();
    if (HasFatalFailure()) return;
    adapter_ = new LayoutPageAdapter(*wizard_, ui_);
    adapter_->page()->setSaveFilePrompt([this](const std::string&) {
      if (typed_.empty()) return std::string("(no path scripted)");
      std::string next = typed_.front();
      typed_.erase(typed_.begin());
      return next;
    });
  }
  void TearDown() override {
    WizardTest::TearDown();
    if (oldSettings_)
      setenv("VELQUIN_SETTINGS_DIR", oldSettings_->c_str(), 1);
    else
      unsetenv("VELQUIN_SETTINGS_DIR");
  }

  LayoutPageWidget* page() { return adapter_->page(); }
  LayoutBoard* board() { return page()->board(); }
  TwipsRect box(int i) { return board()->placeOf(board()->fieldBox(i)); }
  QToolButton* toolButton(int i) { return page()->toolStrip()->button(i); }

  // The fields of customers by their grid rows, an action, the Layout tab.
  void arrangeFields(std::initializer_list<int> rows, const char* action) {
    connectTo("Shop");
    openTable("customers");
    for (int row : rows) clickCell("cFields", row, 0);
    clickTab(kTabActions);
    clickOption(action);
    clickTab(kTabLayout);
    ASSERT_EQ(kTabLayout, tabs()->currentIndex());
  }

  // Presses on control, moves and lets go at target (pixels in relativeTo).
  void dragTo(QWidget* control, QWidget* relativeTo, QPoint target) {
    const QPoint start(5, 5);
    const QPoint end = control->mapFrom(relativeTo, target);
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(control, start + QPoint(8, 8));
    QTest::mouseMove(control, end);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, end);
  }

  // What the recording editor was started with, one argument a line.
  std::string recordedArguments() {
    const std::string path = root_.path() + "args";
    for (int i = 0; i < 250; ++i) {
      if (::access(path.c_str(), F_OK) == 0) return root_.read("args");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "(editor not started)";
  }

  velquin::testing::TempDir root_;
  std::optional<std::string> oldSettings_;
  std::string recorder_, forms_;
  std::vector<std::string> typed_;
  LayoutPageAdapter* adapter_ = nullptr;
};

#define ITEM(label, name, attrs) label ":  <INPUT TYPE=\"TEXT\" NAME=\"" name "\" " attrs " > "

// The road from the data source to the exit, one phase at a time; each phase
// names itself in a failure's trace, and a fatal failure ends the road there.
class WizardWholeRoad : public WizardRoad {
 protected:
  const WizardState& state() { return wizard_->state(); }

  void connectAndOpenTheTable() {
    SCOPED_TRACE("phase: connecting and opening customers");
    connectTo("Shop", "", "ann", "s3cret");
    ASSERT_TRUE(state().connected);
    ASSERT_EQ(kTabTables, tabs()->currentIndex());
    openTable("customers");
    ASSERT_EQ(kTabFields, tabs()->currentIndex());
  }

  void pickAndRenameFields() {
    SCOPED_TRACE("phase: picking three fields and renaming the first");
    clickCell("cFields", 2, 0);  // name, String 50
    clickCell("cFields", 1, 0);  // id, Counter
    clickCell("cFields", 4, 0);  // notes, Memo
    ASSERT_EQ(3u, state().fields.size());
    selectLabel(0);
    onNextModal([](QWidget* dialog) {
      auto* box = dialog->findChild<QLineEdit*>("txtNewName");
      box->clear();
      QTest::keyClicks(box, "CUSTOMER name");
      QTest::mouseClick(dialog->findChild<QPushButton*>("OK2Change"), Qt::LeftButton);
    });
    clickButton("cmdChange");
    ASSERT_EQ("CUSTOMER name", state().fields[0].label);
  }

  void chooseTheActionAndThePassword() {
    SCOPED_TRACE("phase: choosing Add and the password box");
    clickTab(kTabActions);
    clickOption("ActionButton(0)");
    clickOption("PWD_Required");
    ASSERT_EQ("Add", state().actionName);
    ASSERT_TRUE(state().passwordRequired);
  }

  void typeTheCustomTexts() {
    SCOPED_TRACE("phase: typing the title, headings and two lines of instructions");
    typeCustomTexts("Customers", "New Customer", "Velquin Shop",
                    "Fill in every box.\nThen press Add.");
    ASSERT_EQ(1, state().instructionLines);
  }

  void enterTheLayout() {
    SCOPED_TRACE("phase: the Layout page places the boxes");
    clickTab(kTabLayout);
    ASSERT_EQ(kTabLayout, tabs()->currentIndex());
    EXPECT_TRUE(state().IsDone(kTabLayout));
    EXPECT_TRUE(state().layoutBuilt);
    EXPECT_TRUE(state().layoutControlsLoaded);
    ASSERT_EQ(3, state().numFields);
    // One column at the left edge, one row apart, tagged in label case
    // (the first letter kept, the rest in lower case).
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(2160, box(i).left) << i;
      EXPECT_EQ(box(0).top + 450 * i, box(i).top) << i;
      EXPECT_TRUE(board()->fieldBox(i)->isVisible()) << i;
    }
    std::vector<std::string> tags;
    for (const FieldPlace& place : board()->fieldPlaces()) tags.push_back(place.tag);
    EXPECT_EQ((std::vector<std::string>{"Customer name", "id", "notes"}), tags);
    EXPECT_EQ("New Customer", FromQString(board()->findChild<QLabel*>("HeadingBox")->text()));
    EXPECT_EQ("Add", FromQString(static_cast<QPushButton*>(board()->submitButton())->text()));
  }

  void checkThePageButtons() {
    SCOPED_TRACE("phase: Help and Exit on top of the Layout page, clear of the tool buttons");
    QWidget* layoutPage = wizard_->layoutPage();
    EXPECT_EQ(layoutPage->rect(), page()->geometry());
    for (const char* name : {"IDC_BUTTON_HELP(5)", "IDC_BUTTON_EXIT(5)"}) {
      QPushButton* button = child<QPushButton>(name);
      ASSERT_NE(nullptr, button);
      EXPECT_TRUE(button->isVisible()) << name;
      EXPECT_EQ(button, layoutPage->childAt(button->geometry().center())) << name;
      for (int i = 0; i < kToolButtonCount; ++i) {
        const QRect tool(toolButton(i)->mapTo(layoutPage, QPoint(0, 0)), toolButton(i)->size());
        EXPECT_FALSE(tool.intersects(button->geometry())) << name << " over tool button " << i;
      }
      EXPECT_LE(button->geometry().bottom(), board()->geometry().top() + page()->y()) << name;
    }
  }

  void checkTheToolTipAndStatusHelp() {
    SCOPED_TRACE("phase: the tool tip and the page's status help");
    QTest::mouseMove(toolButton(0), QPoint(10, 10));
    EXPECT_EQ("Save current information in an HTML file.", statusText());
    auto* tip = page()->findChild<QLabel*>("ToolTip");
    ASSERT_NE(nullptr, tip);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(" Save to Disk ", FromQString(tip->text()));
    QTest::mouseMove(board()->blackBoard(), QPoint(4, 4));
    EXPECT_EQ("Position fields.", statusText());
    EXPECT_FALSE(tip->isVisible());
  }

  void arrangeTheBoxes() {
    SCOPED_TRACE("phase: dragging notes above every box and id beside the name");
    QWidget* blackBoard = board()->blackBoard();
    const QRect name = board()->fieldBox(0)->geometry();
    dragTo(board()->fieldBox(2), blackBoard, QPoint(name.left(), name.top() - 40));
    dragTo(board()->fieldBox(1), blackBoard, QPoint(10, name.top() + 5));
    EXPECT_EQ(PixelsToTwips(name.top() - 40), box(2).top);
    EXPECT_EQ(PixelsToTwips(10), box(1).left);
    EXPECT_TRUE(state().formChanged);
  }

  void saveTheForm() {
    SCOPED_TRACE("phase: saving customers.htm");
    typed_ = {forms_ + "customers"};
    QTest::mouseClick(toolButton(0), Qt::LeftButton);
    EXPECT_TRUE(ui_.prompts.empty());
    ASSERT_EQ(document(), state().savedFilePath);
    EXPECT_EQ(document(), page()->savedFilePath());
    EXPECT_FALSE(state().formChanged);
    EXPECT_EQ("Saved " + document(), statusText());
  }

  void checkTheGatewayCopy() {
    SCOPED_TRACE("phase: the private gateway beside the form");
    const std::string relay = ProgramDirectory() + "Relay.exe";
    std::string fixture;
    ASSERT_TRUE(ReadFileBytes(relay, fixture)) << relay;
    EXPECT_EQ(fixture, root_.read("My Forms/$custome.exe"));
    EXPECT_EQ(0755u, ModeOf(forms_ + "$custome.exe") & 0755u);
  }

  void checkTheDocument() {
    SCOPED_TRACE("phase: the document's inputs in the board's order, and its text");
    EXPECT_EQ(RunPythonCheck("parse_form.py", document()),
              "form POST /SCRIPTS/ODBC/$custome.exe?Backend.exe\n"
              "input HIDDEN|FORMNAME|customers.htm|None\n"
              "input TEXT|notes|None|None\n"
              "input TEXT|id|None|16\n"
              "input TEXT|name|None|50\n"
              "input submit|None|  Add  |None\n");
    const std::string html = root_.read("My Forms/customers.htm");
    EXPECT_NE(html.find("<TITLE>Customers</TITLE>\r\n"), std::string::npos) << html;
    EXPECT_NE(html.find("<H1>New Customer</H1>\r\n<H2>Velquin Shop</H2>\r\n"), std::string::npos);
    EXPECT_NE(
        html.find(
            "<PRE>\r\n\r\n"
            "<P>        " ITEM(
                "notes", "notes",
                "SIZE= 0") "\r\n"
                           "<P>           " ITEM("id", "id", "MAXLENGTH= 16 SIZE= 16") ITEM(
                               "Customer name", "name",
                               "MAXLENGTH=50 SIZE=50") "</PRE>\r\n"
                                                       "      <P>\r\n<PRE>\r\n<CENTER>\r\nFill in "
                                                       "every box.\r\nThen press Add.\r\n"
                                                       "</PRE>\r\n"),
        std::string::npos)
        << html;
  }

  void checkTheDescription() {
    SCOPED_TRACE("phase: the form's section in wizard.ini");
    const std::string ini = root_.path() + "settings/wizard.ini";
    EXPECT_EQ(RunPythonCheck("read_ini.py", ini),
              "[customers.htm]\n"
              "Numfields=3\n"
              "UI_Field_ 0_Name=CUSTOMER name\n"
              "UI_Field_ 1_Name=id\n"
              "UI_Field_ 2_Name=notes\n"
              "Field_ 0_Name=name\n"
              "Field_ 1_Name=id\n"
              "Field_ 2_Name=notes\n"
              "Connection=" +
                  state().connectString +
                  "\n"
                  "dbAction=Add\n"
                  "TableName=CUSTOMERS\n"
                  "UID=ANN\n"
                  "PWD=S3CRET\n"
                  "SECURE=TRUE\n"
                  "DSN=SHOP\n");
    EXPECT_NE(state().connectString.find("Database=" + database_), std::string::npos)
        << state().connectString;
    EXPECT_EQ(0640u, ModeOf(ini));
  }

  void viewTheSource() {
    SCOPED_TRACE("phase: View HTML Source starts the editor on the document");
    QTest::mouseClick(toolButton(1), Qt::LeftButton);
    EXPECT_EQ(document() + "\n", recordedArguments());
  }

  void exitAfterTheSave() {
    SCOPED_TRACE("phase: Exit after the save asks nothing and reminds of nothing");
    clickButton("IDC_BUTTON_EXIT(5)");
    EXPECT_TRUE(ui_.prompts.empty());
    EXPECT_TRUE(wizard_->ended());
    EXPECT_FALSE(state().connected);
  }

  std::string document() const { return forms_ + "customers.htm"; }
};

TEST_F(WizardWholeRoad, FromTheDataSourceToTheSavedFormItsSourceAndTheExit) {
  ASSERT_NO_FATAL_FAILURE(connectAndOpenTheTable());
  ASSERT_NO_FATAL_FAILURE(pickAndRenameFields());
  ASSERT_NO_FATAL_FAILURE(chooseTheActionAndThePassword());
  ASSERT_NO_FATAL_FAILURE(typeTheCustomTexts());
  ASSERT_NO_FATAL_FAILURE(enterTheLayout());
  ASSERT_NO_FATAL_FAILURE(checkThePageButtons());
  ASSERT_NO_FATAL_FAILURE(checkTheToolTipAndStatusHelp());
  ASSERT_NO_FATAL_FAILURE(arrangeTheBoxes());
  ASSERT_NO_FATAL_FAILURE(saveTheForm());
  ASSERT_NO_FATAL_FAILURE(checkTheGatewayCopy());
  ASSERT_NO_FATAL_FAILURE(checkTheDocument());
  ASSERT_NO_FATAL_FAILURE(checkTheDescription());
  ASSERT_NO_FATAL_FAILURE(viewTheSource());
  ASSERT_NO_FATAL_FAILURE(exitAfterTheSave());
}

TEST_F(WizardRoad, TheToolTipGoesWhenThePointerLeavesForHelpOrExit) {
  arrangeFields({2}, "ActionButton(0)");
  auto* tip = page()->findChild<QLabel*>("ToolTip");
  ASSERT_NE(nullptr, tip);
  for (const char* name : {"IDC_BUTTON_HELP(5)", "IDC_BUTTON_EXIT(5)"}) {
    QTest::mouseMove(toolButton(2), QPoint(10, 10));
    ASSERT_TRUE(tip->isVisible()) << name;
    ASSERT_EQ(" Restore Form Layout ", FromQString(tip->text()));
    QPushButton* button = child<QPushButton>(name);
    ASSERT_NE(nullptr, button);
    QTest::mouseMove(button, QPoint(5, 5));
    EXPECT_FALSE(tip->isVisible()) << name;
  }
  EXPECT_EQ("Click here to exit the Formsmith Studio.", statusText());
}

TEST_F(WizardRoad, TheSaveSaysSoUntilThePointerLeavesTheButton) {
  arrangeFields({2}, "ActionButton(0)");
  QTest::mouseMove(toolButton(0), QPoint(10, 10));
  ASSERT_EQ("Save current information in an HTML file.", statusText());
  typed_ = {forms_ + "one.htm"};
  QTest::mouseClick(toolButton(0), Qt::LeftButton, {}, QPoint(10, 10));
  const std::string saved = "Saved " + forms_ + "one.htm";
  EXPECT_EQ(saved, statusText());
  // The dialog gone, the pointer rests on the button or moves on it.
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QApplication::sendEvent(toolButton(0), &enter);
  QTest::mouseMove(toolButton(0), QPoint(14, 12));
  EXPECT_EQ(saved, statusText());
  QTest::mouseMove(toolButton(1), QPoint(10, 10));
  EXPECT_EQ("View Saved HTML Source Code", statusText());
  QTest::mouseMove(toolButton(0), QPoint(10, 10));
  EXPECT_EQ("Save current information in an HTML file.", statusText());
}

TEST_F(WizardRoad, TheBoardFollowsTheTabs) {
  arrangeFields({2, 1, 4}, "ActionButton(3)");
  const TwipsRect initial = box(2);
  dragTo(board()->fieldBox(2), board()->blackBoard(), QPoint(20, 20));
  ASSERT_NE(initial.top, box(2).top);

  // Choosing Layout again only refreshes the headings.
  wizard_->onTabChosen(kTabLayout);
  EXPECT_EQ(PixelsToTwips(20), box(2).top);

  // Leaving drops an arrangement of several boxes.
  ui_.answer(Answer::Yes, kActionsQuestion);
  clickTab(kTabActions);
  ASSERT_EQ(kTabActions, tabs()->currentIndex());
  EXPECT_FALSE(page()->layoutControlsLoaded());
  EXPECT_FALSE(wizard_->state().layoutControlsLoaded);
  EXPECT_FALSE(wizard_->state().layoutBuilt);
  EXPECT_EQ(nullptr, board()->fieldBox(1));
  EXPECT_EQ(nullptr, board()->submitButton());
  clickTab(kTabLayout);
  EXPECT_EQ(initial.top, box(2).top);
  EXPECT_EQ(initial.left, box(2).left);

  // The Fields tab forgets the layout and keeps its boxes until the next visit.
  dragTo(board()->fieldBox(2), board()->blackBoard(), QPoint(20, 20));
  ui_.answer(Answer::Yes, kFieldsQuestion);
  clickTab(kTabFields);
  EXPECT_FALSE(page()->layoutBuilt());
  EXPECT_FALSE(wizard_->state().layoutBuilt);
  EXPECT_TRUE(wizard_->state().layoutControlsLoaded);
  EXPECT_TRUE(page()->layoutControlsLoaded());
  clickTab(kTabLayout);
  EXPECT_EQ(initial.top, box(2).top);

  // Restore puts them back, and counts as a change.
  dragTo(board()->fieldBox(0), board()->blackBoard(), QPoint(30, 30));
  QTest::mouseClick(toolButton(2), Qt::LeftButton);
  EXPECT_EQ(2160, box(0).left);
  EXPECT_TRUE(wizard_->state().IsDone(kTabLayout));

  // A new data source clears every step, the boxes and the texts.
  ui_.answer(Answer::Yes, kDataSourceQuestion);
  clickTab(kTabDataSource);
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_FALSE(page()->layoutControlsLoaded());
  EXPECT_FALSE(wizard_->state().layoutControlsLoaded);
  EXPECT_FALSE(wizard_->state().formChanged);
  EXPECT_EQ(nullptr, board()->submitButton());
}

TEST_F(WizardRoad, OneFieldStaysWhereItWasPutUntilTheFieldsTab) {
  arrangeFields({2}, "ActionButton(1)");
  dragTo(board()->fieldBox(0), board()->blackBoard(), QPoint(40, 25));
  const TwipsRect moved = box(0);
  ASSERT_EQ(PixelsToTwips(40), moved.left);

  ui_.answer(Answer::Yes, kActionsQuestion);
  clickTab(kTabActions);
  EXPECT_TRUE(wizard_->state().layoutBuilt);
  clickTab(kTabLayout);
  EXPECT_EQ(moved.left, box(0).left);
  EXPECT_EQ(moved.top, box(0).top);

  ui_.answer(Answer::Yes, kFieldsQuestion);
  clickTab(kTabFields);
  clickTab(kTabLayout);
  EXPECT_EQ(2160, box(0).left);
  EXPECT_TRUE(wizard_->state().layoutBuilt);
}

TEST_F(WizardRoad, ACancelledSaveForgetsThePathAndLeavingAsksAgainAfterAChange) {
  arrangeFields({2, 3}, "ActionButton(2)");
  typed_ = {forms_ + "DATA.HTM"};
  QTest::mouseClick(toolButton(0), Qt::LeftButton);
  ASSERT_EQ(forms_ + "DATA.HTM", wizard_->state().savedFilePath);
  EXPECT_EQ(RunPythonCheck("parse_form.py", forms_ + "DATA.HTM"),
            "form POST /SCRIPTS/ODBC/Relay.exe?Backend.exe\n"
            "input HIDDEN|FORMNAME|DATA.HTM|None\n"
            "input TEXT|name|None|50\n"
            "input TEXT|joined|None|32\n"
            "input submit|None|  Delete  |None\n");
  EXPECT_EQ(0u, ModeOf(forms_ + "$DATA.exe"));
  EXPECT_FALSE(wizard_->state().formChanged);

  typed_ = {""};
  QTest::mouseClick(toolButton(0), Qt::LeftButton);
  EXPECT_EQ("", wizard_->state().savedFilePath);
  ui_.acknowledge("You need to save the current form before you can view its HTML source.");
  QTest::mouseClick(toolButton(1), Qt::LeftButton);

  dragTo(board()->fieldBox(1), board()->blackBoard(), QPoint(15, 15));
  EXPECT_TRUE(wizard_->state().formChanged);
  ui_.answer(Answer::No, kExitQuestion);
  clickButton("IDC_BUTTON_EXIT(5)");
  EXPECT_FALSE(wizard_->ended());
  EXPECT_TRUE(wizard_->state().connected);
}

// A column name that the description cannot hold (SQLite takes a line break
// in a quoted name; the message names the field's label, the column name
// until renamed) stops the save before anything is written: the form saved
// before, its description and its gateway copy stay as they were.
TEST_F(WizardRoad, ARefusedColumnNameStopsTheWholeSaveAndTheStatusSaysWhy) {
  const std::string notes = sandbox_.createSqliteDatabase(
      "notes.db", {"CREATE TABLE notes (id INTEGER PRIMARY KEY, \"two\nlines\" TEXT)"});
  sandbox_.addUserDataSource("Notes", {"Driver=SQLite3", "Database=" + notes});
  connectTo("Notes");
  openTable("notes");
  clickCell("cFields", 1, 0);  // id
  clickTab(kTabActions);
  clickOption("ActionButton(0)");
  clickOption("PWD_Required");
  clickTab(kTabLayout);
  typed_ = {forms_ + "NOTES.HTM"};
  QTest::mouseClick(toolButton(0), Qt::LeftButton);
  ASSERT_EQ("Saved " + forms_ + "NOTES.HTM", statusText());
  const std::string ini = root_.path() + "settings/wizard.ini";
  std::string description, document, gateway;
  ASSERT_TRUE(ReadFileBytes(ini, description));
  ASSERT_TRUE(ReadFileBytes(forms_ + "NOTES.HTM", document));
  ASSERT_TRUE(ReadFileBytes(forms_ + "$NOTES.exe", gateway));

  ui_.answer(Answer::Yes, kFieldsQuestion);
  clickTab(kTabFields);
  clickCell("cFields", 2, 0);  // "two\nlines"
  ASSERT_EQ(2u, wizard_->state().fields.size());
  clickTab(kTabLayout);
  typed_ = {forms_ + "NOTES.HTM"};
  ui_.answer(Answer::Yes, "NOTES.HTM already exists.\nDo you want to replace it?");
  const std::string why = "The form description could not be written to " + ini +
                          ": the field label \"two\\nlines\" holds a line break or NUL.";
  ui_.acknowledge(why);
  QTest::mouseClick(toolButton(0), Qt::LeftButton);
  EXPECT_EQ("Not saved. " + why, statusText());
  EXPECT_TRUE(wizard_->state().formChanged);
  std::string after;
  ASSERT_TRUE(ReadFileBytes(ini, after));
  EXPECT_EQ(description, after);
  ASSERT_TRUE(ReadFileBytes(forms_ + "NOTES.HTM", after));
  EXPECT_EQ(document, after);
  ASSERT_TRUE(ReadFileBytes(forms_ + "$NOTES.exe", after));
  EXPECT_EQ(gateway, after);
}

#ifdef FORMSMITH_SAMPLE_DB
// The bundled sample database as the start script registers it.
TEST_F(WizardRoad, TheSampleDatabaseGivesAFindForm) {
  sandbox_.addUserDataSource("Formsmith Sample",
                             {"Driver=SQLite3", "Database=" FORMSMITH_SAMPLE_DB});
  connectTo("Formsmith Sample");
  ASSERT_TRUE(wizard_->state().connected);
  openTable("products");
  clickCell("cFields", 2, 0);  // title
  clickCell("cFields", 1, 0);  // code
  clickCell("cFields", 6, 0);  // description
  clickTab(kTabActions);
  clickOption("ActionButton(3)");
  clickTab(kTabCustom);
  typeInto("Title", "Find a product");
  clickTab(kTabLayout);
  ASSERT_EQ(3, wizard_->state().numFields);
  // The code first, on the title's row.
  const QRect title = board()->fieldBox(0)->geometry();
  dragTo(board()->fieldBox(1), board()->blackBoard(), QPoint(8, title.top()));

  typed_ = {forms_ + "products.html"};
  QTest::mouseClick(toolButton(0), Qt::LeftButton);
  EXPECT_EQ(RunPythonCheck("parse_form.py", forms_ + "products.html"),
            "form POST /SCRIPTS/ODBC/Relay.exe?Backend.exe\n"
            "input HIDDEN|FORMNAME|products.html|None\n"
            "input TEXT|code|None|12\n"
            "input TEXT|title|None|60\n"
            "input TEXT|description|None|None\n"
            "input submit|None|  Find  |None\n");
  const std::string ini = RunPythonCheck("read_ini.py", root_.path() + "settings/wizard.ini");
  EXPECT_NE(ini.find("TableName=PRODUCTS\nUID=\nPWD=\nSECURE=FALSE\nDSN=FORMSMITH SAMPLE\n"),
            std::string::npos)
      << ini;
  QTest::mouseClick(toolButton(1), Qt::LeftButton);
  EXPECT_EQ(forms_ + "products.html\n", recordedArguments());
}
#endif

}  // namespace
}  // namespace velquin::formsmith::testing
