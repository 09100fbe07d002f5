// The change-reference dialogs on a real document tree: frmChange with its
// scopes and its run, frmChangeSel in both modes, frmCheckLink building the
// new reference, the run's windows, and frmDirSel for the data directory.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include "platform/qt/qt_text.h"
#include "platform/qt/qt_user_interaction.h"
#include "platform/testing/clipped_texts.h"
#include "platform/testing/find_control.h"
#include "platform/testing/modal_window.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "platform/twips.h"
#include "webtrail/desktop/help/webtrail_help.h"
#include "webtrail/dialogs/change_editor_window.h"
#include "webtrail/dialogs/change_reference_dialog.h"
#include "webtrail/dialogs/change_selection_dialog.h"
#include "webtrail/dialogs/check_link_dialog.h"
#include "webtrail/dialogs/data_directory_dialog.h"
#include "webtrail/dialogs/directory_list.h"
#include "webtrail/dialogs/file_list.h"
#include "webtrail/dialogs/reference_change_windows.h"
#include "webtrail/engine/references/reference_change_scope.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::Control;
using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;
using velquin::testing::WhenModalShown;

// The closing messages of a run, compared word for word with what the run tells.
constexpr const char* kNoChange = "No Change made!";
constexpr const char* kChangedOne =
    "Changed 1 Link Reference(s).  Click on Reload Button to Display Changed References.";

// A label may hold its text in another form than the one read, as with the paths that wrap after a
// slash. TextAsRead gives the plain text, so the tests can compare it with a path.
std::string Text(const QLabel* label) {
  return FromQString(velquin::testing::TextAsRead(label->text()));
}
std::string Text(const QLineEdit* box) { return FromQString(box->text()); }

// ---- frmCheckLink

class CheckLinkTest : public ::testing::Test {
 protected:
  // Two places hold the moved page, one below the document's folder and one beside it.
  // www/A/page.htm, the place the old link names, is not written.
  CheckLinkTest() {
    tmp_.Write("www/A/x.htm", "x");
    tmp_.Write("www/A/NEW/page.htm", "moved");
    tmp_.Write("www/OTHER/page.htm", "moved");
  }
  // In order: the document searched, the link found in it, the place that link leads to, and the
  // place proposed instead. The proposed file exists, so Change It succeeds unless a test types
  // another target.
  LinkChangeQuestion Question(const std::string& foundLink) const {
    return {tmp_.Path() + "www/A/x.htm", foundLink, tmp_.Path() + "www/A/page.htm",
            tmp_.Path() + "www/A/NEW/page.htm"};
  }

  TempDir tmp_;
  ScriptedInteraction ui_;
};

TEST_F(CheckLinkTest, ShowsTheQuestion) {
  const LinkChangeQuestion question = Question("<a href=\"page.htm\" >");
  CheckLinkDialog dialog(ui_, question);
  EXPECT_EQ("frmCheckLink", dialog.objectName());
  EXPECT_EQ("Change Link Reference", dialog.windowTitle());
  EXPECT_EQ(question.document, Text(Control<QLabel>(dialog, "lblFound")));
  EXPECT_EQ(question.foundLink, Text(Control<QLabel>(dialog, "lblFoundLink")));
  EXPECT_EQ(question.matchedTarget, Text(Control<QLabel>(dialog, "lblMatchedLoc")));
  EXPECT_EQ(question.proposedTarget, Text(Control<QLineEdit>(dialog, "txtChangeTo")));
  EXPECT_EQ("&Change It", Control<QPushButton>(dialog, "cmdOK")->text());
  EXPECT_EQ("&Skip", Control<QPushButton>(dialog, "cmdSkip")->text());
  EXPECT_EQ("Ca&ncel Change ", Control<QPushButton>(dialog, "Command3")->text());
  EXPECT_GE(dialog.width(), TwipsToPixels(7080) - TwipsToPixels(400));
  EXPECT_GE(Control<QLineEdit>(dialog, "txtChangeTo")->width(), TwipsToPixels(6495));
  EXPECT_LT(Control<QLabel>(dialog, "lblMatchedLoc")->geometry().bottom(),
            Control<QLineEdit>(dialog, "txtChangeTo")->y());
}

TEST_F(CheckLinkTest, AScreenReaderHearsWhatTheQuestionIsAbout) {
  // Each value label is named by its value; its caption describes it.
  const LinkChangeQuestion question = Question("<a href=\"page.htm\" >");
  CheckLinkDialog dialog(ui_, question);
  const struct {
    const char* label;
    std::string value;
    const char* caption;
  } labels[] = {{"lblFound", question.document, "Document"},
                {"lblFoundLink", question.foundLink, "Link found"},
                {"lblMatchedLoc", question.matchedTarget, "Matching location"}};
  for (const auto& l : labels) {
    QAccessibleInterface* label =
        QAccessible::queryAccessibleInterface(Control<QLabel>(dialog, l.label));
    // The lines below use the pointer, so a missing interface has to end the test here.
    ASSERT_NE(nullptr, label) << l.label;
    EXPECT_EQ(l.value, label->text(QAccessible::Name).toStdString()) << l.label;
    EXPECT_EQ(l.caption, label->text(QAccessible::Description).toStdString()) << l.label;
  }
}

// A path too long for its label wraps after a "/", never at the hyphen or
// blank of a folder's name; a screen reader hears it whole.
TEST_F(CheckLinkTest, APathWrapsAfterASlashOnly) {
  const LinkChangeQuestion question = {
      "/home/web-master/public pages/annual-report/2024/x.htm", "<a href=\"page.htm\" >",
      "/home/web-master/public pages/annual-report/page.htm", "/home/web-master/NEW/page.htm"};
  CheckLinkDialog dialog(ui_, question);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* document = Control<QLabel>(dialog, "lblFound");
  // The path's last line ends in "x.htm", so the check for a closing "/" holds only because
  // WrappedLines gives the lines that were broken and leaves out the last. A path that fits on one
  // line would therefore give an empty list, which is why that is checked first.
  const QStringList wrapped = velquin::testing::WrappedLines(*document);
  EXPECT_FALSE(wrapped.empty()) << "the document takes more than one line";
  for (const QString& line : wrapped) EXPECT_TRUE(line.endsWith('/')) << FromQString(line);
  EXPECT_EQ(question.document, FromQString(document->accessibleName()));
  // The wrapping must not leak into the path: the label's text, read back, equals the document's
  // name character for character.
  EXPECT_EQ(question.document, Text(document));
  EXPECT_EQ(question.matchedTarget,
            FromQString(Control<QLabel>(dialog, "lblMatchedLoc")->accessibleName()));
}

TEST_F(CheckLinkTest, ChangeItPointsTheLinksOwnValueAtTheTarget) {
  struct Case {
    const char* foundLink;
    const char* target;  // below the temporary directory
    const char* reference;
    const char* changedLink;
  };
  const Case cases[] = {
      {"<a href=\"page.htm\" >", "www/A/NEW/page.htm", "NEW/page.htm",
       "<a href=\"NEW/page.htm\" >"},
      // A sibling folder is reached through "..", not from the server's top.
      {"<a href=\"page.htm\" >", "www/OTHER/page.htm", "../OTHER/page.htm",
       "<a href=\"../OTHER/page.htm\" >"},
      // Only the link's value changes, quoted or not.
      {"<A HREF=page.htm TARGET=\"_top\" >", "www/A/NEW/page.htm", "NEW/page.htm",
       "<A HREF=NEW/page.htm TARGET=\"_top\" >"},
      {"<img alt=\"a\" src=\"page.htm#top\" >", "www/A/NEW/page.htm", "NEW/page.htm",
       "<img alt=\"a\" src=\"NEW/page.htm#top\" >"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foundLink + std::string(" to ") + c.target);
    CheckLinkDialog dialog(ui_, Question(c.foundLink));
    Control<QLineEdit>(dialog, "txtChangeTo")->setText(ToQString(tmp_.Path() + c.target));
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    // After Change It the answer carries the bare reference, while the text box changes from the
    // target's path to the whole rewritten link. In the last case the reference is "NEW/page.htm",
    // and "#top" stays in the link without being part of the reference.
    EXPECT_EQ(LinkChangeAnswer::Kind::Change, dialog.answer().kind);
    EXPECT_EQ(c.reference, dialog.answer().newReference);
    EXPECT_EQ(c.changedLink, Text(Control<QLineEdit>(dialog, "txtChangeTo")));
  }
}

TEST_F(CheckLinkTest, ChangeItWithoutTheTargetFileIsToldAndStays) {
  struct Case {
    std::string target;
    std::string message;
  };
  // There are two kinds of failure. With a folder that exists, a missing file, a folder in place
  // of a file and an empty name are each told as not existing. When the part before the last "/"
  // is no folder, either missing or a file such as x.htm, error 76 is told instead.
  const Case cases[] = {
      {tmp_.Path() + "www/A/NEW/gone.htm",
       tmp_.Path() + "www/A/NEW/gone.htm: File does not exist!"},
      {tmp_.Path() + "www/A/NEW", tmp_.Path() + "www/A/NEW: File does not exist!"},
      {"", ": File does not exist!"},
      {tmp_.Path() + "www/NOWHERE/page.htm", "76: File/Path name is not 8.3 format!"},
      {tmp_.Path() + "www/A/x.htm/page.htm", "76: File/Path name is not 8.3 format!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    CheckLinkDialog dialog(ui_, Question("<a href=\"page.htm\" >"));
    Control<QLineEdit>(dialog, "txtChangeTo")->setText(ToQString(c.target));
    // The reply is scripted before the click because the message comes up, and wants its answer,
    // while the click is still being handled.
    ui_.Acknowledge(c.message);
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ("Change Reference", ui_.prompts.back().title);
    EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts.back().icon);
    // A result of 0 means that neither accept nor reject has ended the dialog. Its answer still
    // reads as CancelRun, so a window that goes away without a choice ends the run.
    EXPECT_EQ(0, dialog.result()) << "the window stays";
    EXPECT_EQ(c.target, Text(Control<QLineEdit>(dialog, "txtChangeTo")));
    EXPECT_EQ(LinkChangeAnswer::Kind::CancelRun, dialog.answer().kind);
  }
}

TEST_F(CheckLinkTest, SkipCancelAndTheCloseBox) {
  const std::string found = "<a href=\"page.htm\" >";
  {
    CheckLinkDialog dialog(ui_, Question(found));
    // The text box tells the outcomes apart as well: Skip leaves the link unchanged in it, while
    // Cancel and the close box empty it.
    Control<QPushButton>(dialog, "cmdSkip")->click();
    EXPECT_EQ(LinkChangeAnswer::Kind::Skip, dialog.answer().kind);
    EXPECT_EQ(found, Text(Control<QLineEdit>(dialog, "txtChangeTo")));
  }
  {
    CheckLinkDialog dialog(ui_, Question(found));
    Control<QPushButton>(dialog, "Command3")->click();
    EXPECT_EQ(LinkChangeAnswer::Kind::CancelRun, dialog.answer().kind);
    EXPECT_EQ("", Text(Control<QLineEdit>(dialog, "txtChangeTo")));
  }
  {
    CheckLinkDialog dialog(ui_, Question(found));
    // ask() returns only after the dialog is finished, so the closing is arranged before it is
    // called.
    WhenModalShown("frmCheckLink", [](QWidget* modal) { modal->close(); });
    EXPECT_EQ(LinkChangeAnswer::Kind::CancelRun, dialog.ask().kind);
    EXPECT_EQ("", Text(Control<QLineEdit>(dialog, "txtChangeTo")));
  }
}

// ---- frmChangeSel

class ChangeSelectionTest : public ::testing::Test {
 protected:
  // Of the files directly in www, A.HTML and b.htm count as documents and notes.txt does not. The
  // folder sub has one document of its own, and empty has a file but no document.
  ChangeSelectionTest() {
    for (const char* name :
         {"www/b.htm", "www/A.HTML", "www/notes.txt", "www/sub/c.htm", "www/empty/readme.txt"})
      tmp_.Write(name, "x");
  }
  // Without a closing slash, as the dialog shows its folder; the tests add the slash where they
  // pass a starting directory.
  std::string Www() const { return tmp_.Path() + "www"; }

  TempDir tmp_;
  ScriptedInteraction ui_;
};

TEST_F(ChangeSelectionTest, FileModeTakesTheClickedFile) {
  ChangeSelectionDialog dialog(ui_, SelectionMode::ByFile, "Changing Reference: \nold To \nnew",
                               Www() + "/");
  EXPECT_EQ("frmChangeSel", dialog.objectName());
  EXPECT_EQ("Search By File", dialog.windowTitle());
  EXPECT_EQ("Changing Reference: \nold To \nnew", Text(Control<QLabel>(dialog, "lblHelpText")));
  EXPECT_TRUE(Control<QLabel>(dialog, "lblFileLabel")->isVisibleTo(&dialog));
  EXPECT_FALSE(Control<QLabel>(dialog, "lblDirLabel")->isVisibleTo(&dialog));
  EXPECT_TRUE(Control<FileList>(dialog, "filFileSel")->isEnabled());
  EXPECT_EQ(Www(), Control<DirectoryList>(dialog, "dirDirectory")->path());
  // A.HTML and b.htm: the ending is matched without regard to case, and notes.txt is left out.
  ASSERT_EQ(2, Control<FileList>(dialog, "filFileSel")->count());
  EXPECT_EQ("", Text(Control<QLabel>(dialog, "lblSelected")));

  // No file has been clicked yet, so OK must tell the user and leave the dialog open, although the
  // folder does hold documents.
  ui_.Acknowledge("Please Select a File to Apply the Link Reference Changes");
  Control<QPushButton>(dialog, "cmdOK")->click();
  EXPECT_EQ("Change Reference", ui_.prompts.back().title);
  EXPECT_EQ(0, dialog.result());

  FileList* files = Control<FileList>(dialog, "filFileSel");
  // The signal is sent directly in place of a mouse click. Item 1 is b.htm, since A.HTML comes
  // first.
  emit files->itemClicked(files->item(1));
  EXPECT_EQ("b.htm", Text(Control<QLabel>(dialog, "lblSelected")));
  // A file chosen in one folder is no file of another.
  Control<DirectoryList>(dialog, "dirDirectory")->setPath(Www() + "/sub");
  EXPECT_EQ("", Text(Control<QLabel>(dialog, "lblSelected")));
  // The list was filled again for the new folder, so item 0 is now c.htm, and files() joins it to
  // that folder instead of the one the dialog started in.
  emit files->itemClicked(files->item(0));
  EXPECT_EQ("c.htm", Text(Control<QLabel>(dialog, "lblSelected")));
  Control<QPushButton>(dialog, "cmdOK")->click();
  EXPECT_EQ(QDialog::Accepted, dialog.result());
  EXPECT_EQ(std::vector<std::string>{Www() + "/sub/c.htm"}, dialog.files());
}

TEST_F(ChangeSelectionTest, DirectoryModeTakesTheFoldersDocuments) {
  ChangeSelectionDialog dialog(ui_, SelectionMode::ByDirectory, "d", Www() + "/");
  EXPECT_EQ("Search Files in a Directory", dialog.windowTitle());
  EXPECT_FALSE(Control<QLabel>(dialog, "lblFileLabel")->isVisibleTo(&dialog));
  EXPECT_TRUE(Control<QLabel>(dialog, "lblDirLabel")->isVisibleTo(&dialog));
  EXPECT_FALSE(Control<FileList>(dialog, "filFileSel")->isEnabled());
  // In this mode the folder counts as selected from the start, so OK works without a click.
  EXPECT_EQ(Www(), Text(Control<QLabel>(dialog, "lblSelected")));
  Control<QPushButton>(dialog, "cmdOK")->click();
  // Both documents of the folder come back in the list's order; sub/c.htm is absent because
  // folders below are not entered.
  EXPECT_EQ((std::vector<std::string>{Www() + "/A.HTML", Www() + "/b.htm"}), dialog.files());

  ChangeSelectionDialog empty(ui_, SelectionMode::ByDirectory, "d", Www() + "/");
  Control<DirectoryList>(empty, "dirDirectory")->setPath(Www() + "/empty");
  EXPECT_EQ(Www() + "/empty", Text(Control<QLabel>(empty, "lblSelected")));
  Control<QPushButton>(empty, "cmdOK")->click();
  // A folder without documents is still a valid choice: the dialog is accepted with an empty list,
  // and nothing is told.
  EXPECT_EQ(QDialog::Accepted, empty.result());
  EXPECT_TRUE(empty.files().empty());
}

TEST_F(ChangeSelectionTest, DirectoryModeWithoutAFolderIsTold) {
  ChangeSelectionDialog dialog(ui_, SelectionMode::ByDirectory, "d", tmp_.Path() + "gone/");
  // The starting folder does not exist, so nothing is selected, and OK must refuse as it does
  // without a file in file mode.
  EXPECT_EQ("", Text(Control<QLabel>(dialog, "lblSelected")));
  ui_.Acknowledge("Please Select a Directory to Apply the Link Reference Changes");
  Control<QPushButton>(dialog, "cmdOK")->click();
  EXPECT_EQ(0, dialog.result());
}

TEST_F(ChangeSelectionTest, CancelAndTheCloseBoxChooseNothing) {
  for (bool closeBox : {false, true}) {
    ChangeSelectionDialog dialog(ui_, SelectionMode::ByDirectory, "d", Www() + "/");
    WhenModalShown("frmChangeSel", [closeBox](QWidget* modal) {
      if (closeBox) {
        modal->close();
      } else {
        modal->findChild<QPushButton*>("cmdCancel")->click();
      }
    });
    // Both ways out give no value at all, which differs from the empty list of an accepted folder
    // without documents.
    EXPECT_FALSE(dialog.choose().has_value());
  }
}

// ---- frmChange and its run

// A site www/ with index.htm linking to sub/page.htm, and a tree of it.
class ChangeReferenceTest : public ::testing::Test {
 protected:
  // The nodes get their numbers in the order of the calls: 0 is index.htm, the root; 1 is
  // sub/page.htm and 2 is other.htm, both below it; 3 is index.htm again, below other.htm. The
  // repeat matters for the tree scope, where four rows stand for three documents. Tests that add
  // rows of their own start at node 4.
  ChangeReferenceTest() {
    tmp_.Write("www/index.htm", "<p><a href=\"sub/page.htm\" class=x>page</a>\n");
    tmp_.Write("www/other.htm", "<a href=\"index.htm\">home</a>\n");
    tmp_.Write("www/sub/page.htm", "moved away");
    tmp_.Write("www/new/page.htm", "moved here");
    table_.Reset();
    Add(Www(), "index.htm", -1);
    Add(Www() + "sub/", "page.htm", 0);
    Add(Www(), "other.htm", 0);
    Add(Www(), "index.htm", 2);
    main_.setGeometry(100, 80, 800, 600);
    main_.show();
  }
  // Ends with a slash, unlike the function of the same name in ChangeSelectionTest, so names are
  // appended directly. The dialog shows folders without that slash, hence the comparisons with
  // tmp_.Path() + "www".
  std::string Www() const { return tmp_.Path() + "www/"; }
  // Adds one node to the table and one row to the outline and ties them together. parent is a node
  // number, -1 for a root.
  void Add(const std::string& location, const std::string& name, int32_t parent) {
    // Node 0 is there after Reset(), so the first row takes it without AddNode(). Each later row
    // makes room first and then checks that AddNode() hands out the number expected, since the
    // tests name nodes by number.
    const int32_t node = rows_.RowCount() == 0 ? 0 : table_.HighestNode() + 1;
    if (node > 0) {
      EXPECT_EQ(TableRoom::Free, table_.EnsureCapacity(node));
      EXPECT_EQ(node, table_.AddNode());
    }
    table_[node].Location = location;
    table_[node].Name = name;
    table_[node].Parent = parent;
    rows_.SetNode(rows_.AddRow(name), node);
  }

  TempDir tmp_;
  ScriptedInteraction ui_;
  LinkTable table_;
  OutlineRows rows_;
  QWidget main_;
  // The dialog is a child of main_, which deletes it; the QPointer owns nothing and turns null
  // when the dialog goes. The initializer runs before the constructor's body, so the dialog is
  // built while the table and rows are still empty. main_ is declared after ui_, table_ and rows_,
  // so it is destroyed, and the dialog with it, while those still exist.
  QPointer<ChangeReferenceDialog> dialog_ = new ChangeReferenceDialog(ui_, table_, rows_, &main_);
};

TEST_F(ChangeReferenceTest, OpensFilledForTheLink) {
  // Node 1 is sub/page.htm: its own folder becomes the old location, while the new one starts at
  // www, where its parent index.htm lies.
  ASSERT_TRUE(dialog_->openFor(1, Www()));
  EXPECT_EQ("frmChange", dialog_->objectName());
  EXPECT_EQ("Change Link Reference", dialog_->windowTitle());
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_FALSE(dialog_->isModal());
  // The design's size at least: it grows where its controls need more.
  EXPECT_GE(dialog_->width(), TwipsToPixels(8040));
  EXPECT_GE(dialog_->height(), TwipsToPixels(5955));
  EXPECT_EQ(main_.frameGeometry().topLeft() + QPoint(TwipsToPixels(200), TwipsToPixels(200)),
            dialog_->frameGeometry().topLeft());
  EXPECT_EQ("page.htm", Text(Control<QLabel>(*dialog_, "lblLinkFilename")));
  EXPECT_EQ(Www() + "sub", Text(Control<QLineEdit>(*dialog_, "txtOldReference")));
  // The new location starts at the directory of the document that links to it.
  EXPECT_EQ(tmp_.Path() + "www", Control<DirectoryList>(*dialog_, "dirDirectory")->path());
  EXPECT_EQ(tmp_.Path() + "www", Text(Control<QLineEdit>(*dialog_, "txtNewReference")));
  EXPECT_TRUE(Control<QRadioButton>(*dialog_, "optByFile")->isChecked());
  EXPECT_TRUE(Control<QPushButton>(*dialog_, "cmdOK")->isEnabled());

  // A change of the folder list is the new location; an empty one cannot be taken.
  Control<DirectoryList>(*dialog_, "dirDirectory")->setPath(Www() + "new");
  EXPECT_EQ(Www() + "new", Text(Control<QLineEdit>(*dialog_, "txtNewReference")));
  Control<QLineEdit>(*dialog_, "txtNewReference")->clear();
  EXPECT_FALSE(Control<QPushButton>(*dialog_, "cmdOK")->isEnabled());
  Control<QLineEdit>(*dialog_, "txtNewReference")->setText("x");
  EXPECT_TRUE(Control<QPushButton>(*dialog_, "cmdOK")->isEnabled());

  // Opened again, for the root, it is filled anew: the data directory.
  Control<QRadioButton>(*dialog_, "optByCurrent")->setChecked(true);
  // The root has no document that links to it, so the new location comes from the second argument.
  // Passing sub/ here instead of www/ makes the two sources distinguishable.
  ASSERT_TRUE(dialog_->openFor(0, Www() + "sub/"));
  EXPECT_EQ(Www() + "sub", Text(Control<QLineEdit>(*dialog_, "txtNewReference")));
  EXPECT_EQ("index.htm", Text(Control<QLabel>(*dialog_, "lblLinkFilename")));
  EXPECT_EQ(tmp_.Path() + "www", Text(Control<QLineEdit>(*dialog_, "txtOldReference")));
  EXPECT_TRUE(Control<QRadioButton>(*dialog_, "optByFile")->isChecked());

  Control<QPushButton>(*dialog_, "cmdCancel")->click();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_FALSE(dialog_.isNull()) << "Cancel hides it";
}

TEST_F(ChangeReferenceTest, ActivatedAgainItTakesTheLinkSelectedMeanwhile) {
  int32_t selected = 1;
  // The source captures the number by reference, so each assignment to selected below acts like a
  // new selection in the tree.
  dialog_->setSelectionSource([&] { return LinkSelection{selected, Www()}; });
  ASSERT_TRUE(dialog_->openFor(1, Www()));
  Control<QLineEdit>(*dialog_, "txtNewReference")->setText(ToQString(Www() + "new"));
  Control<QRadioButton>(*dialog_, "optByDir")->setChecked(true);
  // Sent by hand, since whether a window is really activated depends on the window manager. The
  // one event object serves all three steps.
  QEvent activate(QEvent::WindowActivate);

  // The same link: what the user has chosen stays.
  QApplication::sendEvent(dialog_, &activate);
  EXPECT_EQ(Www() + "new", Text(Control<QLineEdit>(*dialog_, "txtNewReference")));
  EXPECT_TRUE(Control<QRadioButton>(*dialog_, "optByDir")->isChecked());

  // Another link: filled anew for it.
  selected = 2;
  QApplication::sendEvent(dialog_, &activate);
  EXPECT_EQ("other.htm", Text(Control<QLabel>(*dialog_, "lblLinkFilename")));
  EXPECT_EQ(tmp_.Path() + "www", Text(Control<QLineEdit>(*dialog_, "txtOldReference")));
  EXPECT_EQ(tmp_.Path() + "www", Text(Control<QLineEdit>(*dialog_, "txtNewReference")));
  EXPECT_TRUE(Control<QRadioButton>(*dialog_, "optByFile")->isChecked());

  // Nothing selected: it stays as it is.
  selected = -1;
  // A scope other than the default is set first; were the dialog filled again, it would jump back
  // to optByFile and the last check would fail.
  Control<QRadioButton>(*dialog_, "optByCurrent")->setChecked(true);
  QApplication::sendEvent(dialog_, &activate);
  EXPECT_EQ("other.htm", Text(Control<QLabel>(*dialog_, "lblLinkFilename")));
  EXPECT_TRUE(Control<QRadioButton>(*dialog_, "optByCurrent")->isChecked());
}

TEST_F(ChangeReferenceTest, NewLocationMustExistUnderTheDataDirectory) {
  tmp_.Write("outside/page.htm", "x");
  ASSERT_TRUE(dialog_->openFor(1, Www()));
  // Reaching this prompt fails the test: the location has to be checked before the user is asked
  // for documents.
  dialog_->setSelectionPrompt([](ChangeSelectionDialog&) {
    ADD_FAILURE() << "no documents are chosen for an unusable location";
    return std::nullopt;
  });
  // Four ways to be unusable: a folder that exists but lies beside www, one that is missing, a
  // file in place of a folder, and a path that is not absolute. All get the same message, and the
  // window stays open for another try.
  for (const std::string& location : {tmp_.Path() + "outside", Www() + "missing",
                                      Www() + "new/page.htm", std::string("relative")}) {
    SCOPED_TRACE(location);
    Control<QLineEdit>(*dialog_, "txtNewReference")->setText(ToQString(location));
    ui_.Acknowledge("Does not Exist or is not under Default Data Directory!");
    Control<QPushButton>(*dialog_, "cmdOK")->click();
    EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts.back().icon);
    EXPECT_EQ("Change Reference", ui_.prompts.back().title);
    EXPECT_TRUE(dialog_->isVisible());
  }
}

TEST_F(ChangeReferenceTest, FileScopeRunsOverTheChosenFile) {
  ASSERT_TRUE(dialog_->openFor(1, Www()));
  // Typed with a closing slash; the description and the proposed target below must still have a
  // single "/" before page.htm.
  Control<QLineEdit>(*dialog_, "txtNewReference")->setText(ToQString(Www() + "new/"));
  std::vector<std::string> descriptions;
  // The prompt reads this by reference. While it is empty, the first OK acts as a cancelled
  // choice; it is filled further down for the second OK.
  std::optional<std::vector<std::string>> choice;  // cancelled first
  dialog_->setSelectionPrompt([&](ChangeSelectionDialog& selection) {
    descriptions.push_back(Text(Control<QLabel>(selection, "lblHelpText")));
    EXPECT_EQ("Search By File", selection.windowTitle());
    EXPECT_EQ(dialog_->frameGeometry().topLeft() + QPoint(TwipsToPixels(200), TwipsToPixels(200)),
              selection.pos());
    return choice;
  });
  Control<QPushButton>(*dialog_, "cmdOK")->click();
  EXPECT_TRUE(dialog_->isVisible()) << "a cancelled choice leaves the window open";
  ASSERT_EQ(1u, descriptions.size());
  EXPECT_EQ("Changing Reference: \n" + Www() + "sub/page.htm To \n" + Www() + "new/page.htm",
            descriptions[0]);

  choice = std::vector<std::string>{Www() + "index.htm"};
  std::vector<LinkChangeQuestion> questions;
  // Stands in for the frmCheckLink window, and being called in the middle of the run it can also
  // look at the state of the dialog at that moment.
  dialog_->runWindows().setLinkQuestion([&](const LinkChangeQuestion& question) {
    questions.push_back(question);
    EXPECT_FALSE(dialog_->isVisible()) << "hidden while the run works";
    // Change Reference chosen again meanwhile does not start a second run.
    EXPECT_FALSE(dialog_->openFor(1, Www()));
    EXPECT_FALSE(dialog_->isVisible());
    return LinkChangeAnswer::Change("new/page.htm");
  });
  // The replies are scripted in the order of the run: first the save question for the document,
  // then the count of changed links.
  ui_.Reply(Answer::Yes, "Save changes to " + Www() + "index.htm?").Acknowledge(kChangedOne);
  Control<QPushButton>(*dialog_, "cmdOK")->click();
  ASSERT_EQ(1u, questions.size());
  EXPECT_EQ(Www() + "sub/page.htm", questions[0].matchedTarget);
  EXPECT_EQ(Www() + "new/page.htm", questions[0].proposedTarget);
  // Just the value of href differs from the file written by the fixture; the unquoted class and
  // the line end are kept.
  EXPECT_EQ("<p><a href=\"new/page.htm\" class=x>page</a>\n", tmp_.Read("www/index.htm"));
  EXPECT_EQ(1, dialog_->changedReferenceCount());
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ("Change Link References", ui_.prompts.back().title);
  EXPECT_EQ(nullptr, QApplication::overrideCursor()) << "the hourglass is gone";
}

// The whole road with the real windows: the tree's documents searched, the
// "Change Editor" showing each, frmCheckLink answered by its Change It.
TEST_F(ChangeReferenceTest, TreeScopeWithTheRealWindows) {
  ASSERT_TRUE(dialog_->openFor(1, Www()));
  Control<QRadioButton>(*dialog_, "optByCurrent")->setChecked(true);
  Control<DirectoryList>(*dialog_, "dirDirectory")->setPath(Www() + "new");
  std::string editorTitle, editorText, changeTo;
  // Set up before OK is clicked, since that click does not return until the run is over. The texts
  // are copied out because both windows are gone by the time they are compared.
  WhenModalShown("frmCheckLink", [&](QWidget* modal) {
    auto* check = qobject_cast<CheckLinkDialog*>(modal);
    ASSERT_NE(nullptr, check);
    ChangeEditorWindow* editor = dialog_->runWindows().editor();
    ASSERT_NE(nullptr, editor);
    EXPECT_TRUE(editor->isVisible());
    // The question belongs to the editor, so that the window manager keeps
    // the editor over the main window while it is asked.
    EXPECT_EQ(editor, check->parentWidget());
    editorTitle = FromQString(editor->windowTitle());
    editorText = FromQString(Control<QPlainTextEdit>(*editor, "Text1")->toPlainText());
    changeTo = Text(Control<QLineEdit>(*check, "txtChangeTo"));
    Control<QPushButton>(*check, "cmdOK")->click();
  });
  // sub/page.htm and other.htm change nothing; index.htm is searched once.
  ui_.Reply(Answer::Yes, "Save changes to " + Www() + "index.htm?")
      .Acknowledge("No Change made in 2 of the 3 documents searched.")
      .Acknowledge(kChangedOne);
  // The four rows give three documents, as index.htm appears twice. One was changed, so the first
  // closing message speaks of 2 out of 3; a second search of index.htm would alter those numbers.
  Control<QPushButton>(*dialog_, "cmdOK")->click();
  EXPECT_EQ(Www() + "index.htm", editorTitle);
  EXPECT_EQ("<p><a href=\"sub/page.htm\" class=x>page</a>\n", editorText);
  EXPECT_EQ(Www() + "new/page.htm", changeTo);
  EXPECT_EQ("<p><a href=\"new/page.htm\" class=x>page</a>\n", tmp_.Read("www/index.htm"));
  EXPECT_EQ(nullptr, dialog_->runWindows().editor()) << "gone with its document";
  EXPECT_EQ(1, dialog_->changedReferenceCount());
}

// A site served below a path of the server ("/www/..."): its absolute links
// were joined to the logical data directory, and the run joins them so too.
TEST_F(ChangeReferenceTest, AbsoluteLinksStartWhereTheTreesStarted) {
  // Write returns the file's full path, which the prompt below hands back as the one document to
  // search. The file is not in the tree, so the run can work on a chosen file that has no node.
  const std::string prefixed = tmp_.Write("www/prefixed.htm", "<a href=\"/www/sub/page.htm\">\n");
  dialog_->setSelectionPrompt(
      [&](ChangeSelectionDialog&) { return std::optional<std::vector<std::string>>({prefixed}); });
  std::vector<std::string> asked;
  dialog_->runWindows().setLinkQuestion([&](const LinkChangeQuestion& question) {
    asked.push_back(question.foundLink);
    return LinkChangeAnswer::Skip();
  });
  // Joined to the data directory it names www/www/sub/page.htm: no match.
  ASSERT_TRUE(dialog_->openFor(1, Www()));
  ui_.Acknowledge(kNoChange);
  Control<QPushButton>(*dialog_, "cmdOK")->click();
  EXPECT_TRUE(asked.empty());

  // The temporary path without its closing slash, since the link brings a slash of its own: joined
  // to "/www/sub/page.htm" it gives the full path of sub/page.htm, the old target, and now the
  // link matches.
  const std::string logical = tmp_.Path().substr(0, tmp_.Path().size() - 1);
  dialog_->setAbsoluteLinkBase([&] { return logical; });
  ASSERT_TRUE(dialog_->openFor(1, Www()));
  ui_.Acknowledge(kNoChange);  // skipped
  Control<QPushButton>(*dialog_, "cmdOK")->click();
  // The question shows the link with a blank before ">", which the document does not have. It is a
  // form for showing, and a rewritten document keeps its own spacing.
  EXPECT_EQ(std::vector<std::string>{"<a href=\"/www/sub/page.htm\" >"}, asked);
}

// A page of .html documents: guide.html has moved from docs/ to
// docs/manual/, and docs/chapters/install.html links to it as "../guide.html".
TEST_F(ChangeReferenceTest, TreeScopeRewritesADotDotLinkInAnHtmlDocument) {
  const std::string install = tmp_.Write("www/docs/chapters/install.html",
                                         "<p>See the <A HREF='../guide.html#setup'>guide</A>.\n");
  tmp_.Write("www/docs/manual/guide.html", "moved here");
  // These become nodes 4 and 5. The location of guide.html keeps its "..", as a link from
  // chapters/ would produce it, and the dialog must resolve it to docs for the old location.
  Add(Www() + "docs/chapters/", "install.html", 0);
  Add(Www() + "docs/chapters/../", "guide.html", 4);
  ASSERT_TRUE(dialog_->openFor(5, Www()));
  EXPECT_EQ(Www() + "docs", Text(Control<QLineEdit>(*dialog_, "txtOldReference")));
  Control<QRadioButton>(*dialog_, "optByCurrent")->setChecked(true);
  Control<DirectoryList>(*dialog_, "dirDirectory")->setPath(Www() + "docs/manual");
  std::vector<std::string> asked;
  WhenModalShown("frmCheckLink", [&](QWidget* modal) {
    asked.push_back(Text(Control<QLabel>(*modal, "lblFoundLink")));
    Control<QPushButton>(*modal, "cmdOK")->click();
  });
  // Four documents are counted: the fixture's three and install.html. The tree's docs/guide.html
  // does not add to them; the test writes no such file, as the page has moved.
  ui_.Reply(Answer::Yes, "Save changes to " + install + "?")
      .Acknowledge("No Change made in 3 of the 4 documents searched.")
      .Acknowledge(kChangedOne);
  Control<QPushButton>(*dialog_, "cmdOK")->click();
  EXPECT_EQ(std::vector<std::string>{"<A HREF='../guide.html#setup' >"}, asked);
  // From docs/chapters/ the new place is one folder up and then down into manual/. The single
  // quotes, the "#setup" and the capitals of the tag stay as they were.
  EXPECT_EQ("<p>See the <A HREF='../manual/guide.html#setup'>guide</A>.\n",
            tmp_.Read("www/docs/chapters/install.html"));
  EXPECT_EQ(1, dialog_->changedReferenceCount());
}

// Names written with escapes, as the traversal keeps them: the folder
// "my dir" is "my%20dir/" in the tree's locations. The window starts in the
// real folder, and the tree's document "a b.html" is searched.
TEST_F(ChangeReferenceTest, EscapedNamesOfTheTreeAreTheirFiles) {
  const std::string linking =
      tmp_.Write("www/my dir/a b.html", "<a href=\"deeper/c%20d.html\">c</a>\n");
  tmp_.Write("www/new/c d.html", "moved here");
  // Nodes 4 and 5. The tree holds the escaped names while the files on disk have blanks, so the
  // dialog has to decode a name before it looks for the file.
  Add(Www() + "my%20dir/", "a%20b.html", 0);
  Add(Www() + "my%20dir/deeper/", "c%20d.html", 4);
  ASSERT_TRUE(dialog_->openFor(5, Www()));
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(ui_.prompts.empty()) << ui_.prompts.front().text;
  EXPECT_EQ(Www() + "my dir", Text(Control<QLineEdit>(*dialog_, "txtNewReference")));
  EXPECT_EQ(Www() + "my dir/deeper", Text(Control<QLineEdit>(*dialog_, "txtOldReference")));
  Control<QRadioButton>(*dialog_, "optByCurrent")->setChecked(true);
  Control<DirectoryList>(*dialog_, "dirDirectory")->setPath(Www() + "new");
  std::vector<std::string> matched;
  WhenModalShown("frmCheckLink", [&](QWidget* modal) {
    matched.push_back(Text(Control<QLabel>(*modal, "lblMatchedLoc")));
    // The fields of the dialogs show real file names with blanks; the escapes return in the link
    // written to the document.
    EXPECT_EQ(Www() + "new/c d.html", Text(Control<QLineEdit>(*modal, "txtChangeTo")));
    Control<QPushButton>(*modal, "cmdOK")->click();
  });
  // As in the test before, the moved page has no file at its old place, so the count is four: the
  // fixture's three documents and the one with the blank in its name.
  ui_.Reply(Answer::Yes, "Save changes to " + linking + "?")
      .Acknowledge("No Change made in 3 of the 4 documents searched.")
      .Acknowledge(kChangedOne);
  Control<QPushButton>(*dialog_, "cmdOK")->click();
  EXPECT_EQ(std::vector<std::string>{Www() + "my dir/deeper/c d.html"}, matched);
  EXPECT_EQ(1, dialog_->changedReferenceCount());
  // The reference climbs out of "my dir" and enters new/, and its blank is written as %20 again,
  // so that it stays a valid link.
  EXPECT_EQ("<a href=\"../new/c%20d.html\">c</a>\n", tmp_.Read("www/my dir/a b.html"));
}

TEST_F(ChangeReferenceTest, NodeWhoseDirectoryIsGoneIsToldAndTheWindowGoes) {
  // Node 4 is the linking document and node 5 the link below it. Neither has a file, and the
  // folder gone/ does not exist, so no starting folder can be shown for node 5.
  Add(Www() + "gone/", "lost.htm", -1);
  Add(Www() + "gone/", "x.htm", 4);
  ui_.Acknowledge("76: File/Path name is not 8.3 format!");
  EXPECT_FALSE(dialog_->openFor(5, Www()));
  EXPECT_EQ(MessageIcon::Stop, ui_.prompts.back().icon);
  EXPECT_EQ("Change Reference", ui_.prompts.back().title);
  // The dialog removes itself by a deferred delete, which waits for an event loop. None runs here,
  // so the pending deletes are carried out by hand before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog_.isNull());
}

TEST_F(ChangeReferenceTest, HelpOpensAtChangingLinks) {
  ASSERT_TRUE(dialog_->openFor(1, Www()));
  Control<QPushButton>(*dialog_, "cmdHelp")->click();
  ASSERT_NE(nullptr, dialog_->help().window());
  EXPECT_TRUE(dialog_->help().window()->isVisible());
  // The fragment is the part after "#" in the page's address, so this checks that help opens at
  // the right section and not just at the right page.
  EXPECT_EQ("change-links", dialog_->help().window()->browser()->source().fragment());
}

// ---- the run's windows

TEST(ReferenceChangeWindows, EditorForEachDocumentAndTheHourglass) {
  ScriptedInteraction ui;
  QWidget main;
  main.show();
  main.activateWindow();
  // The main window must really have the focus first; otherwise the later check could not show
  // that the editor took it over.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  ReferenceChangeWindows windows(ui, &main);
  windows.showChunk("/www/index.htm", "<a href=x>\r\n");
  ASSERT_NE(nullptr, windows.editor());
  // It comes up in front of the main window, with the focus.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == windows.editor(); }))
      << "the active window is " << QApplication::activeWindow();
  EXPECT_EQ("/www/index.htm", FromQString(windows.editor()->windowTitle()));
  EXPECT_EQ("<a href=x>\n",
            FromQString(Control<QPlainTextEdit>(*windows.editor(), "Text1")->toPlainText()));
  // Kept to show that a second piece of the same document goes into the same window instead of
  // opening a new one.
  ChangeEditorWindow* first = windows.editor();
  windows.showChunk("/www/index.htm", "next\r\n");
  EXPECT_EQ(first, windows.editor()) << "one window per document";
  windows.documentDone();
  EXPECT_EQ(nullptr, windows.editor());

  windows.setBusy(true);
  ASSERT_NE(nullptr, QApplication::overrideCursor());
  EXPECT_EQ(Qt::WaitCursor, QApplication::overrideCursor()->shape());
  // Qt keeps override cursors on a stack. If the second true pushed another one, the single false
  // below would leave an hourglass behind, so the repeated call must do nothing.
  windows.setBusy(true);
  windows.setBusy(false);
  EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

// The save question of a document belongs to the Change Editor that shows
// it, as the link question does: over the main window it made the window
// manager lift the main window, and the changed piece went behind it.
TEST(ReferenceChangeWindows, TheSaveQuestionStandsOverTheEditor) {
  TempDir tmp;
  const std::string document = tmp.Write("www/index.htm", "<a href=\"sub/page.htm\">");
  QWidget main;
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  // The real interaction, not the scripted one, since the test is about the parent of an actual
  // message box.
  QtUserInteraction ui(&main);
  // The link question is answered by a function, so no frmCheckLink comes up and the modal window
  // caught below is the save question.
  ReferenceChangeWindows windows(ui, &main, [](const LinkChangeQuestion&) {
    return LinkChangeAnswer::Change("new/page.htm");
  });
  ReferenceChanger changer(ui, windows);
  changer.SetDataDirectory(tmp.Path() + "www/");
  QWidget* owner = nullptr;
  QWidget* editor = nullptr;
  // Both pointers are taken while the box is open, because the editor is deleted when its document
  // is done. After the run they are compared as addresses and not used.
  WhenModalShown("", [&](QWidget* box) {
    owner = box->parentWidget();
    editor = windows.editor();
    auto* question = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(nullptr, question);
    EXPECT_EQ("Save changes to " + document + "?", FromQString(question->text()));
    question->button(QMessageBox::Yes)->click();
  });
  changer.ChangeReferences(document, tmp.Path() + "www/sub", tmp.Path() + "www/new", "page.htm");
  ASSERT_NE(nullptr, editor) << "the editor was open while it was asked";
  EXPECT_EQ(editor, owner);
  EXPECT_EQ("<a href=\"new/page.htm\">", tmp.Read("www/index.htm"));
  // With the editor gone, the main window's boxes are its own again.
  EXPECT_EQ(&main, MessageOwner(&main));
}

// ---- frmDirSel

class DataDirectoryTest : public ::testing::Test {
 protected:
  // www and Www differ in case alone, which needs a file system that tells them apart. One entry
  // is stored with a closing slash and the other without, so that the tests cover both spellings.
  // Www gets no entry.
  DataDirectoryTest() {
    for (const char* name : {"www/x.htm", "Www/x.htm", "docs/x.htm"}) tmp_.Write(name, "x");
    entries_.addItem(ToQString(tmp_.Path() + "www/"));
    entries_.addItem(ToQString(tmp_.Path() + "docs"));
  }

  TempDir tmp_;
  ScriptedInteraction ui_;
  QComboBox entries_;
  std::vector<int> chosen_;
  // Declared last, because it is given the address of entries_ and its callback writes to chosen_.
  // It is built before the constructor's body adds the entries, so it cannot rely on a list taken
  // at construction.
  DataDirectoryDialog dialog_{ui_, &entries_, [this](int index) { chosen_.push_back(index); }};
};

TEST_F(DataDirectoryTest, OkSelectsTheEntryOfTheFolder) {
  EXPECT_EQ("frmDirSel", dialog_.objectName());
  EXPECT_EQ("Select Data Directory", dialog_.windowTitle());
  // Each folder is written the opposite way to its entry: "www" against "www/" and "docs/" against
  // "docs". A closing slash must make no difference in finding the entry.
  for (const char* folder : {"www", "docs/"}) {
    SCOPED_TRACE(folder);
    dialog_.startAt(tmp_.Path() + folder);
    EXPECT_EQ(WithoutTrailingSlash(tmp_.Path() + folder),
              Text(Control<QLabel>(dialog_, "lblDataDir")));
    Control<QPushButton>(dialog_, "cmdOK")->click();
    EXPECT_EQ(QDialog::Accepted, dialog_.result());
  }
  // The callback gets the entry's index on every OK, and the list does not grow, since both
  // folders were found in it.
  EXPECT_EQ((std::vector<int>{0, 1}), chosen_);
  EXPECT_EQ(2, entries_.count());
  EXPECT_EQ(1, entries_.currentIndex());
}

TEST_F(DataDirectoryTest, FolderWithoutAnEntryIsAddedAndNamesAreExact) {
  // Www is another folder than www here.
  dialog_.startAt(tmp_.Path() + "Www");
  Control<QPushButton>(dialog_, "cmdOK")->click();
  // The new entry goes to the end, index 2, and is both made current and reported. A comparison
  // that ignored case would have taken entry 0 instead.
  ASSERT_EQ(3, entries_.count());
  EXPECT_EQ(tmp_.Path() + "Www/", FromQString(entries_.itemText(2))) << "ends with a slash";
  EXPECT_EQ(2, entries_.currentIndex());
  EXPECT_EQ(std::vector<int>{2}, chosen_);
}

TEST_F(DataDirectoryTest, CancelChangesNothing) {
  dialog_.startAt(tmp_.Path() + "Www");
  Control<QPushButton>(dialog_, "cmdCancel")->click();
  EXPECT_EQ(QDialog::Rejected, dialog_.result());
  EXPECT_EQ(2, entries_.count());
  // Still 0: a combo box makes the first item added to it current, and Cancel must not move it.
  EXPECT_EQ(0, entries_.currentIndex());
  EXPECT_TRUE(chosen_.empty());
  // -1 means that no entry fits. Case counts here as well, while the next line finds "docs"
  // despite the closing slash.
  EXPECT_EQ(-1, FindDataDirectoryEntry(entries_, tmp_.Path() + "WWW"));
  EXPECT_EQ(1, FindDataDirectoryEntry(entries_, tmp_.Path() + "docs/"));
}

}  // namespace
}  // namespace velquin::webtrail
