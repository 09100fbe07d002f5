// Every small window shows its texts whole, at the desktop's font and at one
// 1.8 times as large, and stands on the screen; those that show a list or a
// picture resize, and their list or picture takes the room a larger window
// gives.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/testing/clipped_texts.h"
#include "platform/testing/find_control.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "webtrail/dialogs/about_box.h"
#include "webtrail/dialogs/change_editor_window.h"
#include "webtrail/dialogs/change_reference_dialog.h"
#include "webtrail/dialogs/change_selection_dialog.h"
#include "webtrail/dialogs/check_link_dialog.h"
#include "webtrail/dialogs/compare_window.h"
#include "webtrail/dialogs/data_directory_dialog.h"
#include "webtrail/dialogs/find_broken_dialog.h"
#include "webtrail/dialogs/recall_window.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ClippedTexts;
using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

class DialogsFit : public ::testing::Test {
 protected:
  DialogsFit() {
    site_.Write("index.htm", "<a href=\"sub/page.htm\">");
    site_.Write("sub/page.htm", "");
    table_.Reset();
    rows_.AddRow("index.htm");
    rows_.SetNode(0, 0);
    main_.setGeometry(50, 50, 800, 600);
    returnFlag_ = new QCheckBox(&main_);
    entries_ = new QComboBox(&main_);
  }

  struct Window {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* growing;  // the list or picture a larger window enlarges; null: a fixed window
  };
  std::vector<Window> Windows() {
    const std::string site = site_.Path();
    return {
        {"frmCheckLink",
         [=, this] {
           return std::make_unique<CheckLinkDialog>(
               ui_, LinkChangeQuestion{site + "index.htm", "<A HREF=\"sub/page.htm\" >",
                                       site + "sub/page.htm", site + "new/page.htm"});
         },
         nullptr},
        {"frmFindBroken",
         [this] {
           auto dialog = std::make_unique<FindBrokenDialog>(returnFlag_, &main_);
           velquin::testing::Control<QLabel>(*dialog, "lblLinkFound")
               ->setText("[missing-page-with-a-long-name.htm]");
           return dialog;
         },
         nullptr},
        {"frmLAbout",
         [] {
           auto box = std::make_unique<AboutBox>();
           box->setAppTitle("Velquin Webtrail Version 1.2");
           return box;
         },
         nullptr},
        {"frmDirSel",
         [this] { return std::make_unique<DataDirectoryDialog>(ui_, entries_, [](int) {}); },
         "dirDirectory"},
        {"frmChangeSel",
         [=, this] {
           return std::make_unique<ChangeSelectionDialog>(
               ui_, SelectionMode::ByFile, "Changing Reference: \nold To \nnew", site);
         },
         "filFileSel"},
        {"frmChange",
         [this] { return std::make_unique<ChangeReferenceDialog>(ui_, table_, rows_, &main_); },
         "dirDirectory"},
        {"frmRecall", [] { return std::make_unique<RecallWindow>(); }, "picBorder"},
        {"frmCompare", [] { return std::make_unique<CompareWindow>(); }, "outCompare"},
        // Its size and place are the design's whatever the user does.
        {"frmBabyEditor", [] { return std::make_unique<ChangeEditorWindow>(); }, nullptr},
    };
  }

  TempDir site_;
  ScriptedInteraction ui_;
  LinkTable table_;
  OutlineRows rows_;
  QWidget main_;
  QCheckBox* returnFlag_;
  QComboBox* entries_;
};

TEST_F(DialogsFit, NoTextIsCutAtTheDesktopsFontOrALargeOne) {
  for (double factor : {1.0, 1.8}) {
    const velquin::testing::ScaledDesktopFont font(factor);
    for (const Window& w : Windows()) {
      std::unique_ptr<QWidget> window = w.make();
      EXPECT_EQ(w.name, window->objectName().toStdString());
      window->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
      QCoreApplication::processEvents();
      EXPECT_EQ(std::vector<std::string>{}, ClippedTexts(window.get())) << w.name << " " << factor;
      // At its smallest, still whole.
      window->resize(1, 1);
      QCoreApplication::processEvents();
      EXPECT_EQ(std::vector<std::string>{}, ClippedTexts(window.get()))
          << w.name << " at its smallest, " << factor;
    }
  }
}

// The design's places (the link question at 4845, 6090 twips, the directory
// dialog at 2925, 6090, the step dialog at the main window's corner) ran off
// the screen wherever the window was larger than the room beyond its place:
// at a large font or scale, or on a small screen. A window larger than the
// screen has its top left corner, and so its title bar, on it.
TEST_F(DialogsFit, EveryWindowStandsOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (double factor : {1.0, 1.8}) {
    const velquin::testing::ScaledDesktopFont font(factor);
    for (const Window& w : Windows()) {
      std::unique_ptr<QWidget> window = w.make();
      window->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
      QCoreApplication::processEvents();
      const QRect frame = window->frameGeometry();
      const QRect seen = frame.intersected(screen);
      EXPECT_EQ(std::min(frame.width(), screen.width()), seen.width()) << w.name << " " << factor;
      EXPECT_EQ(std::min(frame.height(), screen.height()), seen.height())
          << w.name << " " << factor;
      EXPECT_TRUE(screen.contains(frame.topLeft())) << w.name << " " << factor;
    }
  }
}

TEST_F(DialogsFit, WindowsWithAListOrAPictureResizeTheOthersKeepTheirSize) {
  for (const Window& w : Windows()) {
    std::unique_ptr<QWidget> window = w.make();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    const QSize before = window->size();
    window->resize(before + QSize(120, 90));
    QCoreApplication::processEvents();
    if (!w.growing) {
      EXPECT_EQ(before, window->size()) << w.name << " has a fixed size";
      continue;
    }
    EXPECT_EQ(before + QSize(120, 90), window->size()) << w.name;
    QWidget* grows = window->findChild<QWidget*>(w.growing);
    ASSERT_NE(nullptr, grows) << w.growing;
    const QSize larger = grows->size();
    window->resize(before);
    QCoreApplication::processEvents();
    EXPECT_GT(larger.width(), grows->width()) << w.name;
    EXPECT_GT(larger.height(), grows->height()) << w.name;
  }
}

}  // namespace
}  // namespace velquin::webtrail
