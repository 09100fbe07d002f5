// The main window's commands on the fixture site: the root traversal from
// the file list, expansion by double click, search, the traversal mode,
// stop, hints, the editor, printing and the data-directory choice.
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/qt/qt_text.h"
#include "platform/testing/pdf_text.h"
#include "webtrail/desktop/printing/printer_choice.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/shell/tests/main_window_fixture.h"

namespace velquin::webtrail::testing {
namespace {

// Final status texts: an uninterrupted traversal ends with the first, one ended by the Stop button
// or by closing the window with the second.
constexpr const char* kComplete = "Link traversal complete";
constexpr const char* kInterrupted = "Parsing Link File Interrupted...";

// The menu items that the first tree enables.
constexpr const char* kTreeItems[] = {"mnuFileSearch", "mnuInvokeMapped", "mnuFilePrint",
                                      "mnuSnapTake",   "mnuFindBroken",   "mnuRepairBroken",
                                      "mnuLinkChange"};

// Runs each test on a window that is already shown. The tests drive the controls by object name
// and read the results from the row model, the captions and the statuses and prompts recorded in
// ui_.
class MainWindowCommands : public MainWindowTest {
 protected:
  void SetUp() override {
    StartWindow();
    // Qt reports a child widget as visible only while its window is shown. On a hidden window the
    // checks that a button is hidden would pass without proving anything, and the stop test would
    // never press its button.
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void OpenFixtureTree() {
    OpenRootDocument("index.htm");
    ASSERT_EQ(kFixtureRows, RowTexts());
  }
  QAction* Item(const char* name) const { return Control<QAction>(name); }
  // sendEvent delivers the event before it returns, so a test can read the hint on its next line,
  // wherever the real pointer is.
  void Hover(QWidget* control) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(control, &enter);
  }
};

TEST_F(MainWindowCommands, RootTraversalFromTheFileList) {
  // The items are checked as disabled first, so that finding them enabled later proves that the
  // tree did it.
  for (const char* item : kTreeItems) EXPECT_FALSE(Item(item)->isEnabled()) << item;
  EXPECT_FALSE(window_->treeShown());
  OpenFixtureTree();
  EXPECT_EQ("index.htm", window_->table()[0].Name) << "the root is the document opened";
  EXPECT_TRUE(window_->treeShown());
  EXPECT_FALSE(window_->isBusy());
  EXPECT_EQ(kComplete, window_->statusText());
  // The traversal is over by now and its last status has replaced this one, so the recorded
  // statuses are searched instead of the current text.
  EXPECT_TRUE(HadStatus("Traversing links..."));
  for (const char* item : kTreeItems) EXPECT_TRUE(Item(item)->isEnabled()) << item;
  EXPECT_FALSE(Control<QToolButton>("cmdStop")->isVisible());
  EXPECT_TRUE(Control<QListWidget>("filFileSel")->isEnabled());
  // The root's detail is shown.
  EXPECT_EQ("Name: index.htm", Caption("lblDetailName"));
  EXPECT_EQ(0, window_->rows().SelectedRow());
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(MainWindowCommands, ReloadTraversesTheSelectedFileAgain) {
  OpenFixtureTree();
  // Row 3 is selected so that the reload has something to undo: the selection must return to row
  // 0. The unchanged rows show that index.htm is the root again, not the file of the selected tree
  // row.
  window_->rows().SetSelectedRow(3);
  Control<QToolButton>("cmdReLoad")->click();
  EXPECT_EQ(kFixtureRows, RowTexts());
  EXPECT_EQ(0, window_->rows().SelectedRow());
  EXPECT_EQ(kComplete, window_->statusText());
}

TEST_F(MainWindowCommands, DoubleClickToggleRules) {
  OpenFixtureTree();
  struct Case {
    int32_t row;
    bool toggles;
    const char* why;
  };
  // The order matters, as the cases share one tree. Row 1 starts expanded, the second case
  // collapses it and the third expands it again, so the later cases meet the full tree.
  for (const Case& c : {
           Case{0, false, "the root never toggles"},
           Case{1, true, "a read, valid node toggles"},
           Case{1, true, "and toggles back"},
           Case{3, false, "a broken node does not"},
           Case{7, false, "a valid node that is not read does not"},
       }) {
    SCOPED_TRACE(c.why);
    const bool before = window_->rows().Expanded(c.row);
    DoubleClickRow(c.row);
    // The expected state is derived from the one read just before the double click. For row 1 that
    // gives true to false, then false to true; for rows 0, 3 and 7 the state must stay as it was.
    EXPECT_EQ(c.toggles ? !before : before, window_->rows().Expanded(c.row));
    EXPECT_EQ(kComplete, window_->statusText());
  }
  EXPECT_TRUE(window_->rows().Expanded(0));
}

TEST_F(MainWindowCommands, ClicksAndKeysShowTheNodeDetail) {
  OpenFixtureTree();
  // The location on one line, which the label breaks after a "/" as needed.
  const std::string local = "Protocol: \nHost: \nLocation: " + SiteDirectory() + "\n";

  ClickRow(2);
  EXPECT_EQ("Name: (R) index.htm", Caption("lblDetailName"));
  // The item number is the row plus one over the row count, so row 2 of eight gives 3/8. The level
  // is 2 because the row lies below about.htm, which is itself at level 1.
  EXPECT_EQ("Link Tree [Level: 2 Item: 3/8]", Caption("lblLinkTree"));
  EXPECT_EQ(local, Caption("lblDetailLocation"));
  ClickRow(3);
  EXPECT_EQ("Name: missing.htm", Caption("lblDetailName"));
  // The broken mark follows the line break that ends the location, so the text for a valid link is
  // a prefix of the one for a broken link.
  EXPECT_EQ(local + "  *BROKEN*", Caption("lblDetailLocation"));
  ClickRow(5);
  // Only a remote link fills in protocol and host; for the local rows above both stay empty.
  EXPECT_EQ("Protocol: http\nHost: www.example.test\nLocation: /\n", Caption("lblDetailLocation"));

  // A tree that fits its box: no scroll bar, and the keys leave it at 0.
  auto* bar = Control<QScrollBar>("vscLinkTree");
  EXPECT_EQ(0, bar->maximum());
  EXPECT_FALSE(bar->isVisible());
  // Selecting the root first gives the key a known start: one step down must land on row 1.
  ClickRow(0);
  QTest::keyClick(Control<QWidget>("outLinkTree"), Qt::Key_Down);
  EXPECT_EQ(1, window_->rows().SelectedRow());
  EXPECT_EQ("Name: about.htm", Caption("lblDetailName"));
  EXPECT_EQ("Link Tree [Level: 1 Item: 2/8]", Caption("lblLinkTree"));
  EXPECT_EQ(0, bar->value());
}

// A web server sends nothing from above its document root: the file there
// is not looked up, and the detail says why its link is broken.
TEST_F(MainWindowCommands, ALinkAboveTheDataDirectoryIsBrokenAndTheDetailSaysWhy) {
  // This file exists one folder above the data directory and holds a link of its own. If it were
  // read, that link would add a row below it, so the three rows expected further down also prove
  // that it was not.
  sites_.Write("outside.htm", "<a href=\"my site/index.htm\">in</a>");
  sites_.Write("my site/about.htm",
               "<a href=\"../outside.htm\">up</a><a href=\"my page.htm\">in</a>");
  OpenRootDocument("about.htm");
  ASSERT_EQ((std::vector<std::string>{"about.htm", "outside.htm", "my page.htm"}), RowTexts());
  ClickRow(1);
  // The table is indexed by node, not by row, so the row number goes through Node() first.
  EXPECT_EQ(Validation::Broken, window_->table()[window_->rows().Node(1)].Validated);
  EXPECT_EQ(
      "Protocol: \nHost: \nLocation: " + sites_.Path() + "\n  *BROKEN*\noutside the data directory",
      Caption("lblDetailLocation"));
  // The sibling link stays inside the data directory, so its detail carries neither the broken
  // mark nor a reason. One refused link does not affect the next.
  ClickRow(2);
  EXPECT_EQ("Protocol: \nHost: \nLocation: " + SiteDirectory() + "\n",
            Caption("lblDetailLocation"));
}

TEST_F(MainWindowCommands, SearchMessagesAndTheLastSearchText) {
  OpenFixtureTree();
  // With the eight fixture rows this is row 7, which has nothing below it.
  const int32_t last = window_->rows().RowCount() - 1;
  QAction* search = Item("mnuFileSearch");

  // Started on the last item: nothing to search, nothing told.
  window_->rows().SetSelectedRow(last);
  ui_.AnswerInput("index", "Enter a String to Search for in the Link Tree");
  search->trigger();
  EXPECT_EQ(last, window_->rows().SelectedRow());
  // The only prompt is the input box itself; no message about the end of the list follows.
  ASSERT_EQ(1u, ui_.prompts.size());
  EXPECT_EQ("Search", ui_.prompts[0].title);
  EXPECT_EQ("", ui_.prompts[0].defaultText);

  // Found below, without regard to case; the entry is offered next time.
  window_->rows().SetSelectedRow(0);
  // The search begins below the selected row. From row 0 the root's own "index.htm" is passed
  // over, about.htm does not match, and row 2, "(R) index.htm", is the hit.
  ui_.AnswerInput("INDEX");
  search->trigger();
  EXPECT_EQ(2, window_->rows().SelectedRow());
  // The offered text is the entry of the first search, which is kept although that search moved
  // nothing.
  EXPECT_EQ("index", ui_.prompts.back().defaultText);
  EXPECT_EQ("INDEX", window_->lastSearchText());

  // Text only the selected item holds: the end of the list, no wrap.
  window_->rows().SetSelectedRow(1);
  // Two replies are queued because this search prompts twice: first for the text, then with the
  // message that quotes the entry.
  ui_.AnswerInput("about").Reply(Answer::Ok, "Encountered end of list, Search Complete on 'about'");
  search->trigger();
  EXPECT_EQ(1, window_->rows().SelectedRow());
  EXPECT_EQ("Search", ui_.prompts.back().title);
  EXPECT_EQ(MessageIcon::None, ui_.prompts.back().icon);

  // Cancel keeps an empty last search text.
  ui_.AnswerInput(std::nullopt);
  search->trigger();
  // Cancelling replaces the earlier "about" with an empty text, while the selection stays where it
  // was.
  EXPECT_EQ("", window_->lastSearchText());
  EXPECT_EQ(1, window_->rows().SelectedRow());
}

TEST_F(MainWindowCommands, SearchBringsARowOfACollapsedBranchIntoSight) {
  OpenFixtureTree();
  DoubleClickRow(1);  // collapses about.htm: its child row 2 is hidden
  ASSERT_FALSE(window_->rows().IsVisible(2));
  window_->rows().SetSelectedRow(1);
  // The only match below row 1 is the hidden row 2. Selecting it is not enough; it must also
  // become visible.
  ui_.AnswerInput("index.htm");
  Item("mnuFileSearch")->trigger();
  EXPECT_EQ(2, window_->rows().SelectedRow());
  EXPECT_TRUE(window_->rows().IsVisible(2));
}

TEST_F(MainWindowCommands, ModeItemNamesTheOtherMode) {
  auto* links = Control<QMenu>("mnuLinks");
  QAction* mode = Item("mnuLinkMode");
  ASSERT_EQ("Local", Caption("pnlLevelMode"));
  // The signal is emitted by hand in place of opening the menu, and before each look at the text,
  // since the item is named for the mode it would switch to.
  emit links->aboutToShow();
  EXPECT_EQ("&Allow Remote", mode->text());
  mode->trigger();
  EXPECT_EQ("Remote", Caption("pnlLevelMode"));
  EXPECT_FALSE(window_->preferences().localOnly);
  emit links->aboutToShow();
  EXPECT_EQ("&Local Only", mode->text());
  mode->trigger();
  EXPECT_EQ("Local", Caption("pnlLevelMode"));
  EXPECT_TRUE(window_->preferences().localOnly);
}

TEST_F(MainWindowCommands, StopIsClearedOnceTheInterruptedStatusIsShown) {
  // Yields are counted from here, so that those made before the traversal do not bring the press
  // forward.
  long yieldsAtStart = ui_.yields;
  auto* stop = Control<QToolButton>("cmdStop");
  bool pressed = false;
  // The handler runs in the middle of the traversal. It waits for more than six further yields and
  // a visible Stop button, so the press falls inside a running traversal, and the flag limits it
  // to one press.
  ui_.onYield = [&] {
    QCoreApplication::processEvents();
    if (!pressed && ui_.yields > yieldsAtStart + 6 && stop->isVisible()) {
      pressed = true;
      stop->click();
    }
  };
  OpenRootDocument("index.htm");
  ASSERT_TRUE(pressed);
  EXPECT_TRUE(HadStatus("Stopping..."));
  EXPECT_EQ(kInterrupted, window_->statusText());
  // The request must be cleared by the end, or it could still be pending when the next traversal
  // begins.
  EXPECT_FALSE(window_->traversal().StopRequested());
  // Fewer rows than the full fixture tree prove that the traversal was really cut short and not
  // just labelled as interrupted.
  EXPECT_LT(window_->rows().RowCount(), static_cast<int32_t>(kFixtureRows.size()));
  EXPECT_FALSE(stop->isVisible());
  EXPECT_FALSE(Item("mnuFileSearch")->isEnabled()) << "a stopped tree enables nothing";
  // Clicks show a node's detail again.
  ui_.onYield = [] { QCoreApplication::processEvents(); };
  ClickRow(0);
  EXPECT_EQ("Name: index.htm", Caption("lblDetailName"));
}

TEST_F(MainWindowCommands, NoSecondTraversalWhileOneRuns) {
  bool tried = false;
  ui_.onYield = [&] {
    QCoreApplication::processEvents();
    // The checks run once, at the first yield during which the window is busy.
    if (tried || !window_->isBusy()) return;
    tried = true;
    EXPECT_FALSE(Control<QListWidget>("filFileSel")->isEnabled());
    EXPECT_FALSE(Control<QToolButton>("cmdReLoad")->isEnabled());
    EXPECT_FALSE(Control<QMenu>("mnuFile")->menuAction()->isEnabled());
    // Help stays available during a traversal, while the File menu, the file list and Reload are
    // locked.
    EXPECT_TRUE(Control<QMenu>("mnuHelp")->menuAction()->isEnabled());
    EXPECT_TRUE(Control<QLabel>("lblLinksRead")->isVisible()) << "the count of links read";
    // Whatever still reaches the window starts nothing.
    auto* list = Control<QListWidget>("filFileSel");
    // The file list is disabled, so a real double click would not reach it. Emitting its signal
    // and calling the slot directly tests the window's own guard behind the disabled controls.
    emit list->itemDoubleClicked(list->findItems("about.htm", Qt::MatchExactly).front());
    window_->onTreeDoubleClicked();
  };
  // The helper compares all rows, so it would also notice if the attempts made in the middle had
  // disturbed the running traversal.
  OpenFixtureTree();
  // Without this check the test would pass even if the handler had never met a busy window.
  EXPECT_TRUE(tried);
  EXPECT_FALSE(Control<QLabel>("lblLinksRead")->isVisible());
}

TEST_F(MainWindowCommands, ClosingDuringATraversalStopsItThenCloses) {
  bool asked = false;
  ui_.onYield = [&] {
    QCoreApplication::processEvents();
    // Waiting for a second row makes sure that the close request arrives when part of the tree is
    // already built.
    if (!asked && window_->isBusy() && window_->rows().RowCount() > 1) {
      asked = true;
      window_->close();
      EXPECT_TRUE(window_->isVisible()) << "the traversal is stopped first";
    }
  };
  OpenRootDocument("index.htm");
  ASSERT_TRUE(asked);
  EXPECT_EQ(kInterrupted, window_->statusText());
  // The window may close only after control is back in the event loop, so the check is repeated
  // until it holds or times out.
  QTRY_VERIFY(!window_->isVisible());
}

TEST_F(MainWindowCommands, ToolbarHintsOnceATreeIsShownTheStopButtonsAlways) {
  // Earlier statuses are dropped so that an empty list means that these two hovers gave no hint.
  ui_.statuses.clear();
  Hover(Control<QToolButton>("cmdPrint"));
  Hover(Control<QWidget>("fraSelection"));
  EXPECT_TRUE(ui_.statuses.empty());
  Hover(Control<QToolButton>("cmdStop"));
  EXPECT_EQ("Stop the Remote File Fetch/Parse", ui_.LastStatus());

  OpenFixtureTree();
  struct Case {
    const char* control;
    const char* hint;
  };
  for (const Case& c :
       {Case{"cmdSnapshot", "Take Snapshot of Link Tree"},
        Case{"cmdPrint", "Print the Current Link Tree"}, Case{"cmdRunApp", "Open Mapped Editor"},
        Case{"cmdLinks", "Find Broken Links"}, Case{"cmdView", "Customize Preferences"},
        Case{"cmdReLoad", "Reload Current Root URL"},
        Case{"cmdBrowse", "Browse for a Data Directory"},
        Case{"fraSelection", "Selection Filter for Root URLs"}}) {
    Hover(Control<QWidget>(c.control));
    // The hint is checked twice: as the last status recorded and as the text that the window
    // itself reports.
    EXPECT_EQ(c.hint, ui_.LastStatus()) << c.control;
    EXPECT_EQ(c.hint, window_->statusText()) << c.control;
  }
}

TEST_F(MainWindowCommands, RightButtonShowsTheDetailOfTheRowItActsOn) {
  OpenFixtureTree();
  // Starting on the root makes the later selection of row 3 the work of the right button alone.
  ClickRow(0);
  auto* view = Control<QAbstractItemView>("outLinkTree");
  const QPoint missing = view->visualRect(view->model()->index(3, 0)).center();
  // The reply is prepared before the mouse events, because the message comes up while they are
  // being handled.
  ui_.Acknowledge("Link is Broken - Repair before Invoking Editor");
  // visualRect gives viewport coordinates, so the events go to the viewport and not to the view
  // around it.
  QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, missing);
  QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, missing);
  EXPECT_EQ(3, window_->rows().SelectedRow());
  EXPECT_EQ("Name: missing.htm", Caption("lblDetailName"));
  EXPECT_EQ("Link Tree [Level: 1 Item: 4/8]", Caption("lblLinkTree"));
}

TEST_F(MainWindowCommands, EditorRefusalsThroughTheWindow) {
  OpenFixtureTree();
  struct Case {
    int32_t row;
    const char* message;
  };
  for (const Case& c : {Case{3, "Link is Broken - Repair before Invoking Editor"},
                        Case{4, "Cannot Invoke Editor for a Mailto address"},
                        Case{7, "No Association for this File"}}) {
    SCOPED_TRACE(c.message);
    window_->rows().SetSelectedRow(c.row);
    ui_.Acknowledge(c.message);
    // The slot acts on the selected row, so no mouse position is needed here.
    window_->onTreeRightClicked();
    EXPECT_EQ("Webtrail", ui_.prompts.back().title);
    EXPECT_EQ(MessageIcon::Stop, ui_.prompts.back().icon);
  }
  // A remote link while remote access is off: the status and a beep only.
  const size_t prompts = ui_.prompts.size();
  window_->rows().SetSelectedRow(5);
  Item("mnuInvokeMapped")->trigger();
  EXPECT_EQ("Activate Remote Link Access to Traverse a Remote Link", window_->statusText());
  // The counter covers the whole test, so one beep also means that the three refusals above made
  // none.
  EXPECT_EQ(1, ui_.beeps);
  EXPECT_EQ(prompts, ui_.prompts.size());
}

TEST_F(MainWindowCommands, StartedEditorGetsThePathWithABlankAsOneArgument) {
  // The script writes its argument count and then each argument on a line of its own to args.out
  // in its own folder. A path split at its blank would give a count above 1.
  const std::string editor =
      sites_.Write("tools/edit",
                   "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; }"
                   " > \"$(dirname \"$0\")/args.out\"\n");
  ASSERT_EQ(0, ::chmod(editor.c_str(), 0755));
  OpenFixtureTree();
  ASSERT_TRUE(window_->extensionMap().AddRow({"htm", editor, ""}));
  window_->rows().SetSelectedRow(6);  // "my%20page.htm", the file "my page.htm"
  Control<QToolButton>("cmdRunApp")->click();
  std::string out;
  // The editor runs as a separate process, so its output is polled: up to 300 waits of 10 ms,
  // about three seconds, ending at the first text read.
  for (int i = 0; i < 300 && out.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    out = sites_.Read("tools/args.out");
  }
  EXPECT_EQ("1\n" + SiteDirectory() + "my page.htm\n", out);
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(MainWindowCommands, PrintToAPdfFileHoldsTheHeaderAndTheRows) {
  OpenFixtureTree();
  const std::string pdf = current_.Path() + "tree.pdf";
  // The output file is chosen before the click, so the print command already has its target.
  window_->printers().choosePdfFile(pdf);
  Control<QToolButton>("cmdPrint")->click();
  EXPECT_EQ("Done Printing Link Tree...", window_->statusText());
  const velquin::testing::ProgramRun run = velquin::testing::ReadPdfText(pdf, {"-layout"});
  // The text extraction must have succeeded first; otherwise its failure would look like missing
  // text in the print.
  ASSERT_EQ(0, run.status) << run.err;
  const std::string& printed = run.out;
  EXPECT_NE(std::string::npos, printed.find("Link Tree " + SiteDirectory() + "index.htm"))
      << printed;
  EXPECT_NE(std::string::npos, printed.find("Total Number of Objects: 8")) << printed;
  for (const char* row : {"about.htm", "missing.htm", "[news.htm]", "pic.gif"})
    EXPECT_NE(std::string::npos, printed.find(row)) << row;
}

TEST_F(MainWindowCommands, EditedDirectoryClearsTheTreeAChosenOneDoesNot) {
  OpenFixtureTree();
  auto* combo = Control<QComboBox>("cbxDataDirectory");
  combo->addItem(ToQString(SiteDirectory()));
  // The added entry names the directory already in use. The signal is emitted by hand as if the
  // user had picked it from the list.
  emit combo->activated(1);
  EXPECT_EQ(kFixtureRows, RowTexts()) << "choosing from the list keeps the tree";

  combo->lineEdit()->clear();
  // The path is typed key by key, so the window passes through partial paths; the checks apply to
  // the complete one.
  QTest::keyClicks(combo->lineEdit(), ToQString(sites_.Path()));
  EXPECT_EQ(0, window_->rows().RowCount());
  EXPECT_EQ(sites_.Path(), window_->dataDirectory());
  EXPECT_TRUE(FileListEntries().empty()) << "no HTML document in the parent folder";
  // With all files admitted, the site's own folder is the entry that could wrongly appear here.
  Control<QRadioButton>("optALLFiles")->click();
  EXPECT_TRUE(FileListEntries().empty()) << "folders are not files";
}

TEST_F(MainWindowCommands, AllFilesFilterListsEveryFile) {
  Control<QRadioButton>("optALLFiles")->click();
  EXPECT_FALSE(Control<QRadioButton>("optHTML")->isChecked());
  // The order ignores case: INDEX2.HTML stands between index.htm and "my page.htm", where a plain
  // byte comparison would put it first. The last two names are there only because the HTML filter
  // is off.
  EXPECT_EQ((std::vector<std::string>{"about.htm", "index.htm", "INDEX2.HTML", "my page.htm",
                                      "notes.txt", "pic.gif"}),
            FileListEntries());
}

TEST_F(MainWindowCommands, MenuItemsAndButtonsOpenTheirDialogs) {
  OpenFixtureTree();
  struct Case {
    const char* control;
    const char* command;
  };
  for (const Case& c :
       {Case{"mnuPreferences", "preferences"}, Case{"cmdView", "preferences"},
        Case{"mnuEdtMappings", "mappings"}, Case{"mnuRestore", "restoreSettings"},
        Case{"mnuSaveSettings", "saveSettings"}, Case{"mnuFindBroken", "findBroken"},
        Case{"cmdLinks", "findBroken"}, Case{"mnuRepairBroken", "repairBroken"},
        Case{"mnuLinkChange", "changeReference"}, Case{"mnuSnapTake", "takeSnapshot"},
        Case{"cmdSnapshot", "takeSnapshot"}, Case{"mnuSnapRecall", "recallSnapshot"},
        Case{"mnuSnapCompare", "comparePictures"}, Case{"cmdBrowse", "browseDirectory"}}) {
    // Cleared for each control, so that the comparison below proves exactly one command, run once,
    // by this control.
    commandsRun_.clear();
    // The lookup uses the common base class because the list mixes menu actions and buttons; the
    // casts below then choose between trigger and click.
    QObject* control = window_->findChild<QObject*>(QString::fromLatin1(c.control));
    ASSERT_NE(nullptr, control) << c.control;
    if (auto* action = qobject_cast<QAction*>(control)) {
      // Triggering a disabled action does nothing, so this check separates a disabled item from
      // one wired to the wrong command.
      ASSERT_TRUE(action->isEnabled()) << c.control;
      action->trigger();
    } else {
      auto* button = qobject_cast<QAbstractButton*>(control);
      ASSERT_NE(nullptr, button) << c.control;
      ASSERT_TRUE(button->isEnabled()) << c.control;
      button->click();
    }
    EXPECT_EQ(std::vector<std::string>{c.command}, commandsRun_) << c.control;
    // The count of the change run before: none yet.
    if (std::string(c.control) == "mnuLinkChange") {
      EXPECT_EQ("Changed 0 Link References", window_->statusText());
    }
  }
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(MainWindowCommands, ToolbarCommandsGiveTheKeyboardBackToTheTree) {
  OpenFixtureTree();
  window_->activateWindow();
  // A widget has the keyboard focus only while its window is active, so without this wait the
  // focus checks could fail for no fault of the commands.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QWidget* tree = Control<QWidget>("outLinkTree");
  auto* combo = Control<QComboBox>("cbxDataDirectory");
  for (const char* name : {"cmdView", "cmdSnapshot", "cmdLinks", "cmdReLoad"}) {
    // Focus is moved away before each command, so finding it on the tree afterwards is due to that
    // command and not to the one before.
    combo->setFocus();
    ASSERT_TRUE(combo->hasFocus());
    Control<QAbstractButton>(name)->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(tree->hasFocus()) << name;
  }
  // Browse keeps the keyboard where it was.
  combo->setFocus();
  Control<QAbstractButton>("cmdBrowse")->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(combo->hasFocus());
}

TEST_F(MainWindowCommands, AboutShowsTheProgramsTitleLineAndIcon) {
  QString title, appTitle;
  bool icon = false;
  // The trigger below returns only after the box is closed. The timer must therefore be set first,
  // so that its function runs in the box's own event loop.
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("frmLAbout", box->objectName());
    // The texts are copied out while the box exists, since it is gone by the time they are
    // compared.
    title = box->windowTitle();
    appTitle = box->findChild<QLabel*>("lblAppTitle")->text();
    icon = !box->findChild<QLabel*>("picAbout")->pixmap().isNull();
    box->findChild<QAbstractButton*>("cmdOK")->click();
  });
  Item("mnuHelpAbout")->trigger();
  EXPECT_EQ("About Webtrail", title);
  EXPECT_EQ("Velquin Webtrail Version 1.2", appTitle);
  EXPECT_TRUE(icon);
  EXPECT_EQ(nullptr, window_->findChild<QWidget*>("frmLAbout")) << "unloaded once closed";
}

// Uses the base fixture directly, because the window must be built with its own set of services: a
// preferences command and no other.
TEST_F(MainWindowTest, CommandsWithoutTheirDialogStayDisabled) {
  PutExporterMarker();
  WriteMappings(SiteDirectory());
  MainWindowServices services;
  int opened = 0;
  services.commands.preferences = [&](MainWindow&) { ++opened; };
  MakeWindow(services, false);
  ASSERT_TRUE(window_->startUp());
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  // Looks up a control of either kind and reports whether it is enabled. A name that is not found
  // fails the test and counts as disabled.
  auto enabled = [this](const char* name) {
    QObject* control = window_->findChild<QObject*>(QString::fromLatin1(name));
    EXPECT_NE(nullptr, control) << name;
    if (auto* action = qobject_cast<QAction*>(control)) return action->isEnabled();
    if (auto* widget = qobject_cast<QWidget*>(control)) return widget->isEnabled();
    return false;
  };
  // Print setup is enabled although no command was supplied for it, so it does not depend on this
  // set.
  for (const char* name : {"cmdView", "mnuPreferences", "mnuPrintSetup"})
    EXPECT_TRUE(enabled(name)) << name;
  for (const char* name : {"mnuEdtMappings", "mnuRestore", "mnuSaveSettings", "mnuSnapRecall",
                           "mnuSnapCompare", "cmdLinks", "cmdSnapshot", "cmdBrowse"})
    EXPECT_FALSE(enabled(name)) << name;
  Control<QToolButton>("cmdView")->click();
  EXPECT_EQ(1, opened);
  EXPECT_TRUE(ui_.prompts.empty());

  // A tree enables its own items, but not those of a missing dialog, and
  // the end of a traversal does not enable them either.
  OpenRootDocument("index.htm");
  ASSERT_EQ(kFixtureRows, RowTexts());
  for (const char* name : {"mnuFileSearch", "mnuFilePrint", "cmdView", "cmdReLoad"})
    EXPECT_TRUE(enabled(name)) << name;
  // These need both a tree and their command. The tree is there now, so what keeps them disabled
  // is the absent command.
  for (const char* name : {"mnuFindBroken", "mnuRepairBroken", "mnuLinkChange", "mnuSnapTake",
                           "cmdLinks", "cmdSnapshot", "cmdBrowse"})
    EXPECT_FALSE(enabled(name)) << name;
}

}  // namespace
}  // namespace velquin::webtrail::testing
