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
#include <QTextBrowser>

#include "platform/qt/qt_text.h"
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
  EXPECT_EQ(question.document, Text(dialog.documentLabel()));
  EXPECT_EQ(question.foundLink, Text(dialog.foundLinkLabel()));
  EXPECT_EQ(question.matchedTarget, Text(dialog.matchedLocationLabel()));
  EXPECT_EQ(question.proposedTarget, Text(dialog.changeToEdit()));
  EXPECT_EQ("&Change It", dialog.okButton()->text());
  EXPECT_EQ("&Skip", dialog.skipButton()->text());
  EXPECT_EQ("Ca&ncel Change ", dialog.command3()->text());
  EXPECT_EQ(QSize(TwipsToPixels(7080), TwipsToPixels(3315)), dialog.size());
  EXPECT_EQ(QRect(TwipsToPixels(360), TwipsToPixels(2040), TwipsToPixels(6495), TwipsToPixels(285)),
            dialog.changeToEdit()->geometry());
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
    dialog.changeToEdit()->setText(ToQString(tmp.path() + c.target));
    dialog.okButton()->click();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(LinkChangeAnswer::Kind::Change, dialog.answer().kind);
    EXPECT_EQ(c.reference, dialog.answer().newReference);
    EXPECT_EQ(c.changedLink, Text(dialog.changeToEdit()));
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
    dialog.changeToEdit()->setText(ToQString(c.target));
    ui.acknowledge(c.message);
    dialog.okButton()->click();
    EXPECT_EQ("Change Reference", ui.prompts.back().title);
    EXPECT_EQ(MessageIcon::Exclamation, ui.prompts.back().icon);
    EXPECT_EQ(0, dialog.result()) << "the window stays";
    EXPECT_EQ(c.target, Text(dialog.changeToEdit()));
    EXPECT_EQ(LinkChangeAnswer::Kind::CancelRun, dialog.answer().kind);
  }
}

TEST_F(CheckLinkTest, SkipCancelAndTheCloseBox) {
  const std::string found = "<a href=\"page.htm\" >";
  {
    CheckLinkDialog dialog(ui, Question(found));
    dialog.skipButton()->click();
    EXPECT_EQ(LinkChangeAnswer::Kind::Skip, dialog.answer().kind);
    EXPECT_EQ(found, Text(dialog.changeToEdit()));
  }
  {
    CheckLinkDialog dialog(ui, Question(found));
    dialog.command3()->click();
    EXPECT_EQ(LinkChangeAnswer::Kind::CancelRun, dialog.answer().kind);
    EXPECT_EQ("", Text(dialog.changeToEdit()));
  }
  {
    CheckLinkDialog dialog(ui, Question(found));
    WhenModalShown("frmCheckLink", [](QWidget* modal) { modal->close(); });
    EXPECT_EQ(LinkChangeAnswer::Kind::CancelRun, dialog.ask().kind);
    EXPECT_EQ("", Text(dialog.changeToEdit()));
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
  EXPECT_EQ("Changing Reference: \nold To \nnew", Text(dialog.helpTextLabel()));
  EXPECT_TRUE(dialog.fileCaptionLabel()->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.directoryCaptionLabel()->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.fileList()->isEnabled());
  EXPECT_EQ(Www(), dialog.directoryList()->path());
  ASSERT_EQ(2, dialog.fileList()->count());
  EXPECT_EQ("", Text(dialog.selectedLabel()));

  ui.acknowledge("Please Select a File to Apply the Link Reference Changes");
  dialog.okButton()->click();
  EXPECT_EQ("Change Reference", ui.prompts.back().title);
  EXPECT_EQ(0, dialog.result());

  emit dialog.fileList()->itemClicked(dialog.fileList()->item(1));
  EXPECT_EQ("b.htm", Text(dialog.selectedLabel()));
  // A file chosen in one folder is no file of another.
  dialog.directoryList()->setPath(Www() + "/sub");
  EXPECT_EQ("", Text(dialog.selectedLabel()));
  emit dialog.fileList()->itemClicked(dialog.fileList()->item(0));
  EXPECT_EQ("c.htm", Text(dialog.selectedLabel()));
  dialog.okButton()->click();
  EXPECT_EQ(QDialog::Accepted, dialog.result());
  EXPECT_EQ(std::vector<std::string>{Www() + "/sub/c.htm"}, dialog.files());
}

TEST_F(ChangeSelectionTest, DirectoryModeTakesTheFoldersDocuments) {
  ChangeSelectionDialog dialog(ui, SelectionMode::ByDirectory, "d", Www() + "/");
  EXPECT_EQ("Search Files in a Directory", dialog.windowTitle());
  EXPECT_FALSE(dialog.fileCaptionLabel()->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.directoryCaptionLabel()->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.fileList()->isEnabled());
  EXPECT_EQ(Www(), Text(dialog.selectedLabel()));
  dialog.okButton()->click();
  EXPECT_EQ((std::vector<std::string>{Www() + "/A.HTML", Www() + "/b.htm"}), dialog.files());

  ChangeSelectionDialog empty(ui, SelectionMode::ByDirectory, "d", Www() + "/");
  empty.directoryList()->setPath(Www() + "/empty");
  EXPECT_EQ(Www() + "/empty", Text(empty.selectedLabel()));
  empty.okButton()->click();
  EXPECT_EQ(QDialog::Accepted, empty.result());
  EXPECT_TRUE(empty.files().empty());
}

TEST_F(ChangeSelectionTest, DirectoryModeWithoutAFolderIsTold) {
  ChangeSelectionDialog dialog(ui, SelectionMode::ByDirectory, "d", tmp.path() + "gone/");
  EXPECT_EQ("", Text(dialog.selectedLabel()));
  ui.acknowledge("Please Select a Directory to Apply the Link Reference Changes");
  dialog.okButton()->click();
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
  EXPECT_EQ("page.htm", Text(dialog->linkFileNameLabel()));
  EXPECT_EQ(Www() + "sub", Text(dialog->oldReferenceEdit()));
  // The new location starts at the directory of the document that links to it.
  EXPECT_EQ(tmp.path() + "www", dialog->directoryList()->path());
  EXPECT_EQ(tmp.path() + "www", Text(dialog->newReferenceEdit()));
  EXPECT_TRUE(dialog->byFileOption()->isChecked());
  EXPECT_TRUE(dialog->okButton()->isEnabled());

  // A change of the folder list is the new location; an empty one cannot be taken.
  dialog->directoryList()->setPath(Www() + "new");
  EXPECT_EQ(Www() + "new", Text(dialog->newReferenceEdit()));
  dialog->newReferenceEdit()->clear();
  EXPECT_FALSE(dialog->okButton()->isEnabled());
  dialog->newReferenceEdit()->setText("x");
  EXPECT_TRUE(dialog->okButton()->isEnabled());

  // Opened again, for the root, it is filled anew: the data directory.
  dialog->byCurrentTreeOption()->setChecked(true);
  ASSERT_TRUE(dialog->openFor(0, Www() + "sub/"));
  EXPECT_EQ(Www() + "sub", Text(dialog->newReferenceEdit()));
  EXPECT_EQ("index.htm", Text(dialog->linkFileNameLabel()));
  EXPECT_EQ(tmp.path() + "www", Text(dialog->oldReferenceEdit()));
  EXPECT_TRUE(dialog->byFileOption()->isChecked());

  dialog->cancelButton()->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(dialog.isNull()) << "Cancel hides it";
}

TEST_F(ChangeReferenceTest, ActivatedAgainItTakesTheLinkSelectedMeanwhile) {
  int32_t selected = 1;
  dialog->setSelectionSource([&] { return LinkSelection{selected, Www()}; });
  ASSERT_TRUE(dialog->openFor(1, Www()));
  dialog->newReferenceEdit()->setText(ToQString(Www() + "new"));
  dialog->byDirectoryOption()->setChecked(true);
  QEvent activate(QEvent::WindowActivate);

  // The same link: what the user has chosen stays.
  QApplication::sendEvent(dialog, &activate);
  EXPECT_EQ(Www() + "new", Text(dialog->newReferenceEdit()));
  EXPECT_TRUE(dialog->byDirectoryOption()->isChecked());

  // Another link: filled anew for it.
  selected = 2;
  QApplication::sendEvent(dialog, &activate);
  EXPECT_EQ("other.htm", Text(dialog->linkFileNameLabel()));
  EXPECT_EQ(tmp.path() + "www", Text(dialog->oldReferenceEdit()));
  EXPECT_EQ(tmp.path() + "www", Text(dialog->newReferenceEdit()));
  EXPECT_TRUE(dialog->byFileOption()->isChecked());

  // Nothing selected: it stays as it is.
  selected = -1;
  dialog->byCurrentTreeOption()->setChecked(true);
  QApplication::sendEvent(dialog, &activate);
  EXPECT_EQ("other.htm", Text(dialog->linkFileNameLabel()));
  EXPECT_TRUE(dialog->byCurrentTreeOption()->isChecked());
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
    dialog->newReferenceEdit()->setText(ToQString(location));
    ui.acknowledge("Does not Exist or is not under Default Data Directory!");
    dialog->okButton()->click();
    EXPECT_EQ(MessageIcon::Exclamation, ui.prompts.back().icon);
    EXPECT_EQ("Change Reference", ui.prompts.back().title);
    EXPECT_TRUE(dialog->isVisible());
  }
}

TEST_F(ChangeReferenceTest, FileScopeRunsOverTheChosenFile) {
  ASSERT_TRUE(dialog->openFor(1, Www()));
  dialog->newReferenceEdit()->setText(ToQString(Www() + "new/"));
  std::vector<std::string> descriptions;
  std::optional<std::vector<std::string>> choice;  // cancelled first
  dialog->setSelectionPrompt([&](ChangeSelectionDialog& selection) {
    descriptions.push_back(Text(selection.helpTextLabel()));
    EXPECT_EQ("Search By File", selection.windowTitle());
    EXPECT_EQ(dialog->frameGeometry().topLeft() + QPoint(TwipsToPixels(200), TwipsToPixels(200)),
              selection.pos());
    return choice;
  });
  dialog->okButton()->click();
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
  dialog->okButton()->click();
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
  dialog->byCurrentTreeOption()->setChecked(true);
  dialog->directoryList()->setPath(Www() + "new");
  std::string editorTitle, editorText, changeTo;
  WhenModalShown("frmCheckLink", [&](QWidget* modal) {
    auto* check = qobject_cast<CheckLinkDialog*>(modal);
    ASSERT_NE(nullptr, check);
    ChangeEditorWindow* editor = dialog->runWindows().editor();
    ASSERT_NE(nullptr, editor);
    EXPECT_TRUE(editor->isVisible());
    editorTitle = FromQString(editor->windowTitle());
    editorText = FromQString(editor->text1()->toPlainText());
    changeTo = Text(check->changeToEdit());
    check->okButton()->click();
  });
  ui.answer(Answer::Yes, "Save changes to " + Www() + "index.htm?")
      .acknowledge(kNoChange)  // sub/page.htm
      .acknowledge(kNoChange)  // other.htm; index.htm is searched once
      .acknowledge(kChangedOne);
  dialog->okButton()->click();
  EXPECT_EQ(Www() + "index.htm", editorTitle);
  EXPECT_EQ("<p><a href=\"sub/page.htm\" class=x>page</a>\n", editorText);
  EXPECT_EQ(Www() + "new/page.htm", changeTo);
  EXPECT_EQ("<p><a href=\"new/page.htm\" class=x>page</a>\n", tmp.read("www/index.htm"));
  EXPECT_EQ(nullptr, dialog->runWindows().editor()) << "gone with its document";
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
  dialog->helpButton()->click();
  ASSERT_NE(nullptr, dialog->help().window());
  EXPECT_TRUE(dialog->help().window()->isVisible());
  EXPECT_EQ("change-links", dialog->help().window()->browser()->source().fragment());
}

// ---- the run's windows

TEST(ReferenceChangeWindows, EditorForEachDocumentAndTheHourglass) {
  ScriptedInteraction ui;
  QWidget main;
  ReferenceChangeWindows windows(ui, &main);
  windows.showChunk("/www/index.htm", "<a href=x>\r\n");
  ASSERT_NE(nullptr, windows.editor());
  EXPECT_EQ("/www/index.htm", FromQString(windows.editor()->windowTitle()));
  EXPECT_EQ("<a href=x>\n", FromQString(windows.editor()->text1()->toPlainText()));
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
    EXPECT_EQ(WithoutTrailingSlash(tmp.path() + folder), Text(dialog.currentDirectoryLabel()));
    dialog.okButton()->click();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
  }
  EXPECT_EQ((std::vector<int>{0, 1}), chosen);
  EXPECT_EQ(2, entries.count());
  EXPECT_EQ(1, entries.currentIndex());
}

TEST_F(DataDirectoryTest, FolderWithoutAnEntryIsAddedAndNamesAreExact) {
  // Www is another folder than www here.
  dialog.startAt(tmp.path() + "Www");
  dialog.okButton()->click();
  ASSERT_EQ(3, entries.count());
  EXPECT_EQ(tmp.path() + "Www/", FromQString(entries.itemText(2))) << "ends with a slash";
  EXPECT_EQ(2, entries.currentIndex());
  EXPECT_EQ(std::vector<int>{2}, chosen);
}

TEST_F(DataDirectoryTest, CancelChangesNothing) {
  dialog.startAt(tmp.path() + "Www");
  dialog.cancelButton()->click();
  EXPECT_EQ(QDialog::Rejected, dialog.result());
  EXPECT_EQ(2, entries.count());
  EXPECT_EQ(0, entries.currentIndex());
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(-1, FindDataDirectoryEntry(entries, tmp.path() + "WWW"));
  EXPECT_EQ(1, FindDataDirectoryEntry(entries, tmp.path() + "docs/"));
}

}  // namespace
}  // namespace velquin::webtrail
