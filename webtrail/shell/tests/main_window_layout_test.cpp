// The main window's geometry: Qt layouts that keep every text whole at the
// desktop's font and at a large one, the smallest window, the tree's least
// width, the splitter between the tree and the detail column, and the
// settings-changed flag with the question at close.
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <iterator>

#include "platform/qt/qt_text.h"
#include "platform/testing/clipped_texts.h"
#include "platform/twips.h"
#include "webtrail/shell/tests/main_window_fixture.h"

namespace velquin::webtrail::testing {
namespace {

using velquin::testing::ClippedTexts;

// Adds the steps the geometry tests share. An ASSERT that fails inside one of these helpers ends
// only the helper, and the test goes on.
class MainWindowGeometry : public MainWindowTest {
 protected:
  void ShowStarted() {
    // Start-up is finished before the window is shown, so the resize that showing causes comes
    // after it.
    StartWindow();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  // Reads the fixture's tree, so that the detail column is filled.
  void ReadTheTree() {
    OpenRootDocument("index.htm");
    ASSERT_EQ(kFixtureRows, RowTexts());
  }
  QSplitter* Splitter() const { return Control<QSplitter>("splTreeDetail"); }
};

TEST_F(MainWindowGeometry, NothingIsCutAtTheSmallestSizeWithTheDesktopsFontOrALargeOne) {
  // Each pass makes a new window, so that its layouts are built under that pass's font and not
  // adapted from the pass before.
  for (double factor : {1.0, 1.8}) {
    SCOPED_TRACE(factor);
    const velquin::testing::ScaledDesktopFont font(factor);
    ShowStarted();
    ReadTheTree();
    ClickRow(3);  // the broken link: every detail line filled
    // Asks for less than the window allows; Qt raises the size to the window's minimum, which is
    // what the next checks measure.
    window_->resize(1, 1);
    QCoreApplication::processEvents();
    EXPECT_GE(window_->width(), TwipsToPixels(8000));
    EXPECT_GE(window_->height(), TwipsToPixels(6000));
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // texts that are cut.
    EXPECT_EQ(std::vector<std::string>{}, ClippedTexts(window_.get()));
    // The window is destroyed while the scaled font object still lives; font leaves scope only at
    // the end of the pass.
    window_.reset();
  }
}

TEST_F(MainWindowGeometry, TheTreeIsNeverNarrowerThan4000Twips) {
  ShowStarted();
  window_->resize(1, 1);
  QCoreApplication::processEvents();
  // QSplitter shares out the width it really has and respects minimum sizes, so 1 to 10000 gives
  // the tree its least width and the detail column the rest.
  Splitter()->setSizes({1, 10000});  // the line dragged as far left as it goes
  QCoreApplication::processEvents();
  const int tree = Control<QWidget>("outLinkTree")->width();
  const int bar = Control<QScrollBar>("vscLinkTree")->sizeHint().width();
  // The tree and its scroll bar are separate widgets and the limit holds for the two together. The
  // bar counts with its size hint, not with its present width.
  EXPECT_GE(tree + bar, TwipsToPixels(4000));
}

TEST_F(MainWindowGeometry, TheDetailColumnWidensWithTheSplitterAndItsLocationTakesFewerLines) {
  ShowStarted();
  ReadTheTree();
  ClickRow(3);
  window_->resize(TwipsToPixels(12000), TwipsToPixels(8000));
  QCoreApplication::processEvents();
  auto* location = Control<QLabel>("lblDetailLocation");
  // The sum of both panes without the handle. Both setSizes calls below share out this same total,
  // so only the line moves and the window keeps its size.
  const int total = Splitter()->sizes()[0] + Splitter()->sizes()[1];
  Splitter()->setSizes({total - TwipsToPixels(2000), TwipsToPixels(2000)});
  QCoreApplication::processEvents();
  const int narrowWidth = location->width();
  const int narrowHeight = location->height();
  // The tree gets 4500 twips, a little over its least width of 4000. Of a 12000 twip window that
  // leaves the detail column less than 7500, against the 2000 asked for before.
  Splitter()->setSizes({TwipsToPixels(4500), total - TwipsToPixels(4500)});
  QCoreApplication::processEvents();
  EXPECT_GT(location->width(), narrowWidth);
  // This needs a path long enough to wrap in the narrow column; if it fitted on one line there,
  // both heights would be equal.
  EXPECT_LT(location->height(), narrowHeight) << "the location's path is on fewer lines";
  EXPECT_EQ(std::vector<std::string>{}, ClippedTexts(window_.get()));
}

TEST_F(MainWindowGeometry, TheDetailHasAGroupTitle) {
  ShowStarted();
  // The title is compared as a whole, so a mnemonic or a colon added to it fails here.
  EXPECT_EQ("Link Detail", Control<QGroupBox>("lblLinkInfo")->title().toStdString());
  for (const char* line : {"lblDetailName", "lblDetailLocation"})
    EXPECT_EQ(Control<QGroupBox>("lblLinkInfo"), Control<QWidget>(line)->parentWidget());
}

TEST_F(MainWindowGeometry, TheTreeTakesTheDesktopsFont) {
  ShowStarted();
  // Family and point size are compared one by one, so a difference in weight or style alone is not
  // noticed.
  EXPECT_EQ(QApplication::font().family(), Control<QWidget>("outLinkTree")->font().family());
  EXPECT_EQ(QApplication::font().pointSizeF(),
            Control<QWidget>("outLinkTree")->font().pointSizeF());
}

TEST_F(MainWindowGeometry, FirstResizeIsNoChangeLaterOnesAskAtClose) {
  PutExporterMarker();
  WriteMappings(SiteDirectory());
  MainWindowServices services;
  // The question at close depends on this command being there. StartWindow takes no services, so
  // the start is written out here.
  services.commands.saveView = [](MainWindow&, const std::string&) { return true; };
  MakeWindow(services);
  ASSERT_TRUE(window_->startUp());
  EXPECT_EQ(SettingsState::Loaded, window_->settingsChanged());
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  // Delivers the resize events still pending from show, so that the check below sees their effect.
  QCoreApplication::processEvents();
  EXPECT_EQ(SettingsState::Loaded, window_->settingsChanged())
      << "the resize of showing the window";
  // Growing the window keeps the new size above the minimum, so the request is not cut back to the
  // present size.
  window_->resize(window_->width() + 40, window_->height() + 30);
  QCoreApplication::processEvents();
  EXPECT_EQ(SettingsState::Changed, window_->settingsChanged());

  // The answer is scripted before close, because the question is asked while close runs.
  ui_.Reply(Answer::No, "Save Current Settings to default.lnk?");
  window_->close();
  ASSERT_EQ(1u, ui_.prompts.size());
  EXPECT_EQ("Current Settings", ui_.prompts[0].title);
  EXPECT_EQ(MessageIcon::Question, ui_.prompts[0].icon);
  EXPECT_EQ(MessageButtons::YesNo, ui_.prompts[0].buttons);
  // With the buttons Yes and No, 1 stands for the second one.
  EXPECT_EQ(1, ui_.prompts[0].defaultButton) << "No is the default";
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(HadStatus("Saving Current Settings..."));
}

TEST_F(MainWindowGeometry, YesSavesToTheDefaultViewFile) {
  PutExporterMarker();
  WriteMappings(SiteDirectory());
  MainWindowServices services;
  std::vector<std::string> saved;
  // Keeps each file name it is given, so the last check proves both the name and that the view was
  // saved once.
  services.commands.saveView = [&](MainWindow&, const std::string& file) {
    saved.push_back(file);
    return true;
  };
  MakeWindow(services);
  // Here the window is shown before startUp, the reverse of ShowStarted.
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  ASSERT_TRUE(window_->startUp());
  // Shown before its start-up ended: the next resize is already a change.
  window_->resize(window_->width() + 40, window_->height());
  QCoreApplication::processEvents();
  EXPECT_EQ(SettingsState::Changed, window_->settingsChanged());
  ui_.Reply(Answer::Yes, "Save Current Settings to default.lnk?");
  window_->close();
  EXPECT_TRUE(HadStatus("Saving Current Settings..."));
  EXPECT_EQ(std::vector<std::string>{"default.lnk"}, saved);
}

TEST_F(MainWindowGeometry, UnchangedSettingsCloseWithoutAQuestion) {
  StartWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  window_->close();
  // No resize was made after showing, so the settings still count as loaded and close has nothing
  // to ask.
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(MainWindowGeometry, NoQuestionWithoutAWayToSaveTheView) {
  StartWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  QCoreApplication::processEvents();
  window_->resize(window_->width() + 40, window_->height());
  QCoreApplication::processEvents();
  // Makes sure the settings did change. Otherwise the missing question could come from unchanged
  // settings and not from the missing saveView.
  ASSERT_EQ(SettingsState::Changed, window_->settingsChanged());
  window_->close();
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(MainWindowGeometry, EveryControlHasAnAccessibleNameOrDescription) {
  // A label that shows a value, empty before a tree is read, is named by its
  // value and described by its caption.
  StartWindow();
  // findChildren searches at every depth, so it also returns widgets that Qt makes inside its own
  // controls.
  for (QWidget* control : window_->findChildren<QWidget*>()) {
    // Skips Qt's inner parts, which have no objectName or one starting with "qt_". A control of
    // the window that was left unnamed is skipped as well.
    if (control->objectName().isEmpty() || control->objectName().startsWith("qt_")) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(nullptr, accessible) << control->objectName().toStdString();
    // Either text is enough; the check fails only when both are empty.
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty() &&
                 accessible->text(QAccessible::Description).isEmpty())
        << control->objectName().toStdString();
  }
}

}  // namespace
}  // namespace velquin::webtrail::testing
