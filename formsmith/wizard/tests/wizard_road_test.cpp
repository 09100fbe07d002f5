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

// The first three questions repeat what wizard_steps_test.cpp expects of ConfirmStepChangeText for
// the Fields, Actions and DataSource tabs. The tests hand them to ui_ together with the answer, so
// a reworded question has to be changed in both files.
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

// Gives the permission bits without the file type, and 0 when stat fails. A test can therefore
// check that a file was not written by expecting mode 0.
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
    // Copied into a string because the pointer from getenv may not survive the setenv below. An
    // empty optional means the variable was not set, which TearDown keeps apart from set but
    // empty.
    oldSettings_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("VELQUIN_SETTINGS_DIR", (root_.Path() + "settings").c_str(), 1);
    // The script writes its arguments to args.tmp and then renames that to args. RecordedArguments
    // waits for args to appear, so it cannot read a half-written list. The blank in the script's
    // own name also puts a path with a blank into the TextEditor setting.
    recorder_ =
        root_.Write("bin/record editor", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + root_.Path() +
                                             "args.tmp'\nmv '" + root_.Path() + "args.tmp' '" +
                                             root_.Path() + "args'\n");
    ::chmod(recorder_.c_str(), 0755);
    root_.Write("settings/formsmith.ini", "[Settings]\nTextEditor=" + recorder_ + "\n");
    // The blank in the folder name matters to ViewTheSource: a document path split at the blank
    // would reach the editor as two arguments.
    forms_ = root_.Path() + "My Forms/";
    ASSERT_TRUE(MakeDirectories(forms_));

    WizardTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be tested
    // here before wizard_ is dereferenced.
    if (HasFatalFailure()) return;
    adapter_ = new LayoutPageAdapter(*wizard_, ui_);
    // Stands in for the file dialog: each save takes the next path from the front of typed_. An
    // empty path is how a test cancels, so a save with nothing scripted gets a marker text instead
    // and does not pass for a cancel.
    adapter_->page()->setSaveFilePrompt([this](const std::string&) {
      if (typed_.empty()) return std::string("(no path scripted)");
      std::string next = typed_.front();
      typed_.erase(typed_.begin());
      return next;
    });
  }
  void TearDown() override {
    // The base goes first, so that its clean-up still runs with the temporary settings folder. The
    // caller's value comes back only afterwards.
    WizardTest::TearDown();
    if (oldSettings_)
      setenv("VELQUIN_SETTINGS_DIR", oldSettings_->c_str(), 1);
    else
      unsetenv("VELQUIN_SETTINGS_DIR");
  }

  LayoutPageWidget* Page() { return adapter_->page(); }
  LayoutBoard* Board() { return Page()->board(); }
  // In twips, the unit of the stored places. Tests that start from a pixel target convert it with
  // PixelsToTwips before comparing.
  TwipsRect Box(int i) { return Board()->placeOf(Board()->fieldBox(i)); }
  QToolButton* ToolButton(int i) { return Page()->toolStrip()->button(i); }

  // The fields of customers by their grid rows, an action, the Layout tab.
  void ArrangeFields(std::initializer_list<int> rows, const char* action) {
    ConnectTo("Shop");
    OpenTable("customers");
    // The order of the clicks becomes the order of the fields: rows 2, 1, 4 make name box 0, id
    // box 1 and notes box 2.
    for (int row : rows) ClickCell("cFields", row, 0);
    ClickTab(kTabActions);
    ClickOption(action);
    ClickTab(kTabLayout);
    ASSERT_EQ(kTabLayout, Tabs()->currentIndex());
  }

  // Presses on control, moves and lets go at target (pixels in relativeTo).
  void DragTo(QWidget* control, QWidget* relativeTo, QPoint target) {
    const QPoint start(5, 5);
    // Mouse positions are relative to the pressed control, so the target is mapped into it once,
    // from where the control stands before the drag. The tests expect the box's top left corner on
    // the target itself, with the grip point of (5, 5) not subtracted.
    const QPoint end = control->mapFrom(relativeTo, target);
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(control, start + QPoint(8, 8));
    QTest::mouseMove(control, end);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, end);
  }

  // What the recording editor was started with, one argument a line.
  std::string RecordedArguments() {
    const std::string path = root_.Path() + "args";
    // The editor runs as a separate process, so its file is polled for up to 250 times 20 ms, 5
    // seconds. The file is not removed after reading, so a second call in one test would return
    // the first start's arguments.
    for (int i = 0; i < 250; ++i) {
      if (::access(path.c_str(), F_OK) == 0) return root_.Read("args");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A readable marker, which makes the caller's comparison fail with the cause in its message.
    return "(editor not started)";
  }

  velquin::testing::TempDir root_;
  std::optional<std::string> oldSettings_;
  std::string recorder_, forms_;
  // Paths for the coming saves, first one first; the save prompt removes each as it hands it out.
  std::vector<std::string> typed_;
  LayoutPageAdapter* adapter_ = nullptr;
};

// Joins string literals only, so the arguments must be literals too. The blank after the closing
// bracket separates two inputs that share a row.
#define ITEM(label, name, attrs) label ":  <INPUT TYPE=\"TEXT\" NAME=\"" name "\" " attrs " > "

// The road from the data source to the exit, one phase at a time; each phase
// names itself in a failure's trace, and a fatal failure ends the road there.
class WizardWholeRoad : public WizardRoad {
 protected:
  const WizardState& State() { return wizard_->state(); }

  void ConnectAndOpenTheTable() {
    SCOPED_TRACE("phase: connecting and opening customers");
    // User and password are typed in lower case on purpose of the later check: CheckTheDescription
    // finds them in upper case in wizard.ini.
    ConnectTo("Shop", "", "ann", "s3cret");
    ASSERT_TRUE(State().connected);
    // A successful connection moves on to the Tables tab by itself, and opening a table moves on
    // to Fields; no tab is clicked in this phase.
    ASSERT_EQ(kTabTables, Tabs()->currentIndex());
    OpenTable("customers");
    ASSERT_EQ(kTabFields, Tabs()->currentIndex());
  }

  void PickAndRenameFields() {
    SCOPED_TRACE("phase: picking three fields and renaming the first");
    ClickCell("cFields", 2, 0);  // name, String 50
    ClickCell("cFields", 1, 0);  // id, Counter
    ClickCell("cFields", 4, 0);  // notes, Memo
    ASSERT_EQ(3u, State().fields.size());
    SelectLabel(0);
    // Set up before the button is pressed, because the action has to be waiting when the modal
    // dialog appears.
    OnNextModal([](QWidget* dialog) {
      auto* box = dialog->findChild<QLineEdit*>("txtNewName");
      box->clear();
      QTest::keyClicks(box, "CUSTOMER name");
      QTest::mouseClick(dialog->findChild<QPushButton*>("OK2Change"), Qt::LeftButton);
    });
    ClickButton("cmdChange");
    // Only the label changes. The column is still called name, and that is what the document's
    // input and the Field_ 0_Name entry carry later.
    ASSERT_EQ("CUSTOMER name", State().fields[0].label);
  }

  void ChooseTheActionAndThePassword() {
    SCOPED_TRACE("phase: choosing Add and the password box");
    ClickTab(kTabActions);
    ClickOption("ActionButton(0)");
    // The password box decides which gateway the form posts to: with it the save makes a private
    // copy, without it the form names Relay.exe, as the tests further down show.
    ClickOption("PWD_Required");
    ASSERT_EQ("Add", State().actionName);
    ASSERT_TRUE(State().passwordRequired);
  }

  void TypeTheCustomTexts() {
    SCOPED_TRACE("phase: typing the title, headings and two lines of instructions");
    TypeCustomTexts("Customers", "New Customer", "Velquin Shop",
                    "Fill in every box.\nThen press Add.");
    // Two typed lines with one Return between them give 1 here, not 2.
    ASSERT_EQ(1, State().instructionLines);
  }

  void EnterTheLayout() {
    SCOPED_TRACE("phase: the Layout page places the boxes");
    ClickTab(kTabLayout);
    ASSERT_EQ(kTabLayout, Tabs()->currentIndex());
    EXPECT_TRUE(State().isDone(kTabLayout));
    EXPECT_TRUE(State().layoutBuilt);
    EXPECT_TRUE(State().layoutControlsLoaded);
    ASSERT_EQ(3, State().numFields);
    // One column at the left edge, one row apart, tagged in label case
    // (the first letter kept, the rest in lower case).
    for (int i = 0; i < 3; ++i) {
      // 2160 twips are one and a half inches. The tops follow from 450 twips a row, so box 2
      // stands 900 below box 0.
      EXPECT_EQ(2160, Box(i).left) << i;
      EXPECT_EQ(Box(0).top + 450 * i, Box(i).top) << i;
      EXPECT_TRUE(Board()->fieldBox(i)->isVisible()) << i;
    }
    // Only the board's tags are in label case; the state keeps the label as typed, which is why
    // wizard.ini later shows "CUSTOMER name" and the document "Customer name".
    std::vector<std::string> tags;
    for (const FieldPlace& place : Board()->fieldPlaces()) tags.push_back(place.tag);
    EXPECT_EQ((std::vector<std::string>{"Customer name", "id", "notes"}), tags);
    EXPECT_EQ("New Customer", FromQString(Board()->findChild<QLabel*>("HeadingBox")->text()));
    EXPECT_EQ("Add", FromQString(static_cast<QPushButton*>(Board()->submitButton())->text()));
  }

  void CheckThePageButtons() {
    SCOPED_TRACE("phase: Help and Exit on top of the Layout page, clear of the tool buttons");
    QWidget* layoutPage = wizard_->layoutPage();
    EXPECT_EQ(layoutPage->rect(), Page()->geometry());
    // Brings controls with different parents into the Layout page's coordinates, so that their
    // rectangles can be compared.
    auto onPage = [layoutPage](QWidget* control) {
      return QRect(control->mapTo(layoutPage, QPoint(0, 0)), control->size());
    };
    for (const char* name : {"IDC_BUTTON_HELP(5)", "IDC_BUTTON_EXIT(5)"}) {
      QPushButton* button = Child<QPushButton>(name);
      ASSERT_NE(nullptr, button);
      EXPECT_TRUE(button->isVisible()) << name;
      const QRect place = onPage(button);
      // The board's page covers the whole Layout page. childAt returns the topmost child at a
      // point, so getting the button back shows that it lies above that page and can be clicked.
      EXPECT_EQ(button, layoutPage->childAt(place.center())) << name;
      EXPECT_TRUE(layoutPage->rect().contains(place)) << name;
      for (int i = 0; i < kToolButtonCount; ++i) {
        EXPECT_FALSE(onPage(ToolButton(i)).intersects(place)) << name << " over tool button " << i;
      }
      EXPECT_LE(place.bottom(), onPage(Board()).top()) << name;
    }
    // Help before Exit, at the right end of the tool strip's row.
    EXPECT_LT(onPage(Child<QWidget>("IDC_BUTTON_HELP(5)")).right(),
              onPage(Child<QWidget>("IDC_BUTTON_EXIT(5)")).left());
    EXPECT_GT(onPage(Child<QWidget>("IDC_BUTTON_HELP(5)")).left(),
              onPage(ToolButton(kToolButtonCount - 1)).right());
  }

  void CheckTheToolTipAndStatusHelp() {
    SCOPED_TRACE("phase: the tool tip and the page's status help");
    QTest::mouseMove(ToolButton(0), QPoint(10, 10));
    EXPECT_EQ("Save current information in an HTML file.", StatusText());
    auto* tip = Page()->findChild<QLabel*>("ToolTip");
    ASSERT_NE(nullptr, tip);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(" Save to Disk ", FromQString(tip->text()));
    // Moving from the tool button to the board must both hide the tip and replace the status help.
    QTest::mouseMove(Board()->blackBoard(), QPoint(4, 4));
    EXPECT_EQ("Position fields.", StatusText());
    EXPECT_FALSE(tip->isVisible());
  }

  void ArrangeTheBoxes() {
    SCOPED_TRACE("phase: dragging notes above every box and id beside the name");
    QWidget* blackBoard = Board()->blackBoard();
    // Taken before either drag, so both targets refer to the name box's own place; that box is not
    // moved.
    const QRect name = Board()->fieldBox(0)->geometry();
    DragTo(Board()->fieldBox(2), blackBoard, QPoint(name.left(), name.top() - 40));
    // Five pixels lower than the name box still counts as its row. With x at 10 the id stands to
    // the left, so the document is to list notes, then id, then name.
    DragTo(Board()->fieldBox(1), blackBoard, QPoint(10, name.top() + 5));
    EXPECT_EQ(PixelsToTwips(name.top() - 40), Box(2).top);
    EXPECT_EQ(PixelsToTwips(10), Box(1).left);
    EXPECT_TRUE(State().formChanged);
  }

  void SaveTheForm() {
    SCOPED_TRACE("phase: saving customers.htm");
    // Typed without an extension; the next checks expect ".htm" added to it.
    typed_ = {forms_ + "customers"};
    QTest::mouseClick(ToolButton(0), Qt::LeftButton);
    // No file of that name exists yet, so the save has nothing to ask about replacing.
    EXPECT_TRUE(ui_.prompts.empty());
    ASSERT_EQ(Document(), State().savedFilePath);
    EXPECT_EQ(Document(), Page()->savedFilePath());
    EXPECT_FALSE(State().formChanged);
    EXPECT_EQ("Saved " + Document(), StatusText());
  }

  void CheckTheGatewayCopy() {
    SCOPED_TRACE("phase: the private gateway beside the form");
    const std::string relay = ProgramDirectory() + "Relay.exe";
    std::string fixture;
    ASSERT_TRUE(ReadFileBytes(relay, fixture)) << relay;
    // The copy's name is "$" and the first seven letters of the form's name: "customers" becomes
    // "$custome", eight characters. Shorter names are kept whole, as "$NOTES.exe" in a later test.
    EXPECT_EQ(fixture, root_.Read("My Forms/$custome.exe"));
    // The mask ignores further bits and asks only that read and execute are there for everyone and
    // write for the owner.
    EXPECT_EQ(0755u, ModeOf(forms_ + "$custome.exe") & 0755u);
  }

  void CheckTheDocument() {
    SCOPED_TRACE("phase: the document's inputs in the board's order, and its text");
    // The inputs follow the arranged places and not the order of picking. The last column is the
    // length limit: 16 for the Counter, 50 for the String and none for the Memo.
    EXPECT_EQ(RunPythonCheck("parse_form.py", Document()),
              "form POST /SCRIPTS/ODBC/$custome.exe?Backend.exe\n"
              "input HIDDEN|FORMNAME|customers.htm|None\n"
              "input TEXT|notes|None|None\n"
              "input TEXT|id|None|16\n"
              "input TEXT|name|None|50\n"
              "input submit|None|  Add  |None\n");
    const std::string html = root_.Read("My Forms/customers.htm");
    EXPECT_NE(html.find("<TITLE>Customers</TITLE>\r\n"), std::string::npos) << html;
    EXPECT_NE(html.find("<H1>New Customer</H1>\r\n<H2>Velquin Shop</H2>\r\n"), std::string::npos);
    // The match is exact down to the blanks. Labels are padded on the left to the longest one,
    // "Customer name" with 13 letters: 8 blanks and "notes", 11 blanks and "id". Both id and name
    // stand on one line because their boxes share a row.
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

  void CheckTheDescription() {
    SCOPED_TRACE("phase: the form's section in wizard.ini");
    const std::string ini = root_.Path() + "settings/wizard.ini";
    // Here the fields keep the order of picking, unlike in the document. The UI_ entries hold the
    // labels and the others the column names; table, user, password and data source are in upper
    // case.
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
                  State().connectString +
                  "\n"
                  "dbAction=Add\n"
                  "TableName=CUSTOMERS\n"
                  "UID=ANN\n"
                  "PWD=S3CRET\n"
                  "SECURE=TRUE\n"
                  "DSN=SHOP\n");
    // The comparison above takes the connection string from the state itself, so this separately
    // checks that it names the sandbox's database.
    EXPECT_NE(State().connectString.find("Database=" + database_), std::string::npos)
        << State().connectString;
    // The section holds the password, and the file's mode gives others no access.
    EXPECT_EQ(0640u, ModeOf(ini));
  }

  void ViewTheSource() {
    SCOPED_TRACE("phase: View HTML Source starts the editor on the document");
    QTest::mouseClick(ToolButton(1), Qt::LeftButton);
    // The recorder writes one argument a line, so a single line shows that the path with its blank
    // arrived in one piece.
    EXPECT_EQ(Document() + "\n", RecordedArguments());
  }

  void ExitAfterTheSave() {
    SCOPED_TRACE("phase: Exit after the save asks nothing and reminds of nothing");
    ClickButton("IDC_BUTTON_EXIT(5)");
    // The save cleared formChanged, so Exit has no unsaved changes to ask about; compare the
    // refused exit in the cancelled save's test.
    EXPECT_TRUE(ui_.prompts.empty());
    EXPECT_TRUE(wizard_->ended());
    EXPECT_FALSE(State().connected);
  }

  std::string Document() const { return forms_ + "customers.htm"; }
};

// Each phase builds on the state the one before left, so the order is fixed. An ASSERT inside a
// phase leaves only that phase; the wrapper here is what ends the test.
TEST_F(WizardWholeRoad, FromTheDataSourceToTheSavedFormItsSourceAndTheExit) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndOpenTheTable());
  ASSERT_NO_FATAL_FAILURE(PickAndRenameFields());
  ASSERT_NO_FATAL_FAILURE(ChooseTheActionAndThePassword());
  ASSERT_NO_FATAL_FAILURE(TypeTheCustomTexts());
  ASSERT_NO_FATAL_FAILURE(EnterTheLayout());
  ASSERT_NO_FATAL_FAILURE(CheckThePageButtons());
  ASSERT_NO_FATAL_FAILURE(CheckTheToolTipAndStatusHelp());
  ASSERT_NO_FATAL_FAILURE(ArrangeTheBoxes());
  ASSERT_NO_FATAL_FAILURE(SaveTheForm());
  ASSERT_NO_FATAL_FAILURE(CheckTheGatewayCopy());
  ASSERT_NO_FATAL_FAILURE(CheckTheDocument());
  ASSERT_NO_FATAL_FAILURE(CheckTheDescription());
  ASSERT_NO_FATAL_FAILURE(ViewTheSource());
  ASSERT_NO_FATAL_FAILURE(ExitAfterTheSave());
}

TEST_F(WizardRoad, TheToolTipGoesWhenThePointerLeavesForHelpOrExit) {
  ArrangeFields({2}, "ActionButton(0)");
  auto* tip = Page()->findChild<QLabel*>("ToolTip");
  ASSERT_NE(nullptr, tip);
  // Both buttons lie on top of the board's page, so the pointer goes from a tool button straight
  // to a control outside the tool strip. Each round shows the tip again first. Exit comes last
  // because the status is checked for its help after the loop.
  for (const char* name : {"IDC_BUTTON_HELP(5)", "IDC_BUTTON_EXIT(5)"}) {
    QTest::mouseMove(ToolButton(2), QPoint(10, 10));
    ASSERT_TRUE(tip->isVisible()) << name;
    ASSERT_EQ(" Restore Form Layout ", FromQString(tip->text()));
    QPushButton* button = Child<QPushButton>(name);
    ASSERT_NE(nullptr, button);
    QTest::mouseMove(button, QPoint(5, 5));
    EXPECT_FALSE(tip->isVisible()) << name;
  }
  EXPECT_EQ("Click here to exit the Formsmith Studio.", StatusText());
}

TEST_F(WizardRoad, TheSaveSaysSoUntilThePointerLeavesTheButton) {
  ArrangeFields({2}, "ActionButton(0)");
  QTest::mouseMove(ToolButton(0), QPoint(10, 10));
  ASSERT_EQ("Save current information in an HTML file.", StatusText());
  typed_ = {forms_ + "one.htm"};
  // Clicked at the point already hovered, so that no movement to another spot comes between the
  // save and the status check.
  QTest::mouseClick(ToolButton(0), Qt::LeftButton, {}, QPoint(10, 10));
  const std::string saved = "Saved " + forms_ + "one.htm";
  EXPECT_EQ(saved, StatusText());
  // The dialog gone, the pointer rests on the button or moves on it.
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  // Sent by hand, as no real pointer re-enters the button in the test. Neither this nor a move
  // within the button may put the help text back over the message.
  QApplication::sendEvent(ToolButton(0), &enter);
  QTest::mouseMove(ToolButton(0), QPoint(14, 12));
  EXPECT_EQ(saved, StatusText());
  // Leaving for another button ends the message; coming back then shows the ordinary help again.
  QTest::mouseMove(ToolButton(1), QPoint(10, 10));
  EXPECT_EQ("View Saved HTML Source Code", StatusText());
  QTest::mouseMove(ToolButton(0), QPoint(10, 10));
  EXPECT_EQ("Save current information in an HTML file.", StatusText());
}

TEST_F(WizardRoad, TheBoardFollowsTheTabs) {
  ArrangeFields({2, 1, 4}, "ActionButton(3)");
  const TwipsRect initial = Box(2);
  DragTo(Board()->fieldBox(2), Board()->blackBoard(), QPoint(20, 20));
  ASSERT_NE(initial.top, Box(2).top);

  // Choosing Layout again only refreshes the headings.
  wizard_->onTabChosen(kTabLayout);
  // The dragged place survives, so choosing the current Layout tab again must not rebuild the
  // boxes.
  EXPECT_EQ(PixelsToTwips(20), Box(2).top);

  // Leaving drops an arrangement of several boxes.
  ui_.Reply(Answer::Yes, kActionsQuestion);
  ClickTab(kTabActions);
  ASSERT_EQ(kTabActions, Tabs()->currentIndex());
  // The page and the wizard's state each hold this flag, and both have to be cleared together.
  EXPECT_FALSE(Page()->layoutControlsLoaded());
  EXPECT_FALSE(wizard_->state().layoutControlsLoaded);
  EXPECT_FALSE(wizard_->state().layoutBuilt);
  EXPECT_EQ(nullptr, Board()->fieldBox(1));
  EXPECT_EQ(nullptr, Board()->submitButton());
  ClickTab(kTabLayout);
  // The boxes are made anew in the starting column, with nothing left of the drag.
  EXPECT_EQ(initial.top, Box(2).top);
  EXPECT_EQ(initial.left, Box(2).left);

  // The Fields tab forgets the layout and keeps its boxes until the next visit.
  DragTo(Board()->fieldBox(2), Board()->blackBoard(), QPoint(20, 20));
  ui_.Reply(Answer::Yes, kFieldsQuestion);
  ClickTab(kTabFields);
  EXPECT_FALSE(Page()->layoutBuilt());
  EXPECT_FALSE(wizard_->state().layoutBuilt);
  // Loaded but not built: the boxes still exist, and their places no longer count. The next visit
  // therefore puts them back in the column, which the check after it confirms.
  EXPECT_TRUE(wizard_->state().layoutControlsLoaded);
  EXPECT_TRUE(Page()->layoutControlsLoaded());
  ClickTab(kTabLayout);
  EXPECT_EQ(initial.top, Box(2).top);

  // Restore puts them back, and counts as a change.
  DragTo(Board()->fieldBox(0), Board()->blackBoard(), QPoint(30, 30));
  QTest::mouseClick(ToolButton(2), Qt::LeftButton);
  EXPECT_EQ(2160, Box(0).left);
  EXPECT_TRUE(wizard_->state().isDone(kTabLayout));

  // A new data source clears every step, the boxes and the texts.
  ui_.Reply(Answer::Yes, kDataSourceQuestion);
  ClickTab(kTabDataSource);
  // Going back to the first step also closes the connection, and formChanged is cleared with it
  // since no form is left to save.
  EXPECT_FALSE(wizard_->state().connected);
  EXPECT_FALSE(Page()->layoutControlsLoaded());
  EXPECT_FALSE(wizard_->state().layoutControlsLoaded);
  EXPECT_FALSE(wizard_->state().formChanged);
  EXPECT_EQ(nullptr, Board()->submitButton());
}

// With one field the arrangement outlives a visit to Actions, because DropsArrangement applies
// from two boxes on. Fields still resets it, because that step forgets the layout whatever the
// number of boxes.
TEST_F(WizardRoad, OneFieldStaysWhereItWasPutUntilTheFieldsTab) {
  ArrangeFields({2}, "ActionButton(1)");
  DragTo(Board()->fieldBox(0), Board()->blackBoard(), QPoint(40, 25));
  const TwipsRect moved = Box(0);
  ASSERT_EQ(PixelsToTwips(40), moved.left);

  // The question comes even though a single box keeps its place: it depends on the Layout step
  // being done, not on the number of boxes.
  ui_.Reply(Answer::Yes, kActionsQuestion);
  ClickTab(kTabActions);
  EXPECT_TRUE(wizard_->state().layoutBuilt);
  ClickTab(kTabLayout);
  EXPECT_EQ(moved.left, Box(0).left);
  EXPECT_EQ(moved.top, Box(0).top);

  ui_.Reply(Answer::Yes, kFieldsQuestion);
  ClickTab(kTabFields);
  ClickTab(kTabLayout);
  EXPECT_EQ(2160, Box(0).left);
  EXPECT_TRUE(wizard_->state().layoutBuilt);
}

TEST_F(WizardRoad, ACancelledSaveForgetsThePathAndLeavingAsksAgainAfterAChange) {
  ArrangeFields({2, 3}, "ActionButton(2)");
  typed_ = {forms_ + "DATA.HTM"};
  QTest::mouseClick(ToolButton(0), Qt::LeftButton);
  ASSERT_EQ(forms_ + "DATA.HTM", wizard_->state().savedFilePath);
  // Without the password box the form posts to the shared Relay.exe, and the typed upper-case
  // extension is kept in FORMNAME.
  EXPECT_EQ(RunPythonCheck("parse_form.py", forms_ + "DATA.HTM"),
            "form POST /SCRIPTS/ODBC/Relay.exe?Backend.exe\n"
            "input HIDDEN|FORMNAME|DATA.HTM|None\n"
            "input TEXT|name|None|50\n"
            "input TEXT|joined|None|32\n"
            "input submit|None|  Delete  |None\n");
  EXPECT_EQ(0u, ModeOf(forms_ + "$DATA.exe"));
  EXPECT_FALSE(wizard_->state().formChanged);

  // An empty path means the prompt was cancelled. It also clears the path of the earlier save, so
  // View HTML Source then has no file to show and asks for a save, although DATA.HTM is still on
  // disk.
  typed_ = {""};
  QTest::mouseClick(ToolButton(0), Qt::LeftButton);
  EXPECT_EQ("", wizard_->state().savedFilePath);
  ui_.Acknowledge("You need to save the current form before you can view its HTML source.");
  QTest::mouseClick(ToolButton(1), Qt::LeftButton);

  DragTo(Board()->fieldBox(1), Board()->blackBoard(), QPoint(15, 15));
  EXPECT_TRUE(wizard_->state().formChanged);
  ui_.Reply(Answer::No, kExitQuestion);
  ClickButton("IDC_BUTTON_EXIT(5)");
  // The answer No must leave the window running and the connection open.
  EXPECT_FALSE(wizard_->ended());
  EXPECT_TRUE(wizard_->state().connected);
}

// A column name that the description cannot hold (SQLite takes a line break
// in a quoted name; the message names the field's label, the column name
// until renamed) stops the save before anything is written: the form saved
// before, its description and its gateway copy stay as they were.
TEST_F(WizardRoad, ARefusedColumnNameStopsTheWholeSaveAndTheStatusSaysWhy) {
  const std::string notes = sandbox_.CreateSqliteDatabase(
      "notes.db", {"CREATE TABLE notes (id INTEGER PRIMARY KEY, \"two\nlines\" TEXT)"});
  sandbox_.AddUserDataSource("Notes", {"Driver=SQLite3", "Database=" + notes});
  ConnectTo("Notes");
  OpenTable("notes");
  ClickCell("cFields", 1, 0);  // id
  ClickTab(kTabActions);
  ClickOption("ActionButton(0)");
  // Chosen so that the first save also leaves a gateway copy, one of the three files compared at
  // the end.
  ClickOption("PWD_Required");
  ClickTab(kTabLayout);
  typed_ = {forms_ + "NOTES.HTM"};
  QTest::mouseClick(ToolButton(0), Qt::LeftButton);
  ASSERT_EQ("Saved " + forms_ + "NOTES.HTM", StatusText());
  const std::string ini = root_.Path() + "settings/wizard.ini";
  std::string description, document, gateway;
  ASSERT_TRUE(ReadFileBytes(ini, description));
  ASSERT_TRUE(ReadFileBytes(forms_ + "NOTES.HTM", document));
  ASSERT_TRUE(ReadFileBytes(forms_ + "$NOTES.exe", gateway));

  ui_.Reply(Answer::Yes, kFieldsQuestion);
  ClickTab(kTabFields);
  // The offending column is added to a form that has already been saved, so the second save aims
  // at existing files.
  ClickCell("cFields", 2, 0);  // "two\nlines"
  ASSERT_EQ(2u, wizard_->state().fields.size());
  ClickTab(kTabLayout);
  typed_ = {forms_ + "NOTES.HTM"};
  // Replacing the document is agreed to before the description is refused, so the old document has
  // to survive a confirmed overwrite.
  ui_.Reply(Answer::Yes, "NOTES.HTM already exists.\nDo you want to replace it?");
  // The message shows the line break as a backslash and an n, which keeps it on one line.
  const std::string why = "The form description could not be written to " + ini +
                          ": the field label \"two\\nlines\" holds a line break or NUL.";
  ui_.Acknowledge(why);
  QTest::mouseClick(ToolButton(0), Qt::LeftButton);
  EXPECT_EQ("Not saved. " + why, StatusText());
  // A refused save leaves the form marked as changed, so the work still counts as unsaved.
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
  // The macro has to be a string literal, since it is joined to "Database=" at compile time.
  // Builds without it leave this test out.
  sandbox_.AddUserDataSource("Formsmith Sample",
                             {"Driver=SQLite3", "Database=" FORMSMITH_SAMPLE_DB});
  ConnectTo("Formsmith Sample");
  ASSERT_TRUE(wizard_->state().connected);
  OpenTable("products");
  ClickCell("cFields", 2, 0);  // title
  ClickCell("cFields", 1, 0);  // code
  ClickCell("cFields", 6, 0);  // description
  ClickTab(kTabActions);
  ClickOption("ActionButton(3)");
  ClickTab(kTabCustom);
  TypeInto("Title", "Find a product");
  ClickTab(kTabLayout);
  ASSERT_EQ(3, wizard_->state().numFields);
  // The code first, on the title's row.
  const QRect title = Board()->fieldBox(0)->geometry();
  // The title stays at 2160 twips, so x = 8 puts the code to its left on the same row, and the
  // code comes first in the document.
  DragTo(Board()->fieldBox(1), Board()->blackBoard(), QPoint(8, title.top()));

  // A typed ".html" is kept as it is, with no ".htm" added.
  typed_ = {forms_ + "products.html"};
  QTest::mouseClick(ToolButton(0), Qt::LeftButton);
  EXPECT_EQ(RunPythonCheck("parse_form.py", forms_ + "products.html"),
            "form POST /SCRIPTS/ODBC/Relay.exe?Backend.exe\n"
            "input HIDDEN|FORMNAME|products.html|None\n"
            "input TEXT|code|None|12\n"
            "input TEXT|title|None|60\n"
            "input TEXT|description|None|None\n"
            "input submit|None|  Find  |None\n");
  const std::string ini = RunPythonCheck("read_ini.py", root_.Path() + "settings/wizard.ini");
  // No user or password was typed, so both entries are present but empty, and SECURE is FALSE
  // because the password box was left alone.
  EXPECT_NE(ini.find("TableName=PRODUCTS\nUID=\nPWD=\nSECURE=FALSE\nDSN=FORMSMITH SAMPLE\n"),
            std::string::npos)
      << ini;
  QTest::mouseClick(ToolButton(1), Qt::LeftButton);
  EXPECT_EQ(forms_ + "products.html\n", RecordedArguments());
}
#endif

}  // namespace
}  // namespace velquin::formsmith::testing
