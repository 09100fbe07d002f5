// The main window's Change Reference command and Browse button with the
// program's own dialogs, on the fixture site.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "platform/qt/qt_text.h"
#include "platform/testing/find_control.h"
#include "platform/testing/modal_window.h"
#include "webtrail/dialogs/change_reference_dialog.h"
#include "webtrail/dialogs/check_link_dialog.h"
#include "webtrail/dialogs/data_directory_dialog.h"
#include "webtrail/dialogs/directory_list.h"
#include "webtrail/shell/tests/main_window_fixture.h"

namespace velquin::webtrail::testing {
namespace {

// Starts the window with the program's own commands in place of the recorders, so that a trigger
// opens the real dialogs.
class MainWindowReferenceCommands : public MainWindowTest {
 protected:
  void SetUp() override {
    PutExporterMarker();
    WriteMappings(SiteDirectory());
    MainWindowServices services;
    services.commands = DefaultCommands();
    // The false keeps MakeWindow from putting recorders into commands that DefaultCommands leaves
    // empty.
    MakeWindow(std::move(services), false);
    ASSERT_TRUE(window_->startUp());
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  // The site's folder without its trailing "/".
  std::string SiteFolder() const { return sites_.Path() + "my site"; }
  void Browse(const std::string& folder, bool ok) {
    // The handler is set up before the click, because the click does not return until the modal
    // dialog has closed. It holds copies of folder and ok and runs while the dialog is open.
    velquin::testing::WhenModalShown("frmDirSel", [folder, ok](QWidget* modal) {
      auto* dialog = qobject_cast<DataDirectoryDialog*>(modal);
      ASSERT_NE(nullptr, dialog);
      EXPECT_EQ(0,
                velquin::testing::Control<DirectoryList>(*dialog, "dirDirectory")->setPath(folder));
      (ok ? velquin::testing::Control<QPushButton>(*dialog, "cmdOK")
          : velquin::testing::Control<QPushButton>(*dialog, "cmdCancel"))
          ->click();
    });
    Control<QPushButton>("cmdBrowse")->click();
  }
};

TEST_F(MainWindowReferenceCommands, ChangeReferenceRunsForTheSelectedLink) {
  // The page the link will be pointed at. It is not linked from index.htm yet, so row 1 is still
  // the old about.htm.
  sites_.Write("my site/new/about.htm", "<a href=\"../index.htm\">home</a>\n");
  OpenRootDocument("index.htm");
  ClickRow(1);  // about.htm, linked from index.htm
  Control<QAction>("mnuLinkChange")->trigger();
  // trigger has returned with the dialog still open, so the test can work on it directly. The
  // window is its parent, which is why findChild finds it.
  auto* change = window_->findChild<ChangeReferenceDialog*>("frmChange");
  ASSERT_NE(nullptr, change);
  EXPECT_TRUE(change->isVisible());
  EXPECT_EQ("about.htm",
            FromQString(velquin::testing::Control<QLabel>(*change, "lblLinkFilename")->text()));
  // Both reference fields start with the folder of the selected link's file, without a trailing
  // "/".
  EXPECT_EQ(SiteFolder(),
            FromQString(velquin::testing::Control<QLineEdit>(*change, "txtOldReference")->text()));
  EXPECT_EQ(SiteFolder(),
            FromQString(velquin::testing::Control<QLineEdit>(*change, "txtNewReference")->text()));
  EXPECT_TRUE(HadStatus("Changed 0 Link References"));

  velquin::testing::Control<DirectoryList>(*change, "dirDirectory")->setPath(SiteFolder() + "/new");
  velquin::testing::Control<QRadioButton>(*change, "optByCurrent")->setChecked(true);
  // Set before OK is clicked, since the check dialog opens while that click is being handled.
  velquin::testing::WhenModalShown("frmCheckLink", [](QWidget* modal) {
    auto* check = qobject_cast<CheckLinkDialog*>(modal);
    ASSERT_NE(nullptr, check);
    velquin::testing::Control<QPushButton>(*check, "cmdOK")->click();
  });
  // The replies are listed in the order the questions come. Of the three documents searched,
  // index.htm changes and is saved, and the other two account for the "2 of the 3".
  ui_.Reply(Answer::Yes, "Save changes to " + SiteDirectory() + "index.htm?")
      .Acknowledge("No Change made in 2 of the 3 documents searched.")  // about, my page
      .Acknowledge(
          "Changed 1 Link Reference(s).  Click on Reload Button to Display Changed "
          "References.");
  velquin::testing::Control<QPushButton>(*change, "cmdOK")->click();
  // No answer left over means that each scripted question was really asked.
  EXPECT_EQ(0u, ui_.AnswersLeft());
  const std::string index = sites_.Read("my site/index.htm");
  // The new reference is written relative to index.htm, as "new/about.htm" and not as the full
  // path; the link's text stays as it was.
  EXPECT_NE(std::string::npos, index.find("<a href=\"new/about.htm\">About</a>")) << index;

  // Cleared so that the status found below can only come from this second trigger, which reports
  // the one change already made.
  ui_.statuses.clear();
  Control<QAction>("mnuLinkChange")->trigger();
  EXPECT_TRUE(HadStatus("Changed 1 Link References"));
  EXPECT_EQ(change, window_->findChild<ChangeReferenceDialog*>("frmChange")) << "kept for the run";
}

TEST_F(MainWindowReferenceCommands, BrowseChoosesTheDataDirectory) {
  sites_.Write("other site/home.htm", "<p>home</p>\n");
  auto* entries = Control<QComboBox>("cbxDataDirectory");
  // Counted first, because start-up may already have put entries in the list; the checks below are
  // relative to it.
  const int before = entries->count();

  Browse(sites_.Path() + "other site", true);
  ASSERT_EQ(before + 1, entries->count());
  // The dialog gives the folder without a final "/", and the window adds it: "other site" becomes
  // "other site/".
  EXPECT_EQ(sites_.Path() + "other site/", FromQString(entries->currentText()));
  EXPECT_EQ(sites_.Path() + "other site/", window_->dataDirectory());
  EXPECT_EQ(std::vector<std::string>{"home.htm"}, FileListEntries());

  // A folder the list holds is selected, not added again.
  Browse(SiteFolder(), true);
  EXPECT_EQ(before + 1, entries->count());
  // The folder was given as "my site" and start-up had entered "my site/", so the two spellings
  // must be matched as the same entry.
  EXPECT_EQ(SiteDirectory(), window_->dataDirectory());
  EXPECT_EQ(SiteDirectory(), FromQString(entries->currentText()));

  // The folder is picked in the dialog and then Cancel is pressed; neither the list nor the data
  // directory may follow that pick.
  Browse(sites_.Path() + "other site", false);
  EXPECT_EQ(before + 1, entries->count());
  EXPECT_EQ(SiteDirectory(), window_->dataDirectory());
}

}  // namespace
}  // namespace velquin::webtrail::testing
