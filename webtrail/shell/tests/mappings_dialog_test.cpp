// frmEditor under the offscreen platform: the mapping list, Add/Change,
// Remove, the browse buttons with the pending edit, Close, and the tree
// picture kinds.

#include "webtrail/shell/mappings_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <deque>

#include "platform/testing/clipped_texts.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "platform/twips.h"
#include "webtrail/shell/tests/scripted_file_prompt.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// Drives frmEditor by its control names and checks both what it shows and what it writes to the
// ExtensionMap and ViewPreferences it was given. Showing the dialog fills the list and selects the
// first row, and selecting a row fills the text boxes. Add/Change and Remove act on the map at
// once, while a browsed path stays in its box as a pending edit until Close asks whether to apply
// it. Replies and file answers are queued before the click that needs them.
class MappingsDialogTest : public ::testing::Test {
 protected:
  MappingsDialogTest() : dialog_(map_, preferences_, ui_) {
    // Done in the body because files_ is declared after dialog_: only here have both been
    // constructed.
    dialog_.setFilePrompt(files_.Prompt());
  }

  template <typename T>
  T* Child(const char* name) {
    T* child = dialog_.findChild<T*>(name);
    EXPECT_NE(nullptr, child) << name;
    return child;
  }
  QLineEdit* Box(const char* name) { return Child<QLineEdit>(name); }
  QListWidget* List() { return Child<QListWidget>("lstEditorMap"); }
  void Click(const char* button) { Child<QPushButton>(button)->click(); }
  QStringList Lines() {
    QStringList lines;
    for (int i = 0; i < List()->count(); ++i) lines << List()->item(i)->text();
    return lines;
  }
  void Show() {
    // Showing also loads the list, and with an empty map brings up a message, so tests fill map_
    // or queue the reply first. Running the events lets the layout settle.
    dialog_.show();
    QCoreApplication::processEvents();
  }
  // Types an extension, editor and icon and presses Add/Change.
  void AddOrChange(const char* extension, const char* editor, const char* icon = "") {
    // Setting the texts alone leaves the map as it is; only the button at the end carries them
    // over.
    Box("txtExtension")->setText(extension);
    Box("txtEditor")->setText(editor);
    Box("txtIconMap")->setText(icon);
    Click("cmdAddChange");
  }

  ScriptedInteraction ui_;
  ExtensionMap map_;
  ViewPreferences preferences_;
  // Declared after the interaction, the map and the preferences, so it is built after them and
  // destroyed before them.
  MappingsDialog dialog_;
  testing::ScriptedFilePrompt files_;
  std::deque<std::string>& fileAnswers_ = files_.answers;
  std::vector<FileDialogRequest>& requests_ = files_.requests;
};

TEST_F(MappingsDialogTest, ResizesAndCutsNoTextAtTheDesktopsFontOrALargeOne) {
  for (double factor : {1.0, 1.8}) {
    // The font object lives for one pass of the loop, so the dialog is shown and measured while
    // that factor is in force.
    const velquin::testing::ScaledDesktopFont font(factor);
    QCoreApplication::processEvents();
    // The map is empty and the dialog is shown anew in each pass, so the message comes once per
    // pass.
    ui_.Acknowledge("No Editors were detected via File Manager Associations");
    dialog_.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(std::vector<std::string>{}, velquin::testing::ClippedTexts(&dialog_)) << factor;
    // Taken after the events have run, as the height before the layout would be no measure for the
    // growth checked below.
    const int listHeight = List()->height();
    dialog_.resize(dialog_.width() + 100, dialog_.height() + 100);
    QCoreApplication::processEvents();
    EXPECT_GT(List()->height(), listHeight) << "the list takes a larger dialog's room";
    dialog_.hide();
  }
}

TEST_F(MappingsDialogTest, EveryControlWithItsCaptionAndPlace) {
  struct Case {
    const char* name;
    const char* caption;
    int width, height;  // the design's, in twips: the least the button takes
  } cases[] = {
      {"cmdAddChange", "Add/Change", 1215, 855},
      {"cmdDelete", "Remove", 1095, 855},
      {"cmdBrowseEditors", "Browse &Editors", 1455, 375},
      {"cmdBrowseEditorIcon", "&Browse Icon", 1455, 375},
      {"cmdBrowse", "Browse &Icon", 1455, 375},
      {"cmdDone", "&Close", 1095, 495},
      {"cmdHelp", "&Help", 1095, 495},
  };
  for (const Case& c : cases) {
    auto* button = Child<QPushButton>(c.name);
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(c.caption, button->text()) << c.name;
    EXPECT_GE(button->width(), TwipsToPixels(c.width)) << c.name;
    EXPECT_GE(button->height(), TwipsToPixels(c.height)) << c.name;
  }
  // As designed: the list with its buttons below it, the fields below them;
  // the tree pictures' frame at the right; Close and Help below both.
  ui_.Acknowledge("No Editors were detected via File Manager Associations");
  dialog_.show();
  QCoreApplication::processEvents();
  // Controls may sit in different parent widgets. Mapping their corners into the dialog gives
  // rectangles that can be compared with each other.
  auto at = [&](const char* name) {
    QWidget* control = Child<QWidget>(name);
    return QRect(control->mapTo(&dialog_, QPoint(0, 0)), control->size());
  };
  // QRect::bottom() and right() are the last pixels inside the rectangle. A control at top 0 with
  // height 10 has bottom 9, so one that starts at 10 directly below it passes, while any overlap
  // fails.
  EXPECT_LT(at("lstEditorMap").bottom(), at("cmdAddChange").top());
  EXPECT_LT(at("cmdAddChange").right(), at("cmdDelete").left());
  EXPECT_LT(at("cmdAddChange").bottom(), at("txtExtension").top());
  EXPECT_LT(at("txtExtension").right(), at("txtEditor").left());
  EXPECT_LT(at("txtEditor").bottom(), at("txtIconMap").top());
  EXPECT_LT(at("lstEditorMap").right(), at("picLinkClosed").left());
  EXPECT_LT(at("picLinkClosed").bottom(), at("picLinkOpen").top());
  EXPECT_LT(at("picLinkOpen").bottom(), at("picLinkLeaf").top());
  EXPECT_LT(at("txtIconMap").bottom(), at("cmdDone").top());
  EXPECT_LT(at("cmdDone").right(), at("cmdHelp").left());
  // The column captions stand over the list's columns.
  EXPECT_EQ(at("lstEditorMap").left() + List()->frameWidth(), at("lblMapExt").left());
  // Both offsets are counted from the first caption, not from each other: 840 twips to the icon
  // column and 2280 to the editor column.
  EXPECT_EQ(at("lblMapExt").left() + TwipsToPixels(840), at("lblMapIcon").left());
  EXPECT_EQ(at("lblMapExt").left() + TwipsToPixels(2280), at("lblMapAssociated").left());
  struct LabelCase {
    const char* name;
    const char* caption;
  } labels[] = {
      {"lblSelectMapping", "Select a Mapping:"},
      {"lblMapExt", "Ext"},
      {"lblMapIcon", "Icon"},
      {"lblMapAssociated", "Associated Editor/Application"},
      {"lblExtension", "Extension:"},
      {"lblEditor", "Editor:"},
      {"lblIconMap", "Icon:"},
      {"lblLinkClosed", "Link Closed"},
      {"lblLinkOpen", "Link Open"},
      {"lblLinkLeaf", "Link Leaf"},
      {"lblSelectIcon", "Select an Icon:"},
      {"lblIconTree", "Icon:"},
  };
  // The map is empty here, so no row has been selected and the captions are still the plain ones.
  for (const LabelCase& c : labels) EXPECT_EQ(c.caption, Child<QLabel>(c.name)->text()) << c.name;
  EXPECT_GE(List()->width(), TwipsToPixels(4935));
  EXPECT_EQ("Editor/Icon Mapping", dialog_.windowTitle());
  EXPECT_EQ("frmEditor", dialog_.objectName());
  auto* kinds = Child<QComboBox>("cbxLinkIcon");
  ASSERT_EQ(3, kinds->count());
  EXPECT_EQ("Link Closed", kinds->itemText(0));
  EXPECT_EQ("Link Open", kinds->itemText(1));
  EXPECT_EQ("Link Leaf", kinds->itemText(2));
}

TEST_F(MappingsDialogTest, AnEmptyTableIsToldWhenShown) {
  ui_.Reply(Answer::Ok, "No Editors were detected via File Manager Associations");
  Show();
  EXPECT_EQ(0, List()->count());
}

TEST_F(MappingsDialogTest, ShowingListsTheRowsAndSelectsTheFirst) {
  map_.AddRow({"htm", "/opt/Page Editor/bin/edit", "/usr/share/Icons/Page.png"});
  map_.AddRow({"gif", "/usr/bin/gimp", ""});
  Show();
  // A line is extension, icon and editor with tabs between. The icon appears as its file name
  // only, "Page.png" for "/usr/share/Icons/Page.png", and a row without one keeps its place as two
  // tabs in a row.
  EXPECT_EQ((QStringList{"htm\tPage.png\t/opt/Page Editor/bin/edit", "gif\t\t/usr/bin/gimp"}),
            Lines());
  EXPECT_EQ(0, List()->currentRow());
  EXPECT_EQ("htm", Box("txtExtension")->text());
  EXPECT_EQ("/opt/Page Editor/bin/edit", Box("txtEditor")->text());
  // The box holds the full path, unlike the list line.
  EXPECT_EQ("/usr/share/Icons/Page.png", Box("txtIconMap")->text());
  // With a row selected the caption ends in two blanks; on an empty table it is just "Editor:".
  EXPECT_EQ("Editor:  ", Child<QLabel>("lblEditor")->text());
  EXPECT_EQ("Icon:  ", Child<QLabel>("lblIconMap")->text());

  List()->setCurrentRow(1);
  EXPECT_EQ("gif", Box("txtExtension")->text());
  EXPECT_EQ("/usr/bin/gimp", Box("txtEditor")->text());
  EXPECT_EQ("", Box("txtIconMap")->text());
}

TEST_F(MappingsDialogTest, AddChangeMatchesTheExtensionWithoutRegardToCase) {
  map_.AddRow({"htm", "/usr/bin/old", "/icons/old.png"});
  Show();
  AddOrChange("HTM", "/usr/bin/New", "/icons/New.png");
  ASSERT_EQ(1, map_.MapCount());
  // The row is found in spite of the capitals and keeps its own spelling of the extension; only
  // editor and icon are replaced.
  EXPECT_EQ("htm", map_.Row(0).Extension);
  EXPECT_EQ("/usr/bin/New", map_.Row(0).Application);
  EXPECT_EQ("/icons/New.png", map_.Row(0).IconFile);
  EXPECT_EQ((QStringList{"htm\tNew.png\t/usr/bin/New"}), Lines());

  AddOrChange("txt", "/usr/bin/mousepad");
  ASSERT_EQ(2, map_.MapCount());
  EXPECT_EQ("txt", map_.Row(1).Extension);
  // An extension not yet in the table is appended and its line selected.
  EXPECT_EQ(1, List()->currentRow());
}

TEST_F(MappingsDialogTest, AddChangeSelectsTheFirstLineBeginningWithTheExtension) {
  map_.AddRow({"html", "/usr/bin/a", ""});
  map_.AddRow({"htm", "/usr/bin/b", ""});
  Show();
  AddOrChange("htm", "/usr/bin/c");
  // The change goes to the row whose whole extension is "htm", which is row 1.
  EXPECT_EQ("/usr/bin/c", map_.Row(1).Application);
  EXPECT_EQ("/usr/bin/a", map_.Row(0).Application);
  // The selection afterwards is a separate search from the top for a line that begins with "htm".
  // "html" in row 0 fits first, so it is selected and its values fill the boxes, although row 1
  // was the one changed.
  EXPECT_EQ(0, List()->currentRow());
  EXPECT_EQ("html", Box("txtExtension")->text());
}

TEST_F(MappingsDialogTest, AddChangeRefusesWhatTheTableOrTheFileCannotHold) {
  // Fills the table to its limit with x0 to x100, 101 rows, so row n holds extension "xn".
  for (int row = 0; row < ExtensionMap::kRows; ++row)
    map_.AddRow({"x" + std::to_string(row), "/usr/bin/x", ""});
  Show();
  // The refused characters are the ones that separate the fields of a saved mapping: a comma ends
  // the extension and the editor, a semicolon ends the icon. The x1 and x2 cases name rows that
  // exist, so the full table is not what stops them.
  struct Case {
    const char* extension;
    const char* editor;
    const char* icon;
    const char* message;
  } cases[] = {
      {"new", "/usr/bin/new", "",
       "The Editor Mapping is full: it holds at most 101 extensions. Remove one before adding "
       "another."},
      {"x1", "/usr/bin/a,b", "",
       "A mapping cannot be saved with a comma in its extension or editor, a semicolon in its "
       "icon path, a blank at the start of its extension, or a line break: its editor holds a "
       "\",\"."},
      {"x2", "/usr/bin/a", "/icons/a;b.png",
       "A mapping cannot be saved with a comma in its extension or editor, a semicolon in its "
       "icon path, a blank at the start of its extension, or a line break: its icon file holds "
       "a \";\"."},
      {"", "/usr/bin/a", "", "Enter the Extension to map, such as htm."},
  };
  for (const Case& c : cases) {
    ui_.Reply(Answer::Ok, c.message);
    AddOrChange(c.extension, c.editor, c.icon);
    EXPECT_EQ("Editor/Icon Mapping", ui_.prompts.back().title) << c.extension;
  }
  // A refusal leaves the table untouched: the same number of rows, and x1 and x2 with their old
  // editor and icon.
  EXPECT_EQ(ExtensionMap::kRows, map_.MapCount());
  EXPECT_EQ("/usr/bin/x", map_.Row(1).Application);
  EXPECT_EQ("", map_.Row(2).IconFile);
  // A row that is there can still be changed.
  AddOrChange("X100", "/usr/bin/last");
  // "X100" matches x100, the last row, so nothing has to be added and the full table is no
  // obstacle.
  EXPECT_EQ("/usr/bin/last", map_.Row(100).Application);
}

TEST_F(MappingsDialogTest, RemoveOnAnEmptyTable) {
  ui_.Reply(Answer::Ok, "No Editors were detected via File Manager Associations");
  Show();
  // Queued only after Show, whose own message takes the reply before it.
  ui_.Reply(Answer::Ok, "Nothing to Remove!");
  // With nothing in the table, the question whether to delete is not asked at all.
  Click("cmdDelete");
  EXPECT_EQ("Remove Mapping", ui_.prompts.back().title);
  EXPECT_EQ(MessageButtons::Ok, ui_.prompts.back().buttons);
  EXPECT_EQ(MessageIcon::None, ui_.prompts.back().icon);
}

TEST_F(MappingsDialogTest, RemoveAsksAndMatchesTheExtensionExactly) {
  map_.AddRow({"htm", "/usr/bin/a", ""});
  map_.AddRow({"gif", "/usr/bin/b", ""});
  map_.AddRow({"png", "/usr/bin/c", ""});
  Show();

  // Another letter case: asked, nothing removed.
  Box("txtExtension")->setText("GIF");
  ui_.Reply(Answer::Yes, "Really Delete entry for 'GIF' mapping ?");
  Click("cmdDelete");
  EXPECT_EQ("Remove Mapping", ui_.prompts.back().title);
  EXPECT_EQ(MessageButtons::YesNo, ui_.prompts.back().buttons);
  EXPECT_EQ(MessageIcon::Question, ui_.prompts.back().icon);
  // Even after Yes the row stays, since Remove compares letter by letter and "GIF" is not "gif".
  // Add/Change, in contrast, ignores case.
  EXPECT_EQ(3, map_.MapCount());

  // No keeps the row.
  List()->setCurrentRow(1);
  // Selecting row 1 has put "gif" back into the box, and the question names what the box holds.
  ui_.Reply(Answer::No, "Really Delete entry for 'gif' mapping ?");
  Click("cmdDelete");
  EXPECT_EQ(3, map_.MapCount());

  // Yes removes it; the same line number is selected again.
  ui_.Reply(Answer::Yes, "Really Delete entry for 'gif' mapping ?");
  Click("cmdDelete");
  ASSERT_EQ(2, map_.MapCount());
  EXPECT_EQ("png", map_.Row(1).Extension);
  EXPECT_EQ((QStringList{"htm\t\t/usr/bin/a", "png\t\t/usr/bin/c"}), Lines());
  EXPECT_EQ(1, List()->currentRow());
  EXPECT_EQ("png", Box("txtExtension")->text());

  // The last line removed: no line of that number is left to select.
  ui_.Reply(Answer::Yes, "Really Delete entry for 'png' mapping ?");
  Click("cmdDelete");
  EXPECT_EQ(1, map_.MapCount());
  EXPECT_EQ(-1, List()->currentRow());
}

TEST_F(MappingsDialogTest, BrowsedPathsKeepTheirCaseAndCloseAsksToApplyThem) {
  map_.AddRow({"htm", "/usr/bin/a", ""});
  Show();
  // Taken in the order of the clicks below: the editor first, then the icon.
  fileAnswers_ = {"/opt/Editors/PageEdit", "/home/Ann/Icons/Page.PNG"};
  Click("cmdBrowseEditors");
  Click("cmdBrowseEditorIcon");
  ASSERT_EQ(2u, requests_.size());
  EXPECT_EQ("Get Editor", requests_[0].title);
  EXPECT_TRUE(requests_[0].programsOnly);
  EXPECT_EQ("Get Icon", requests_[1].title);
  // The icon prompt offers picture files by pattern, while the editor prompt asks for programs
  // only.
  EXPECT_NE(std::string::npos, requests_[1].filterList.find("*.png *.svg *.ico *.bmp"));
  EXPECT_EQ("/opt/Editors/PageEdit", Box("txtEditor")->text());
  EXPECT_EQ("/home/Ann/Icons/Page.PNG", Box("txtIconMap")->text());
  // Browsing fills the box and marks the edit pending; the map keeps the old editor until the edit
  // is applied.
  EXPECT_TRUE(dialog_.editPending());
  EXPECT_EQ("/usr/bin/a", map_.Row(0).Application);

  // A spy counts only the signals sent after it was made, so it is set up before the click on
  // Close.
  QSignalSpy closed(&dialog_, &MappingsDialog::closedAfterEditing);
  ui_.Reply(Answer::Yes, "Apply Changes for 'htm' to the Editor Mapping ?");
  Click("cmdDone");
  EXPECT_EQ("Editor/Icon Mapping", ui_.prompts.back().title);
  EXPECT_EQ(MessageButtons::YesNo, ui_.prompts.back().buttons);
  // Yes does what Add/Change would have done with the three boxes, and then the dialog closes and
  // sends its signal once.
  EXPECT_EQ("/opt/Editors/PageEdit", map_.Row(0).Application);
  EXPECT_EQ("/home/Ann/Icons/Page.PNG", map_.Row(0).IconFile);
  EXPECT_FALSE(dialog_.editPending());
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(1, closed.count());
}

TEST_F(MappingsDialogTest, CloseAnsweredNoLeavesTheMapAndCancelledBrowsingChangesNothing) {
  map_.AddRow({"htm", "/usr/bin/a", "/icons/a.png"});
  Show();
  // Two cancelled prompts: the boxes keep their texts and no edit becomes pending.
  fileAnswers_ = {"", ""};
  Click("cmdBrowseEditors");
  Click("cmdBrowseEditorIcon");
  EXPECT_FALSE(dialog_.editPending());
  EXPECT_EQ("/usr/bin/a", Box("txtEditor")->text());
  EXPECT_EQ("/icons/a.png", Box("txtIconMap")->text());

  fileAnswers_ = {"/usr/bin/b"};
  Click("cmdBrowseEditors");
  ui_.Reply(Answer::No, "Apply Changes for 'htm' to the Editor Mapping ?");
  QSignalSpy closed(&dialog_, &MappingsDialog::closedAfterEditing);
  Click("cmdDone");
  EXPECT_EQ("/usr/bin/a", map_.Row(0).Application);
  // The signal is sent although the edit was dropped, so it tells that the dialog was closed, not
  // that the map changed.
  EXPECT_EQ(1, closed.count());
}

TEST_F(MappingsDialogTest, AnApplyAtCloseThatIsRefusedKeepsTheWindowAndTheEdit) {
  for (int row = 0; row < ExtensionMap::kRows; ++row)
    map_.AddRow({"x" + std::to_string(row), "/usr/bin/x", ""});
  Show();
  // An extension that is not in the full table, so applying it would need a row that is not there.
  Box("txtExtension")->setText("new");
  fileAnswers_ = {"/opt/Editors/New Editor"};
  Click("cmdBrowseEditors");
  QSignalSpy closed(&dialog_, &MappingsDialog::closedAfterEditing);
  ui_.Reply(Answer::Yes, "Apply Changes for 'new' to the Editor Mapping ?");
  // Two messages follow one click: the Yes above starts the apply, and the apply then reports the
  // full table.
  ui_.Reply(Answer::Ok,
            "The Editor Mapping is full: it holds at most 101 extensions. Remove one before "
            "adding another.");
  Click("cmdDone");
  // After a refusal the close is called off: no signal, and the boxes and the pending mark stay,
  // so the user can correct the entry or give it up.
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_EQ(0, closed.count());
  EXPECT_TRUE(dialog_.editPending());
  EXPECT_EQ("new", Box("txtExtension")->text());
  EXPECT_EQ("/opt/Editors/New Editor", Box("txtEditor")->text());

  // Answered No, the window closes and the table is as it was.
  ui_.Reply(Answer::No, "Apply Changes for 'new' to the Editor Mapping ?");
  // The edit is still pending, so Close asks again; No drops it and lets the dialog go.
  Click("cmdDone");
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(1, closed.count());
  EXPECT_EQ(ExtensionMap::kRows, map_.MapCount());
}

TEST_F(MappingsDialogTest, OpeningAndClosingLeavesEveryIconPathAsItWas) {
  map_.AddRow({"htm", "/usr/bin/a", "/very/long/path/to/the/Icons/of/Site Tools/htm-page.png"});
  map_.AddRow({"gif", "/usr/bin/b", "/usr/share/Icons/GIF.svg"});
  preferences_.treePictures = {"/pics/Closed.png", "/pics/Open.png", "/pics/Leaf.png"};
  Show();
  List()->setCurrentRow(1);
  // No reply is queued, because merely selecting another row is not an edit and Close has nothing
  // to ask.
  Click("cmdDone");
  // The list shows only "htm-page.png" for this row; that short form must not find its way back
  // into the map.
  EXPECT_EQ("/very/long/path/to/the/Icons/of/Site Tools/htm-page.png", map_.Row(0).IconFile);
  EXPECT_EQ("/usr/share/Icons/GIF.svg", map_.Row(1).IconFile);
  EXPECT_EQ("/pics/Closed.png", preferences_.treePictures[0]);
  EXPECT_EQ("/pics/Leaf.png", preferences_.treePictures[2]);
}

TEST_F(MappingsDialogTest, PictureKindsShowTheirFrameAndFile) {
  TempDir dir;
  QPixmap red(16, 16);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(dir.Path() + "Red.png")));
  preferences_.treePictures = {"/pics/closed.png", "/pics/Open.png", "/missing/Leaf.png"};
  // The pictures are read when a dialog is constructed, and dialog_ was built before these paths
  // were set, so this test makes its own.
  MappingsDialog fresh(map_, preferences_, ui_);
  auto child = [&](const char* name) { return fresh.findChild<QWidget*>(name); };
  auto* file = fresh.findChild<QLineEdit*>("txtIconTree");
  auto* kinds = fresh.findChild<QComboBox*>("cbxLinkIcon");
  std::vector<std::string> answers = {dir.Path() + "Red.png"};
  fresh.setFilePrompt([&](QWidget*, const FileDialogRequest& request) {
    EXPECT_EQ("Get Icon", request.title);
    std::string answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  });

  // Loaded: the closed kind, Browse waits for a kind to be picked.
  EXPECT_EQ("/pics/closed.png", file->text());
  EXPECT_FALSE(child("cmdBrowse")->isEnabled());
  // This dialog is never shown, so isVisible() would be false for all its children. isHidden()
  // reports only what was hidden on purpose.
  EXPECT_FALSE(child("shpLinkClosed")->isHidden());
  // A missing picture file keeps the built-in picture.
  EXPECT_FALSE(fresh.findChild<QLabel*>("picLinkLeaf")->pixmap().isNull());

  // The closed kind is selected at the start, so the clicks begin with another one and come back
  // to it last. Captions and pictures both work as the place to click.
  struct Case {
    const char* clicked;
    int index;
    const char* shape;
    const char* file;
  } cases[] = {
      {"lblLinkOpen", 1, "shpLinkOpen", "/pics/Open.png"},
      {"picLinkLeaf", 2, "shpLinkLeaf", "/missing/Leaf.png"},
      {"lblLinkClosed", 0, "shpLinkClosed", "/pics/closed.png"},
  };
  for (const Case& c : cases) {
    QTest::mouseClick(child(c.clicked), Qt::LeftButton);
    EXPECT_EQ(c.index, kinds->currentIndex()) << c.clicked;
    EXPECT_EQ(c.file, file->text()) << c.clicked;
    EXPECT_TRUE(child("cmdBrowse")->isEnabled());
    // Compares for all three frames, so exactly the picked one may be left unhidden.
    for (const char* shape : {"shpLinkClosed", "shpLinkOpen", "shpLinkLeaf"})
      EXPECT_EQ(std::string(shape) == c.shape, !child(shape)->isHidden()) << c.clicked;
  }

  // Browse for the leaf picture: the file is taken as spelled and shown.
  QTest::mouseClick(child("lblLinkLeaf"), Qt::LeftButton);
  fresh.findChild<QPushButton*>("cmdBrowse")->click();
  // Browse writes to the kind picked just before, here index 2, and to the preferences directly,
  // with no pending edit.
  EXPECT_EQ(dir.Path() + "Red.png", preferences_.treePictures[2]);
  EXPECT_EQ(QString::fromStdString(dir.Path() + "Red.png"), file->text());
  const QImage shown = fresh.findChild<QLabel*>("picLinkLeaf")->pixmap().toImage();
  ASSERT_FALSE(shown.isNull());
  // The label may show the picture at another size, so the colour is taken from the middle, not
  // from a fixed pixel.
  EXPECT_EQ(QColor(Qt::red), shown.pixelColor(shown.width() / 2, shown.height() / 2));
  EXPECT_EQ("/pics/closed.png", preferences_.treePictures[0]);
}

TEST_F(MappingsDialogTest, ShowingTakesThePicturesAViewFileNamedSince) {
  TempDir dir;
  QPixmap red(16, 16);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(dir.Path() + "Closed.png")));
  // Set after the fixture has built dialog_, so the new picture can appear only if showing the
  // dialog reads the preferences again.
  preferences_.treePictures[0] = dir.Path() + "Closed.png";
  // This test leaves the extension map empty, so showing the dialog brings up its message as well.
  ui_.Reply(Answer::Ok, "No Editors were detected via File Manager Associations");
  Show();
  EXPECT_EQ(QString::fromStdString(dir.Path() + "Closed.png"), Box("txtIconTree")->text());
  const QImage shown = Child<QLabel>("picLinkClosed")->pixmap().toImage();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(QColor(Qt::red), shown.pixelColor(shown.width() / 2, shown.height() / 2));
}

}  // namespace
}  // namespace velquin::webtrail
