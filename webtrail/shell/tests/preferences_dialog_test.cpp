// frmView under the offscreen platform: its controls, the copy Cancel goes
// back to, the spin button, the font dialog and OK.

#include "webtrail/shell/preferences_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/qt/spin_button.h"
#include "platform/testing/clipped_texts.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/twips.h"
#include "webtrail/shell/mappings_dialog.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;

class PreferencesDialogTest : public ::testing::Test {
 protected:
  PreferencesDialogTest() : dialog_(preferences_, ui_) {
    dialog_.setFontChooser([this](QWidget*, const QFont& current) -> std::optional<QFont> {
      fontOffered_ = current;
      return fontAnswer_;
    });
  }

  template <typename T>
  T* Child(const char* name) {
    T* child = dialog_.findChild<T*>(name);
    EXPECT_NE(nullptr, child) << name;
    return child;
  }
  QCheckBox* Check(const char* name) { return Child<QCheckBox>(name); }
  QRadioButton* Option(const char* name) { return Child<QRadioButton>(name); }
  QPushButton* Button(const char* name) { return Child<QPushButton>(name); }
  QLineEdit* TimeOut() { return Child<QLineEdit>("txtTimeOut"); }
  QString Label(const char* name) { return Child<QLabel>(name)->text(); }
  void Spin(bool up) {
    SpinButton* spin = Child<SpinButton>("spiTimeOut");
    (up ? spin->upButton() : spin->downButton())->click();
  }

  ScriptedInteraction ui_;
  ViewPreferences preferences_;
  PreferencesDialog dialog_;
  std::optional<QFont> fontAnswer_;
  QFont fontOffered_;
};

TEST_F(PreferencesDialogTest, EveryControlWithItsCaption) {
  struct Case {
    const char* name;
    const char* caption;
  } cases[] = {
      {"chkName", "&Name"},
      {"chkFileSize", "File &Size"},
      {"chkFileCreated", "File Cre&ated"},
      {"chkEditorMapping", "Editor &Mapping"},
      {"chkLocation", "L&ocation"},
      {"chkBrokenFlag", "In&dicate on map"},
      {"optLocal", "&Local"},
      {"optRemote", "&Remote"},
      {"optSimple", "&Text Only"},
      {"optTreeLines", "L&ines"},
      {"optPictures", "&Pictures"},
      {"cmdFontSelection", "&Font Selection..."},
      {"cmdEditorMap", "&Edit Mapping..."},
      {"cmdViewOK", "&OK"},
      {"cmdViewCancel", "&Cancel"},
      {"cmdViewHelp", "&Help"},
  };
  for (const Case& c : cases) {
    auto* control = Child<QAbstractButton>(c.name);
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(c.caption, control->text()) << c.name;
  }
  EXPECT_EQ("Name:", Label("lblFontName1"));
  EXPECT_EQ("Size:", Label("lblFontSize1"));
  EXPECT_EQ("seconds", Label("lblTimeOutSeconds"));
  EXPECT_EQ("Preferences", dialog_.windowTitle());
  EXPECT_EQ("frmView", dialog_.objectName());

  QStringList frames;
  for (QGroupBox* frame : dialog_.findChildren<QGroupBox*>()) frames << frame->title();
  frames.sort();
  EXPECT_EQ((QStringList{"Broken Links", "Editors/Icons", "Link Limit", "Link Time Out",
                         "Link Traversal", "Link Tree Font", "Link Tree Style", "Show Details"}),
            frames);
}

TEST_F(PreferencesDialogTest, TheLinkLimitIsShownSetAndPutBackByCancel) {
  auto* limit = Child<QSpinBox>("spiLinkLimit");
  ASSERT_NE(nullptr, limit);
  // A new view has none; a view file's limit is shown as it is.
  dialog_.show();
  EXPECT_EQ(0, limit->value());
  EXPECT_EQ("None", limit->text().toStdString());
  dialog_.hide();
  preferences_.linkLimit = 1500;
  dialog_.show();
  EXPECT_EQ(1500, limit->value());
  limit->setValue(250000);
  Button("cmdViewCancel")->click();
  EXPECT_EQ(1500, preferences_.linkLimit) << "Cancel puts it back";
  dialog_.show();
  EXPECT_EQ(1500, limit->value());
  limit->setValue(0);
  Button("cmdViewOK")->click();
  EXPECT_EQ(0, preferences_.linkLimit);
  EXPECT_EQ(kMostLinkLimit, limit->maximum());
}

TEST_F(PreferencesDialogTest, ControlsStandInTheDesignsOrderAndNoTextIsCut) {
  EXPECT_EQ(dialog_.pos(), QPoint(TwipsToPixels(2200), TwipsToPixels(3200)));
  dialog_.show();
  QCoreApplication::processEvents();
  // The frames as designed: traversal, style and time-out across the top;
  // the details at the left, below; the font across; the buttons last.
  auto at = [&](const char* name) {
    QWidget* control = Child<QWidget>(name);
    return QRect(control->mapTo(&dialog_, QPoint(0, 0)), control->size());
  };
  EXPECT_LT(at("optLocal").right(), at("optSimple").left());
  EXPECT_LT(at("optSimple").right(), at("txtTimeOut").left());
  EXPECT_LT(at("txtTimeOut").right(), at("spiTimeOut").left() + 1);
  EXPECT_LT(at("optPictures").bottom(), at("chkName").top());
  EXPECT_LT(at("chkLocation").right(), at("chkBrokenFlag").left());
  EXPECT_LT(at("chkBrokenFlag").bottom(), at("cmdEditorMap").top());
  EXPECT_LT(at("chkLocation").bottom(), at("cmdFontSelection").top());
  EXPECT_LT(at("cmdFontSelection").bottom(), at("cmdViewOK").top());
  EXPECT_LT(at("cmdViewOK").right(), at("cmdViewCancel").left());
  EXPECT_LT(at("cmdViewCancel").right(), at("cmdViewHelp").left());
  dialog_.hide();
  for (double factor : {1.0, 1.8}) {
    const velquin::testing::ScaledDesktopFont font(factor);
    QCoreApplication::processEvents();
    dialog_.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(std::vector<std::string>{}, velquin::testing::ClippedTexts(&dialog_)) << factor;
    dialog_.hide();
  }
}

TEST_F(PreferencesDialogTest, ShowingTakesThePreferencesAsTheyStandNow) {
  preferences_.localOnly = false;
  preferences_.treeStyle = OutlineStyle::LinesAndText;
  preferences_.showFileSize = true;
  preferences_.linkTimeOutSeconds = 75;
  preferences_.viewFileTitle = "site.lnk";
  preferences_.treeFont = TreeFont{"DejaVu Serif", 10, false, true};
  dialog_.show();
  EXPECT_EQ("View Preferences [site.lnk]", dialog_.windowTitle());
  EXPECT_TRUE(Option("optRemote")->isChecked());
  EXPECT_FALSE(Option("optLocal")->isChecked());
  EXPECT_TRUE(Option("optTreeLines")->isChecked());
  EXPECT_TRUE(Check("chkFileSize")->isChecked());
  EXPECT_EQ("75", TimeOut()->text());
  EXPECT_EQ("DejaVu Serif", Label("lblFontName2"));
  EXPECT_EQ("10", Label("lblFontSize2"));
  EXPECT_TRUE(Button("cmdViewOK")->hasFocus() || !dialog_.isActiveWindow());
}

TEST_F(PreferencesDialogTest, CancelPutsEveryValueBackAndAppliesNothing) {
  const ViewPreferences before = preferences_;
  QSignalSpy applied(&dialog_, &PreferencesDialog::applied);
  dialog_.show();
  Check("chkName")->click();
  Check("chkFileCreated")->click();
  Check("chkBrokenFlag")->click();
  Option("optRemote")->click();
  Option("optSimple")->click();
  TimeOut()->setText("5");
  fontAnswer_ = QFont("DejaVu Serif", 20);
  Button("cmdFontSelection")->click();
  EXPECT_EQ("DejaVu Serif", Label("lblFontName2"));
  Button("cmdViewCancel")->click();

  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(0, applied.count());
  EXPECT_EQ(before.showName, preferences_.showName);
  EXPECT_EQ(before.localOnly, preferences_.localOnly);
  EXPECT_EQ(before.treeStyle, preferences_.treeStyle);
  EXPECT_EQ(before.linkTimeOutSeconds, preferences_.linkTimeOutSeconds);
  EXPECT_EQ(before.treeFont.name, preferences_.treeFont.name);
  // The controls are back as well, before the next show takes its copy.
  EXPECT_EQ(before.showName, Check("chkName")->isChecked());
  EXPECT_EQ(before.showFileCreated, Check("chkFileCreated")->isChecked());
  EXPECT_EQ(before.showBrokenFlag, Check("chkBrokenFlag")->isChecked());
  EXPECT_TRUE(Option("optLocal")->isChecked());
  EXPECT_FALSE(Option("optRemote")->isChecked());
  EXPECT_TRUE(Option("optPictures")->isChecked());
  EXPECT_FALSE(Option("optSimple")->isChecked());
  EXPECT_EQ("60", TimeOut()->text());
  EXPECT_EQ(QString::fromStdString(before.treeFont.name), Label("lblFontName2"));
  EXPECT_EQ(QString::fromStdString(before.treeFont.name), dialog_.chosenFont().family());
}

TEST_F(PreferencesDialogTest, EscapeAnswersAsCancel) {
  dialog_.show();
  Check("chkLocation")->click();
  dialog_.reject();
  EXPECT_TRUE(preferences_.showLocation);
  EXPECT_TRUE(Check("chkLocation")->isChecked());
}

TEST_F(PreferencesDialogTest, SpinButtonNeverGoesBelowOne) {
  struct Case {
    const char* typed;
    bool up;
    const char* shown;
  } cases[] = {
      {"1", false, "1"}, {"0", false, "1"},     {"", false, "1"},
      {"7", false, "6"}, {"5", true, "6"},      {"0", true, "1"},
      {"", true, "1"},   {"999", true, "1000"}, {"2", false, "1"},
  };
  dialog_.show();
  for (const Case& c : cases) {
    TimeOut()->setText(c.typed);
    Spin(c.up);
    EXPECT_EQ(c.shown, TimeOut()->text()) << "'" << c.typed << "' " << (c.up ? "up" : "down");
  }
  // The spin alone changes no preference.
  EXPECT_EQ(60, preferences_.linkTimeOutSeconds);
}

TEST_F(PreferencesDialogTest, TheTimeOutBoxTakesDigitsOnly) {
  dialog_.show();
  TimeOut()->clear();
  QTest::keyClicks(TimeOut(), "4x5");
  EXPECT_EQ("45", TimeOut()->text());
}

TEST_F(PreferencesDialogTest, CancelledFontDialogChangesNothing) {
  preferences_.treeFont = TreeFont{"DejaVu Sans", 12, true, false};
  dialog_.show();
  fontAnswer_.reset();
  Button("cmdFontSelection")->click();
  EXPECT_EQ("DejaVu Sans", fontOffered_.family());
  EXPECT_TRUE(fontOffered_.bold());
  EXPECT_EQ("DejaVu Sans", Label("lblFontName2"));
  EXPECT_EQ("12", Label("lblFontSize2"));
  Button("cmdViewOK")->click();
  EXPECT_EQ("DejaVu Sans", preferences_.treeFont.name);
  EXPECT_EQ(12, preferences_.treeFont.pointSize);
  EXPECT_TRUE(preferences_.treeFont.bold);
}

TEST_F(PreferencesDialogTest, OkWritesTheControlsIntoThePreferences) {
  QSignalSpy applied(&dialog_, &PreferencesDialog::applied);
  dialog_.show();
  Check("chkName")->click();
  Check("chkFileSize")->click();
  Check("chkEditorMapping")->click();
  Option("optRemote")->click();
  Option("optTreeLines")->click();
  TimeOut()->setText("3");
  Spin(true);
  fontAnswer_ = QFont("DejaVu Serif", 17);
  fontAnswer_->setItalic(true);
  fontAnswer_->setUnderline(true);
  Button("cmdFontSelection")->click();
  EXPECT_EQ("17", Label("lblFontSize2"));
  Button("cmdViewOK")->click();

  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(1, applied.count());
  EXPECT_FALSE(preferences_.showName);
  EXPECT_TRUE(preferences_.showFileSize);
  EXPECT_FALSE(preferences_.editorMapping);
  EXPECT_FALSE(preferences_.localOnly);
  EXPECT_EQ(OutlineStyle::LinesAndText, preferences_.treeStyle);
  EXPECT_EQ(4, preferences_.linkTimeOutSeconds);
  EXPECT_EQ("DejaVu Serif", preferences_.treeFont.name);
  EXPECT_EQ(17, preferences_.treeFont.pointSize);
  EXPECT_TRUE(preferences_.treeFont.italic);
  EXPECT_TRUE(preferences_.treeFont.underline);
  EXPECT_FALSE(preferences_.treeFont.bold);
}

TEST_F(PreferencesDialogTest, OkRefusesATimeOutBelowOne) {
  QSignalSpy applied(&dialog_, &PreferencesDialog::applied);
  dialog_.show();
  for (const char* typed : {"0", "", "00"}) {
    TimeOut()->setText(typed);
    ui_.Reply(Answer::Ok, "The Link Time Out is a whole number of seconds, at least 1.");
    Button("cmdViewOK")->click();
    EXPECT_TRUE(dialog_.isVisible()) << typed;
    EXPECT_EQ("Preferences", ui_.prompts.back().title);
  }
  EXPECT_EQ(0, applied.count());
  EXPECT_EQ(60, preferences_.linkTimeOutSeconds);
}

TEST_F(PreferencesDialogTest, EditMappingShowsTheMappingsDialogAtItsCorner) {
  ExtensionMap map;
  map.AddRow({"htm", "/usr/bin/page-editor", ""});
  MappingsDialog mappings(map, preferences_, ui_);
  dialog_.setMappingsDialog(&mappings);
  dialog_.move(150, 120);
  dialog_.show();
  QPoint shownAt;
  QTimer::singleShot(0, &mappings, [&] {
    shownAt = mappings.pos();
    EXPECT_TRUE(mappings.isVisible());
    mappings.findChild<QPushButton*>("cmdDone")->click();
  });
  Child<QPushButton>("cmdEditorMap")->click();
  EXPECT_EQ(dialog_.pos(), shownAt);
  EXPECT_FALSE(mappings.isVisible());
  EXPECT_TRUE(dialog_.isVisible());
}

}  // namespace
}  // namespace velquin::webtrail
