// The change-reference dialogs on a real document tree: frmChange with its
// scopes and its run, frmChangeSel in both modes, frmCheckLink building the
// new reference, the run's windows, and frmDirSel for the data directory.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include "platform/qt/qt_text.h"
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

constexpr const char* kNoChange = "No Change made!";
constexpr const char* kChangedOne =
    "Changed 1 Link Reference(s).  Click on Reload Button to Display Changed References.";

std::string Text(const QLabel* label) { return FromQString(label->text()); }
std::string Text(const QLineEdit* box) { return FromQString(box->text()); }

// ---- frmCheckLink

class CheckLinkTest : public ::testing::Test {
 protected:
  CheckLinkTest() {
    tmp.write("www/A/x.htm", "x");
    tmp.write("www/A/NEW/page.htm", "moved");
    tmp.write("www/OTHER/page.htm", "moved");
  }
  LinkChangeQuestion Question(const std::string& foundLink) const {
    return {tmp.path() + "www/A/x.htm", foundLink, tmp.path() + "www/A/page.htm",
            tmp.path() + "www/A/NEW/page.htm"};
  }

  TempDir tmp;
  ScriptedInteraction ui;
};

TEST_F(CheckLinkTest, ShowsTheQuestion) {
  const LinkChangeQuestion question = Question("<a href=\"page.htm\" >");
  CheckLinkDialog dialog(ui, question);
  EXPECT_EQ("frmCheckLink", dialog.objectName());
  EXPECT_EQ("Change Link Reference", dialog.windowTitle());
  EXPECT_EQ(question.document, Text(Control<QLabel>(dialog, "lblFound")));
  EXPECT_EQ(question.foundLink, Text(Control<QLabel>(dialog, "lblFoundLink")));
  EXPECT_EQ(question.matchedTarget, Text(Control<QLabel>(dialog, "lblMatchedLoc")));
  EXPECT_EQ(question.proposedTarget, Text(Control<QLineEdit>(dialog, "txtChangeTo")));
  EXPECT_EQ("&Change It", Control<QPushButton>(dialog, "cmdOK")->text());
  EXPECT_EQ("&Skip", Control<QPushButton>(dialog, "cmdSkip")->text());
  EXPECT_EQ("Ca&ncel Change ", Control<QPushButton>(dialog, "Command3")->text());
  EXPECT_EQ(QSize(TwipsToPixels(7080), TwipsToPixels(3315)), dialog.size());
  EXPECT_EQ(QRect(TwipsToPixels(360), TwipsToPixels(2040), TwipsToPixels(6495), TwipsToPixels(285)),
            Control<QLineEdit>(dialog, "txtChangeTo")->geometry());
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
    CheckLinkDialog dialog(ui, Question(c.foundLink));
    Control<QLineEdit>(dialog, "txtChangeTo")->setText(ToQString(tmp.path() + c.target));
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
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
  const Case cases[] = {
      {tmp.path() + "www/A/NEW/gone.htm", tmp.path() + "www/A/NEW/gone.htm: File does not exist!"},
      {tmp.path() + "www/A/NEW", tmp.path() + "www/A/NEW: File does not exist!"},
      {"", ": File does not exist!"},
      {tmp.path() + "www/NOWHERE/page.htm", "76: File/Path name is not 8.3 format!"},
      {tmp.path() + "www/A/x.htm/page.htm", "76: File/Path name is not 8.3 format!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    CheckLinkDialog dialog(ui, Question("<a href=\"page.htm\" >"));
    Control<QLineEdit>(dialog, "txtChangeTo")->setText(ToQString(c.target));
    ui.acknowledge(c.message);
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ("Change Reference", ui.prompts.back().title);
    EXPECT_EQ(MessageIcon::Exclamation, ui.prompts.back().icon);
    EXPECT_EQ(0, dialog.result()) << "the window stays";
    EXPECT_EQ(c.target, Text(Control<QLineEdit>(dialog, "txtChangeTo")));
    EXPECT_EQ(LinkChangeAnswer::Kind::CancelRun, dialog.answer().kind);
  }
}

TEST_F(CheckLinkTest, SkipCancelAndTheCloseBox) {
  const std::string found = "<a href=\"page.htm\" >";
  {
    CheckLinkDialog dialog(ui, Question(found));
    Control<QPushButton>(dialog, "cmdSkip")->click();
    EXPECT_EQ(LinkChangeAnswer::Kind::Skip, dialog.answer().kind);
    EXPECT_EQ(found, Text(Control<QLineEdit>(dialog, "txtChangeTo")));
  }
  {
    CheckLinkDialog dialog(ui, Question(found));
    Control<QPushButton>(dialog, "Command3")->click();
    EXPECT_EQ(LinkChangeAnswer::Kind::CancelRun, dialog.answer().kind);
    EXPECT_EQ("", Text(Control<QLineEdit>(dialog, "txtChangeTo")));
  }
  {
    CheckLinkDialog dialog(ui, Question(found));
    WhenModalShown("frmCheckLink", [](QWidget* modal) { modal->close(); });
    EXPECT_EQ(LinkChangeAnswer::Kind::CancelRun, dialog.ask().kind);
    EXPECT_EQ("", Text(Control<QLineEdit>(dialog, "txtChangeTo")));
  }
}

// ---- frmChangeSel

class ChangeSelectionTest : public ::testing::Test {
 protected:
  ChangeSelectionTest() {
    for (const char* name :
         {"www/b.htm", "www/A.HTML", "www/notes.txt", "www/sub/c.htm", "www/empty/readme.txt"})
      tmp.write(name, "x");
  }
  std::string Www() const { return tmp.path() + "www"; }

  TempDir tmp;
  ScriptedInteraction ui;
};

TEST_F(ChangeSelectionTest, FileModeTakesTheClickedFile) {
  ChangeSelectionDialog dialog(ui, SelectionMode::ByFile, "Changing Reference: \nold To \nnew",
                               Www() + "/");
  EXPECT_EQ("frmChangeSel", dialog.objectName());
  EXPECT_EQ("Search By File", dialog.windowTitle());
  EXPECT_EQ("Changing Reference: \nold To \nnew", Text(Control<QLabel>(dialog, "lblHelpText")));
  EXPECT_TRUE(Control<QLabel>(dialog, "lblFileLabel")->isVisibleTo(&dialog));
  EXPECT_FALSE(Control<QLabel>(dialog, "lblDirLabel")->isVisibleTo(&dialog));
  EXPECT_TRUE(Control<FileList>(dialog, "filFileSel")->isEnabled());
  EXPECT_EQ(Www(), Control<DirectoryList>(dialog, "dirDirectory")->path());
  ASSERT_EQ(2, Control<FileList>(dialog, "filFileSel")->count());
  EXPECT_EQ("", Text(Control<QLabel>(dialog, "lblSelected")));

  ui.acknowledge("Please Select a File to Apply the Link Reference Changes");
  Control<QPushButton>(dialog, "cmdOK")->click();
  EXPECT_EQ("Change Reference", ui.prompts.back().title);
  EXPECT_EQ(0, dialog.result());

  FileList* files = Control<FileList>(dialog, "filFileSel");
  emit files->itemClicked(files->item(1));
  EXPECT_EQ("b.htm", Text(Control<QLabel>(dialog, "lblSelected")));
  // A file chosen in one folder is no file of another.
  Control<DirectoryList>(dialog, "dirDirectory")->setPath(Www() + "/sub");
  EXPECT_EQ("", Text(Control<QLabel>(dialog, "lblSelected")));
  emit files->itemClicked(files->item(0));
  EXPECT_EQ("c.htm", Text(Control<QLabel>(dialog, "lblSelected")));
  Control<QPushButton>(dialog, "cmdOK")->click();
  EXPECT_EQ(QDialog::Accepted, dialog.result());
  EXPECT_EQ(std::vector<std::string>{Www() + "/sub/c.htm"}, dialog.files());
}

TEST_F(ChangeSelectionTest, DirectoryModeTakesTheFoldersDocuments) {
  ChangeSelectionDialog dialog(ui, SelectionMode::ByDirectory, "d", Www() + "/");
  EXPECT_EQ("Search Files in a Directory", dialog.windowTitle());
  EXPECT_FALSE(Control<QLabel>(dialog, "lblFileLabel")->isVisibleTo(&dialog));
  EXPECT_TRUE(Control<QLabel>(dialog, "lblDirLabel")->isVisibleTo(&dialog));
  EXPECT_FALSE(Control<FileList>(dialog, "filFileSel")->isEnabled());
  EXPECT_EQ(Www(), Text(Control<QLabel>(dialog, "lblSelected")));
  Control<QPushButton>(dialog, "cmdOK")->click();
  EXPECT_EQ((std::vector<std::string>{Www() + "/A.HTML", Www() + "/b.htm"}), dialog.files());

  ChangeSelectionDialog empty(ui, SelectionMode::ByDirectory, "d", Www() + "/");
  Control<DirectoryList>(empty, "dirDirectory")->setPath(Www() + "/empty");
  EXPECT_EQ(Www() + "/empty", Text(Control<QLabel>(empty, "lblSelected")));
  Control<QPushButton>(empty, "cmdOK")->click();
  EXPECT_EQ(QDialog::Accepted, empty.result());
  EXPECT_TRUE(empty.files().empty());
}

TEST_F(ChangeSelectionTest, DirectoryModeWithoutAFolderIsTold) {
  ChangeSelectionDialog dialog(ui, SelectionMode::ByDirectory, "d", tmp.path() + "gone/");
  EXPECT_EQ("", Text(Control<QLabel>(dialog, "lblSelected")));
  ui.acknowledge("Please Select a Directory to Apply the Link Reference Changes");
  Control<QPushButton>(dialog, "cmdOK")->click();
  EXPECT_EQ(0, dialog.result());
}

TEST_F(ChangeSelectionTest, CancelAndTheCloseBoxChooseNothing) {
  for (bool closeBox : {false, true}) {
    ChangeSelectionDialog dialog(ui, SelectionMode::ByDirectory, "d", Www() + "/");
    WhenModalShown("frmChangeSel", [closeBox](QWidget* modal) {
      if (closeBox) {
        modal->close();
      } else {
        modal->findChild<QPushButton*>("cmdCancel")->click();
      }
    });
    EXPECT_FALSE(dialog.choose().has_value());
  }
}

// ---- frmChange and its run

// A site www/ with index.htm linking to sub/page.htm, and a tree of it.
class ChangeReferenceTest : public ::testing::Test {
 protected:
  ChangeReferenceTest() {
    tmp.write("www/index.htm", "<p><a href=\"sub/page.htm\" class=x>page</a>\n");
    tmp.write("www/other.htm", "<a href=\"index.htm\">home</a>\n");
    tmp.write("www/sub/page.htm", "moved away");
    tmp.write("www/new/page.htm", "moved here");
    table.Reset();
    Add(Www(), "index.htm", -1);
    Add(Www() + "sub/", "page.htm", 0);
    Add(Www(), "other.htm", 0);
    Add(Www(), "index.htm", 2);
    main.setGeometry(100, 80, 800, 600);
    main.show();
  }
  std::string Www() const { return tmp.path() + "www/"; }
  void Add(const std::string& location, const std::string& name, int32_t parent) {
    const int32_t node = rows.RowCount() == 0 ? 0 : table.HighestNode() + 1;
    if (node > 0) {
      EXPECT_EQ(TableRoom::Free, table.EnsureCapacity(node));
      EXPECT_EQ(node, table.AddNode());
    }
    table[node].Location = location;
    table[node].Name = name;
    table[node].Parent = parent;
    rows.SetNode(rows.AddRow(name), node);
  }

  TempDir tmp;
  ScriptedInteraction ui;
  LinkTable table;
  OutlineRows rows;
  QWidget main;
  QPointer<ChangeReferenceDialog> dialog = new ChangeReferenceDialog(ui, table, rows, &main);
};

TEST_F(ChangeReferenceTest, OpensFilledForTheLink) {
  ASSERT_TRUE(dialog->openFor(1, Www()));
  EXPECT_EQ("frmChange", dialog->objectName());
  EXPECT_EQ("Change Link Reference", dialog->windowTitle());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(QSize(TwipsToPixels(8040), TwipsToPixels(5955)), dialog->size());
  EXPECT_EQ(main.frameGeometry().topLeft() + QPoint(TwipsToPixels(200), TwipsToPixels(200)),
            dialog->frameGeometry().topLeft());
  EXPECT_EQ("page.htm", Text(Control<QLabel>(*dialog, "lblLinkFilename")));
  EXPECT_EQ(Www() + "sub", Text(Control<QLineEdit>(*dialog, "txtOldReference")));
  // The new location starts at the directory of the document that links to it.
  EXPECT_EQ(tmp.path() + "www", Control<DirectoryList>(*dialog, "dirDirectory")->path());
  EXPECT_EQ(tmp.path() + "www", Text(Control<QLineEdit>(*dialog, "txtNewReference")));
  EXPECT_TRUE(Control<QRadioButton>(*dialog, "optByFile")->isChecked());
  EXPECT_TRUE(Control<QPushButton>(*dialog, "cmdOK")->isEnabled());

  // A change of the folder list is the new location; an empty one cannot be taken.
  Control<DirectoryList>(*dialog, "dirDirectory")->setPath(Www() + "new");
  EXPECT_EQ(Www() + "new", Text(Control<QLineEdit>(*dialog, "txtNewReference")));
  Control<QLineEdit>(*dialog, "txtNewReference")->clear();
  EXPECT_FALSE(Control<QPushButton>(*dialog, "cmdOK")->isEnabled());
  Control<QLineEdit>(*dialog, "txtNewReference")->setText("x");
  EXPECT_TRUE(Control<QPushButton>(*dialog, "cmdOK")->isEnabled());

  // Opened again, for the root, it is filled anew: the data directory.
  Control<QRadioButton>(*dialog, "optByCurrent")->setChecked(true);
  ASSERT_TRUE(dialog->openFor(0, Www() + "sub/"));
  EXPECT_EQ(Www() + "sub", Text(Control<QLineEdit>(*dialog, "txtNewReference")));
  EXPECT_EQ("index.htm", Text(Control<QLabel>(*dialog, "lblLinkFilename")));
  EXPECT_EQ(tmp.path() + "www", Text(Control<QLineEdit>(*dialog, "txtOldReference")));
  EXPECT_TRUE(Control<QRadioButton>(*dialog, "optByFile")->isChecked());

  Control<QPushButton>(*dialog, "cmdCancel")->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(dialog.isNull()) << "Cancel hides it";
}

TEST_F(ChangeReferenceTest, ActivatedAgainItTakesTheLinkSelectedMeanwhile) {
  int32_t selected = 1;
  dialog->setSelectionSource([&] { return LinkSelection{selected, Www()}; });
  ASSERT_TRUE(dialog->openFor(1, Www()));
  Control<QLineEdit>(*dialog, "txtNewReference")->setText(ToQString(Www() + "new"));
  Control<QRadioButton>(*dialog, "optByDir")->setChecked(true);
  QEvent activate(QEvent::WindowActivate);

  // The same link: what the user has chosen stays.
  QApplication::sendEvent(dialog, &activate);
  EXPECT_EQ(Www() + "new", Text(Control<QLineEdit>(*dialog, "txtNewReference")));
  EXPECT_TRUE(Control<QRadioButton>(*dialog, "optByDir")->isChecked());

  // Another link: filled anew for it.
  selected = 2;
  QApplication::sendEvent(dialog, &activate);
  EXPECT_EQ("other.htm", Text(Control<QLabel>(*dialog, "lblLinkFilename")));
  EXPECT_EQ(tmp.path() + "www", Text(Control<QLineEdit>(*dialog, "txtOldReference")));
  EXPECT_EQ(tmp.path() + "www", Text(Control<QLineEdit>(*dialog, "txtNewReference")));
  EXPECT_TRUE(Control<QRadioButton>(*dialog, "optByFile")->isChecked());

  // Nothing selected: it stays as it is.
  selected = -1;
  Control<QRadioButton>(*dialog, "optByCurrent")->setChecked(true);
  QApplication::sendEvent(dialog, &activate);
  EXPECT_EQ("other.htm", Text(Control<QLabel>(*dialog, "lblLinkFilename")));
  EXPECT_TRUE(Control<QRadioButton>(*dialog, "optByCurrent")->isChecked());
}

TEST_F(ChangeReferenceTest, NewLocationMustExistUnderTheDataDirectory) {
  tmp.write("outside/page.htm", "x");
  ASSERT_TRUE(dialog->openFor(1, Www()));
  dialog->setSelectionPrompt([](ChangeSelectionDialog&) {
    ADD_FAILURE() << "no documents are chosen for an unusable location";
    return std::nullopt;
  });
  for (const std::string& location : {tmp.path() + "outside", Www() + "missing",
                                      Www() + "new/page.htm", std::string("relative")}) {
    SCOPED_TRACE(location);
    Control<QLineEdit>(*dialog, "txtNewReference")->setText(ToQString(location));
    ui.acknowledge("Does not Exist or is not under Default Data Directory!");
    Control<QPushButton>(*dialog, "cmdOK")->click();
    EXPECT_EQ(MessageIcon::Exclamation, ui.prompts.back().icon);
    EXPECT_EQ("Change Reference", ui.prompts.back().title);
    EXPECT_TRUE(dialog->isVisible());
  }
}

TEST_F(ChangeReferenceTest, FileScopeRunsOverTheChosenFile) {
  ASSERT_TRUE(dialog->openFor(1, Www()));
  Control<QLineEdit>(*dialog, "txtNewReference")->setText(ToQString(Www() + "new/"));
  std::vector<std::string> descriptions;
  std::optional<std::vector<std::string>> choice;  // cancelled first
  dialog->setSelectionPrompt([&](ChangeSelectionDialog& selection) {
    descriptions.push_back(Text(Control<QLabel>(selection, "lblHelpText")));
    EXPECT_EQ("Search By File", selection.windowTitle());
    EXPECT_EQ(dialog->frameGeometry().topLeft() + QPoint(TwipsToPixels(200), TwipsToPixels(200)),
              selection.pos());
    return choice;
  });
  Control<QPushButton>(*dialog, "cmdOK")->click();
  EXPECT_TRUE(dialog->isVisible()) << "a cancelled choice leaves the window open";
  ASSERT_EQ(1u, descriptions.size());
  EXPECT_EQ("Changing Reference: \n" + Www() + "sub/page.htm To \n" + Www() + "new/page.htm",
            descriptions[0]);

  choice = std::vector<std::string>{Www() + "index.htm"};
  std::vector<LinkChangeQuestion> questions;
  dialog->runWindows().setLinkQuestion([&](const LinkChangeQuestion& question) {
    questions.push_back(question);
    EXPECT_FALSE(dialog->isVisible()) << "hidden while the run works";
    // Change Reference chosen again meanwhile does not start a second run.
    EXPECT_FALSE(dialog->openFor(1, Www()));
    EXPECT_FALSE(dialog->isVisible());
    return LinkChangeAnswer::Change("new/page.htm");
  });
  ui.answer(Answer::Yes, "Save changes to " + Www() + "index.htm?").acknowledge(kChangedOne);
  Control<QPushButton>(*dialog, "cmdOK")->click();
  ASSERT_EQ(1u, questions.size());
  EXPECT_EQ(Www() + "sub/page.htm", questions[0].matchedTarget);
  EXPECT_EQ(Www() + "new/page.htm", questions[0].proposedTarget);
  EXPECT_EQ("<p><a href=\"new/page.htm\" class=x>page</a>\n", tmp.read("www/index.htm"));
  EXPECT_EQ(1, dialog->changedReferenceCount());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ("Change Link References", ui.prompts.back().title);
  EXPECT_EQ(nullptr, QApplication::overrideCursor()) << "the hourglass is gone";
}

// The whole road with the real windows: the tree's documents searched, the
// "Change Editor" showing each, frmCheckLink answered by its Change It.
TEST_F(ChangeReferenceTest, TreeScopeWithTheRealWindows) {
  ASSERT_TRUE(dialog->openFor(1, Www()));
  Control<QRadioButton>(*dialog, "optByCurrent")->setChecked(true);
  Control<DirectoryList>(*dialog, "dirDirectory")->setPath(Www() + "new");
  std::string editorTitle, editorText, changeTo;
  WhenModalShown("frmCheckLink", [&](QWidget* modal) {
    auto* check = qobject_cast<CheckLinkDialog*>(modal);
    ASSERT_NE(nullptr, check);
    ChangeEditorWindow* editor = dialog->runWindows().editor();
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
  ui.answer(Answer::Yes, "Save changes to " + Www() + "index.htm?")
      .acknowledge("No Change made in 2 of the 3 documents searched.")
      .acknowledge(kChangedOne);
  Control<QPushButton>(*dialog, "cmdOK")->click();
  EXPECT_EQ(Www() + "index.htm", editorTitle);
  EXPECT_EQ("<p><a href=\"sub/page.htm\" class=x>page</a>\n", editorText);
  EXPECT_EQ(Www() + "new/page.htm", changeTo);
  EXPECT_EQ("<p><a href=\"new/page.htm\" class=x>page</a>\n", tmp.read("www/index.htm"));
  EXPECT_EQ(nullptr, dialog->runWindows().editor()) << "gone with its document";
  EXPECT_EQ(1, dialog->changedReferenceCount());
}

// A site served below a path of the server ("/www/..."): its absolute links
// were joined to the logical data directory, and the run joins them so too.
TEST_F(ChangeReferenceTest, AbsoluteLinksStartWhereTheTreesStarted) {
  const std::string prefixed = tmp.write("www/prefixed.htm", "<a href=\"/www/sub/page.htm\">\n");
  dialog->setSelectionPrompt(
      [&](ChangeSelectionDialog&) { return std::optional<std::vector<std::string>>({prefixed}); });
  std::vector<std::string> asked;
  dialog->runWindows().setLinkQuestion([&](const LinkChangeQuestion& question) {
    asked.push_back(question.foundLink);
    return LinkChangeAnswer::Skip();
  });
  // Joined to the data directory it names www/www/sub/page.htm: no match.
  ASSERT_TRUE(dialog->openFor(1, Www()));
  ui.acknowledge(kNoChange);
  Control<QPushButton>(*dialog, "cmdOK")->click();
  EXPECT_TRUE(asked.empty());

  const std::string logical = tmp.path().substr(0, tmp.path().size() - 1);
  dialog->setAbsoluteLinkBase([&] { return logical; });
  ASSERT_TRUE(dialog->openFor(1, Www()));
  ui.acknowledge(kNoChange);  // skipped
  Control<QPushButton>(*dialog, "cmdOK")->click();
  EXPECT_EQ(std::vector<std::string>{"<a href=\"/www/sub/page.htm\" >"}, asked);
}

// A page of .html documents: guide.html has moved from docs/ to
// docs/manual/, and docs/chapters/install.html links to it as "../guide.html".
TEST_F(ChangeReferenceTest, TreeScopeRewritesADotDotLinkInAnHtmlDocument) {
  const std::string install = tmp.write("www/docs/chapters/install.html",
                                        "<p>See the <A HREF='../guide.html#setup'>guide</A>.\n");
  tmp.write("www/docs/manual/guide.html", "moved here");
  Add(Www() + "docs/chapters/", "install.html", 0);
  Add(Www() + "docs/chapters/../", "guide.html", 4);
  ASSERT_TRUE(dialog->openFor(5, Www()));
  EXPECT_EQ(Www() + "docs", Text(Control<QLineEdit>(*dialog, "txtOldReference")));
  Control<QRadioButton>(*dialog, "optByCurrent")->setChecked(true);
  Control<DirectoryList>(*dialog, "dirDirectory")->setPath(Www() + "docs/manual");
  std::vector<std::string> asked;
  WhenModalShown("frmCheckLink", [&](QWidget* modal) {
    asked.push_back(Text(Control<QLabel>(*modal, "lblFoundLink")));
    Control<QPushButton>(*modal, "cmdOK")->click();
  });
  ui.answer(Answer::Yes, "Save changes to " + install + "?")
      .acknowledge("No Change made in 3 of the 4 documents searched.")
      .acknowledge(kChangedOne);
  Control<QPushButton>(*dialog, "cmdOK")->click();
  EXPECT_EQ(std::vector<std::string>{"<A HREF='../guide.html#setup' >"}, asked);
  EXPECT_EQ("<p>See the <A HREF='../manual/guide.html#setup'>guide</A>.\n",
            tmp.read("www/docs/chapters/install.html"));
  EXPECT_EQ(1, dialog->changedReferenceCount());
}

TEST_F(ChangeReferenceTest, NodeWhoseDirectoryIsGoneIsToldAndTheWindowGoes) {
  Add(Www() + "gone/", "lost.htm", -1);
  Add(Www() + "gone/", "x.htm", 4);
  ui.acknowledge("76: File/Path name is not 8.3 format!");
  EXPECT_FALSE(dialog->openFor(5, Www()));
  EXPECT_EQ(MessageIcon::Stop, ui.prompts.back().icon);
  EXPECT_EQ("Change Reference", ui.prompts.back().title);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull());
}

TEST_F(ChangeReferenceTest, HelpOpensAtChangingLinks) {
  ASSERT_TRUE(dialog->openFor(1, Www()));
  Control<QPushButton>(*dialog, "cmdHelp")->click();
  ASSERT_NE(nullptr, dialog->help().window());
  EXPECT_TRUE(dialog->help().window()->isVisible());
  EXPECT_EQ("change-links", dialog->help().window()->browser()->source().fragment());
}

// ---- the run's windows

TEST(ReferenceChangeWindows, EditorForEachDocumentAndTheHourglass) {
  ScriptedInteraction ui;
  QWidget main;
  main.show();
  main.activateWindow();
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
  ChangeEditorWindow* first = windows.editor();
  windows.showChunk("/www/index.htm", "next\r\n");
  EXPECT_EQ(first, windows.editor()) << "one window per document";
  windows.documentDone();
  EXPECT_EQ(nullptr, windows.editor());

  windows.setBusy(true);
  ASSERT_NE(nullptr, QApplication::overrideCursor());
  EXPECT_EQ(Qt::WaitCursor, QApplication::overrideCursor()->shape());
  windows.setBusy(true);
  windows.setBusy(false);
  EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

// ---- frmDirSel

class DataDirectoryTest : public ::testing::Test {
 protected:
  DataDirectoryTest() {
    for (const char* name : {"www/x.htm", "Www/x.htm", "docs/x.htm"}) tmp.write(name, "x");
    entries.addItem(ToQString(tmp.path() + "www/"));
    entries.addItem(ToQString(tmp.path() + "docs"));
  }

  TempDir tmp;
  ScriptedInteraction ui;
  QComboBox entries;
  std::vector<int> chosen;
  DataDirectoryDialog dialog{ui, &entries, [this](int index) { chosen.push_back(index); }};
};

TEST_F(DataDirectoryTest, OkSelectsTheEntryOfTheFolder) {
  EXPECT_EQ("frmDirSel", dialog.objectName());
  EXPECT_EQ("Select Data Directory", dialog.windowTitle());
  for (const char* folder : {"www", "docs/"}) {
    SCOPED_TRACE(folder);
    dialog.startAt(tmp.path() + folder);
    EXPECT_EQ(WithoutTrailingSlash(tmp.path() + folder),
              Text(Control<QLabel>(dialog, "lblDataDir")));
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
  }
  EXPECT_EQ((std::vector<int>{0, 1}), chosen);
  EXPECT_EQ(2, entries.count());
  EXPECT_EQ(1, entries.currentIndex());
}

TEST_F(DataDirectoryTest, FolderWithoutAnEntryIsAddedAndNamesAreExact) {
  // Www is another folder than www here.
  dialog.startAt(tmp.path() + "Www");
  Control<QPushButton>(dialog, "cmdOK")->click();
  ASSERT_EQ(3, entries.count());
  EXPECT_EQ(tmp.path() + "Www/", FromQString(entries.itemText(2))) << "ends with a slash";
  EXPECT_EQ(2, entries.currentIndex());
  EXPECT_EQ(std::vector<int>{2}, chosen);
}

TEST_F(DataDirectoryTest, CancelChangesNothing) {
  dialog.startAt(tmp.path() + "Www");
  Control<QPushButton>(dialog, "cmdCancel")->click();
  EXPECT_EQ(QDialog::Rejected, dialog.result());
  EXPECT_EQ(2, entries.count());
  EXPECT_EQ(0, entries.currentIndex());
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(-1, FindDataDirectoryEntry(entries, tmp.path() + "WWW"));
  EXPECT_EQ(1, FindDataDirectoryEntry(entries, tmp.path() + "docs/"));
}

}  // namespace
}  // namespace velquin::webtrail
