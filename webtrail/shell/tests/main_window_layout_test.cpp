// The main window's geometry: the design places and the resize rules in
// twips, the minimum size, and the settings-changed flag with the question at
// close.
#include "webtrail/shell/main_window_layout.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QRect>
#include <QTest>
#include <iterator>
#include <ostream>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "webtrail/engine/tree/node_detail.h"
#include "webtrail/shell/tests/main_window_fixture.h"

namespace velquin::webtrail {
// Places in failure messages as left, top, width, height.
static void PrintTo(const TwipRect& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}
}  // namespace velquin::webtrail

namespace velquin::webtrail::testing {
namespace {

class MainWindowGeometry : public MainWindowTest {};

// Each control's design place in twips: left, top, width, height.
struct DesignPlace {
  const char* name;
  TwipRect MainWindowLayout::*member;
  TwipRect place;
};
const DesignPlace kDesignPlaces[] = {
    {"pnlToolBar", &MainWindowLayout::pnlToolBar, {0, 0, 8655, 615}},
    {"lblDirectory", &MainWindowLayout::lblDirectory, {230, 720, 1335, 255}},
    {"cbxDataDirectory", &MainWindowLayout::cbxDataDirectory, {1560, 720, 3735, 300}},
    {"cmdBrowse", &MainWindowLayout::cmdBrowse, {5400, 720, 975, 300}},
    {"lblRootURL", &MainWindowLayout::lblRootURL, {230, 1200, 1335, 255}},
    {"filFileSel", &MainWindowLayout::filFileSel, {1560, 1200, 3735, 810}},
    {"fraSelection", &MainWindowLayout::fraSelection, {5400, 1125, 1815, 855}},
    // Inside the frame.
    {"optHTML", &MainWindowLayout::optHTML, {240, 240, 1335, 255}},
    {"optALLFiles", &MainWindowLayout::optALLFiles, {240, 480, 1335, 315}},
    {"lblLinkTree", &MainWindowLayout::lblLinkTree, {1080, 2110, 5655, 255}},
    {"outLinkTree", &MainWindowLayout::outLinkTree, {1080, 2400, 4335, 3615}},
    {"vscLinkTree", &MainWindowLayout::vscLinkTree, {5160, 2400, 255, 3615}},
    {"picLinkBrowser", &MainWindowLayout::picLinkBrowser, {7920, 600, 495, 495}},
    {"pnlDetail", &MainWindowLayout::pnlDetail, {5400, 2400, 2295, 375}},
    {"lblLinkInfo", &MainWindowLayout::lblLinkInfo, {5400, 2760, 2415, 255}},
    {"lblDetailName", &MainWindowLayout::lblDetailName, {5400, 3000, 2895, 375}},
    {"lblDetailSize", &MainWindowLayout::lblDetailSize, {5400, 3600, 2775, 255}},
    {"lblDetailCreated", &MainWindowLayout::lblDetailCreated, {5400, 3600, 1935, 255}},
    {"lblDetailEditor", &MainWindowLayout::lblDetailEditor, {5400, 3840, 1935, 375}},
    {"lblDetailLocation", &MainWindowLayout::lblDetailLocation, {5400, 4080, 2775, 1335}},
    {"picDetail", &MainWindowLayout::picDetail, {7440, 3600, 735, 465}},
    {"pnlStatus", &MainWindowLayout::pnlStatus, {0, 6000, 4815, 375}},
    {"cmdStop", &MainWindowLayout::cmdStop, {4800, 6000, 495, 375}},
    {"pnlLevelMode", &MainWindowLayout::pnlLevelMode, {5280, 6000, 1335, 375}},
    // Below the visible area.
    {"chkRetFindBroken", &MainWindowLayout::chkRetFindBroken, {2880, 6600, 1695, 255}},
};
// The toolbar buttons from the left, 495 x 495 each, their tops not fixed.
struct ToolButtonPlace {
  const char* name;
  int left;
};
const ToolButtonPlace kToolButtonPlaces[] = {
    {"cmdSnapshot", 120}, {"cmdPrint", 720}, {"cmdRunApp", 1320},
    {"cmdLinks", 1920},   {"cmdView", 2520}, {"cmdReLoad", 3120},
};
constexpr int kToolButtonSide = 495;

QRect InPixels(const TwipRect& r) {
  return QRect(TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width),
               TwipsToPixels(r.height));
}

TEST(DesignLayout, ControlsStandAtTheirDesignPlaces) {
  const MainWindowLayout design = DesignLayout();
  for (const DesignPlace& row : kDesignPlaces) EXPECT_EQ(row.place, design.*row.member) << row.name;
  for (size_t i = 0; i < std::size(kToolButtonPlaces); ++i) {
    const TwipRect& button = design.toolButtons[i];
    const char* name = kToolButtonPlaces[i].name;
    EXPECT_EQ(kToolButtonPlaces[i].left, button.left) << name;
    EXPECT_EQ(kToolButtonSide, button.width) << name;
    EXPECT_EQ(kToolButtonSide, button.height) << name;
    EXPECT_GE(button.top, 0) << name;
    EXPECT_LE(button.bottom(), design.pnlToolBar.height) << name << " stands out of the toolbar";
  }
  EXPECT_EQ((TwipRect{855, 2025, 8310, 6420}), kDesignWindow);
}

TEST_F(MainWindowGeometry, WidgetsOfTheNewWindowStandAtTheDesignPlaces) {
  // Before it is shown no resize has moved anything: each widget has its
  // design place in pixels, inside its parent.
  MakeWindow();
  for (const DesignPlace& row : kDesignPlaces) {
    QWidget* control = Control<QWidget>(row.name);
    if (!control) continue;
    EXPECT_EQ(InPixels(row.place), control->geometry()) << row.name;
  }
  const MainWindowLayout design = DesignLayout();
  for (size_t i = 0; i < std::size(kToolButtonPlaces); ++i) {
    QWidget* button = Control<QWidget>(kToolButtonPlaces[i].name);
    if (!button) continue;
    const TwipRect place{kToolButtonPlaces[i].left, design.toolButtons[i].top, kToolButtonSide,
                         kToolButtonSide};
    EXPECT_EQ(InPixels(place), button->geometry()) << kToolButtonPlaces[i].name;
    EXPECT_EQ(Control<QWidget>("pnlToolBar"), button->parentWidget());
  }
  for (const char* option : {"optHTML", "optALLFiles"})
    EXPECT_EQ(Control<QWidget>("fraSelection"), Control<QWidget>(option)->parentWidget());
}

TEST(ResizedLayout, ControlsFollowTheInnerSize) {
  const MainWindowLayout l = ResizedLayout(9000, 7000);
  EXPECT_EQ((TwipRect{0, 0, 9000, 615}), l.pnlToolBar);
  EXPECT_EQ((TwipRect{50, 720, 1335, 255}), l.lblDirectory);
  EXPECT_EQ((TwipRect{1405, 700, 9000 - 1405 - 2295 - 100, 300}), l.cbxDataDirectory);
  EXPECT_EQ((TwipRect{1405, 1180, 5200, 810}), l.filFileSel);
  EXPECT_EQ(l.cbxDataDirectory.right() + 50, l.cmdBrowse.left);
  EXPECT_EQ(l.cmdBrowse.left, l.fraSelection.left);
  EXPECT_EQ(2295, l.fraSelection.width);
  EXPECT_EQ((TwipRect{1405, 2400, 5200, 7000 - 2400 - 375 - 10}), l.outLinkTree);
  EXPECT_EQ(l.outLinkTree.right() - 255, l.vscLinkTree.left);
  EXPECT_EQ(l.outLinkTree.height, l.vscLinkTree.height);
  EXPECT_EQ((TwipRect{0, 7000 - 375, 9000 - 1335, 375}), l.pnlStatus);
  EXPECT_EQ(l.pnlStatus.right(), l.pnlLevelMode.left);
  EXPECT_EQ(l.pnlStatus.right(), l.cmdStop.right());
  EXPECT_EQ(l.cmdStop.left, l.lblLinksRead.right());
  EXPECT_EQ(l.outLinkTree.right() + 50, l.pnlDetail.left);
  EXPECT_EQ(l.pnlDetail.bottom() + 200, l.lblLinkInfo.top);
  EXPECT_EQ(l.lblLinkInfo.bottom() + 100, l.lblDetailName.top);
  EXPECT_EQ(l.lblDetailName.bottom() + 50, l.lblDetailSize.top);
  EXPECT_EQ(l.lblDetailEditor.bottom() + 50, l.lblDetailLocation.top);
  EXPECT_EQ(l.lblDetailEditor.top - 100, l.picDetail.top);
  // Everything of the detail stays inside the window.
  for (const TwipRect& r :
       {l.lblDetailName, l.lblDetailLocation, l.picDetail, l.picLinkBrowser, l.fraSelection})
    EXPECT_LE(r.right(), 9000);
}

TEST(ResizedLayout, TreeIsNeverNarrowerThan4000) {
  const MainWindowLayout narrow = ResizedLayout(7000, 6000);
  EXPECT_EQ(7000 - 1405 - 2295 - 100, narrow.cbxDataDirectory.width);
  EXPECT_EQ(4000, narrow.outLinkTree.width);
  EXPECT_EQ(narrow.outLinkTree.right() - 255, narrow.vscLinkTree.left);
}

TEST(ResizedLayout, LocationEndsAboveTheStatusLine) {
  // Low windows cut the location short of the status line; a tall one
  // keeps its design height.
  for (const int height : {5600, 6000, 6400, 9000}) {
    const MainWindowLayout l = ResizedLayout(8000, height);
    EXPECT_LE(l.lblDetailLocation.bottom(), l.pnlStatus.top) << height;
    EXPECT_EQ(l.lblDetailEditor.bottom() + 50, l.lblDetailLocation.top) << height;
  }
  EXPECT_EQ(1335, ResizedLayout(8000, 9000).lblDetailLocation.height);
}

TEST_F(MainWindowGeometry, LocationLinesFitTheDetailOfTheSmallestWindow) {
  StartWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  window_->resize(200, 150);
  QCoreApplication::processEvents();
  // The location of a page deep in a user's site, in lines of 23 characters.
  LinkRecord page;
  page.Name = "guide.html";
  page.Location = "/home/webmaster/public_html/documents/";
  page.Validated = Validation::Broken;
  const QStringList lines = ToQString(LocationDetail(page)).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(6, lines.size());
  ASSERT_EQ(23, lines[2].size());
  auto* location = Control<QLabel>("lblDetailLocation");
  const QFontMetrics metrics(location->font());
  for (const QString& line : lines) {
    EXPECT_LE(metrics.horizontalAdvance(line), location->contentsRect().width())
        << line.toStdString();
  }
}

TEST_F(MainWindowGeometry, DesignSizeAndTheMinimum) {
  StartWindow();
  EXPECT_EQ(TwipsToPixels(8310), window_->width());
  EXPECT_EQ(TwipsToPixels(6420), window_->height());
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  window_->resize(200, 150);
  QCoreApplication::processEvents();
  EXPECT_EQ(TwipsToPixels(8000), window_->width());
  EXPECT_EQ(TwipsToPixels(6000), window_->height());
  // The controls stand where the rules put them for the inner size.
  QWidget* client = window_->centralWidget();
  const MainWindowLayout l =
      ResizedLayout(PixelsToTwips(client->width()), PixelsToTwips(client->height()));
  QWidget* tree = Control<QWidget>("outLinkTree");
  EXPECT_EQ(TwipsToPixels(l.outLinkTree.width), tree->width());
  EXPECT_EQ(TwipsToPixels(l.pnlStatus.top), Control<QLabel>("pnlStatus")->y());
}

TEST_F(MainWindowGeometry, FirstResizeIsNoChangeLaterOnesAskAtClose) {
  PutExporterMarker();
  WriteMappings(SiteDirectory());
  MainWindowServices services;
  services.commands.saveView = [](MainWindow&, const std::string&) { return true; };
  MakeWindow(services);
  ASSERT_TRUE(window_->startUp());
  EXPECT_EQ(SettingsState::Loaded, window_->settingsChanged());
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  QCoreApplication::processEvents();
  EXPECT_EQ(SettingsState::Loaded, window_->settingsChanged())
      << "the resize of showing the window";
  window_->resize(window_->width() + 40, window_->height() + 30);
  QCoreApplication::processEvents();
  EXPECT_EQ(SettingsState::Changed, window_->settingsChanged());

  ui_.Reply(Answer::No, "Save Current Settings to default.lnk?");
  window_->close();
  ASSERT_EQ(1u, ui_.prompts.size());
  EXPECT_EQ("Current Settings", ui_.prompts[0].title);
  EXPECT_EQ(MessageIcon::Question, ui_.prompts[0].icon);
  EXPECT_EQ(MessageButtons::YesNo, ui_.prompts[0].buttons);
  EXPECT_EQ(1, ui_.prompts[0].defaultButton) << "No is the default";
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(HadStatus("Saving Current Settings..."));
}

TEST_F(MainWindowGeometry, YesSavesToTheDefaultViewFile) {
  PutExporterMarker();
  WriteMappings(SiteDirectory());
  MainWindowServices services;
  std::vector<std::string> saved;
  services.commands.saveView = [&](MainWindow&, const std::string& file) {
    saved.push_back(file);
    return true;
  };
  MakeWindow(services);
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
  ASSERT_EQ(SettingsState::Changed, window_->settingsChanged());
  window_->close();
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(MainWindowGeometry, EveryControlHasAnAccessibleNameOrDescription) {
  // A label that shows a value, empty before a tree is read, is named by its
  // value and described by its caption.
  StartWindow();
  for (QWidget* control : window_->findChildren<QWidget*>()) {
    if (control->objectName().isEmpty() || control->objectName().startsWith("qt_")) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(nullptr, accessible) << control->objectName().toStdString();
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty() &&
                 accessible->text(QAccessible::Description).isEmpty())
        << control->objectName().toStdString();
  }
}

}  // namespace
}  // namespace velquin::webtrail::testing
